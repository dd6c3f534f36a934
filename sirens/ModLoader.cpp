#include "strobara/ModLoader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

[[nodiscard]] bool SameWord(const std::string& a, const char* b) {
    return Lower(a) == Lower(b);
}

[[nodiscard]] bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A path or a pattern as Mod Loader compares them: lower case, '\' for '/', no
// separator at the end.
std::string Normalized(std::string text) {
    text = Lower(std::move(text));
    std::replace(text.begin(), text.end(), '/', '\\');
    while (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

// Names it mentions in its warnings are cut as its own buffers cut them.
constexpr std::size_t LongestIniLine = 2047;

// Deeper than any name's stars go; a hostile pattern ends here.
constexpr int DeepestSwap = 8;

// The steps one match may take. Mod Loader's matcher tries every split at every
// star, so a line of stars takes it longer than the game has; a pattern that
// runs out matches nothing. An honest pattern takes a few hundred.
constexpr std::size_t MatchSteps = 100000;

[[nodiscard]] bool MatchAt(std::string_view pattern, std::size_t i, std::string_view text,
                           std::size_t j, int depth, std::size_t* steps) {
    if (depth > DeepestSwap)
        return false;
    for (; i < pattern.size(); ++i, ++j) {
        if (*steps == 0)
            return false;
        --*steps;
        const char c = pattern[i];
        if (c == '*') {
            bool spans = pattern.rfind('\\', i) == std::string_view::npos;
            if (i + 1 < pattern.size() && pattern[i + 1] == '*') {
                spans = true;
                ++i;
            }
            if (i + 1 == pattern.size())
                return true; // a final star matches everything
            const std::string_view rest = pattern.substr(i + 1);
            for (std::size_t k = j; k <= text.size() && *steps > 0; ++k) {
                // Mod Loader's own fault, kept: the rest of the pattern is matched
                // as the text, the rest of the text as the pattern.
                if (MatchAt(text.substr(k), 0, rest, 0, depth + 1, steps))
                    return true;
                if (k < text.size() && text[k] == '\\' && !spans)
                    return false;
            }
            return false;
        }
        if (j >= text.size())
            return false;
        if (c == '?') {
            if (text[j] == '\\')
                return false;
            continue;
        }
        if (c != text[j])
            return false;
    }
    return j == text.size();
}

[[nodiscard]] bool Matches(std::string_view pattern, std::string_view text) {
    std::size_t steps = MatchSteps;
    return MatchAt(pattern, 0, text, 0, 0, &steps);
}

// The patterns are kept normalized; the text is normalized once for them all.
[[nodiscard]] bool AnyMatches(const std::vector<std::string>& patterns, const std::string& text) {
    if (patterns.empty())
        return false;
    const std::string normalized = Normalized(text);
    for (const std::string& pattern : patterns) {
        if (Matches(pattern, normalized))
            return true;
    }
    return false;
}

const char* const IgnoreAllKeys[] = {"IgnoreAllMods", "IgnoreAllFiles", nullptr};
const char* const ExcludeAllKeys[] = {"ExcludeAllMods", nullptr};

// The last of the keys named, in the bytewise order Mod Loader reads them in.
[[nodiscard]] bool ConfigValue(const std::map<std::string, std::string>& config,
                               const char* const* keys, std::string* value) {
    bool found = false;
    for (const auto& [key, text] : config) {
        for (const char* const* name = keys; *name != nullptr; ++name) {
            if (SameWord(key, *name)) {
                *value = text;
                found = true;
            }
        }
    }
    return found;
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    const std::size_t n = line.size();
    // The program's name: quoted, or up to the first blank, backslashes as they are.
    if (i < n && line[i] == '"') {
        const std::size_t close = line.find('"', 1);
        i = close == std::string::npos ? n : close + 1;
    }
    while (i < n && line[i] != ' ' && line[i] != '\t')
        ++i;
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        std::string argument;
        bool quoted = false;
        while (i < n) {
            const char c = line[i];
            if ((c == ' ' || c == '\t') && !quoted)
                break;
            if (c == '\\') {
                std::size_t backslashes = 0;
                while (i < n && line[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
                continue;
            }
            if (c == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += c;
            ++i;
        }
        arguments.push_back(argument);
    }
    return arguments;
}

ModLoaderIni ParseModLoaderIni(const std::string& bytes) {
    ModLoaderIni ini;
    std::map<std::string, std::string>* section = &ini.sections[""];
    std::size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(at, std::min(end - at, LongestIniLine));
        at = end + 1;
        line = Trimmed(line.substr(0, line.find(';')));
        if (line.empty())
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string::npos) {
                section = &ini.sections[Trimmed(line.substr(1, close - 1))];
                continue;
            }
        }
        const std::size_t equals = line.find('=');
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? "" : Trimmed(line.substr(equals + 1));
        if (!key.empty())
            section->emplace(key, value); // a repeated key: the first stays
    }
    return ini;
}

bool ModLoaderBool(const std::string& value) {
    if (value.size() == 1)
        return value[0] != '0';
    return !SameWord(value, "false");
}

long ModLoaderInteger(const std::string& value) {
    errno = 0;
    const long number = std::strtol(value.c_str(), nullptr, 0);
    return errno == 0 ? number : 0;
}

bool ModLoaderMatch(const std::string& pattern, const std::string& text) {
    return Matches(Normalized(pattern), Normalized(text));
}

ModSelection::ModSelection(const ModLoaderIni& ini, const std::vector<ModLoaderIni>& files,
                           const GameStart& start) {
    // An old modloader.ini (sections Config and Priority) is read as Mod Loader
    // rewrites it: the profile Default, chosen; CONFIG and PRIORITY counted the
    // other way round.
    ModLoaderIni main = ini;
    bool oldLayout = false;
    for (const auto& [config, priority, reversed] : {std::make_tuple("Config", "Priority", false),
                                                     std::make_tuple("CONFIG", "PRIORITY", true)}) {
        const auto c = main.sections.find(config);
        const auto p = main.sections.find(priority);
        if (c == main.sections.end() && p == main.sections.end())
            continue;
        oldLayout = true;
        if (c != main.sections.end())
            main.sections["Profiles.Default.Config"].insert(c->second.begin(), c->second.end());
        if (p != main.sections.end()) {
            for (const auto& [mod, value] : p->second) {
                const long number = ModLoaderInteger(value);
                main.sections["Profiles.Default.Priority"].emplace(
                    mod, reversed ? std::to_string(101 - number) : value);
            }
        }
    }
    if (oldLayout)
        main.sections["Folder.Config"].emplace("Profile", "Default");
    Add(main);
    for (const ModLoaderIni& file : files)
        Add(file);

    // The command line first, then the modules loaded, then the choice saved.
    bool noMods = false;
    std::string profileAsked;
    std::vector<std::string> mods;
    const std::vector<std::string>& arguments = start.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].empty() || arguments[i][0] != '-')
            continue;
        const std::string option = Lower(arguments[i].substr(1));
        // The value is the next argument, which is looked at as an option too.
        const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : "";
        if (option == "nomods") {
            noMods = true;
        } else if (option == "modprof") {
            profileAsked = value;
        } else if (option == "mod" && !value.empty()) {
            // "name=priority" gives the name; any other number of '='-parts is all name.
            std::vector<std::string> parts;
            for (std::size_t from = 0; from <= value.size();) {
                std::size_t equals = value.find('=', from);
                if (equals == std::string::npos)
                    equals = value.size();
                if (equals > from)
                    parts.push_back(value.substr(from, equals - from));
                from = equals + 1;
            }
            mods.push_back(Normalized(parts.size() == 2 ? parts[0] : value));
        }
    }
    commandLine.name = "(command line)";
    const auto chosen = [&](const Profile* profile, ProfileSource from) {
        if (profile == nullptr || activeIndex != NotChosen)
            return;
        activeIndex = profile == &commandLine ? OnTheCommandLine
                                              : static_cast<int>(profile - profiles.data());
        source = from;
    };
    if (noMods) {
        commandLine.config["IgnoreAllMods"] = "1";
        chosen(&commandLine, ProfileSource::NoModsOption);
    }
    if (activeIndex == NotChosen && !profileAsked.empty()) {
        chosen(Find(profileAsked), ProfileSource::ModProfOption);
        if (activeIndex == NotChosen)
            unknownAsked = profileAsked;
    }
    if (activeIndex == NotChosen && !mods.empty()) {
        commandLine.config["ExcludeAllMods"] = "1";
        commandLine.includeMods = mods;
        chosen(&commandLine, ProfileSource::ModOption);
    }
    if (activeIndex == NotChosen && start.moduleLoaded != nullptr) {
        for (const Profile& profile : profiles) {
            static const char* const keys[] = {"UseIfModule", nullptr};
            std::string module;
            if (ConfigValue(profile.config, keys, &module) && !module.empty() &&
                start.moduleLoaded(module)) {
                chosen(&profile, ProfileSource::UseIfModule);
                sourceModule = module;
                break;
            }
        }
    }
    if (activeIndex == NotChosen) {
        const auto folder = main.sections.find("Folder.Config");
        static const char* const keys[] = {"Profile", nullptr};
        std::string name;
        if (folder != main.sections.end() && ConfigValue(folder->second, keys, &name))
            chosen(Find(name), ProfileSource::FolderConfig);
    }
    chosen(Find("Default"), ProfileSource::Default);
    if (activeIndex == NotChosen) {
        commandLine.name = "Default"; // none defined: an empty one
        chosen(&commandLine, ProfileSource::Default);
    }
    active = Active().name;
    ResolveParents();
    // What every mod is judged by, worked out once.
    ignoreAll = FlagOf(Active(), IgnoreAllKeys);
    excludeAll = FlagOf(Active(), ExcludeAllKeys);
    near = Near(Active());
}

