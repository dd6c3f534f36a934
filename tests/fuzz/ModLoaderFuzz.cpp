// Fuzzes Mod Loader's rules as Strobara keeps them: its ini dialect on hostile
// files (huge, binary, endless sections, lines past 2047 bytes), its wildcards,
// the command-line split and the profiles' choice. The input is cut at NUL bytes
// into modloader.ini, a file of .profiles, a command line and a mod's name.
// Nothing may crash or hang, a choice is always one of the verdicts, and a
// pattern without wildcards matches itself.

#include "strobara/ModLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (std::size_t from = 0; parts.size() < 3;) {
        const std::size_t nul = input.find('\0', from);
        parts.push_back(
            input.substr(from, nul == std::string::npos ? std::string::npos : nul - from));
        if (nul == std::string::npos)
            break;
        from = nul + 1;
        if (parts.size() == 3)
            parts.push_back(input.substr(from));
    }
    parts.resize(4);
    const std::string& mod = parts[3];

    GameStart start;
    start.arguments = SplitCommandLine("gta_sa.exe " + parts[2]);
    start.moduleLoaded = [](const void*, const std::string& name) { return name.size() % 2 == 1; };
    const ModSelection selection(ParseModLoaderIni(parts[0]), {ParseModLoaderIni(parts[1])}, start);
    for (const ModChoice& choice : {selection.Mod(mod), selection.File(mod)}) {
        if (static_cast<int>(choice.verdict) < 0 ||
            static_cast<int>(choice.verdict) > static_cast<int>(ModVerdict::FileIgnored))
            std::abort();
        static_cast<void>(PassedOverReason(choice, mod));
    }

    // The input's own lines as patterns against its name, and a literal against itself.
    static_cast<void>(ModLoaderMatch(parts[1], mod));
    if (mod.find_first_of("*?") == std::string::npos && !ModLoaderMatch(mod, mod))
        std::abort();
    static_cast<void>(ModLoaderBool(mod));
    static_cast<void>(ModLoaderInteger(mod));
    return 0;
}
