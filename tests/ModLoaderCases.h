/*
 * Holds the inputs and expected answers for four parts of the Mod Loader rules, as constant arrays
 * that the parameterized suites in ModLoaderTest.cpp take whole through ValuesIn, so a new row is
 * a new test with no further code. Patterns go to ModLoaderMatch and value texts to ModLoaderBool
 * and ModLoaderInteger. Selection rows are parsed and run through a ModSelection, and so are file
 * rows, as an IgnoreFiles list of the Default profile. Off and ManyProfiles build strings for the
 * selection rows, the first the expected messages and the second very large settings.
 */
#pragma once

// Mod Loader's rules as measured from Mod Loader itself (its wildcards, booleans,
// numbers and ini dialect) and as its profiles decide, one table each, run by the
// tests in Wine and by the native sanitized tests alike.

#include "strobara/ModLoader.h"

#include <string>
#include <utility>
#include <vector>

// Rows are filled by position, so moving a field means moving that column in every row of the
// table.
struct WildcardCase {
    // GoogleTest wants the names of parameterized tests unique within a suite and made of letters,
    // digits and underscores, so names in these tables keep to that.
    const char* name;
    // A backslash is doubled for C++ here, so "sub\\*.dff" is the nine characters sub\*.dff.
    const char* pattern;
    const char* text;
    bool matches;
};

// Many rows come in pairs that differ in one point, to pin a rule from both sides: "sub\\*.dff"
// takes sub\car.dff but not sub\deep\car.dff, while "sub\\**.dff" takes the deeper one. A star may
// stand for nothing, as in "*readme.txt" against readme.txt. The text before and after a star
// can't share characters: in "readme*me.txt" the prefix uses up six characters of readme.txt, and
// the four left, .txt, are too few for the tail me.txt.
inline const WildcardCase WildcardCases[] = {
    {"LiteralTail", "*.txt", "readme.txt", true},
    {"LiteralTailIsTheWholeText", "*readme.txt", "readme.txt", true},
    {"LiteralTailLongerThanTheText", "*readme.txt", "me.txt", false},
    {"LiteralTailNotAtTheEnd", "*.txt", "readme.txt.old", false},
    {"LiteralTailAfterAPrefix", "read*.txt", "readme.txt", true},
    {"LiteralTailOverlapsThePrefix", "readme*me.txt", "readme.txt", false},
    {"StarAfterASeparatorReachesTheTailInItsFolder", "sub\\*car.dff", "sub\\police_car.dff", true},
    {"StarSpansSeparatorsWithNoneBefore", "*.txt", "docs\\readme.txt", true},
    {"FinalStar", "readme*", "readme.txt", true},
    {"AnyCase", "README*", "Readme.md", true},
    {"StarAfterASeparatorStaysInItsFolder", "sub\\*.dff", "sub\\car.dff", true},
    {"StarAfterASeparatorCrossesNone", "sub\\*.dff", "sub\\deep\\car.dff", false},
    {"DoubleStarCrosses", "sub\\**.dff", "sub\\deep\\car.dff", true},
    {"SlashIsBackslash", "SUB/*.dff", "sub\\car.dff", true},
    {"TrailingSeparatorsDontCount", "cop\\", "Cop/", true},
    {"StarDotStarMatchesNothing", "*.*", "readme.txt", false},
    {"StarWordStarMatchesNothing", "*readme*", "readme.txt", false},
    {"QuestionMarkAfterAStarMatchesNothing", "*.tx?", "readme.txt", false},
    {"TwoStarsMatchNothing", "a*b*c", "aXbXc", false},
    {"QuestionMarkOneCharacter", "c?p", "cop", true},
    {"QuestionMarkNoSeparator", "c?p", "c\\p", false},
    {"NoBrackets", "[ab]", "a", false},
    {"WholeName", "_ignore", "_IGNORE", true},
    {"WholeNameOnly", "_ignore", "_ignored", false},
    {"StarAlone", "*", "anything\\at\\all", true},
    {"LongNameLiteralTail", "*_old.dff",
     "models\\vehicles\\police\\lapd\\with_lightbar\\and_the_long_names_players_"
     "give\\copcarla_lightbar_v2_final_final_old.dff",
     true},
    // Every split at every star, swapped at each: Mod Loader's matcher never ends on
    // these; Strobara's stops, and the pattern matches nothing.
    {"StarsAgainstStarsEnd", "x*a*a*a*a*a*a*a*a*a*a*a*a*b",
     "x*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a", false},
};