void ModSelection::Add(const ModLoaderIni& ini) {
    // This file's profiles by name in any case, in the order of their names.
    std::map<std::string, Profile> found;
    for (const auto& [section, keys] : ini.sections) {
        std::vector<std::string> parts;
        for (std::size_t from = 0;;) {
            const std::size_t dot = section.find('.', from);
            parts.push_back(section.substr(from, dot - from));
            if (dot == std::string::npos)
                break;
            from = dot + 1;
        }
        if (parts.size() != 3 || parts[0] != "Profiles" || parts[1].empty() || parts[2].empty() ||
            parts[1][0] == '$')
            continue;
        const std::string& type = parts[2];
        std::vector<std::string> Profile::*list = nullptr;
        if (type == "IgnoreFiles")
            list = &Profile::ignoreFiles;
        else if (type == "IgnoreMods")
            list = &Profile::ignoreMods;
        else if (type == "IncludeMods")
            list = &Profile::includeMods;
        else if (type == "ExclusiveMods")
            list = &Profile::exclusiveMods;
        else if (type != "Config" && type != "Priority")
            continue;
        Profile& profile = found[Lower(parts[1])];
        if (profile.name.empty())
            profile.name = parts[1];
        for (const auto& [key, value] : keys) {
            if (type == "Config") {
                profile.config.emplace(key, value);
            } else if (type == "Priority") {
                const long priority = std::clamp(ModLoaderInteger(value), 0L, 100L);
                // 50 is the default: setting it removes the entry.
                if (priority == 50)
                    profile.priority.erase(Lower(key));
                else
                    profile.priority[Lower(key)] = priority;
            } else {
                const std::string entry = Normalized(key);
                if (!entry.empty())
                    (profile.*list).push_back(entry);
            }
        }
    }
    std::vector<Profile*> ordered;
    for (auto& [lowered, profile] : found)
        ordered.push_back(&profile);
    std::sort(ordered.begin(), ordered.end(),
              [](const Profile* a, const Profile* b) { return a->name < b->name; });
    for (Profile* profile : ordered) {
        // The first definition of a name wins.
        if (Find(profile->name) == nullptr)
            profiles.push_back(std::move(*profile));
    }
}

