/*
 * Works out which mods, and which of their files, Mod Loader uses for one start of the game, and
 * puts the answer into words. Ini bytes pass through ModLoaderIniParser into named sections, and
 * ModSelection's constructor turns those into profiles and picks the active one from the command
 * line, the loaded modules or the saved choice. Parents are resolved only after that pick; the
 * flags, near profiles and ancestors that Mod and File rely on come last, since they follow the
 * parents. These results point into the profiles vector, which must not grow or be reordered once
 * they exist.
 */
#include "strobara/ModLoader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

// Only ASCII letters change, so the bytes of a UTF-8 name outside ASCII pass through untouched and
// no locale plays a part. Keys stored with this must also be looked up with it.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

[[nodiscard]] char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal only when both words end together: "Parent" is not "Parents", though it agrees as far as
// it goes.
[[nodiscard]] bool SameWord(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (LowerChar(a[i]) != LowerChar(b[i]))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

[[nodiscard]] bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text, so it must not outlive that text. A text of blanks
// alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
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

// Matches the pattern from i against the text from j, and succeeds only if both are used up
// together. j never passes the end of the text, which the subtractions below depend on. The step
// count is shared through the pointer by all the nested calls, so the limit holds for the whole
// match and not for each level.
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
            // A star crosses separators if no '\' stands before it in the pattern, or if it is
            // doubled. So "*.dff" matches "models\a.dff", but "models\*.dff" doesn't match
            // "models\cars\a.dff", where the star would have to cover "cars\a"; "models\**.dff"
            // does.
            bool spans = pattern.rfind('\\', i) == std::string_view::npos;
            if (i + 1 < pattern.size() && pattern[i + 1] == '*') {
                spans = true;
                ++i;
            }
            // This comes before the separator test, so even a single star after a '\' takes whole
            // folders when it ends the pattern.
            if (i + 1 == pattern.size())
                return true; // a final star matches everything
            const std::string_view rest = pattern.substr(i + 1);
            if (text.find_first_of("*?", j) == std::string_view::npos) {
                // What the loop below comes to when the text holds no wildcard, as no
                // Windows name does: swapped, the rest of the text is a pattern that
                // matches only itself, so `rest` must be the text's end, and no
                // separator may come before it unless the star spans them. A few
                // thousand such patterns against long names would cost seconds.
                if (depth + 1 > DeepestSwap || rest.size() > text.size() - j)
                    return false;
                // For "gta*.dat" against "gta3.dat", rest is ".dat" and k is 8 - 4 = 4: the text
                // from 4 on equals rest, and the star covers the "3". The size test above keeps k
                // from falling below j. A second star in rest is compared as a plain character
                // here.
                const std::size_t k = text.size() - rest.size();
                return text.substr(k) == rest &&
                       (spans || text.substr(j, k - j).find('\\') == std::string_view::npos);
            }
            // k may equal the text's size, so that the star can take all that is left. The
            // separator is tested after the attempt at k: rest may begin at a '\', but a star that
            // doesn't span can't go past it.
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
        // A '?' stands for exactly one character and never for a separator.
        if (c == '?') {
            if (text[j] == '\\')
                return false;
            continue;
        }
        if (c != text[j])
            return false;
    }
    // The pattern has run out; text left over means it matched only a beginning, which is not
    // enough.
    return j == text.size();
}

// Each match starts with a full count of steps, so one costly pattern takes nothing from those
// tried after it. Both texts must be normalized already, because the comparison is byte by byte.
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

// Two spellings of one setting. If a profile has both, IgnoreAllMods decides, because ConfigValue
// keeps the last key in byte order and "IgnoreAllFiles" sorts before it.
const char* const IgnoreAllKeys[] = {"IgnoreAllMods", "IgnoreAllFiles", nullptr};
const char* const ExcludeAllKeys[] = {"ExcludeAllMods", nullptr};

// The last of the keys named, in the bytewise order Mod Loader reads them in.
[[nodiscard]] bool ConfigValue(const std::map<std::string, std::string>& config,
                               const char* const* keys, std::string* value) {
    // The loop doesn't stop at the first hit, since a later key overrides an earlier one: keys
    // that differ only in case are separate entries in the map. If none is there, *value is left
    // as it was.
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

// Gives the arguments without the program's name, so the first option is at index 0. Blanks
// outside quotes separate arguments; a quote left open runs to the end of the line.
std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    const std::size_t n = line.size();
    // The program's name: quoted, or up to the first blank, backslashes as they are.
    if (i < n && line[i] == '"') {
        // With no closing quote the whole line is the program's name, and there are no arguments.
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
                // Backslashes are special only before a quote: each pair gives one, and an odd one
                // left over makes the quote literal. Three and a quote give one backslash and a
                // quote character. After an even number the quote is not consumed here, so the
                // next round sees it and opens or closes the quoting.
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
                // Inside quotes, two quotes in a row give one quote character and the quoting goes
                // on: "a""b" is the single argument a"b.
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
        // An empty argument is kept, so "" on the command line still takes a place and can be the
        // value of the option before it.
        arguments.push_back(argument);
    }
    return arguments;
}

