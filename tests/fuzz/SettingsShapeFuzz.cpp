// Fuzzes the shapes of Mod Loader's settings rather than their bytes: the input
// names a few mods and templates of lines, each repeated so many times, which it
// expands into a modloader.ini of up to megabytes (sections, keys, patterns,
// profiles, parents by the hundred, in circles and strides). The rules read it as
// the module does, beside those mods, and judge each. It fails when their work (the
// steps they count) passes a bound per byte of the file: a shape whose cost grows
// faster than its bytes would hold the game's start.
//
// The input: a byte of mods (how many, up to 31) and one of their names' kind, then
// records of [count: 2 bytes][argument: 1 byte][template][0]. A template is
// repeated count + 1 times, i the repeat; in it %i is i, %n the next (i + 1), %a
// i + argument, %r a number from i scattered over the count, %L the names P(i + 1)
// to P(i + argument) joined with commas, %S 1 to 16 names (the argument's low four
// bits) a stride apart (its high four times 617, and 1), round the count, %% a
// percent sign.

#include "strobara/ModLoader.h"
#include "strobara/RulesWork.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Bytes the settings may grow to: megabytes, under the sanitizers' slowness.
constexpr std::size_t Largest = 4 << 20;

// Steps per byte of the file: a few of its own, and for each mod present as many as
// a name's longest (a wildcard's match against a name costs the two lengths
// multiplied). A cost that grows with the entries' number, as a square does,
// passes it on a file of megabytes.
constexpr std::uint64_t StepsPerByte = 64;
constexpr std::uint64_t StepsPerByteAndMod = 256;

std::string ModName(unsigned kind, unsigned i) {
    switch (kind % 4) {
    case 0:
        return "Police_Pack_" + std::to_string(i);
    case 1: // as Wine lists names with stars
        return "a*a*a*a*a*a*a*a*a*a*a*a*" + std::string(40, 'a') + std::to_string(i);
    case 2:
        return std::string(200, 'x') + std::to_string(i);
    default:
        return "COP?" + std::to_string(i);
    }
}

void Expand(const std::string& pattern, std::uint32_t count, unsigned argument, std::string* out) {
    for (std::uint32_t i = 0; i < count && out->size() < Largest; ++i) {
        for (std::size_t c = 0; c < pattern.size(); ++c) {
            if (pattern[c] != '%' || c + 1 == pattern.size()) {
                out->push_back(pattern[c]);
                continue;
            }
            const char what = pattern[++c];
            const auto name = [&](std::uint64_t n) { return "P" + std::to_string(n % count); };
            switch (what) {
            case 'i':
                *out += std::to_string(i);
                break;
            case 'n':
                *out += std::to_string((i + 1) % count);
                break;
            case 'a':
                *out += std::to_string((i + argument) % count);
                break;
            case 'r':
                *out += std::to_string((i * 2654435761u) % count);
                break;
            case 'L':
                for (unsigned k = 1; k <= argument; ++k)
                    *out += (k > 1 ? "," : "") + name(i + k);
                break;
            case 'S':
                for (unsigned k = 1; k <= (argument & 15) + 1; ++k)
                    *out += (k > 1 ? "," : "") + name(i + k * ((argument >> 4) * 617 + 1));
                break;
            default:
                out->push_back(what);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const unsigned modCount = data[0] % 32;
    std::vector<std::string> mods;
    PresentMods present;
    present.AskFilesEndingIn(".strobara");
    present.AskFilesEndingIn(".asi");
    for (unsigned m = 0; m < modCount; ++m) {
        mods.push_back(ModName(data[1], m));
        present.Add(mods.back());
    }
    std::string settings;
    for (std::size_t at = 2; at + 3 <= size && settings.size() < Largest;) {
        const std::uint32_t count = (data[at] | (data[at + 1] << 8)) + 1u;
        const unsigned argument = data[at + 2];
        at += 3;
        std::string pattern;
        while (at < size && data[at] != 0)
            pattern.push_back(static_cast<char>(data[at++]));
        ++at;
        Expand(pattern, count, argument, &settings);
    }
    settings.resize(std::min(settings.size(), Largest));

    g_rulesWork = 0;
    // As the module reads it: in pieces of 64 KiB.
    ModLoaderIniParser parser(&present);
    for (std::size_t at = 0; at < settings.size(); at += 65536)
        parser.Feed(settings.data() + at, std::min<std::size_t>(65536, settings.size() - at));
    GameStart start;
    start.moduleLoaded = [](const void*, const std::string& name) { return name.size() % 2 == 1; };
    const ModSelection selection(parser.Finish(), {}, start, SettingsFile::ModloaderIni, mods);
    for (const std::string& mod : mods) {
        static_cast<void>(selection.Mod(mod));
        static_cast<void>(selection.File(mod + "\\cop.strobara"));
        static_cast<void>(selection.Priority(mod));
    }
    const std::uint64_t perByte = StepsPerByte + StepsPerByteAndMod * mods.size();
    if (g_rulesWork > perByte * (settings.size() + 4096)) {
        std::fprintf(stderr,
                     "%llu steps for %zu bytes of settings and %zu mods: more than %llu a "
                     "byte\n",
                     static_cast<unsigned long long>(g_rulesWork), settings.size(), mods.size(),
                     static_cast<unsigned long long>(perByte));
        std::abort();
    }
    return 0;
}
