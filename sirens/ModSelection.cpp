// Which profile Mod Loader takes, and which mods and files it uses with it.

#include "ModLoaderShared.h"
#include "ParentsOrder.h"
#include "strobara/ModLoader.h"
#include "strobara/RulesWork.h"
#include "strobara/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>

using modloader::ConfigKey;
using modloader::ConfigKeyOf;
using modloader::Normalized;
using modloader::OldLayout;
using modloader::OldLayouts;
using modloader::ProfileSectionOf;
using modloader::Renamed;
using modloader::Trimmed;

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
// hears of it once all its parents are left; profiles by place, `parentsOf(place)`
// their parents. No recursion: a chain may run thousands deep.
template <typename ParentsOf, typename Enter, typename Leave>
void WalkUp(std::size_t from, const ParentsOf& parentsOf, const Enter& enter, const Leave& leave) {
    std::vector<std::pair<std::size_t, std::size_t>> path;
    if (enter(from))
        path.emplace_back(from, 0);
    while (!path.empty()) {
        auto& [at, next] = path.back();
        STROBARA_WORK(1);
        const auto parents = parentsOf(at);
        if (next < parents.size()) {
            const std::size_t parent = parents[next++];
            if (enter(parent))
                path.emplace_back(parent, 0);
            continue;
        }
        const std::size_t left = at;
        path.pop_back();
        leave(left);
    }
}

// Step 1 of Mod Loader's start: a layout older than profiles is rewritten, when
// both of its sections stand there, into the profile Default, chosen, and nothing
// else of the file is kept. Its defaults are copied in only after that step, so a
// layout in them stays as it is.
void RewriteOldLayout(ModLoaderIni* ini, SettingsFile file,
                      std::vector<SettingsWarning>* warnings) {
    if (file == SettingsFile::Defaults)
        return;
    ModLoaderIni rewritten;
    bool replaced = false;
    for (const OldLayout& layout : OldLayouts) {
        const auto c = ini->sections.find(layout.config);
        const auto p = ini->sections.find(layout.priority);
        if (c == ini->sections.end() || p == ini->sections.end())
            continue;
        replaced = true;
        // The oldest layout makes a Config section only of its renamed keys: without
        // either, none, and the next rewrite never runs.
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
                warnings->push_back({p->first, mod, value});
            // Its priorities from 1 to 100 count the other way round.
            const long number = ModLoaderInteger(value);
            priority.emplace(mod,
                             std::to_string(number >= 1 && number <= 100 ? 101 - number : number));
        }
        for (const Renamed& renamed : layout.lists) {
            const auto list =
                renamed.from == nullptr ? ini->sections.end() : ini->sections.find(renamed.from);
            if (list != ini->sections.end())
                rewritten.sections[std::string("Profiles.Default.") + renamed.to].insert(
                    list->second.begin(), list->second.end());
        }
    }
    if (!rewritten.sections.empty())
        rewritten.sections["Folder.Config"]["Profile"] = "Default";
    if (replaced)
        *ini = std::move(rewritten);
}

// [Folder.Config] Profile, the key spelled so only; false when there is none.
[[nodiscard]] bool SavedProfileOf(const ModLoaderIni& ini, std::string* profile) {
    const auto folder = ini.sections.find("Folder.Config");
    if (folder == ini.sections.end())
        return false;
    const auto key = folder->second.find("Profile");
    if (key == folder->second.end())
        return false;
    *profile = key->second;
    return true;
}

} // namespace

ModSelection::ModSelection(ModLoaderIni ini, std::vector<ModLoaderIni> files,
                           const GameStart& start, SettingsFile file,
                           const std::vector<std::string>& mods)
    : inCodePage(start.inCodePage), codePage(start.codePage) {
    // Mod Loader's start, step by step: the old layouts rewritten, the profiles of
    // modloader.ini and then of .profiles loaded, the profile chosen, their parents
    // linked; then every mod judged.
    RewriteOldLayout(&ini, file, &warnings);
    // Read before Add takes the profiles' sections apart.
    std::string folderProfile;
    const bool folderChoice = SavedProfileOf(ini, &folderProfile);
    Add(ini);
    for (ModLoaderIni& each : files)
        Add(each);
    const Profile* savedChoice = folderChoice ? Find(folderProfile) : nullptr;
    Choose(ReadCommandLine(start), start, savedChoice);
    active = Active().name;
    // $Current is the profile the file saves, whatever else chooses.
    ResolveParents(savedChoice != nullptr ? savedChoice : Find("Default"));
    // What every mod is judged by, worked out once.
    ignoreAll = FlagOf(Active(), &Config::ignoreAll);
    excludeAll = FlagOf(Active(), &Config::excludeAll);
    near = Near(Active());
    ancestors = AncestorsOf(Active());
    for (const Profile& profile : profiles) {
        if (!ListsOf(profile).exclusiveMods.Empty())
            exclusive.push_back(&profile);
    }
    for (const std::string& mod : mods)
        choices.emplace(mod, Judge(mod));
}