// The bytes may come in pieces cut anywhere: a line without its '\n' waits in the member line for
// the next call, and Finish must be called to get the last one. A '\r' before the '\n' is kept
// here and trimmed off by EndLine.
void ModLoaderIniParser::Feed(const char* bytes, std::size_t count) {
    for (std::size_t at = 0; at < count;) {
        const void* found = std::memchr(bytes + at, '\n', count - at);
        const std::size_t end =
            found == nullptr ? count
                             : static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
        // Only the first bytes of a line count: a long comment costs no memory.
        if (line.size() < LongestIniLine)
            line.append(bytes + at, std::min(end - at, LongestIniLine - line.size()));
        if (found == nullptr)
            return;
        EndLine();
        at = end + 1;
    }
}

// A last line needs no '\n' to count. The result is moved out, so a parser serves for one file and
// is done after this.
ModLoaderIni ModLoaderIniParser::Finish() {
    if (!line.empty())
        EndLine();
    return std::move(ini);
}

void ModLoaderIniParser::EndLine() {
    std::string_view text = line;
    if (firstLine && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    firstLine = false;
    // Keys before any header go to the section with the empty name. The pointer stays good while
    // sections are added, since a map's entries don't move.
    if (section == nullptr)
        section = &ini.sections[""];
    // The comment is cut off before anything else is looked at, so a ';' can't be part of a key, a
    // value or a section's name.
    text = Trimmed(text.substr(0, text.find(';')));
    if (!text.empty()) {
        // Whatever follows the first ']' is ignored. A line that opens with '[' and has no ']' is
        // read as a key like any other.
        const std::size_t close = text[0] == '[' ? text.find(']') : std::string_view::npos;
        if (close != std::string_view::npos) {
            // A section's name met again reopens the same section, and its keys are added to those
            // already there.
            section = &ini.sections[std::string(Trimmed(text.substr(1, close - 1)))];
        } else {
            const std::size_t equals = text.find('=');
            // A line without '=' is a key with an empty value. The lists of mods and files rely on
            // this: Add takes their entries from the keys and ignores the values.
            const std::string_view key = Trimmed(text.substr(0, equals));
            const std::string_view value =
                equals == std::string_view::npos ? "" : Trimmed(text.substr(equals + 1));
            if (!key.empty())
                section->emplace(key, value); // a repeated key: the first stays
        }
    }
    line.clear();
}

ModLoaderIni ParseModLoaderIni(const std::string& bytes) {
    ModLoaderIniParser parser;
    parser.Feed(bytes.data(), bytes.size());
    return parser.Finish();
}

// Anything but "0" and "false" is true, even an empty value: a bare line "IgnoreAllMods" switches
// the flag on, and so does "no".
bool ModLoaderBool(const std::string& value) {
    if (value.size() == 1)
        return value[0] != '0';
    return !SameWord(value, "false");
}

// Base 0 takes the prefixes of C: "0x10" is 16 and "010" is 8. Text that is no number gives 0,
// which as a priority switches the mod off.
long ModLoaderInteger(const std::string& value) {
    errno = 0;
    const long number = std::strtol(value.c_str(), nullptr, 0);
    return errno == 0 ? number : 0;
}

bool ModLoaderMatch(const std::string& pattern, const std::string& text) {
    return Matches(Normalized(pattern), Normalized(text));
}

ModSelection::ModSelection(ModLoaderIni ini, std::vector<ModLoaderIni> files,
                           const GameStart& start) {
    // An old modloader.ini (sections Config and Priority) is read as Mod Loader
    // rewrites it: the profile Default, chosen; CONFIG and PRIORITY counted the
    // other way round.
    bool oldLayout = false;
    for (const auto& [config, priority, reversed] : {std::make_tuple("Config", "Priority", false),
                                                     std::make_tuple("CONFIG", "PRIORITY", true)}) {
        // Section names are compared with their case, which is how the two old layouts are told
        // apart.
        const auto c = ini.sections.find(config);
        const auto p = ini.sections.find(priority);
        if (c == ini.sections.end() && p == ini.sections.end())
            continue;
        oldLayout = true;
        // Keys that are there already stay, so a setting in the new layout wins over the old one,
        // and Config over CONFIG.
        if (c != ini.sections.end())
            ini.sections["Profiles.Default.Config"].insert(c->second.begin(), c->second.end());
        if (p != ini.sections.end()) {
            for (const auto& [mod, value] : p->second) {
                // Reversed, 1 becomes 100 and 100 becomes 1. The other layout's value is passed on
                // as text; Add is where it is limited to 0 to 100.
                const long number = ModLoaderInteger(value);
                ini.sections["Profiles.Default.Priority"].emplace(
                    mod, reversed ? std::to_string(101 - number) : value);
            }
        }
    }
    // A Profile key that the file already has is kept. The choice made here is later reported as
    // FolderConfig, like one the user saved.
    if (oldLayout)
        ini.sections["Folder.Config"].emplace("Profile", "Default");
    // Read before Add takes the profiles' sections apart.
    const auto folder = ini.sections.find("Folder.Config");
    std::string folderProfile;
    static const char* const profileKeys[] = {"Profile", nullptr};
    const bool folderChoice =
        folder != ini.sections.end() && ConfigValue(folder->second, profileKeys, &folderProfile);
    // The main file goes first, and Add keeps the first definition of a name, so its profiles win
    // over those of the other files.
    Add(ini);
    for (ModLoaderIni& file : files)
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
        // Options are only collected in this loop; which of them wins is settled below, whatever
        // their order on the line. A repeated -modprof replaces the one before, while each -mod
        // adds a name.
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
            // For "-mod race=80" the parts are "race" and "80", and "race" is kept; the number is
            // not used. "a=b=c" has three parts and is kept whole. The name is normalized because
            // AnyMatches expects its patterns so.
            mods.push_back(Normalized(parts.size() == 2 ? parts[0] : value));
        }
    }
    commandLine.name = "(command line)";
    // The first profile offered stays, and a null one (an unknown name) changes nothing, so the
    // steps below can offer theirs in order of rank. The index comes from the profile's address,
    // so the pointer must be to commandLine or into profiles.
    const auto chosen = [&](const Profile* profile, ProfileSource from) {
        if (profile == nullptr || activeIndex != NotChosen)
            return;
        activeIndex = profile == &commandLine ? OnTheCommandLine
                                              : static_cast<int>(profile - profiles.data());
        source = from;
    };
    if (noMods) {
        // The option is expressed as a profile with the same setting, so Mod needs no separate
        // path for it; only the reason it gives depends on the source.
        commandLine.config["IgnoreAllMods"] = "1";
        chosen(&commandLine, ProfileSource::NoModsOption);
    }
    // An unknown name is remembered in unknownAsked, and the choice goes on to -mod and the steps
    // after it.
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
        // If several profiles name a loaded module, the first in the order Add left them in is
        // taken.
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
    if (activeIndex == NotChosen && folderChoice)
        chosen(Find(folderProfile), ProfileSource::FolderConfig);
    chosen(Find("Default"), ProfileSource::Default);
    if (activeIndex == NotChosen) {
        commandLine.name = "Default"; // none defined: an empty one
        chosen(&commandLine, ProfileSource::Default);
    }
    // ResolveParents needs this name for "$current", so it must be set first.
    active = Active().name;
    ResolveParents();
    // What every mod is judged by, worked out once.
    ignoreAll = FlagOf(Active(), IgnoreAllKeys);
    excludeAll = FlagOf(Active(), ExcludeAllKeys);
    near = Near(Active());
    ancestors = AncestorsOf(Active());
    for (const Profile& profile : profiles) {
        if (!profile.exclusiveMods.empty())
            exclusive.push_back(&profile);
    }
}

