#pragma once

// Which mods under modloader Mod Loader uses: its modloader.ini and profiles, the
// game's command line, the modules loaded. Strobara reads the lists of exactly
// those mods. Mod Loader's own rules are kept as they behave, their surprises
// included: its ini dialect, its booleans and numbers, its wildcards. Plain
// standard C++ on bytes, so that the checker judges as the module does.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// How the game was started, as far as Mod Loader looks at it. A value: the
// checker makes one for each game it checks.
struct GameStart {
    std::vector<std::string> arguments; // after the program's name, UTF-8
    // Whether a module of that file name is loaded in the game, as GetModuleHandleA
    // finds it: the module asks its process, the checker the modules it knows of
    // (`modules`, its own); null: none is.
    bool (*moduleLoaded)(const void* modules, const std::string& name) = nullptr;
    const void* modules = nullptr;
    // The name as Mod Loader's ANSI calls give it, in the code page `codePage` (0:
    // the system's); false when that is not the name (a script outside the code
    // page). Null: the code page is not known, and names compare as their UTF-8
    // bytes.
    bool (*inCodePage)(unsigned codePage, const std::string& utf8, std::string* ansi) = nullptr;
    unsigned codePage = 0;
};

// Whether a module of that name is loaded as Mod Loader starts.
[[nodiscard]] inline bool ModuleLoadedAtStart(const GameStart& start, const std::string& name) {
    return start.moduleLoaded != nullptr && start.moduleLoaded(start.modules, name);
}

// The arguments of a Windows command line, split as CommandLineToArgvW splits
// them, without the program's name.
std::vector<std::string> SplitCommandLine(const std::string& line);

// An ini file as Mod Loader's own parser reads it: sections by name, keys by name,
// both as written (the first of a repeated key kept).
struct ModLoaderIni {
    std::map<std::string, std::map<std::string, std::string>> sections;
};

// As Mod Loader reads it in text mode: CR LF ends a line, Ctrl-Z the file; a line
// longer than 2047 bytes is read as pieces of 2047, each a line of its own; a
// byte-order mark at the start of a line is dropped; ';' starts a comment anywhere
// ('#' does not); lines are trimmed; a header is a line between '[' and ']';
// keys before any section go to section "". A section's name is kept without its
// empty dot parts, as Mod Loader compares them: [Profiles..Default.IgnoreMods.] is
// [Profiles.Default.IgnoreMods], and their keys merge.
ModLoaderIni ParseModLoaderIni(const std::string& bytes);

// The mods present, as Mod Loader compares their names (lower case, in the code
// page): an entry of a list or a priority that names a mod by its name alone, and
// none of these, decides nothing, and is not kept. So a settings file of millions
// of entries costs what its entries for the mods present cost.
class PresentMods {
  public:
    // What the entries of a section can decide: nothing Mod Loader reads (none is
    // kept, nor the section), nothing about a mod (each is kept), the keys of a
    // Config or of Folder.Config, mods by their names (a pattern may name any),
    // their priorities, or files by their paths and names.
    enum class Entries { Unread, All, Config, FolderConfig, Names, Priorities, Files };

    void Add(const std::string& ansiName);
    // The use of files is asked only of names with these endings (lower case): an
    // IgnoreFiles entry without a wildcard names no other, and is not kept. With
    // none given, every one is.
    void AskFilesEndingIn(const char* ending);
    // Of a section named so, worked out once for all its entries.
    [[nodiscard]] Entries EntriesOf(const std::string& section) const;
    // Whether the entry `key` of such a section can decide about a mod present.
    [[nodiscard]] bool Keeps(Entries entries, std::string_view key) const;
    [[nodiscard]] bool Keeps(const std::string& section, const std::string& key) const;

  private:
    std::set<std::string> names;
    std::vector<bool> lengths; // of the names
    std::vector<const char*> fileEndings;
    mutable std::string scratch; // one reader's: Keeps is not for two threads at once
};