// One text is read both ways, and the two answers don't follow from each other: "no" is true yet 0
// as a number, and "-5" is true and -5.
struct ValueCase {
    const char* name;
    const char* text;
    // The numeric value has no say in this: "00" is the number 0 and still true. The word false
    // counts in any mix of case.
    bool asBool;
    // Read as strtol reads with base 0, where the prefix picks the base and reading stops at the
    // first character that doesn't fit. So "0x10" is 16, "010" is 8, "50x" is 50, and "08" is 0
    // because 8 is no octal digit. On Windows a second test holds these same texts to strtol
    // itself, so a new row must agree with both.
    long asInteger;
};

// "no", "off", "00" and "" are true; one character is false only as "0".
inline const ValueCase ValueCases[] = {
    {"Zero", "0", false, 0},
    {"One", "1", true, 1},
    {"False", "false", false, 0},
    {"FalseAnyCase", "FaLsE", false, 0},
    {"NoIsTrue", "no", true, 0},
    {"OffIsTrue", "off", true, 0},
    {"DoubleZeroIsTrue", "00", true, 0},
    {"EmptyIsTrue", "", true, 0},
    {"Hexadecimal", "0x10", true, 16},
    {"Octal", "010", true, 8},
    {"OctalThatIsNot", "08", true, 0},
    {"Negative", "-5", true, -5},
    {"Text", "eighty", true, 0},
    {"LeadingBlanks", "  7", true, 7},
    {"NumberThenText", "50x", true, 50},
};

// One start of the game: the settings, the command line and the loaded module go in, and the
// profile chosen and the state of each listed mod must come out. A mod left out of the list isn't
// checked.
struct SelectionCase {
    const char* name;
    std::string ini;                   // modloader.ini
    // Whole texts, not paths, parsed in this order and handed over apart from modloader.ini. Where
    // both define a profile, the one in modloader.ini stands, as TheFirstDefinitionOfAProfileWins
    // shows.
    std::vector<std::string> profiles; // the files of .profiles
    // Already split and without the program's name. They go straight into GameStart, so
    // SplitCommandLine plays no part in these rows.
    std::vector<std::string> arguments;
    // The test's Loaded function compares this with ==, so it must be spelled exactly as the
    // UseIfModule line spells it.
    const char* loadedModule; // null: none
    // Spelled as in the section heading, not as the setting or argument asks for it: Profile=night
    // gives "Night". With -nomods or -mod in force it is "(command line)".
    std::string profile;      // the profile in use
    // Each mod with the reason it is off, or "" for on.
    std::vector<std::pair<std::string, std::string>> mods;
};

// Must equal the text of PassedOverReason to the letter, since the test compares whole strings.
// Off("Cop", "IgnoreMods in profile Night") gives "Mod Loader has Cop switched off (IgnoreMods in
// profile Night)". Rows where no mod is used at all have another wording and spell it out
// themselves.
inline std::string Off(const char* mod, const char* why) {
    return std::string("Mod Loader has ") + mod + " switched off (" + why + ")";
}

// Settings of a size a careless mod author writes: `count` profiles P0, P1, ... each
// with a Config section holding `line` (with %d its own number, %p its
// predecessor's), then `tail`.
inline std::string ManyProfiles(int count, const std::string& line, const std::string& tail) {
    std::string ini;
    for (int i = 0; i < count; ++i) {
        // A fresh copy for each profile, as the replacing below uses up the marks.
        std::string config = line;
        // For the first profile %p becomes -1, so "Parents=P%p" reads Parents=P-1 there, a name
        // the loop gives to no profile.
        for (const auto& [mark, number] : {std::make_pair("%d", i), std::make_pair("%p", i - 1)}) {
            // Each search starts again from the front and still ends, because a number put in
            // holds no percent sign. The 2 is the length of a mark. For profile 12, "Parents=P%p"
            // has its mark at 9 and becomes "Parents=P11".
            for (std::size_t at = config.find(mark); at != std::string::npos;
                 at = config.find(mark))
                config.replace(at, 2, std::to_string(number));
        }
        // The heading is written even when the line is empty, so the profile exists all the same,
        // which TenThousandProfiles relies on.
        ini += "[Profiles.P" + std::to_string(i) + ".Config]\n" + config + "\n";
    }
    // Coming last, the tail may open a numbered profile's section again, since the parser merges
    // sections of one name. That is how P0 gets IgnoreAllMods=1 beside its Parents line in the
    // 30176-deep chain.
    return ini + tail;
}

