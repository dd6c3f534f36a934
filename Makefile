# make         build the module into dist/Strobara.asi
# make test    build everything and run every test under Wine
# make demo    load the module into the stand-in game and show what changes
# make dist    the release zip for players, in dist/

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS = -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake

.PHONY: all setup configure build test demo dist clean

all: build

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)
	@mkdir -p dist && cp $(BUILD)/module/Strobara.asi dist/Strobara.asi

test: build
	@tools/wine-prefix.sh $(BUILD)/wineprefix
	@tools/wine-prefix.sh $(BUILD)/wineprefix-display
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: build
	@tools/wine-prefix.sh $(BUILD)/wineprefix
	@tools/demo.sh $(BUILD)

dist: build
	@tools/make-dist.sh $(BUILD)

clean:
	rm -rf $(BUILD) dist