// The same, fed a file's bytes as they are read: a file of any size costs no more
// memory than what its lines keep; with `present`, only the entries it keeps.
class ModLoaderIniParser {
  public:
    explicit ModLoaderIniParser(const PresentMods* present = nullptr) : present(present) {}
    void Feed(const char* bytes, std::size_t count);
    ModLoaderIni Finish();

  private:
    void Take(const char* bytes, std::size_t count); // no line end but at its last
    void EndLine();
    void Read(std::string_view line); // a whole line, its end or not
    void Open(const std::string& section);

    const PresentMods* present;
    ModLoaderIni ini;
    bool started = false;                                  // a line has been read
    std::map<std::string, std::string>* section = nullptr; // null: not kept
    PresentMods::Entries sectionEntries = PresentMods::Entries::All;
    std::string line;            // at most 2047 bytes
    bool carriageReturn = false; // the last byte fed, held to see what follows
    bool ended = false;          // by a Ctrl-Z
};

// The same, keeping only the entries `present` keeps.
ModLoaderIni ParseModLoaderIni(const std::string& bytes, const PresentMods& present);

// Mod Loader's booleans: one character is false only as "0"; longer, only as
// "false" in any case ("no", "off", "00" and "" are true).
[[nodiscard]] bool ModLoaderBool(const std::string& value);

// strtol with base 0 ("0x10" 16, "010" 8, "08" and text 0).
[[nodiscard]] long ModLoaderInteger(const std::string& value);

// Mod Loader's wildcards: case-blind, '?' one character but a separator, '/' is
// '\', a trailing separator on either side does not count; a '*' spans
// separators only with none before it in the pattern, or doubled; a final '*'
// matches everything. After the first '*' Mod Loader matches the rest with
// pattern and text swapped, so only a literal tail works ("*.txt", "readme*"),
// while "*.*" or "*readme*" match nothing: so here too.
[[nodiscard]] bool ModLoaderMatch(const std::string& pattern, const std::string& text);

// Mod Loader's install order of two mods of one priority: the shorter folder name
// first, then by bytes (case counts), as its string compare weighs lengths first.
[[nodiscard]] bool ModInstalledBefore(const std::string& a, const std::string& b);
// And of two files of one mod: by their paths inside it in lower case, by bytes.
[[nodiscard]] bool ModFileInstalledBefore(const std::string& a, const std::string& b);

// A list of Mod Loader's patterns (IgnoreMods and the others), kept normalized: the
// names without a wildcard are found in a table of them, and only the others are
// matched one by one, so that thousands of entries cost little against thousands
// of mods.
class ModPatterns {
  public:
    void Add(std::string normalized);
    void Clear();
    [[nodiscard]] bool Empty() const { return names.empty() && wildcards.empty(); }
    // The text as given: normalized here.
    [[nodiscard]] bool Matches(const std::string& text) const;

  private:
    // A map of the type the ini's keys are kept in: the module holds its code once.
    std::map<std::string, std::string> names;
    std::vector<std::string> wildcards;
};

// Why Mod Loader doesn't use a mod, or one of its files.
enum class ModVerdict {
    On,
    NoMods,                   // -nomods on the command line
    AllIgnored,               // IgnoreAllMods (or IgnoreAllFiles) in the profile
    ExclusiveToAnother,       // another profile's ExclusiveMods names it
    NotIncluded,              // ExcludeAllMods, and IncludeMods does not name it
    NotNamedOnTheCommandLine, // -mod names other mods
    IgnoredByName,            // IgnoreMods names it
    PriorityZero,             // its priority is 0
    FileIgnored,              // IgnoreFiles names the file
    NameSkipped,              // its name starts with '.' or '*'
    OutsideCodePage,          // its name, or a folder's it is in, is not in the code page
};

struct ModChoice {
    ModVerdict verdict = ModVerdict::On;
    std::string profile; // the profile whose entry decided it
};