ModSelection::CommandLineChoice ModSelection::ReadCommandLine(const GameStart& start) const {
    CommandLineChoice line;
    const std::vector<std::string>& arguments = start.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].empty() || arguments[i][0] != '-')
            continue;
        const std::string option = AsciiLower(arguments[i].substr(1));
        // The value is the next argument, which is looked at as an option too.
        const bool hasValue = i + 1 < arguments.size();
        const std::string value = hasValue ? arguments[i + 1] : "";
        if (option == "nomods") {
            line.noMods = true;
        } else if (option == "modprof") {
            line.modProfGiven = true;
            line.profileAsked = value;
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
            line.mods.push_back(Normalized(name, true));
        }
    }
    return line;
}

void ModSelection::Choose(const CommandLineChoice& line, const GameStart& start,
                          const Profile* savedChoice) {
    commandLine.name = "(command line)";
    const auto chosen = [&](const Profile* profile, ProfileSource from) {
        if (profile == nullptr || activeIndex != NotChosen)
            return;
        activeIndex = profile == &commandLine ? OnTheCommandLine
                                              : static_cast<int>(profile - profiles.data());
        source = from;
    };
    // 1. -nomods.
    if (line.noMods) {
        commandLine.config.ignoreAll = True;
        chosen(&commandLine, ProfileSource::NoModsOption);
    }
    // 2. -modprof; any, even one that names no profile, sets -mod aside.
    if (activeIndex == NotChosen && line.modProfGiven) {
        if (!line.profileAsked.empty())
            chosen(Find(line.profileAsked), ProfileSource::ModProfOption);
        if (activeIndex == NotChosen)
            unknownAsked = line.profileAsked;
    }
    // 3. -mod: every mod off but those it names.
    if (activeIndex == NotChosen && !line.modProfGiven && !line.mods.empty()) {
        commandLine.config.excludeAll = True;
        for (const std::string& mod : line.mods)
            ListsFor(&commandLine).includeMods.Add(mod);
        chosen(&commandLine, ProfileSource::ModOption);
    }
    // 4. UseIfModule: the first profile, in load order, whose module is loaded.
    if (activeIndex == NotChosen) {
        for (const Profile& profile : profiles) {
            const Lists& lists = ListsOf(profile);
            if (!lists.useIfModuleSet || lists.useIfModule.empty())
                continue;
            if (ModuleLoadedAtStart(start, lists.useIfModule)) {
                chosen(&profile, ProfileSource::UseIfModule);
                sourceModule = lists.useIfModule;
                break;
            }
            notLoaded.emplace_back(profile.name, lists.useIfModule);
        }
    }
    // 5. The profile the file saves, then Default, then an empty Default.
    chosen(savedChoice, ProfileSource::FolderConfig);
    chosen(Find("Default"), ProfileSource::Default);
    if (activeIndex == NotChosen) {
        commandLine.name = "Default";
        chosen(&commandLine, ProfileSource::Default);
    }
}

bool ModSelection::InCodePage(const std::string& name, std::string* ansi) const {
    if (inCodePage == nullptr) {
        *ansi = name;
        return true;
    }
    return inCodePage(codePage, name, ansi);
}

