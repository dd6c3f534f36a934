/*
 * Tables of inputs and expected answers for Mod Loader's rules, from a single wildcard match up to
 * the choice of a profile and the mods it leaves on. The rows check nothing themselves: a test
 * hands a row's inputs to the module and compares the outcome with the row's remaining fields. The
 * small tables pin down the wildcards and values that the settings rows then build on, such as
 * "08" reading as priority 0. Most settings are written out in their row, while three generators
 * make texts of thousands of lines, which show whether time and stack hold out on large input.
 * Rows and generators share no state that changes.
 */
#pragma once

// Mod Loader's rules as measured from Mod Loader itself (its wildcards, booleans,
// numbers and ini dialect) and as its profiles decide, one table each, run by the
// tests in Wine and by the native sanitized tests alike.

#include "strobara/ModLoader.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// One pattern held against one text. Rows that expect no match weigh as much as the others: Mod
// Loader's wildcards are narrower than common globs, and a matcher that also took "*readme*" would
// report mods as switched off that Mod Loader still loads.
struct WildcardCase {
    // Says which rule the row holds, so that a failure tells what broke. GoogleTest takes only
    // letters, digits and underscores in a parameter's name, so a new row does well to keep to
    // them.
    const char* name;
    const char* pattern;
    // A bare name or a path through folders. How far a star reaches into it depends on the pattern
    // before the star: with no separator there, *.txt takes docs\readme.txt; after one, sub\*.dff
    // refuses sub\deep\car.dff and only ** goes deeper.
    const char* text;
    // True only when the pattern accounts for the whole text, with no character used twice. For
    // readme*me.txt the prefix and the tail need 6 + 6 characters, readme.txt has 10, so the two
    // would overlap and the row expects false.
    bool matches;
};

// In these rows a star may be followed by nothing or by a literal tail. Another wildcard later in
// the pattern makes it match nothing at all, which is why *.*, a*b*c and *.tx? fail on texts a
// usual glob would take. A question mark with no star before it works, for one character that is
// no separator, and ** counts as a single wildcard.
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
    // these. No split brings the pattern's last letter to the text's: no match.
    {"StarsAgainstStarsEnd", "x*a*a*a*a*a*a*a*a*a*a*a*a*b",
     "x*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a", false},
};

// The same text read in two independent ways. Neither column follows from the other: "00" is true
// though its number is 0, and "eighty" is true and 0 as well. Code that took the flag from the
// number would fail on both.
struct ValueCase {
    const char* name;
    const char* text;
    // What a flag such as IgnoreAllMods makes of the text. The surprising rows have real
    // consequences: IgnoreAllMods=no switches every mod off, as the row IgnoreAllModsNoIsTrue in
    // SelectionCases expects.
    bool asBool;
    // Read as strtol does with base 0: a leading 0x means hexadecimal and a leading 0 octal, so
    // "010" is 8, while "08" stops at the 8, which is no octal digit, and gives 0. The expected
    // values stay within 32 bits even where long has 64, so a native build must clamp too. The
    // smallest is written as -2147483647L - 1 because 2147483648 doesn't fit a 32-bit long before
    // the minus applies.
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
    // strtol with a 32-bit long, as Mod Loader's: beyond it, the largest or smallest.
    {"Beyond32Bits", "4294967296", true, 2147483647L},
    {"BelowMinus32Bits", "-4294967296", true, -2147483647L - 1},
    {"HexadecimalBeyond32Bits", "0x100000000", true, 2147483647L},
};