// Where the profile in use comes from.
enum class ProfileSource {
    Default,       // none chosen: "Default"
    FolderConfig,  // [Folder.Config] Profile of modloader.ini
    UseIfModule,   // a module it names is loaded
    ModProfOption, // -modprof on the command line
    ModOption,     // -mod on the command line
    NoModsOption,  // -nomods on the command line
};

// Where the settings come from.
enum class SettingsFile {
    ModloaderIni,
    // modloader.ini is missing: .data\modloader.ini.0, which Mod Loader copies in
    // only after its rewrite of an old layout, so that start reads it as it is.
    Defaults,
};

// What Mod Loader itself would stop at in the settings read: a priority of the
// oldest layout that is no number, which ends the game's start (Strobara reads it
// as 0).
struct SettingsWarning {
    std::string section; // as written: "PRIORITY"
    std::string key;
    std::string value;
};

class ModSelection {
  public:
    // The selection of a modloader folder whose files have been read: `ini` is
    // modloader.ini (or the defaults Mod Loader copies when it is missing),
    // `profiles` the files of .profiles in the order listed. Both are taken apart.
    // `mods`: the folders under modloader (as listed, UTF-8), each judged once here.
    ModSelection(ModLoaderIni ini, std::vector<ModLoaderIni> profiles, const GameStart& start,
                 SettingsFile file = SettingsFile::ModloaderIni,
                 const std::vector<std::string>& mods = {});
    // It points into itself.
    ModSelection(const ModSelection&) = delete;
    ModSelection& operator=(const ModSelection&) = delete;

    // Whether Mod Loader uses the mod (a folder directly under modloader).
    [[nodiscard]] ModChoice Mod(const std::string& name) const;
    // Whether it uses a file of a mod it uses, by its path inside the mod.
    [[nodiscard]] ModChoice File(const std::string& pathInMod) const;
    // The mod's priority in the profile in use, 50 unless set: Mod Loader installs
    // mods from the lowest, equal ones the shorter name first, then by their bytes.
    [[nodiscard]] long Priority(const std::string& name) const;
    // Whether Mod Loader can read a name of a folder or a file: the code page holds it.
    [[nodiscard]] bool Readable(const std::string& name) const;
    // What Mod Loader itself would stop at in the files read.
    const std::vector<SettingsWarning>& Warnings() const { return warnings; }

    const std::string& ProfileName() const { return active; }
    ProfileSource Source() const { return source; }
    const std::string& SourceModule() const { return sourceModule; } // for UseIfModule
    // A -modprof that names no profile.
    const std::string& UnknownProfileAsked() const { return unknownAsked; }
    // The profiles whose UseIfModule would have chosen them had the module they
    // name been loaded, in load order, each as {profile, module}: a tool that can't
    // know the game's modules tells them.
    const std::vector<std::pair<std::string, std::string>>& UseIfModuleNotLoaded() const {
        return notLoaded;
    }

  private:
    // A profile's Config, as Mod Loader reads its keys: in any case, in the order of
    // their bytes, the later setting a value over the earlier, and the sections of
    // the profile's name in two cases likewise in the order of their names' bytes;
    // every key spelled Parents joins.
    enum Flag : signed char { Unset = -1, False = 0, True = 1 };
    struct Config {
        Flag ignoreAll = Unset, excludeAll = Unset;
        bool parentsSet = false;
        std::string parents; // the Parents keys' values joined with ','; emptied once linked
    };

    // What only a few of thousands of profiles have, held apart.
    struct Lists {
        bool useIfModuleSet = false;
        std::string useIfModule;
        std::map<std::string, long> priority; // mod names lowercased
        ModPatterns ignoreFiles, ignoreMods, includeMods, exclusiveMods;
    };

    struct Profile {
        std::string name;
        Config config;
        std::unique_ptr<Lists> lists; // null: none
        // Its parents (those defined, in the order named): in `links` from
        // firstParent on.
        std::uint32_t firstParent = 0, parentCount = 0;
    };

