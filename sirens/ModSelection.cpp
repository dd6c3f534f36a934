// Which profile Mod Loader takes, and which mods and files it uses with it.

#include "ModLoaderShared.h"
#include "strobara/ModLoader.h"
#include "strobara/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>

using modloader::HasWildcard;
using modloader::Normalized;
using modloader::OldLayout;
using modloader::OldLayouts;
using modloader::ProfileSectionOf;
using modloader::Renamed;
using modloader::SameWord;
using modloader::Trimmed;

namespace {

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

namespace {

// Whether a priority of the oldest layout reads as a number: Mod Loader's own
// conversion of it dies on anything else.
[[nodiscard]] bool IsNumber(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    static_cast<void>(std::strtol(start, &end, 0));
    return end != start;
}

// Every profile reached from `from` through the parents, each once, deepest first:
// `enter` tells whether a profile is to be walked (false: known already), `leave`
// hears of it once all its parents are left. No recursion: a chain may run
// thousands deep.
template <typename Node, typename Enter, typename Leave>
void WalkUp(const Node* from, const Enter& enter, const Leave& leave) {
    std::vector<std::pair<const Node*, std::size_t>> path;
    if (enter(from))
        path.emplace_back(from, 0);
    while (!path.empty()) {
        auto& [at, next] = path.back();
        if (next < at->parents.size()) {
            const Node* parent = at->parents[next++];
            if (enter(parent))
                path.emplace_back(parent, 0);
            continue;
        }
        const Node* left = at;
        path.pop_back();
        leave(left);
    }
}

} // namespace

ModSelection::ModSelection(ModLoaderIni ini, std::vector<ModLoaderIni> files,
                           const GameStart& start, SettingsFile file)
    : inCodePage(start.inCodePage) {
    // An old layout is rewritten as Mod Loader rewrites it, when both of its
    // sections stand there: into the profile Default, chosen, and nothing else of
    // the file is kept. Its defaults are copied in only after that step.
    ModLoaderIni rewritten;
    bool replaced = false;
    for (const OldLayout& layout : OldLayouts) {
        const auto c = ini.sections.find(layout.config);
        const auto p = ini.sections.find(layout.priority);
        if (file == SettingsFile::Defaults || c == ini.sections.end() || p == ini.sections.end())
            continue;
        replaced = true;
        if (layout.oldest && std::none_of(c->second.begin(), c->second.end(), [&](const auto& key) {
                return key.first == layout.keys[0].from || key.first == layout.keys[1].from;
            }))
            continue;
        auto& config = rewritten.sections["Profiles.Default.Config"];
        for (const auto& [key, value] : c->second) {
            std::string name = key;
            for (const Renamed& renamed : layout.keys) {
                if (renamed.from != nullptr && key == renamed.from)
                    name = renamed.to;
            }
            config.emplace(name, value);
        }
        auto& priority = rewritten.sections["Profiles.Default.Priority"];
        for (const auto& [mod, value] : p->second) {
            if (!layout.oldest) {
                priority.emplace(mod, value);
                continue;
            }
            if (!IsNumber(value))
                warnings.push_back("modloader.ini: [" + p->first + "] " + mod + " = " + value +
                                   " is no number: Mod Loader stops the game's start on it; "
                                   "Strobara reads it as 0");
            const long number = ModLoaderInteger(value);
            priority.emplace(mod,
                             std::to_string(number >= 1 && number <= 100 ? 101 - number : number));
        }
        for (const Renamed& renamed : layout.lists) {
            const auto list =
                renamed.from == nullptr ? ini.sections.end() : ini.sections.find(renamed.from);
            if (list != ini.sections.end())
                rewritten.sections[std::string("Profiles.Default.") + renamed.to].insert(
                    list->second.begin(), list->second.end());
        }
    }
    if (!rewritten.sections.empty())
        rewritten.sections["Folder.Config"]["Profile"] = "Default";
    if (replaced)
        ini = std::move(rewritten);
    // Read before Add takes the profiles' sections apart; only the key spelled so.
    std::string folderProfile;
    bool folderChoice = false;
    if (const auto folder = ini.sections.find("Folder.Config"); folder != ini.sections.end()) {
        const auto key = folder->second.find("Profile");
        folderChoice = key != folder->second.end();
        if (folderChoice)
            folderProfile = key->second;
    }
    Add(ini);
    for (ModLoaderIni& file : files)
        Add(file);

    // The command line first, then the modules loaded, then the choice saved.
    bool noMods = false;
    bool modProfGiven = false;
    std::string profileAsked;
    std::vector<std::string> mods;
    const std::vector<std::string>& arguments = start.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].empty() || arguments[i][0] != '-')
            continue;
        const std::string option = AsciiLower(arguments[i].substr(1));
        // The value is the next argument, which is looked at as an option too.
        const bool hasValue = i + 1 < arguments.size();
        const std::string value = hasValue ? arguments[i + 1] : "";
        if (option == "nomods") {
            noMods = true;
        } else if (option == "modprof") {
            modProfGiven = true;
            profileAsked = value;
        } else if (option == "mod" && hasValue) {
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
            // Mod Loader takes the argument in the code page, whatever it holds.
            std::string name = parts.size() == 2 ? parts[0] : value;
            static_cast<void>(InCodePage(name, &name));
            mods.push_back(Normalized(name, true));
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
    // Any -modprof, even one that names no profile, sets -mod aside.
    if (activeIndex == NotChosen && modProfGiven) {
        if (!profileAsked.empty())
            chosen(Find(profileAsked), ProfileSource::ModProfOption);
        if (activeIndex == NotChosen)
            unknownAsked = profileAsked;
    }
    if (activeIndex == NotChosen && !modProfGiven && !mods.empty()) {
        commandLine.config["ExcludeAllMods"] = "1";
        for (std::string& mod : mods)
            commandLine.includeMods.Add(std::move(mod));
        chosen(&commandLine, ProfileSource::ModOption);
    }
    if (activeIndex == NotChosen && start.moduleLoaded != nullptr) {
        for (const Profile& profile : profiles) {
            static const char* const keys[] = {"UseIfModule", nullptr};
            std::string module;
            if (!ConfigValue(profile.config, keys, &module) || module.empty())
                continue;
            if (start.moduleLoaded(module)) {
                chosen(&profile, ProfileSource::UseIfModule);
                sourceModule = module;
                break;
            }
            notLoaded.emplace_back(profile.name, module);
        }
    }
    const Profile* savedChoice = folderChoice ? Find(folderProfile) : nullptr;
    chosen(savedChoice, ProfileSource::FolderConfig);
    chosen(Find("Default"), ProfileSource::Default);
    // The profile saved in the file: what $Current means, whatever else chooses.
    const Profile* saved = savedChoice != nullptr ? savedChoice : Find("Default");
    if (activeIndex == NotChosen) {
        commandLine.name = "Default"; // none defined: an empty one
        chosen(&commandLine, ProfileSource::Default);
    }
    active = Active().name;
    ResolveParents(saved);
    // What every mod is judged by, worked out once.
    ignoreAll = FlagOf(Active(), IgnoreAllKeys);
    excludeAll = FlagOf(Active(), ExcludeAllKeys);
    near = Near(Active());
    ancestors = AncestorsOf(Active());
    for (const Profile& profile : profiles) {
        if (!profile.exclusiveMods.Empty())
            exclusive.push_back(&profile);
    }
}