void ModSelection::Add(ModLoaderIni& ini) {
    // This file's profiles, by name in any case, from here on. The sections come in
    // the order of their names, so the profiles mostly do too.
    const std::size_t first = profiles.size();
    // Each section given back once read: the file and its profiles are not held
    // twice.
    for (auto at = ini.sections.begin(); at != ini.sections.end(); at = ini.sections.erase(at)) {
        const std::string& section = at->first;
        std::map<std::string, std::string>& keys = at->second;
        std::string_view name, type;
        if (!ProfileSectionOf(section, &name, &type))
            continue;
        ModPatterns Lists::*list = nullptr;
        if (type == "IgnoreFiles")
            list = &Lists::ignoreFiles;
        else if (type == "IgnoreMods")
            list = &Lists::ignoreMods;
        else if (type == "IncludeMods")
            list = &Lists::includeMods;
        else if (type == "ExclusiveMods")
            list = &Lists::exclusiveMods;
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
        // bytes: its keys set their values over the earlier's, its lists and
        // priorities stand in for the earlier ones, and its Parents join.
        if (type == "Config") {
            Config& config = profile.config;
            for (auto& [key, value] : keys) {
                STROBARA_WORK(1);
                switch (ConfigKeyOf(key)) {
                case ConfigKey::IgnoreAll:
                    config.ignoreAll = ModLoaderBool(value) ? True : False;
                    break;
                case ConfigKey::ExcludeAll:
                    config.excludeAll = ModLoaderBool(value) ? True : False;
                    break;
                case ConfigKey::UseIfModule:
                    ListsFor(&profile).useIfModuleSet = true;
                    ListsFor(&profile).useIfModule = std::move(value);
                    break;
                case ConfigKey::Parents:
                    config.parents += (config.parentsSet ? "," : "") + value;
                    config.parentsSet = true;
                    break;
                case ConfigKey::Other:
                    break;
                }
            }
            continue;
        }
        Lists& lists = ListsFor(&profile);
        if (list != nullptr)
            (lists.*list).Clear();
        else
            lists.priority.clear();
        for (const auto& [key, value] : keys) {
            STROBARA_WORK(1);
            if (type == "Priority") {
                const long priority = std::clamp(ModLoaderInteger(value), 0L, 100L);
                // 50 is the default: setting it removes the entry.
                if (priority == 50)
                    lists.priority.erase(Normalized(key));
                else
                    lists.priority[Normalized(key)] = priority;
            } else {
                std::string entry = Normalized(key);
                if (!entry.empty())
                    (lists.*list).Add(std::move(entry));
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
    return FindLowered(AsciiLower(name));
}

const ModSelection::Profile* ModSelection::FindLowered(const std::string& name) const {
    const auto found = index.find(name);
    return found == index.end() ? nullptr : &profiles[found->second];
}

void ModSelection::ResolveParents(const Profile* saved) {
    // At most as many links as the Parents keys name.
    std::size_t named = 0;
    for (const Profile& profile : profiles)
        named += static_cast<std::size_t>(
            std::count(profile.config.parents.begin(), profile.config.parents.end(), ',') + 1);
    ParentsOrder order(profiles.size(), named, ParentsOrder::BudgetFor(named));
    // The parents a profile names already, by place: a name given twice counts once.
    std::vector<std::uint32_t> namedBy(profiles.size(), 0);
    std::string name;
    // In load order, as Mod Loader links them: a link that would close a circle is
    // refused.
    for (std::uint32_t self = 0; self < profiles.size(); ++self) {
        Profile& profile = profiles[self];
        // Every key spelled Parents, in any case, counts; $None anywhere, and none.
        if (!profile.config.parentsSet)
            continue;
        const std::string_view text = profile.config.parents;
        const auto each = [&](const auto& take) {
            for (std::size_t from = 0; from <= text.size();) {
                std::size_t comma = text.find(',', from);
                if (comma == std::string_view::npos)
                    comma = text.size();
                const std::string_view part = Trimmed(text.substr(from, comma - from));
                STROBARA_WORK(1 + part.size());
                name.assign(part.data(), part.size());
                take(AsciiLower(std::move(name)));
                from = comma + 1;
            }
        };
        bool none = false;
        each([&](std::string&& lowered) {
            none = none || lowered == "$none";
            name = std::move(lowered);
        });
        if (none)
            continue;
        each([&](std::string&& lowered) {
            // $Current is the profile the file saves, before the command line or a
            // module chooses another.
            const Profile* parent = lowered == "$current" ? saved : FindLowered(lowered);
            name = std::move(lowered);
            // Unknown names and the profile itself are dropped.
            if (parent == nullptr || parent == &profile)
                return;
            const auto place = static_cast<std::uint32_t>(PlaceOf(parent));
            if (namedBy[place] == self + 1 || order.Closes(self, place))
                return;
            namedBy[place] = self + 1;
            order.Link(self, place);
        });
        profile.firstParent = order.First(self);
        profile.parentCount = order.Count(self);
        std::string().swap(profile.config.parents);
    }
    STROBARA_WORK(order.Work());
    links = std::move(order.parents);
}

std::vector<const ModSelection::Profile*> ModSelection::Near(const Profile& profile) const {
    std::vector<const Profile*> near = {&profile};
    for (const std::uint32_t parent : ParentsOf(PlaceOf(&profile)))
        near.push_back(&profiles[parent]);
    return near;
}

ModSelection::Places ModSelection::ParentsOf(std::size_t place) const {
    if (place >= profiles.size())
        return {nullptr, 0};
    const Profile& profile = profiles[place];
    return {links.data() + profile.firstParent, profile.parentCount};
}

const ModSelection::Lists& ModSelection::ListsOf(const Profile& profile) {
    static const Lists none;
    return profile.lists != nullptr ? *profile.lists : none;
}

ModSelection::Lists& ModSelection::ListsFor(Profile* profile) {
    if (profile->lists == nullptr)
        profile->lists.reset(new Lists());
    return *profile->lists;
}

std::size_t ModSelection::PlaceOf(const Profile* profile) const {
    return profile == &commandLine ? profiles.size()
                                   : static_cast<std::size_t>(profile - profiles.data());
}

bool ModSelection::FlagOf(const Profile& profile, Flag Config::*flag) const {
    // By place: -1 not known yet, -2 being worked out, else the value.
    std::vector<signed char> known(profiles.size() + 1, -1);
    const auto parentsOf = [this](std::size_t at) { return ParentsOf(at); };
    WalkUp(
        PlaceOf(&profile), parentsOf,
        [&](std::size_t at) {
            signed char& found = known[at];
            if (found != -1)
                return false;
            const Flag own = (at < profiles.size() ? profiles[at] : commandLine).config.*flag;
            if (own != Unset) {
                found = own;
                return false;
            }
            found = -2;
            return true;
        },
        [&](std::size_t at) {
            // Its own value wins; without one, any parent's true makes it true.
            bool any = false;
            for (const std::uint32_t parent : ParentsOf(at))
                any = any || known[parent] == 1;
            known[at] = any ? 1 : 0;
        });
    return known[PlaceOf(&profile)] == 1;
}

std::vector<bool> ModSelection::AncestorsOf(const Profile& profile) const {
    std::vector<bool> found(profiles.size() + 1);
    std::vector<std::size_t> waiting = {PlaceOf(&profile)};
    while (!waiting.empty()) {
        const std::size_t at = waiting.back();
        waiting.pop_back();
        for (const std::uint32_t parent : ParentsOf(at)) {
            STROBARA_WORK(1);
            if (!found[parent]) {
                found[parent] = true;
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
    const auto known = choices.find(folderName);
    return known != choices.end() ? known->second : Judge(folderName);
}

ModChoice ModSelection::Judge(const std::string& folderName) const {
    const Profile& profile = Active();
    // 1. Ignoring all, Mod Loader scans no mod at all.
    if (ignoreAll)
        return {source == ProfileSource::NoModsOption ? ModVerdict::NoMods : ModVerdict::AllIgnored,
                profile.name};
    // 2. Its scan meets the name in the code page, and compares its bytes so; a name
    // outside the code page is judged as the scan gives it, and a mod so named
    // that is used can't be entered (step 6).
    std::string name;
    const bool readable = InCodePage(folderName, &name);
    const ModChoice used{readable ? ModVerdict::On : ModVerdict::OutsideCodePage,
                         readable ? profile.name : ""};
    // 3. A mod some other profile keeps for itself, even one -mod names, unless the
    // profile in use keeps it too or inherits from any that does.
    const Profile* holder = nullptr;
    bool inherited = false;
    for (const Profile* other : exclusive) {
        STROBARA_WORK(1);
        if (other == &profile || !ListsOf(*other).exclusiveMods.Matches(name))
            continue;
        if (holder == nullptr)
            holder = other;
        inherited = inherited || ancestors[PlaceOf(other)];
    }
    if (holder != nullptr && !inherited && !ListsOf(profile).exclusiveMods.Matches(name))
        return {ModVerdict::ExclusiveToAnother, holder->name};
    // 4. Excluding all, only what IncludeMods names.
    if (excludeAll) {
        for (const Profile* one : near) {
            if (ListsOf(*one).includeMods.Matches(name))
                return readable ? ModChoice{ModVerdict::On, one->name} : used;
        }
        return {source == ProfileSource::ModOption ? ModVerdict::NotNamedOnTheCommandLine
                                                   : ModVerdict::NotIncluded,
                profile.name};
    }
    // 5. Else IgnoreMods, then a priority of 0.
    for (const Profile* one : near) {
        if (ListsOf(*one).ignoreMods.Matches(name))
            return {ModVerdict::IgnoredByName, one->name};
    }
    for (const Profile* one : near) {
        const std::map<std::string, long>& priorities = ListsOf(*one).priority;
        const auto priority = priorities.find(AsciiLower(name));
        if (priority != priorities.end()) {
            if (priority->second == 0)
                return {ModVerdict::PriorityZero, one->name};
            return readable ? ModChoice{ModVerdict::On, one->name} : used;
        }
    }
    // 6. Used.
    return used;
}

ModChoice ModSelection::File(const std::string& pathInModUtf8) const {
    std::string pathInMod;
    if (!InCodePage(pathInModUtf8, &pathInMod))
        return {ModVerdict::OutsideCodePage, ""};
    const std::string name = NameOf(pathInMod);
    for (const Profile* one : near) {
        const ModPatterns& ignored = ListsOf(*one).ignoreFiles;
        if (ignored.Matches(pathInMod) || ignored.Matches(name))
            return {ModVerdict::FileIgnored, one->name};
    }
    return {ModVerdict::On, Active().name};
}