const ModSelection::Profile& ModSelection::Active() const {
    return activeIndex >= 0 ? profiles[static_cast<std::size_t>(activeIndex)] : commandLine;
}

const ModSelection::Profile* ModSelection::Find(const std::string& name) const {
    for (const Profile& profile : profiles) {
        if (SameWord(profile.name, name.c_str()))
            return &profile;
    }
    return nullptr;
}

void ModSelection::ResolveParents() {
    for (Profile& profile : profiles) {
        static const char* const keys[] = {"Parents", nullptr};
        std::string text;
        if (!ConfigValue(profile.config, keys, &text))
            continue;
        std::vector<std::string> names;
        bool none = false;
        for (std::size_t from = 0; from <= text.size();) {
            std::size_t comma = text.find(',', from);
            if (comma == std::string::npos)
                comma = text.size();
            const std::string name = Lower(Trimmed(text.substr(from, comma - from)));
            from = comma + 1;
            if (name == "$none")
                none = true;
            const std::string parent = name == "$current" ? Lower(active) : name;
            // Unknown names and the profile itself are dropped.
            if (Find(parent) != nullptr && !SameWord(parent, profile.name.c_str()))
                names.push_back(parent);
        }
        if (!none)
            profile.parents = names;
    }
}

std::vector<const ModSelection::Profile*> ModSelection::Near(const Profile& profile) const {
    std::vector<const Profile*> near = {&profile};
    for (const std::string& parent : profile.parents) {
        if (const Profile* found = Find(parent))
            near.push_back(found);
    }
    return near;
}

bool ModSelection::Flag(const Profile& profile, const char* const* keys,
                        std::vector<const Profile*>* seen, bool* found) const {
    if (std::find(seen->begin(), seen->end(), &profile) != seen->end())
        return false; // round in a circle: no value there
    seen->push_back(&profile);
    std::string value;
    if (ConfigValue(profile.config, keys, &value)) {
        *found = true;
        return ModLoaderBool(value);
    }
    for (const std::string& parent : profile.parents) {
        const Profile* next = Find(parent);
        bool inherited = false;
        const bool flag = next != nullptr && Flag(*next, keys, seen, &inherited);
        if (inherited) {
            *found = true;
            return flag;
        }
    }
    return false;
}