bool ModSelection::InCodePage(const std::string& name, std::string* ansi) const {
    if (inCodePage == nullptr) {
        *ansi = name;
        return true;
    }
    return inCodePage(name, ansi);
}

void ModSelection::Add(ModLoaderIni& ini) {
    // This file's profiles, by name in any case, from here on. The sections come in
    // the order of their names, so the profiles mostly do too.
    const std::size_t first = profiles.size();
    for (auto& [section, keys] : ini.sections) {
        std::string_view name, type;
        if (!ProfileSectionOf(section, &name, &type))
            continue;
        ModPatterns Profile::*list = nullptr;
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
        // The first file to define a name wins.
        const auto place = index.emplace(AsciiLower(std::string(name)), profiles.size());
        if (place.second) {
            profiles.emplace_back();
            profiles.back().name = name;
        } else if (place.first->second < first) {
            continue;
        }
        Profile& profile = profiles[place.first->second];
        // A section met again under another spelling, in the order of the names'
        // bytes: its keys win, its lists and priorities stand in for the earlier ones.
        if (type == "Config") {
            if (profile.config.empty())
                profile.config = std::move(keys);
            else
                for (auto& [key, value] : keys)
                    profile.config[key] = std::move(value);
            continue;
        }
        if (list != nullptr)
            (profile.*list).Clear();
        else
            profile.priority.clear();
        for (const auto& [key, value] : keys) {
            if (type == "Priority") {
                const long priority = std::clamp(ModLoaderInteger(value), 0L, 100L);
                // 50 is the default: setting it removes the entry.
                if (priority == 50)
                    profile.priority.erase(Normalized(key));
                else
                    profile.priority[Normalized(key)] = priority;
            } else {
                std::string entry = Normalized(key);
                if (!entry.empty())
                    (profile.*list).Add(std::move(entry));
            }
        }
    }
    // A file's profiles are loaded in the order of their names.
    const auto byName = [](const Profile& a, const Profile& b) { return a.name < b.name; };
    const auto from = profiles.begin() + static_cast<std::ptrdiff_t>(first);
    if (std::is_sorted(from, profiles.end(), byName))
        return;
    std::sort(from, profiles.end(), byName);
    for (std::size_t i = first; i < profiles.size(); ++i)
        index[AsciiLower(profiles[i].name)] = i;
}