void ModSelection::Add(ModLoaderIni& ini) {
    // This file's profiles by name in any case. The sections come in the order of
    // their names, so the profiles mostly do too.
    std::vector<Profile> found;
    std::unordered_map<std::string, std::size_t> foundByName;
    for (auto& [section, keys] : ini.sections) {
        // Profiles.NAME.TYPE, three parts exactly.
        const std::size_t first = section.find('.');
        const std::size_t second =
            section.find('.', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos ||
            section.find('.', second + 1) != std::string::npos)
            continue;
        const std::string_view whole = section;
        const std::string_view name = whole.substr(first + 1, second - first - 1);
        const std::string_view type = whole.substr(second + 1);
        // The first part and the type must match in case, the name need not. Names starting with
        // '$' are refused, as "$none" and "$current" have a meaning in Parents.
        if (whole.substr(0, first) != "Profiles" || name.empty() || type.empty() || name[0] == '$')
            continue;
        // Points at the list this section fills; for Config and Priority it stays null and must
        // not be used.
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
        // Profiles.RACE.Config and Profiles.Race.IgnoreMods make one profile, called "RACE" after
        // the section that comes first. Whether the name was new or known, the returned place
        // holds its index in found.
        const auto place = foundByName.emplace(Lower(std::string(name)), found.size());
        if (place.second) {
            found.emplace_back();
            found.back().name = name;
        }
        Profile& profile = found[place.first->second];
        if (type == "Config") {
            profile.config.merge(keys); // a key there already stays
            continue;
        }
        for (const auto& [key, value] : keys) {
            if (type == "Priority") {
                // 150 counts as 100, and -3 as 0, which switches the mod off.
                const long priority = std::clamp(ModLoaderInteger(value), 0L, 100L);
                // 50 is the default: setting it removes the entry.
                if (priority == 50)
                    profile.priority.erase(Lower(key));
                else
                    profile.priority[Lower(key)] = priority;
            } else {
                // An entry of separators alone becomes empty and is dropped.
                const std::string entry = Normalized(key);
                if (!entry.empty())
                    (profile.*list).push_back(entry);
            }
        }
    }
    // The sections' order can differ from that of the names: "Profiles.A B.Config" comes before
    // "Profiles.A.Config", because a blank sorts before '.', yet "A" comes before "A B". The order
    // counts where the constructor looks for UseIfModule and where Mod goes through the exclusive
    // profiles.
    const auto byName = [](const Profile& a, const Profile& b) { return a.name < b.name; };
    if (!std::is_sorted(found.begin(), found.end(), byName))
        std::sort(found.begin(), found.end(), byName);
    profiles.reserve(profiles.size() + found.size());
    for (Profile& profile : found) {
        // The first definition of a name wins.
        if (index.emplace(Lower(profile.name), profiles.size()).second)
            profiles.push_back(std::move(profile));
    }
}