bool ModSelection::FlagOf(const Profile& profile, const char* const* keys) const {
    std::vector<const Profile*> seen;
    bool found = false;
    return Flag(profile, keys, &seen, &found);
}

bool ModSelection::InheritsFrom(const Profile& profile, const Profile& ancestor,
                                std::vector<const Profile*>* seen) const {
    if (std::find(seen->begin(), seen->end(), &profile) != seen->end())
        return false;
    seen->push_back(&profile);
    for (const std::string& parent : profile.parents) {
        const Profile* next = Find(parent);
        if (next == &ancestor || (next != nullptr && InheritsFrom(*next, ancestor, seen)))
            return true;
    }
    return false;
}

ModChoice ModSelection::Mod(const std::string& name) const {
    const Profile& profile = Active();
    if (ignoreAll)
        return {source == ProfileSource::NoModsOption ? ModVerdict::NoMods : ModVerdict::AllIgnored,
                profile.name};
    // A mod some other profile keeps for itself, even one -mod names.
    for (const Profile& other : profiles) {
        if (&other == &profile || !AnyMatches(other.exclusiveMods, name))
            continue;
        std::vector<const Profile*> seen;
        if (!AnyMatches(profile.exclusiveMods, name) && !InheritsFrom(profile, other, &seen))
            return {ModVerdict::ExclusiveToAnother, other.name};
    }
    if (excludeAll) {
        for (const Profile* one : near) {
            if (AnyMatches(one->includeMods, name))
                return {ModVerdict::On, one->name};
        }
        return {source == ProfileSource::ModOption ? ModVerdict::NotNamedOnTheCommandLine
                                                   : ModVerdict::NotIncluded,
                profile.name};
    }
    for (const Profile* one : near) {
        if (AnyMatches(one->ignoreMods, name))
            return {ModVerdict::IgnoredByName, one->name};
    }
    for (const Profile* one : near) {
        const auto priority = one->priority.find(Lower(name));
        if (priority != one->priority.end())
            return {priority->second == 0 ? ModVerdict::PriorityZero : ModVerdict::On, one->name};
    }
    return {ModVerdict::On, profile.name};
}

ModChoice ModSelection::File(const std::string& pathInMod) const {
    const std::size_t slash = pathInMod.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? pathInMod : pathInMod.substr(slash + 1);
    for (const Profile* one : near) {
        if (AnyMatches(one->ignoreFiles, pathInMod) || AnyMatches(one->ignoreFiles, name))
            return {ModVerdict::FileIgnored, one->name};
    }
    return {ModVerdict::On, Active().name};
}

std::string PassedOverReason(const ModChoice& choice, const std::string& mod) {
    const std::string in = " in profile " + choice.profile + ")";
    const std::string off = "Mod Loader has " + mod + " switched off (";
    switch (choice.verdict) {
    case ModVerdict::On:
        break;
    case ModVerdict::NoMods:
        return "Mod Loader uses no mod (-nomods on the game's command line)";
    case ModVerdict::AllIgnored:
        return "Mod Loader uses no mod (IgnoreAllMods" + in;
    case ModVerdict::ExclusiveToAnother:
        return off + "ExclusiveMods" + in;
    case ModVerdict::NotIncluded:
        return off + "ExcludeAllMods, and IncludeMods doesn't name it," + in;
    case ModVerdict::NotNamedOnTheCommandLine:
        return off + "-mod on the game's command line names other mods)";
    case ModVerdict::IgnoredByName:
        return off + "IgnoreMods" + in;
    case ModVerdict::PriorityZero:
        return off + "priority 0" + in;
    case ModVerdict::FileIgnored:
        return "Mod Loader ignores this file (IgnoreFiles" + in;
    }
    return "";
}

std::string ProfileSourceWords(const ModSelection& selection) {
    switch (selection.Source()) {
    case ProfileSource::Default:
        return "no profile chosen, so Default";
    case ProfileSource::FolderConfig:
        return "[Folder.Config] Profile in modloader.ini";
    case ProfileSource::UseIfModule:
        return "UseIfModule: " + selection.SourceModule() + " is loaded";
    case ProfileSource::ModProfOption:
        return "-modprof on the game's command line";
    case ProfileSource::ModOption:
        return "-mod on the game's command line";
    case ProfileSource::NoModsOption:
        return "-nomods on the game's command line";
    }
    return "";
}