const ModSelection::Profile& ModSelection::Active() const {
    return activeIndex >= 0 ? profiles[static_cast<std::size_t>(activeIndex)] : commandLine;
}

const ModSelection::Profile* ModSelection::Find(const std::string& name) const {
    const auto found = index.find(AsciiLower(name));
    return found == index.end() ? nullptr : &profiles[found->second];
}

void ModSelection::ResolveParents(const Profile* saved) {
    // Whether a profile reaches the one whose links are made, through the links
    // made so far: known by place, for the walk of that one profile. Those links
    // don't change while its own are made (a path that ends at it never leaves
    // it), so every link it names asks the same walk, and the profiles the walk has
    // been through are not walked again: the cost of a profile's links is the
    // parents it reaches, once, however many it names.
    enum : signed char { Unknown, Walking, Reaches, ReachesNot };
    std::vector<std::size_t> walkOf(profiles.size() + 1, 0);
    std::vector<signed char> known(profiles.size() + 1, Unknown);
    std::size_t walk = 0;
    const auto state = [&](const Profile* at) -> signed char& {
        const std::size_t place = PlaceOf(at);
        if (walkOf[place] != walk) {
            walkOf[place] = walk;
            known[place] = Unknown;
        }
        return known[place];
    };
    const auto reaches = [&](const Profile* from, const Profile* to) {
        WalkUp(
            from,
            [&](const Profile* at) {
                signed char& found = state(at);
                if (found != Unknown)
                    return false;
                found = at == to ? Reaches : Walking;
                return found == Walking;
            },
            [&](const Profile* at) {
                bool any = false;
                for (const Profile* parent : at->parents)
                    any = any || state(parent) == Reaches;
                state(at) = any ? Reaches : ReachesNot;
            });
        return state(from) == Reaches;
    };
    // Only a profile that is some profile's parent already can close a circle: most
    // links need no walk.
    std::vector<bool> isParent(profiles.size() + 1, false);
    // The parents a profile names already, by place: a name given twice counts once.
    std::vector<std::size_t> namedBy(profiles.size() + 1, 0);
    // In load order, as Mod Loader links them: a link that would close a circle is
    // refused.
    for (Profile& profile : profiles) {
        // Every key spelled Parents, in any case, counts.
        std::string text;
        bool any = false;
        for (const auto& [key, value] : profile.config) {
            if (SameWord(key, "Parents")) {
                text += (any ? "," : "") + value;
                any = true;
            }
        }
        if (!any)
            continue;
        ++walk;
        const std::size_t self = PlaceOf(&profile) + 1;
        std::vector<const Profile*> parents;
        bool none = false;
        for (std::size_t from = 0; from <= text.size();) {
            std::size_t comma = text.find(',', from);
            if (comma == std::string::npos)
                comma = text.size();
            const std::string name =
                AsciiLower(std::string(Trimmed(std::string_view(text).substr(from, comma - from))));
            from = comma + 1;
            if (name == "$none")
                none = true;
            // $Current is the profile the file saves, before the command line or a
            // module chooses another.
            const Profile* parent = name == "$current" ? saved : Find(name);
            // Unknown names and the profile itself are dropped.
            if (parent != nullptr && parent != &profile && namedBy[PlaceOf(parent)] != self &&
                !(isParent[PlaceOf(&profile)] && reaches(parent, &profile))) {
                namedBy[PlaceOf(parent)] = self;
                parents.push_back(parent);
            }
        }
        if (none)
            continue;
        for (const Profile* parent : parents)
            isParent[PlaceOf(parent)] = true;
        profile.parents = std::move(parents);
    }
}

std::vector<const ModSelection::Profile*> ModSelection::Near(const Profile& profile) const {
    std::vector<const Profile*> near = {&profile};
    near.insert(near.end(), profile.parents.begin(), profile.parents.end());
    return near;
}

std::size_t ModSelection::PlaceOf(const Profile* profile) const {
    return profile == &commandLine ? profiles.size()
                                   : static_cast<std::size_t>(profile - profiles.data());
}