const ModSelection::Profile& ModSelection::Active() const {
    return activeIndex >= 0 ? profiles[static_cast<std::size_t>(activeIndex)] : commandLine;
}

// Null for an unknown name. The pointer is good only until profiles grows.
const ModSelection::Profile* ModSelection::Find(const std::string& name) const {
    const auto found = index.find(Lower(name));
    return found == index.end() ? nullptr : &profiles[found->second];
}

// Turns the Parents text of each profile into pointers, in the order written, which is also their
// rank in Near and FlagOf. The commandLine profile is not among them, so it has no parents.
void ModSelection::ResolveParents() {
    for (Profile& profile : profiles) {
        static const char* const keys[] = {"Parents", nullptr};
        std::string text;
        if (!ConfigValue(profile.config, keys, &text))
            continue;
        std::vector<const Profile*> names;
        bool none = false;
        for (std::size_t from = 0; from <= text.size();) {
            std::size_t comma = text.find(',', from);
            if (comma == std::string::npos)
                comma = text.size();
            const std::string name = Lower(std::string(Trimmed(text.substr(from, comma - from))));
            from = comma + 1;
            // "$none" anywhere in the list leaves the profile without parents, whatever else is
            // named.
            if (name == "$none")
                none = true;
            // "$current" is the active profile, so a profile's parents can depend on how the game
            // was started. If commandLine is active, Find doesn't know its name unless a profile
            // bears it, and the entry is dropped.
            const std::string parent = name == "$current" ? Lower(active) : name;
            // Unknown names and the profile itself are dropped.
            const Profile* found = Find(parent);
            if (found != nullptr && found != &profile)
                names.push_back(found);
        }
        if (!none)
            profile.parents = names;
    }
}

// The profile first, then its direct parents, but not theirs: the lists and priorities reach one
// level up, while FlagOf and AncestorsOf go all the way. The order makes the profile's own entry
// win within each check.
std::vector<const ModSelection::Profile*> ModSelection::Near(const Profile& profile) const {
    std::vector<const Profile*> near = {&profile};
    near.insert(near.end(), profile.parents.begin(), profile.parents.end());
    return near;
}