    // Profiles by place, as a profile's parents are held.
    struct Places {
        const std::uint32_t* first;
        std::size_t count;
        const std::uint32_t* begin() const { return first; }
        const std::uint32_t* end() const { return first + count; }
        std::size_t size() const { return count; }
        std::uint32_t operator[](std::size_t i) const { return first[i]; }
    };

    // What the game's command line chooses.
    struct CommandLineChoice {
        bool noMods = false;
        bool modProfGiven = false;
        std::string profileAsked;
        std::vector<std::string> mods; // of -mod, normalized
    };

    void Add(ModLoaderIni& ini); // moves what it keeps out of ini
    const Profile* Find(const std::string& name) const;
    const Profile* FindLowered(const std::string& name) const;
    // A profile's parents, by place (none for the command line's).
    [[nodiscard]] Places ParentsOf(std::size_t place) const;
    [[nodiscard]] CommandLineChoice ReadCommandLine(const GameStart& start) const;
    // The profile in use: the command line's, a module's, the file's, Default.
    void Choose(const CommandLineChoice& line, const GameStart& start, const Profile* savedChoice);
    // An IgnoreAllMods or ExcludeAllMods flag: the profile's own, else true when
    // any parent's is, through the parents at any depth.
    [[nodiscard]] bool FlagOf(const Profile& profile, Flag Config::*flag) const;
    // A profile's lists, empty when it has none; made when first written.
    [[nodiscard]] static const Lists& ListsOf(const Profile& profile);
    [[nodiscard]] static Lists& ListsFor(Profile* profile);
    // Every profile the profile inherits from, at any depth, by place in profiles.
    std::vector<bool> AncestorsOf(const Profile& profile) const;
    // Its place in profiles; profiles.size() for the one of the command line.
    std::size_t PlaceOf(const Profile* profile) const;
    // The profile and its direct parents, for lists and priorities.
    std::vector<const Profile*> Near(const Profile& profile) const;
    // `saved`: the profile the file chooses, for $Current.
    void ResolveParents(const Profile* saved);
    [[nodiscard]] bool InCodePage(const std::string& name, std::string* ansi) const;
    [[nodiscard]] ModChoice Judge(const std::string& folderName) const;

    const Profile& Active() const;

    static constexpr int NotChosen = -2;
    static constexpr int OnTheCommandLine = -1;

    // Thousands of profiles, or a chain of parents thousands deep, must not hold the
    // game's start: profiles are found by name at once, and no walk of the parents
    // recurses.
    std::vector<Profile> profiles;                      // in load order
    std::vector<std::uint32_t> links;                   // every profile's parents, by place
    std::unordered_map<std::string, std::size_t> index; // lowercased name to its profile
    std::vector<const Profile*> exclusive;              // the profiles with ExclusiveMods
    std::vector<bool> ancestors;                        // of the profile in use, by place
    Profile commandLine;                                // for -mod and -nomods, or an empty Default
    std::string active;
    int activeIndex = NotChosen; // into profiles, or one of the two above
    bool ignoreAll = false;
    bool excludeAll = false;
    std::vector<const Profile*> near; // the profile in use and its direct parents
    ProfileSource source = ProfileSource::Default;
    std::string sourceModule;
    std::string unknownAsked;
    std::vector<std::pair<std::string, std::string>> notLoaded;
    bool (*inCodePage)(unsigned codePage, const std::string& utf8, std::string* ansi) = nullptr;
    unsigned codePage = 0;
    std::vector<SettingsWarning> warnings;
    // The answer for each mod present, judged once: a name against thousands of
    // patterns costs each time, and the checker asks of a mod more than once.
    std::map<std::string, ModChoice> choices;
};

// The words for the log and the checker, after the list's name and ": ", for
// instance "Mod Loader has Cop switched off (IgnoreMods in profile Default)".
std::string PassedOverReason(const ModChoice& choice, const std::string& mod);

// The words for the log and the checker of what Mod Loader would stop at.
std::string SettingsWarningWords(const SettingsWarning& warning);