bool ModSelection::FlagOf(const Profile& profile, const char* const* keys) const {
    // By place: -1 not known yet, -2 being worked out, else the value.
    std::vector<signed char> value(profiles.size() + 1, -1);
    WalkUp(
        &profile,
        [&](const Profile* at) {
            signed char& known = value[PlaceOf(at)];
            if (known != -1)
                return false;
            std::string text;
            if (ConfigValue(at->config, keys, &text)) {
                known = ModLoaderBool(text) ? 1 : 0;
                return false;
            }
            known = -2;
            return true;
        },
        [&](const Profile* at) {
            // Its own value wins; without one, any parent's true makes it true.
            bool any = false;
            for (const Profile* parent : at->parents)
                any = any || value[PlaceOf(parent)] == 1;
            value[PlaceOf(at)] = any ? 1 : 0;
        });
    return value[PlaceOf(&profile)] == 1;
}

std::vector<bool> ModSelection::AncestorsOf(const Profile& profile) const {
    std::vector<bool> found(profiles.size() + 1);
    std::vector<const Profile*> waiting = {&profile};
    while (!waiting.empty()) {
        const Profile* at = waiting.back();
        waiting.pop_back();
        for (const Profile* parent : at->parents) {
            if (!found[PlaceOf(parent)]) {
                found[PlaceOf(parent)] = true;
                waiting.push_back(parent);
            }
        }
    }
    return found;
}

bool ModSelection::Readable(const std::string& name) const {
    std::string ansi;
    return InCodePage(name, &ansi);
}

ModChoice ModSelection::Mod(const std::string& folderName) const {
    // A caller that asks of one mod again (the checker, for its copies, its lists
    // and its vehicles) gets the answer once worked out: a name against thousands
    // of patterns costs each time.
    const auto known = choices.find(folderName);
    if (known != choices.end())
        return known->second;
    return choices.emplace(folderName, Judge(folderName)).first->second;
}

ModChoice ModSelection::Judge(const std::string& folderName) const {
    const Profile& profile = Active();
    // Mod Loader meets the name in the code page, and compares its bytes so.
    std::string name;
    if (!InCodePage(folderName, &name))
        return {ModVerdict::OutsideCodePage, ""};
    if (ignoreAll)
        return {source == ProfileSource::NoModsOption ? ModVerdict::NoMods : ModVerdict::AllIgnored,
                profile.name};
    // A mod some other profile keeps for itself, even one -mod names, unless the
    // profile in use keeps it too or inherits from any that does.
    const Profile* holder = nullptr;
    bool inherited = false;
    for (const Profile* other : exclusive) {
        if (other == &profile || !other->exclusiveMods.Matches(name))
            continue;
        if (holder == nullptr)
            holder = other;
        inherited = inherited || ancestors[PlaceOf(other)];
    }
    if (holder != nullptr && !inherited && !profile.exclusiveMods.Matches(name))
        return {ModVerdict::ExclusiveToAnother, holder->name};
    if (excludeAll) {
        for (const Profile* one : near) {
            if (one->includeMods.Matches(name))
                return {ModVerdict::On, one->name};
        }
        return {source == ProfileSource::ModOption ? ModVerdict::NotNamedOnTheCommandLine
                                                   : ModVerdict::NotIncluded,
                profile.name};
    }
    for (const Profile* one : near) {
        if (one->ignoreMods.Matches(name))
            return {ModVerdict::IgnoredByName, one->name};
    }
    for (const Profile* one : near) {
        const auto priority = one->priority.find(AsciiLower(name));
        if (priority != one->priority.end())
            return {priority->second == 0 ? ModVerdict::PriorityZero : ModVerdict::On, one->name};
    }
    return {ModVerdict::On, profile.name};
}

long ModSelection::Priority(const std::string& folderName) const {
    std::string name;
    static_cast<void>(InCodePage(folderName, &name));
    for (const Profile* one : near) {
        const auto priority = one->priority.find(AsciiLower(name));
        if (priority != one->priority.end())
            return priority->second;
    }
    return 50;
}

ModChoice ModSelection::File(const std::string& pathInModUtf8) const {
    std::string pathInMod;
    if (!InCodePage(pathInModUtf8, &pathInMod))
        return {ModVerdict::OutsideCodePage, ""};
    const std::string name = NameOf(pathInMod);
    for (const Profile* one : near) {
        if (one->ignoreFiles.Matches(pathInMod) || one->ignoreFiles.Matches(name))
            return {ModVerdict::FileIgnored, one->name};
    }
    return {ModVerdict::On, Active().name};
}