// One set of settings with the profile and the mods that must come out of it. Rows fill the fields
// by position, so a new field belongs at the end with a default, as the last two have: anywhere
// else it would shift the values of every row.
struct SelectionCase {
    const char* name;
    // The bytes of the file, line ends and control characters included. A hex escape in a literal
    // swallows each hex digit that follows, so a row that puts a byte order mark before COP2
    // closes the literal after \xBF and opens another; otherwise the C would become part of the
    // escape.
    std::string ini;                   // modloader.ini
    // Each element is the whole text of one file, not its name. The row
    // TheFirstDefinitionOfAProfileWins passes two, and its Night is defined in the second alone:
    // "-modprof night" must find it although modloader.ini has no such profile.
    std::vector<std::string> profiles; // the files of .profiles
    // The command line already split into words, so a switch and its value are two elements, and
    // an empty value is an element of its own. Order among the switches doesn't decide: -nomods
    // wins over a -modprof before it, and -modprof sets a -mod after it aside even when its
    // profile is undefined or its name empty.
    std::vector<std::string> arguments;
    // The one module that counts as loaded, for profiles with a UseIfModule key. With samp.dll
    // loaded, Night comes into use although Folder.Config names Day; with null, a profile with the
    // same key is passed over and Default stays.
    const char* loadedModule; // null: none
    // In the spelling of the section that defines it, not of whoever asked: "-modprof NIGHT" gives
    // Night. Where sections spell it in several cases, the rows expect the first by bytes, and
    // capitals sort before small letters: DEFAULT before Default before default. With -nomods, or
    // a -mod that counts, it is "(command line)" instead of a profile's name.
    std::string profile;      // the profile in use
    // Each mod with the reason it is off, or "" for on.
    std::vector<std::pair<std::string, std::string>> mods;
    // Mods with the priority Mod Loader installs them at.
    std::vector<std::pair<std::string, long>> priorities = {};
    // The ini is .data\modloader.ini.0, modloader.ini missing.
    SettingsFile file = SettingsFile::ModloaderIni;
};

// Builds the exact sentence the module must give, so a change of wording there has to be made here
// too. The mod is named as its folder spells it, not as the settings do: MOD07500 for an entry
// mod07500. For a list or a priority, `why` names the profile that holds the entry, perhaps a
// parent. The IgnoreAllMods and -nomods sentences name no mod, so rows write them out in full, and
// an inherited flag is put down to the profile in use.
inline std::string Off(const char* mod, const char* why) {
    // The first literal is turned into a std::string because two character pointers can't be
    // added; from there on each + appends.
    return std::string("Mod Loader has ") + mod + " switched off (" + why + ")";
}

// Settings of a size a careless mod author writes: `count` profiles P0, P1, ... each
// with a Config section holding `line` (with %d its own number, %p its
// predecessor's), then `tail`.
inline std::string ManyProfiles(int count, const std::string& line, const std::string& tail) {
    std::string ini;
    for (int i = 0; i < count; ++i) {
        // A fresh copy for each profile, since the marks are overwritten below and `line` must
        // keep them for the next.
        std::string config = line;
        // For P5, "Parents=P%p" becomes "Parents=P4". P0 gets P-1, a profile no section defines,
        // so the chain ends at P0 unless `tail` gives it another parent. The counter has to be
        // signed for that, and both pairs must have the same type for the braces to form a list.
        for (const auto& [mark, number] : {std::make_pair("%d", i), std::make_pair("%p", i - 1)}) {
            // Searches from the start again after each replacement, so a mark may occur more than
            // once. This ends because the digits put in never form a new mark. The 2 below is the
            // length of a mark.
            for (std::size_t at = config.find(mark); at != std::string::npos;
                 at = config.find(mark))
                config.replace(at, 2, std::to_string(number));
        }
        // The header is written even when `line` is empty, as in TenThousandProfiles, so each
        // number still has its section. The line end is added here; `line` brings none.
        ini += "[Profiles.P" + std::to_string(i) + ".Config]\n" + config + "\n";
    }
    // The tail may open a section a second time to add to a generated profile. The row
    // ACircleOfParentsAThousandRound uses this to give P0 the parent P999, which closes the
    // circle.
    return ini + tail;
}