// The expected reasons also pin which profile gets named. An inherited flag is reported under the
// profile in use (C, though A sets IgnoreAllMods), but a list or a priority under the profile that
// holds it (B, or Parent). Other rows fix what wins: -nomods over -modprof, a loaded UseIfModule
// over the Profile setting, and a parent's priority 0 over the child's 50. Numbers follow the
// rules of ValueCases, so a priority of 08 is 0 and switches the mod off.
inline const SelectionCase SelectionCases[] = {
    // Decided at once however many profiles there are, and however deep their
    // parents go: no walk of them recurses.
    {"TenThousandProfiles",
     ManyProfiles(10000, "", "[Folder.Config]\nProfile=p9999\n[Profiles.P9999.IgnoreMods]\ncop\n"),
     {},
     {},
     nullptr,
     "P9999",
     {{"Cop", Off("Cop", "IgnoreMods in profile P9999")}, {"Taxi", ""}}},
    {"AChainOfParents30176Deep",
     ManyProfiles(30176, "Parents=P%p",
                  "[Folder.Config]\nProfile=P30175\n[Profiles.P0.Config]\n"
                  "IgnoreAllMods=1\n"),
     {},
     {},
     nullptr,
     "P30175",
     {{"Cop", "Mod Loader uses no mod (IgnoreAllMods in profile P30175)"}}},
    {"ACircleOfParentsAThousandRound",
     ManyProfiles(1000, "Parents=P%p",
                  "[Profiles.P0.Config]\nParents=P999\n[Folder.Config]\n"
                  "Profile=P500\n"),
     {},
     {},
     nullptr,
     "P500",
     {{"Cop", ""}}},
    // An exclusive mod is the chain's end's, twenty thousand parents up; another
    // profile's is not.
    {"ExclusiveTwentyThousandParentsUp",
     ManyProfiles(20000, "Parents=P%p",
                  "[Folder.Config]\nProfile=P19999\n"
                  "[Profiles.P0.ExclusiveMods]\ncop\n"
                  "[Profiles.Q.ExclusiveMods]\ntaxi\n"),
     {},
     {},
     nullptr,
     "P19999",
     {{"Cop", ""}, {"Taxi", Off("Taxi", "ExclusiveMods in profile Q")}}},
    {"NoIniAllOn", "", {}, {}, nullptr, "Default", {{"Cop", ""}, {"Taxi", ""}}},
    {"IgnoreMods",
     "[Profiles.Default.IgnoreMods]\ncop\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "IgnoreMods in profile Default")}, {"Taxi", ""}}},
    {"IgnoreModsLiteralTail",
     "[Profiles.Default.IgnoreMods]\n*op\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "IgnoreMods in profile Default")}, {"Taxi", ""}}},
    // Mod Loader matches nothing with a star on each side: neither does Strobara.
    {"IgnoreModsStarsOnBothSidesMatchNothing",
     "[Profiles.Default.IgnoreMods]\n*o*\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", ""}}},
    {"PriorityZero",
     "[Profiles.Default.Priority]\nCop=0\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "priority 0 in profile Default")}, {"Taxi", ""}}},
    {"PriorityEightInOctalIsZero",
     "[Profiles.Default.Priority]\ncop=08\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "priority 0 in profile Default")}}},
    {"IgnoreAllModsNoIsTrue",
     "[Profiles.Default.Config]\nIgnoreAllMods=no\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", "Mod Loader uses no mod (IgnoreAllMods in profile Default)"}}},
    {"IgnoreAllFilesIsTheSameFlag",
     "[Profiles.Default.Config]\nignoreallfiles=1\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", "Mod Loader uses no mod (IgnoreAllMods in profile Default)"}}},
    {"IgnoreAllModsFalse",
     "[Profiles.Default.Config]\nIgnoreAllMods=false\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", ""}}},
    {"ExcludeAllModsIncludeMods",
     "[Profiles.Default.Config]\nExcludeAllMods=1\n[Profiles.Default.IncludeMods]\ntaxi\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "ExcludeAllMods, and IncludeMods doesn't name it, in profile Default")},
      {"Taxi", ""}}},
    {"ExclusiveToAnotherProfile",
     "[Profiles.Night.ExclusiveMods]\ncop\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "ExclusiveMods in profile Night")}, {"Taxi", ""}}},
    {"ExclusiveToAParent",
     "[Folder.Config]\nProfile=Day\n[Profiles.Night.ExclusiveMods]\ncop\n"
     "[Profiles.Day.Config]\nParents=Night\n",
     {},
     {},
     nullptr,
     "Day",
     {{"Cop", ""}}},
    {"NoModsOnTheCommandLine",
     "",
     {},
     {"-nomods"},
     nullptr,
     "(command line)",
     {{"Cop", "Mod Loader uses no mod (-nomods on the game's command line)"}}},
    {"ModOnTheCommandLine",
     "",
     {},
     {"-MOD", "taxi=80"},
     nullptr,
     "(command line)",
     {{"Cop", Off("Cop", "-mod on the game's command line names other mods")}, {"Taxi", ""}}},
    {"ModOnTheCommandLineStillLosesAnExclusiveMod",
     "[Profiles.Night.ExclusiveMods]\ncop\n",
     {},
     {"-mod", "cop"},
     nullptr,
     "(command line)",
     {{"Cop", Off("Cop", "ExclusiveMods in profile Night")}}},
    {"ModProfOnTheCommandLine",
     "[Profiles.Night.IgnoreMods]\ntaxi\n",
     {},
     {"-modprof", "NIGHT"},
     nullptr,
     "Night",
     {{"Cop", ""}, {"Taxi", Off("Taxi", "IgnoreMods in profile Night")}}},
    {"ModProfUnknownFallsBack",
     "[Folder.Config]\nProfile=Night\n[Profiles.Night.IgnoreMods]\ntaxi\n",
     {},
     {"-modprof", "Day"},
     nullptr,
     "Night",
     {{"Taxi", Off("Taxi", "IgnoreMods in profile Night")}}},
    {"NoModsBeforeModProf",
     "[Profiles.Night.IgnoreMods]\ntaxi\n",
     {},
     {"-modprof", "Night", "-nomods"},
     nullptr,
     "(command line)",
     {{"Taxi", "Mod Loader uses no mod (-nomods on the game's command line)"}}},
    {"UseIfModuleLoaded",
     "[Folder.Config]\nProfile=Day\n[Profiles.Night.Config]\nUseIfModule=samp.dll\n"
     "[Profiles.Night.IgnoreMods]\ntaxi\n",
     {},
     {},
     "samp.dll",
     "Night",
     {{"Taxi", Off("Taxi", "IgnoreMods in profile Night")}}},
    {"UseIfModuleNotLoaded",
     "[Profiles.Night.Config]\nUseIfModule=samp.dll\n[Profiles.Night.IgnoreMods]\ntaxi\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Taxi", ""}}},
    {"FolderConfigProfile",
     "[Folder.Config]\nProfile=night\n[Profiles.Night.IgnoreMods]\ntaxi\n",
     {},
     {},
     nullptr,
     "Night",
     {{"Taxi", Off("Taxi", "IgnoreMods in profile Night")}}},
    // The two flags inherit at any depth; the lists from direct parents only.
    {"FlagsFromAGrandparent",
     "[Folder.Config]\nProfile=C\n[Profiles.A.Config]\nIgnoreAllMods=1\n"
     "[Profiles.B.Config]\nParents=A\n[Profiles.C.Config]\nParents=B\n",
     {},
     {},
     nullptr,
     "C",
     {{"Cop", "Mod Loader uses no mod (IgnoreAllMods in profile C)"}}},
    {"ListsFromDirectParentsOnly",
     "[Folder.Config]\nProfile=C\n[Profiles.A.IgnoreMods]\ncop\n[Profiles.B.IgnoreMods]\ntaxi\n"
     "[Profiles.B.Config]\nParents=A\n[Profiles.C.Config]\nParents=B\n",
     {},
     {},
     nullptr,
     "C",
     {{"Cop", ""}, {"Taxi", Off("Taxi", "IgnoreMods in profile B")}}},
    {"ParentsNone",
     "[Folder.Config]\nProfile=C\n[Profiles.A.IgnoreMods]\ncop\n[Profiles.C.Config]\n"
     "Parents=A, $None\n",
     {},
     {},
     nullptr,
     "C",
     {{"Cop", ""}}},
    {"AChildCantResetAParentsPriority",
     "[Folder.Config]\nProfile=Child\n[Profiles.Parent.Priority]\ncop=0\n"
     "[Profiles.Child.Config]\nParents=Parent\n[Profiles.Child.Priority]\ncop=50\n",
     {},
     {},
     nullptr,
     "Child",
     {{"Cop", Off("Cop", "priority 0 in profile Parent")}}},
    {"ParentsRoundInACircle",
     "[Folder.Config]\nProfile=A\n[Profiles.A.Config]\nParents=B\n[Profiles.B.Config]\n"
     "Parents=A\nIgnoreAllMods=0\n",
     {},
     {},
     nullptr,
     "A",
     {{"Cop", ""}}},
    {"TheFirstDefinitionOfAProfileWins",
     "[Profiles.Default.IgnoreMods]\ncop\n",
     {"[Profiles.Default.IgnoreMods]\ntaxi\n", "[Profiles.Night.IgnoreMods]\nbus\n"},
     {"-modprof", "night"},
     nullptr,
     "Night",
     {{"Bus", Off("Bus", "IgnoreMods in profile Night")}, {"Taxi", ""}}},
    {"SectionWordsAreCaseSensitive",
     "[profiles.Default.IgnoreMods]\ncop\n[Profiles.Default.ignoremods]\ntaxi\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", ""}, {"Taxi", ""}}},
    {"OldLayout",
     "[Config]\nIgnoreAllMods=0\n[Priority]\ncop=0\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "priority 0 in profile Default")}, {"Taxi", ""}}},
    {"OldLayoutUpperCaseCountsTheOtherWay",
     "[CONFIG]\n[PRIORITY]\ncop=101\ntaxi=51\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "priority 0 in profile Default")}, {"Taxi", ""}}},
    {"CommentsAnywhereButHash",
     "[Profiles.Default.IgnoreMods] ; mods off\ncop ; the police\n#taxi\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "IgnoreMods in profile Default")},
      {"Taxi", ""},
      {"#taxi", Off("#taxi", "IgnoreMods in profile Default")}}},
};

// The test starts with no arguments, no profile files and no Folder.Config, so Default is the
// profile in use and its list the one asked.
struct FileCase {
    const char* name;
    // Written as a single line under the IgnoreFiles heading, so it must not hold a semicolon,
    // which would start a comment.
    const char* ignoreFiles;
    // Relative to the mod's own folder. With "old.strobara" as the pattern, data\old.strobara
    // fails as a path but passes on its name; with "data", neither data\cop.strobara nor
    // cop.strobara equals the pattern, so the file stays.
    const char* pathInMod;
    // False asks only that the verdict isn't FileIgnored, not which other verdict it is.
    bool ignored;
};

// IgnoreFiles matches a file's path in its mod, or its name.
inline const FileCase FileCases[] = {
    {"ByName", "old.strobara", "old.strobara", true},
    {"ByNameDeeper", "old.strobara", "data\\old.strobara", true},
    {"ByPath", "data\\*.strobara", "data\\cop.strobara", true},
    {"ByPathNotAnother", "data\\*.strobara", "cop.strobara", false},
    {"FolderNeedsItsStar", "data", "data\\cop.strobara", false},
    {"FolderWithItsStar", "data\\*", "data\\cop.strobara", true},
};