// A place for each profile in the vectors of marks, with commandLine after the last; that is why
// they have size() + 1 elements.
std::size_t ModSelection::PlaceOf(const Profile* profile) const {
    return profile == &commandLine ? profiles.size()
                                   : static_cast<std::size_t>(profile - profiles.data());
}

// Looks depth first, with a stack of its own, and takes the nearest value on the first branch that
// has one. If A has the parents B and C, and B sets nothing but its parent D sets 0, the answer is
// false even if C sets 1. With no value anywhere it is false.
bool ModSelection::FlagOf(const Profile& profile, const char* const* keys) const {
    std::vector<bool> seen(profiles.size() + 1);
    // The profiles whose parents are being looked at, with the next parent of each.
    std::vector<std::pair<const Profile*, std::size_t>> path;
    // The value the profile sets, or none: then its parents are looked at next.
    const auto visit = [&](const Profile* at, bool* value) {
        if (seen[PlaceOf(at)])
            return false; // round in a circle: no value there
        seen[PlaceOf(at)] = true;
        std::string text;
        if (ConfigValue(at->config, keys, &text)) {
            *value = ModLoaderBool(text);
            return true;
        }
        path.emplace_back(at, 0);
        return false;
    };
    bool value = false;
    if (visit(&profile, &value))
        return value;
    while (!path.empty()) {
        auto& [at, next] = path.back();
        if (next == at->parents.size()) {
            path.pop_back();
            continue;
        }
        // next is raised before visit runs. That matters because visit may add to path and move
        // its elements, after which at and next no longer refer to anything.
        if (visit(at->parents[next++], &value))
            return value;
    }
    return false;
}

std::vector<bool> ModSelection::AncestorsOf(const Profile& profile) const {
    std::vector<bool> found(profiles.size() + 1);
    std::vector<const Profile*> waiting = {&profile};
    while (!waiting.empty()) {
        const Profile* at = waiting.back();
        waiting.pop_back();
        for (const Profile* parent : at->parents) {
            // Marked before it is put in the queue, so a circle of parents ends. The profile
            // itself is marked only if a circle leads back to it.
            if (!found[PlaceOf(parent)]) {
                found[PlaceOf(parent)] = true;
                waiting.push_back(parent);
            }
        }
    }
    return found;
}

// The order of the checks decides the verdict and the reason given: the first one that applies
// ends the search.
ModChoice ModSelection::Mod(const std::string& name) const {
    const Profile& profile = Active();
    if (ignoreAll)
        return {source == ProfileSource::NoModsOption ? ModVerdict::NoMods : ModVerdict::AllIgnored,
                profile.name};
    // A mod some other profile keeps for itself, even one -mod names.
    for (const Profile* other : exclusive) {
        if (other == &profile || !AnyMatches(other->exclusiveMods, name))
            continue;
        // The mod is still allowed if the active profile claims it too, or descends from the one
        // that does. With Race a child of Base, a mod in Base's ExclusiveMods passes in Race but
        // is off in an unrelated profile.
        if (!AnyMatches(profile.exclusiveMods, name) && !ancestors[PlaceOf(other)])
            return {ModVerdict::ExclusiveToAnother, other->name};
    }
    // Here only IncludeMods counts: a mod it names is on, even with priority 0 or an entry in
    // IgnoreMods.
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
        // The name is looked up exactly, apart from case, and not as a pattern. The nearest
        // profile with an entry decides, and only 0 means off.
        const auto priority = one->priority.find(Lower(name));
        if (priority != one->priority.end())
            return {priority->second == 0 ? ModVerdict::PriorityZero : ModVerdict::On, one->name};
    }
    return {ModVerdict::On, profile.name};
}

// Judges the file alone: On says nothing about the mod it belongs to, which is for Mod to answer.
// The bare name is tried as well as the path, so the entry "gta.dat" matches "data\gta.dat".
ModChoice ModSelection::File(const std::string& pathInMod) const {
    const std::size_t slash = pathInMod.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? pathInMod : pathInMod.substr(slash + 1);
    for (const Profile* one : near) {
        if (AnyMatches(one->ignoreFiles, pathInMod) || AnyMatches(one->ignoreFiles, name))
            return {ModVerdict::FileIgnored, one->name};
    }
    return {ModVerdict::On, Active().name};
}

// The ending closes the parenthesis that the other part opens, as in "(IgnoreMods in profile
// Race)". The profile named is the one whose setting decided, which may be a parent or an
// unrelated one. On gives an empty text.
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

// Tells how the active profile was chosen. A -modprof with an unknown name isn't reported here,
// since the source is then that of the step that did choose.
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