// Profile a has k parents w1..wk; a chain c0 -> c1 -> ... -> cN follows, whose end
// ignores all mods; each w names the whole chain as its parents, over the case
// spellings of Parents, each line under Mod Loader's 2,047 bytes. Every link each w
// makes asks whether it closes a circle.
inline std::string ParentsOverAChain(int k, int n) {
    // The Parents line is left open for the loop to fill: with k = 3 it becomes Parents=w1,w2,w3.
    // The profile in use is a, so whatever the chain sets must come up through the w profiles.
    std::string ini = "[Folder.Config]\nProfile=a\n[Profiles.a.Config]\nParents=";
    for (int w = 1; w <= k; ++w)
        ini += (w > 1 ? "," : "") + std::string("w") + std::to_string(w);
    ini += "\n";
    // Here n is the number of the last profile, not their count: the chain has n + 1 members. The
    // loop stops before cn, which is written on its own because it has no parent.
    for (int c = 0; c < n; ++c)
        ini += "[Profiles.c" + std::to_string(c) + ".Config]\nParents=c" + std::to_string(c + 1) +
               "\n";
    // The only flag in the whole text. The row expects no mod in use and profile a named as the
    // reason, so it also fails if the links from a to the w profiles or from those to the chain
    // are lost.
    ini += "[Profiles.c" + std::to_string(n) + ".Config]\nIgnoreAllMods=1\n";
    // No chain member leads back to a w, so no link closes a circle, yet that is known only after
    // following the chain to its end. With k = 8 and n = 20000, a new walk for each link would
    // take 200,010,000 steps for one w and about 1.6 billion for all eight.
    for (int w = 1; w <= k; ++w) {
        ini += "[Profiles.w" + std::to_string(w) + ".Config]\n";
        // Starts anew for each w, as spellings need to differ only among the keys of one section.
        unsigned spelling = 0;
        std::string line;
        // Writes the names gathered so far as one Parents line and empties the buffer. It works on
        // the spelling, the line and the text by reference, so each call carries on where the last
        // one stopped.
        const auto flush = [&] {
            std::string key = "Parents";
            for (std::size_t i = 0; i < key.size(); ++i) {
                // Bit i of the counter flips the case of letter i, as 0x20 is the distance between
                // the cases in ASCII: 0 gives Parents, 1 parents, 2 PArents, 3 pArents. Seven
                // letters allow 128 spellings before they repeat, and a chain of 20,001 names
                // needs about 65 lines. The different spellings make keys that join, as the row
                // ParentsInTwoSpellingsJoin shows.
                if ((spelling >> i) & 1)
                    key[i] = static_cast<char>(key[i] ^ 0x20);
            }
            ini += key + "=" + line + "\n";
            ++spelling;
            line.clear();
        };
        // Runs up to and including n, so each w also names the chain's end directly and the flag
        // there is two links away from a.
        for (int c = 0; c <= n; ++c) {
            const std::string name = "c" + std::to_string(c);
            // Checked before the name is added, so no name is ever cut in two. At most 1,988
            // characters of line and name pass, and with the comma and "Parents=" that makes
            // 1,997, below the limit at which a line is read in pieces. The first name always
            // fits, so no empty Parents line is written.
            if (line.size() + name.size() + 12 > 2000)
                flush();
            line += (line.empty() ? "" : ",") + name;
        }
        // The loop writes a line only when the next name doesn't fit. Without this call the last
        // names would be missing, the chain's end among them.
        flush();
    }
    return ini;
}

// Profiles P0..P{profiles-1}, each keeping `entries` mods mod00000, mod00001, ...
// for itself, and a pattern after them.
inline std::string ManyExclusiveMods(int profiles, int entries) {
    // With 20 profiles and 15,000 entries this makes 300,000 names and 20 patterns. The names are
    // the same in every profile, so a mod such as MOD07500 is claimed by all of them, and the row
    // expects the first, P0, to be given as the reason.
    std::string ini;
    for (int p = 0; p < profiles; ++p) {
        ini += "[Profiles.P" + std::to_string(p) + ".ExclusiveMods]\n";
        for (int e = 0; e < entries; ++e) {
            // Room for "mod", the digits, the line end and the closing NUL: 10 bytes for five
            // digits, and 15 even for the largest 32-bit int.
            char name[16];
            // Padded to five digits, so 15,000 entries run from mod00000 to mod14999. The row uses
            // mod15000, the first name beyond them, as a mod that must stay on.
            std::snprintf(name, sizeof name, "mod%05d\n", e);
            ini += name;
        }
        // A pattern that differs from profile to profile, placed after all the plain names, so a
        // lookup by name alone would miss it. Top.P19 matches only *.p19, because the tail must
        // reach the end of the name, and Top.P20 matches none.
        ini += "*.p" + std::to_string(p) + "\n";
    }
    return ini;
}

