// The install report's claims about the loaders held to what each loader does:
// the stand-in game plays Ultimate ASI Loader, Silent's ASI Loader and Mod Loader
// after Ultimate ASI Loader, each as the loaders really behave, and the report
// must name the copy that loads and what becomes of the others.

#include "../TableRows.h"
#include "GameProcess.h"

#include <algorithm>
#include <map>

namespace {

struct LoaderPlay {
    const char* name;
    const char* mode;                // the stand-in game's loaders step
    std::vector<std::string> copies; // folders holding Strobara.asi with a Strobara.dat
    std::vector<std::pair<std::string, std::string>> fixtures; // fixture, file
    std::vector<std::string> files;                            // empty files besides
    // Copies the report may leave unnamed: in a folder no loader looks at, as one
    // switched off by its name. Every other copy is named.
    std::vector<std::string> unnamed = {};
    std::string modloaderIni = ""; // modloader\modloader.ini, when given
};

class LoaderPlays : public ::testing::TestWithParam<LoaderPlay> {};

// A copy's path in the report and in the stand-in game's lines.
std::string AsiOf(const std::string& folder) {
    return folder.empty() ? "Strobara.asi" : folder + "\\Strobara.asi";
}

TEST_P(LoaderPlays, TheReportSaysWhatTheLoaderDoes) {
    const LoaderPlay& c = GetParam();
    GameFolder game;
    for (const std::string& copy : c.copies) {
        std::string made;
        for (std::size_t at = 0; at < copy.size();) {
            const std::size_t slash = copy.find('\\', at);
            made = copy.substr(0, slash);
            game.MakeFolder(made);
            at = slash == std::string::npos ? copy.size() : slash + 1;
        }
        game.PutModuleWith("420\n", copy);
    }
    for (const auto& [fixture, file] : c.fixtures)
        game.PutFixture(fixture, file);
    for (const std::string& file : c.files)
        game.Put(file, "");
    if (!c.modloaderIni.empty())
        game.Put("modloader\\modloader.ini", c.modloaderIni);
    const GameRun run = game.Run({"loaders", c.mode, "query", "420"});
    const GameRun check = game.RunCheckerOn({}, 20000);
    // What the stand-in's loader did with each copy, in the report's words.
    const std::map<std::string, std::string> words = {
        {"ok", "loads ("},
        {"refused 1114", "Ultimate ASI Loader), so it shows the box"},
        {"handed-back", "is not loaded again"},
        {"skipped", "is skipped"},
    };
    for (const std::string& copy : c.copies) {
        const std::string asi = AsiOf(copy);
        std::string done = "not loaded";
        for (const auto& [line, said] : words) {
            if (run.HasLine("load " + asi + " " + line))
                done = said;
        }
        const std::string claim = check.LineStarting("Strobara.asi: " + asi + " ");
        const bool mayGoUnnamed =
            std::find(c.unnamed.begin(), c.unnamed.end(), copy) != c.unnamed.end();
        if (done == "not loaded")
            EXPECT_TRUE((mayGoUnnamed && claim.empty()) ||
                        claim.find("is not loaded:") != std::string::npos)
                << asi << "\n"
                << run.output << check.output;
        else
            EXPECT_NE(claim.find(done), std::string::npos) << asi << " " << done << "\n"
                                                           << run.output << check.output;
    }
    ExpectAnswers(run, {{420, 1}});
}

INSTANTIATE_TEST_SUITE_P(
    Installs, LoaderPlays,
    ::testing::Values(
        LoaderPlay{"UltimateTheGameFolderBeforeScripts",
                   "ual",
                   {"", "scripts"},
                   {{"ual", "dinput8.dll"}},
                   {}},
        LoaderPlay{"UltimateSubfoldersOfScriptsFirst",
                   "ual",
                   {"scripts", "scripts\\Sirens"},
                   {{"ual", "dinput8.dll"}},
                   {}},
        LoaderPlay{"UltimateScriptsBeforePlugins",
                   "ual",
                   {"plugins", "scripts"},
                   {{"ual", "dinput8.dll"}},
                   {}},
        LoaderPlay{"UltimateSubfoldersOfPluginsFirst",
                   "ual",
                   {"plugins", "plugins\\Sirens"},
                   {{"ual", "vorbisFile.dll"}},
                   {}},
        LoaderPlay{
            "UltimateEntersDotFolders", "ual", {"scripts\\.hidden"}, {{"ual", "dinput8.dll"}}, {}},
        LoaderPlay{"UltimateSubfoldersInNameOrder",
                   "ual",
                   {"scripts\\Echo", "scripts\\Alpha", "scripts\\Charlie"},
                   {{"ual", "dinput8.dll"}},
                   {}},
        LoaderPlay{"SilentHandsBackTheSecondCopy",
                   "silent",
                   {"", "scripts"},
                   {{"silent", "vorbisFile.dll"}, {"gamevorbis", "vorbisHooked.dll"}},
                   {}},
        LoaderPlay{"SilentReadsScriptsGtaSaNotPlugins",
                   "silent",
                   {"plugins", "scripts\\gta_sa"},
                   {{"silent", "vorbisFile.dll"}, {"gamevorbis", "vorbisHooked.dll"}},
                   {}},
        LoaderPlay{"ModLoaderAfterTheAsiLoader",
                   "ual+modloader",
                   {"modloader\\Strobara", "scripts"},
                   {{"ual", "dinput8.dll"}},
                   {"modloader.asi"}},
        LoaderPlay{"ModLoaderTakesTheShorterNameFirst",
                   "ual+modloader",
                   {"modloader\\Alphabet", "modloader\\Zed"},
                   {{"ual", "dinput8.dll"}},
                   {"modloader.asi"}},
        // b\strobara.asi comes before strobara.asi.
        LoaderPlay{"ModLoaderTakesAModsFilesByTheirPathsInIt",
                   "ual+modloader",
                   {"modloader\\Cop", "modloader\\Cop\\b"},
                   {{"ual", "dinput8.dll"}},
                   {"modloader.asi"}},
        // Zed's name is the shorter, but Alphabet's priority is the lower.
        LoaderPlay{"ModLoaderInstallsTheLowerPriorityFirst",
                   "ual+modloader",
                   {"modloader\\Zed", "modloader\\Alphabet"},
                   {{"ual", "dinput8.dll"}},
                   {"modloader.asi"},
                   {},
                   "[Profiles.Default.Priority]\nAlphabet=10\n"},
        LoaderPlay{"ModLoaderPassesOverASwitchedOffMod",
                   "ual+modloader",
                   {"modloader\\.Old", "modloader\\Sirens"},
                   {{"ual", "dinput8.dll"}},
                   {"modloader.asi"},
                   {"modloader\\.Old"}}),
    RowName());

} // namespace
