# make         build the module into dist/Strobara.asi
# make test    build everything and run every test under Wine
# make demo    load the module into the stand-in game and show what changes
# make dist    the release zip for players, in dist/
# make fuzz    fuzz the data-file reader, Mod Loader's rules and the shapes of its
#              settings, the checker's PE reader
#              (FUZZ_SECONDS each, default 60)
# make bench   the siren query and the load against their baselines (SAVE=1: keep the
#              run as bench/results.md and its picture, bench/results.svg)

BUILD ?= build
NATIVE ?= build-native
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS = -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
# The builds below run make again; their Entering/Leaving lines say nothing.
MAKEFLAGS += --no-print-directory

.PHONY: all setup configure build native format test demo dist fuzz bench clean

all: build

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DSTROBARA_NATIVE_BUILD=$(abspath $(NATIVE)) >/dev/null

build: configure native
	@cmake --build $(BUILD) -j $(JOBS)
	@mkdir -p dist
	@# Replaced, not written into: a checker of dist/ may be running.
	@cp --remove-destination $(BUILD)/module/Strobara.asi $(BUILD)/check/strobara-check.exe dist/
	@cp --remove-destination $(NATIVE)/strobara-check dist/

# The checker for Linux, the sanitized reader tests and the fuzzer, built with clang.
native: setup
	@cmake -S tests/native -B $(NATIVE) -DCMAKE_CXX_COMPILER=clang++ \
	  -DSTROBARA_CROSS_BUILD=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

# Before the long build: a file off the committed format fails at once.
format: setup
	@tools/check-format.sh

test: format build
	@tools/wine-prefix.sh $(BUILD)/wineprefix
	@tools/wine-prefix.sh $(BUILD)/wineprefix-display
	@ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: build
	@tools/wine-prefix.sh $(BUILD)/wineprefix
	@tools/demo.sh $(BUILD)

dist: build
	@tools/make-dist.sh $(BUILD) $(NATIVE)

bench: build
	@tools/setup.sh --bench
	@tools/wine-prefix.sh $(BUILD)/wineprefix
	@bench/run.sh $(BUILD) $(if $(SAVE),--save)

fuzz: native
	@$(NATIVE)/fuzz_seeds $(NATIVE)/fuzz-seeds >/dev/null
	@tests/fuzz/run-fuzzer.sh $(NATIVE)/data_line_fuzzer $(NATIVE)/fuzz-corpus $(NATIVE)/fuzz-seeds $(FUZZ_SECONDS)
	@tests/fuzz/run-fuzzer.sh $(NATIVE)/mod_loader_fuzzer $(NATIVE)/mod-loader-corpus tests/fuzz/mod-loader-seeds $(FUZZ_SECONDS)
	@tests/fuzz/run-fuzzer.sh $(NATIVE)/pe_image_fuzzer $(NATIVE)/pe-image-corpus tests/fuzz/pe-image-seeds $(FUZZ_SECONDS) 16384
	@FUZZ_INPUT_SECONDS=30 tests/fuzz/run-fuzzer.sh $(NATIVE)/settings_shape_fuzzer $(NATIVE)/settings-shape-corpus tests/fuzz/settings-shape-seeds $(FUZZ_SECONDS) 512

clean:
	rm -rf $(BUILD) $(NATIVE) dist