// A mod without a priority has 50, values are held between 0 and 100, and 0 means off, which "08"
// and "abc" also give. The oldest layout, with its sections in capitals, counts 1 to 100 the other
// way, as 101 less the value: 100 becomes 1, 1 becomes 100 and 51 becomes 50. The generated rows
// are built when the program starts, before any test runs; the generators use nothing but their
// arguments and locals, so they don't depend on other globals being ready.
inline const SelectionCase SelectionCases[] = {
    // Names without a wildcard found in their table, the patterns after them.
    {"ThousandsOfExclusiveModsFoundByName",
     ManyExclusiveMods(20, 15000),
     {},
     {},
     nullptr,
     "Default",
     {{"MOD07500", Off("MOD07500", "ExclusiveMods in profile P0")},
      {"Top.P19", Off("Top.P19", "ExclusiveMods in profile P19")},
      {"mod15000", ""},
      {"Top.P20", ""}}},
    // Linear in the size of the settings: each w's walk of the chain is made once,
    // however many of its links ask.
    {"EveryLinkOfAChainAsksTheCircleCheck",
     ParentsOverAChain(8, 20000),
     {},
     {},
     nullptr,
     "a",
     {{"Cop", "Mod Loader uses no mod (IgnoreAllMods in profile a)"}}},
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
    // One walk answers all of c's links: a and b close a circle, d does not.
    {"OneWalkRefusesTwoLinksAndTakesTheThird",
     "[Folder.Config]\nProfile=c\n[Profiles.a.Config]\nParents=b\n[Profiles.b.Config]\n"
     "Parents=c\n[Profiles.c.Config]\nParents=a,b,d\n[Profiles.a.IgnoreMods]\ntaxi\n"
     "[Profiles.b.IgnoreMods]\nbus\n[Profiles.d.IgnoreMods]\ncop\n",
     {},
     {},
     nullptr,
     "c",
     {{"Cop", Off("Cop", "IgnoreMods in profile d")}, {"Taxi", ""}, {"Bus", ""}}},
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
     "[CONFIG]\nIGNORE_ALL = 0\n[PRIORITY]\ncop=100\ntaxi=1\ntow=51\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", ""}, {"Taxi", ""}},
     {{"Cop", 1}, {"Taxi", 100}, {"Tow", 50}}},
    // Only 1 to 100 count the other way; the rest are kept, then clamped.
    {"OldestLayoutPrioritiesOutsideOneToAHundredAreKept",
     "[CONFIG]\nIGNORE_ALL = false\n[PRIORITY]\nCOP2 = 0\nx = 150\nCopter = 1\n",
     {},
     {},
     nullptr,
     "Default",
     {{"COP2", Off("COP2", "priority 0 in profile Default")}, {"x", ""}, {"Copter", ""}},
     {{"x", 100}, {"Copter", 100}}},
    {"OldestLayoutExcludeAllFalseKeepsAHundredAndOne",
     "[CONFIG]\nEXCLUDE_ALL = false\n[PRIORITY]\nx = 101\n",
     {},
     {},
     nullptr,
     "Default",
     {{"x", ""}},
     {{"x", 100}}},
    // Its first rewrite makes no Config section of neither key: the second, into
    // profiles, never runs, and nothing of the file counts.
    {"OldestLayoutWithNeitherKeyIsNotRewritten",
     "[CONFIG]\n[PRIORITY]\nAmbulance = 101\n[Profiles.Default.IgnoreMods]\ncop\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Ambulance", ""}, {"Cop", ""}},
     {{"Ambulance", 50}}},
    // modloader.ini.0 is copied in after the rewrite step: read as it is.
    {"DefaultsOfAnOldLayoutAreReadAsTheyAre",
     "[Config]\n[Priority]\nCopter = 0x\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Copter", ""}},
     {{"Copter", 50}},
     SettingsFile::Defaults},
    {"AnOldLayoutInModloaderIniIsRewritten",
     "[Config]\n[Priority]\nCopter = 0x\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Copter", Off("Copter", "priority 0 in profile Default")}}},
    // Compared with Mod Loader's own code on generated game folders: each class of
    // difference found, at its smallest.
    {"ModProfUndefinedSetsModAside",
     "",
     {},
     {"-modprof", "race", "-mod", "x"},
     nullptr,
     "Default",
     {{"x", ""}, {"y", ""}}},
    {"ModProfEmptySetsModAside",
     "",
     {},
     {"-modprof", "", "-mod", "x"},
     nullptr,
     "Default",
     {{"x", ""}, {"y", ""}}},
    {"ModWithAnEmptyNameMatchesNoMod",
     "",
     {},
     {"-mod", ""},
     nullptr,
     "(command line)",
     {{"Cop", Off("Cop", "-mod on the game's command line names other mods")}}},
    {"ModWithTwoTrailingSlashesNamesNoMod",
     "",
     {},
     {"-mod", "HPV1000\\\\"},
     nullptr,
     "(command line)",
     {{"HPV1000", Off("HPV1000", "-mod on the game's command line names other mods")}}},
    {"ModWithOneTrailingSlash",
     "",
     {},
     {"-mod", "HPV1000/"},
     nullptr,
     "(command line)",
     {{"HPV1000", ""}}},
    {"FolderConfigReadsProfileSpelledSo",
     "[Folder.Config]\nprofile = race\n[Profiles.race.IgnoreMods]\ncop\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", ""}}},
    {"OldLayoutWithOneSectionIsNotRewritten",
     "[PRIORITY]\nx = 101\n[Priority]\ny = 0\n",
     {},
     {},
     nullptr,
     "Default",
     {{"x", ""}, {"y", ""}}},
    {"OldestLayoutKeysAreRenamed",
     "[CONFIG]\nEXCLUDE_ALL = true\n[PRIORITY]\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Tow", Off("Tow", "ExcludeAllMods, and IncludeMods doesn't name it, in profile Default")}}},
    {"OldLayoutListsAreRewritten",
     "[Config]\n[Priority]\n[IgnoreMods]\n?\n",
     {},
     {},
     nullptr,
     "Default",
     {{"x", Off("x", "IgnoreMods in profile Default")}, {"xy", ""}}},
    {"OldestLayoutListsAreRewritten",
     "[CONFIG]\n[PRIORITY]\n[INCLUDE_MODS]\ncop\n"
     "[EXCLUDE_FILES]\nold.strobara\n[CONFIG]\nEXCLUDE_ALL = 1\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", ""},
      {"Taxi",
       Off("Taxi", "ExcludeAllMods, and IncludeMods doesn't name it, in profile Default")}}},
    {"OldLayoutKeepsNothingElse",
     "[Profiles.Test.ExclusiveMods]\nsirens\n[Config]\nExcludeAllMods = 1\n[Priority]\n",
     {},
     {"-modprof", "Test"},
     nullptr,
     "Default",
     {{"sirens",
       Off("sirens", "ExcludeAllMods, and IncludeMods doesn't name it, in profile Default")}}},
    {"SectionNamesDropEmptyParts",
     "[Profiles.Default.IgnoreMods.]\nswat\n[Profiles..Default.IgnoreFiles]\nx\n"
     "[Profiles..Default..Priority.]\ntow=0\n",
     {},
     {},
     nullptr,
     "Default",
     {{"SWAT", Off("SWAT", "IgnoreMods in profile Default")},
      {"Tow", Off("Tow", "priority 0 in profile Default")}}},
    {"TextAfterTheBracketMakesNoHeader",
     "[Profiles.Default.Priority] x\nTow=08\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Tow", ""}}},
    {"ALongLineIsReadInPiecesOf2047",
     "[Profiles.Default.IgnoreMods]\n;" + std::string(2046, 'x') + "Copter\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Copter", Off("Copter", "IgnoreMods in profile Default")}}},
    {"ALineOf2047EndsWithItsLineEnd",
     "[Profiles.Default.IgnoreMods]\n;" + std::string(2046, 'x') + "\ncop\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "IgnoreMods in profile Default")}}},
    {"CrLfIsOneLineEnd",
     "[Profiles.Default.IgnoreMods]\r\n;" + std::string(2045, 'x') + "\r\ncop\r\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "IgnoreMods in profile Default")}}},
    {"CtrlZEndsTheFile",
     "[Folder.Config]\n\x1AProfile = Night\n[Profiles.Night.IgnoreMods]\nswat\n",
     {},
     {},
     nullptr,
     "Default",
     {{"SWAT", ""}}},
    {"AMarkIsDroppedFromEveryLine",
     "[Profiles.Default.IgnoreMods]\nTaxi\n\xEF\xBB\xBF"
     "COP2\n",
     {},
     {},
     nullptr,
     "Default",
     {{"COP2", Off("COP2", "IgnoreMods in profile Default")}}},
    {"CurrentIsTheProfileTheFileSaves",
     "[Profiles.SAMP.Config]\nParents = $Current\n[Profiles.Default.IgnoreMods]\ncop2\n",
     {},
     {"-modprof", "SAMP"},
     nullptr,
     "SAMP",
     {{"cop2", Off("cop2", "IgnoreMods in profile Default")}}},
    {"APriorityKeyIsNormalized",
     "[Profiles.Default.Priority]\nsirens/=abc\n",
     {},
     {},
     nullptr,
     "Default",
     {{"sirens", Off("sirens", "priority 0 in profile Default")}}},
    {"APriorityBeyond32BitsIsTheLargest",
     "[Profiles.Default.Priority]\nfIRe=4294967296\n"
     "cop=-4294967296\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Fire", ""}, {"Cop", Off("Cop", "priority 0 in profile Default")}}},
    {"ParentsInTwoSpellingsJoin",
     "[Folder.Config]\nProfile=Night\n[Profiles.Night.Config]\nParents = Default\n"
     "parents = SAMP\n[Profiles.SAMP.IgnoreMods]\ncop\n[Profiles.Default.IgnoreMods]\ntaxi\n",
     {},
     {},
     nullptr,
     "Night",
     {{"Cop", Off("Cop", "IgnoreMods in profile SAMP")},
      {"Taxi", Off("Taxi", "IgnoreMods in profile Default")}}},
    {"TheLinkThatClosesACircleIsRefused",
     "[Folder.Config]\nProfile = SAMP\n[Profiles.Night.Config]\nParents = SAMP\n"
     "[Profiles.SAMP.Config]\nParents = Night\n[Profiles.Night.ExclusiveMods]\ntoW\n",
     {},
     {},
     nullptr,
     "SAMP",
     {{"Tow", Off("Tow", "ExclusiveMods in profile Night")}}},
    {"ExclusiveToTwoUsedWhenEitherIsInherited",
     "[Profiles.Default.Config]\nParents = SAMP\n[Profiles.Night.ExclusiveMods]\ncop2\n"
     "[Profiles.SAMP.ExclusiveMods]\ncop2\n",
     {},
     {},
     nullptr,
     "Default",
     {{"cop2", ""}}},
    {"ASectionInAnotherCaseStandsInForTheEarlier",
     "[Profiles.Default.IgnoreMods]\n[Profiles.DEFAULT.IgnoreMods]\nMedic\n"
     "[Profiles.DEFAULT.Config]\nIgnoreAllMods=1\n[Profiles.Default.Config]\nIgnoreAllMods=0\n",
     {},
     {},
     nullptr,
     "DEFAULT",
     {{"Medic", ""}}},
    // Sections whose names differ in case alone: by their names' bytes, whatever
    // their order in the file, each later one standing in for the earlier.
    {"APrioritySectionInAnotherCaseStandsInForTheEarlier",
     "[Profiles.default.Priority]\n[Profiles.DEFAULT.Priority]\npack.01=08\n",
     {},
     {},
     nullptr,
     "DEFAULT",
     {{"pack.01", ""}},
     {{"pack.01", 50}}},
    {"APrioritySectionInAnotherCaseWhateverTheOrderInTheFile",
     "[Profiles.DEFAULT.Priority]\npack.01=08\n[Profiles.default.Priority]\n",
     {},
     {},
     nullptr,
     "DEFAULT",
     {{"pack.01", ""}}},
    {"APrioritySectionLaterInBytesWins",
     "[Profiles.default.Priority]\npack.01=08\n[Profiles.DEFAULT.Priority]\n",
     {},
     {},
     nullptr,
     "DEFAULT",
     {{"pack.01", Off("pack.01", "priority 0 in profile DEFAULT")}}},
    // A profile's Config in two cases: the later by its bytes sets its keys over the
    // earlier's, however either spells them, in either order in the file.
    {"AConfigInAnotherCaseSetsItsKeysOverTheEarlier",
     "[Profiles.default.Config]\nExcludeAllMods = FALSE\n[Profiles.Default.Config]\n"
     "excludeallmods = true\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Ambulance", ""}}},
    {"AConfigInAnotherCaseWhateverTheOrderInTheFile",
     "[Profiles.Default.Config]\nexcludeallmods = true\n[Profiles.default.Config]\n"
     "ExcludeAllMods = FALSE\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Ambulance", ""}}},
    {"AConfigKeyOfTheEarlierSpellingStandsWhereTheLaterHasNone",
     "[Profiles.DEFAULT.Config]\nIgnoreAllMods = 1\n[Profiles.Default.Config]\nParents = x\n",
     {},
     {},
     nullptr,
     "DEFAULT",
     {{"Ambulance", "Mod Loader uses no mod (IgnoreAllMods in profile DEFAULT)"}}},
    // Every Parents key joins, in any section of the profile's name.
    {"ParentsOfSectionsInTwoCasesJoin",
     "[Profiles.Default.Config]\nParents = $Current\n[Profiles.DEFAULT.Config]\n"
     "Parents = $Current,SAMP\n[Profiles.SAMP.IgnoreMods]\n_IGNoRe\n",
     {},
     {},
     nullptr,
     "DEFAULT",
     {{"_ignore", Off("_ignore", "IgnoreMods in profile SAMP")}}},
    {"ParentsOfSectionsInTwoCasesJoinWhateverTheOrderInTheFile",
     "[Profiles.DEFAULT.Config]\nParents = $Current,SAMP\n[Profiles.SAMP.IgnoreMods]\n_IGNoRe\n"
     "[Profiles.Default.Config]\nParents = $Current\n",
     {},
     {},
     nullptr,
     "DEFAULT",
     {{"_ignore", Off("_ignore", "IgnoreMods in profile SAMP")}}},
    // The mod lists likewise: the later by its bytes stands in for the earlier.
    {"AnIncludeModsSectionInAnotherCaseStandsInForTheEarlier",
     "[Profiles.Default.Config]\nExcludeAllMods = 1\n[Profiles.default.IncludeMods]\n"
     "[Profiles.Default.IncludeMods]\nmedic\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Medic", Off("Medic", "ExcludeAllMods, and IncludeMods doesn't name it, in profile "
                             "Default")}}},
    {"AnExclusiveModsSectionInAnotherCaseStandsInForTheEarlier",
     "[Profiles.night.ExclusiveMods]\n[Profiles.Night.ExclusiveMods]\nmedic\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Medic", ""}}},
    // Names compared without their empty parts: one section, its keys merged.
    {"SectionsThatDifferInEmptyPartsAreOne",
     "[Profiles.Default.IgnoreMods]\nx\n[Profiles..Default.IgnoreMods]\ncop?\n"
     "[Profiles.Default.IgnoreMods.]\ntow\n",
     {},
     {},
     nullptr,
     "Default",
     {{"x", Off("x", "IgnoreMods in profile Default")},
      {"COP2", Off("COP2", "IgnoreMods in profile Default")},
      {"Tow", Off("Tow", "IgnoreMods in profile Default")}}},
    {"AnyParentsFlagCounts",
     "[Folder.Config]\nProfile=C\n[Profiles.C.Config]\nParents = A, B\n"
     "[Profiles.A.Config]\nIgnoreAllMods = false\n[Profiles.B.Config]\nIgnoreAllMods = true\n",
     {},
     {},
     nullptr,
     "C",
     {{"Cop", "Mod Loader uses no mod (IgnoreAllMods in profile C)"}}},
    {"AnOldestPriorityThatIsNoNumberReadsAsZero",
     "[CONFIG]\nIGNORE_ALL = 0\n[PRIORITY]\nCop = high\n",
     {},
     {},
     nullptr,
     "Default",
     {{"Cop", Off("Cop", "priority 0 in profile Default")}}},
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

// One entry of an IgnoreFiles list against one file. The wildcards are those of WildcardCases;
// what these rows add is which part of the file's path they are held against.
struct FileCase {
    const char* name;
    // An entry without a folder can still catch a file at any depth through its name: old.strobara
    // takes data\old.strobara. One with a folder has only the path to match, so data\*.strobara
    // leaves a cop.strobara at the top of the mod alone.
    const char* ignoreFiles;
    // Starts below the mod's own folder and doesn't contain the mod's name. An entry that began
    // with that name would therefore not match by path.
    const char* pathInMod;
    // True when either comparison succeeds. For the entry "data" both fail, since neither
    // data\cop.strobara nor cop.strobara is that word: naming a folder doesn't ignore what is in
    // it. With data\* the path matches.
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
