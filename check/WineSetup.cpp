/*
 * Works out which Wine prefix a game runs in and whose copy of a DLL is loaded for it.
 * FindWineSetup tries Steam, then a drive_c above the game folder, then the environment; it
 * gathers the overrides of the launch options, Lutris or the environment and puts those of the
 * prefix's user.reg behind them. WineLoadsOf takes the first entry that names the DLL, so the
 * order of appending is the order of precedence. A settings file that can't be read counts as
 * empty text and adds no override.
 */
#include "WineSetup.h"

#include "CheckerOs.h"
#include "strobara/DataFileOs.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

#include <algorithm>
#include <cstring>

namespace {

// Steam's and Lutris' files are a few kilobytes; a larger one is read so far.
constexpr std::size_t MostBytes = 16 * 1024 * 1024;

// "" stands for a path that can't be turned, a file that can't be read and an empty file alike;
// the parsers below find nothing in it.
[[nodiscard]] std::string ReadUnix(const std::string& unixPath) {
    std::string bytes;
    const std::string path = PathOfUnix(unixPath);
    if (path.empty() || !ReadFileStart(path, MostBytes, &bytes))
        return "";
    return bytes;
}

[[nodiscard]] bool Same(const std::string& a, const std::string& b) {
    return AsciiLower(a) == AsciiLower(b);
}

// Empty pieces are dropped, so doubled slashes and one at the end don't matter: "/games//GTA/"
// gives "games" and "GTA".
[[nodiscard]] std::vector<std::string> Parts(const std::string& unixPath) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= unixPath.size()) {
        // When no slash is left, min turns npos into the text's length; the last piece is taken
        // and `at` then passes the size, which ends the loop.
        const std::size_t end = std::min(unixPath.find('/', at), unixPath.size());
        if (end > at)
            parts.push_back(unixPath.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The first `count` parts as an absolute path: of games, steamapps and common, a count of 2 gives
// "/games/steamapps", and 0 gives "/".
[[nodiscard]] std::string Joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count && i < parts.size(); ++i)
        path += "/" + parts[i];
    return path.empty() ? "/" : path;
}

[[nodiscard]] bool FolderThere(const std::string& unixPath) {
    const std::string path = PathOfUnix(unixPath);
    return !path.empty() && FactsOf(path.c_str()).folder;
}

// Steam's KeyValues text: quoted strings (with \" and \\), braces, // comments.
// Calls `pair(path, key, value)` for each key with a value, `path` the keys of the
// blocks around it.
template <typename Pair> void WalkKeyValues(const std::string& text, Pair pair) {
    std::vector<std::string> path;
    // Position alone tells a key from a value: a first token waits here, a second one makes the
    // pair, and an opening brace makes the waiting token a block's name.
    std::string pending;
    bool hasPending = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            // A comment on a last line without a newline gives npos, which ends the loop.
            at = text.find('\n', at);
            continue;
        }
        if (c == '{') {
            // A block without a key still pushes a name, so its closing brace pops its own level
            // and not the one around it.
            path.push_back(hasPending ? pending : "");
            hasPending = false;
            ++at;
            continue;
        }
        if (c == '}') {
            if (!path.empty())
                path.pop_back();
            hasPending = false;
            ++at;
            continue;
        }
        // Text outside quotes is passed over, so a key or value written without them is not seen.
        if (c != '"') {
            ++at;
            continue;
        }
        std::string token;
        // The character after a backslash is kept as it stands, so an escaped quote doesn't end
        // the token. A token whose closing quote is missing runs to the end of the text.
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] == '\\' && at + 1 < text.size())
                ++at;
            token += text[at];
        }
        ++at;
        if (hasPending) {
            pair(path, pending, token);
            hasPending = false;
        } else {
            pending = std::move(token);
            hasPending = true;
        }
    }
}

// The app id whose manifest names the game's folder under steamapps/common.
[[nodiscard]] std::string SteamAppId(const std::string& steamapps, const std::string& installDir,
                                     const Listings& listings) {
    const std::string folder = PathOfUnix(steamapps);
    if (folder.empty())
        return "";
    for (const FolderEntry& entry : listings.Of(folder).entries) {
        if (entry.folder || AsciiLower(entry.name).rfind("appmanifest_", 0) != 0 ||
            !EndsWithName(entry.name, ".acf"))
            continue;
        std::string appId, dir;
        WalkKeyValues(
            ReadUnix(steamapps + "/" + entry.name),
            [&](const std::vector<std::string>&, const std::string& key, const std::string& value) {
                // The first value that isn't empty is kept, at whatever depth, so a key of the
                // same name in a later block can't replace it.
                if (Same(key, "appid") && appId.empty())
                    appId = value;
                if (Same(key, "installdir") && dir.empty())
                    dir = value;
            });
        if (!appId.empty() && Same(dir, installDir))
            return appId;
    }
    return "";
}

// The value of WINEDLLOVERRIDES set in a command line of launch options.
[[nodiscard]] std::string OverridesInLaunchOptions(const std::string& options) {
    // With WINEDLLOVERRIDES="dinput8=n,b" %command% the result is dinput8=n,b; a value without
    // quotes ends at the first space or tab.
    const std::string key = "WINEDLLOVERRIDES=";
    const std::size_t at = options.find(key);
    if (at == std::string::npos)
        return "";
    std::size_t from = at + key.size();
    if (from < options.size() && (options[from] == '"' || options[from] == '\'')) {
        const char quote = options[from++];
        // If the closing quote is missing, find gives npos, and npos less `from` still reaches
        // past the text, so substr takes all that is left.
        return options.substr(from, options.find(quote, from) - from);
    }
    return options.substr(from, options.find_first_of(" \t", from) - from);
}

// The launch options of the app in every Steam user's localconfig.vdf of the Steam
// folders that may hold it (the library's own, the usual ones of a Linux home).
void ReadLaunchOptions(const std::string& library, const std::string& appId,
                       const Listings& listings, std::vector<WineOverride>* overrides) {
    // The library's own folder goes first, as the first override for a DLL wins. A Steam folder
    // reached by two of these paths repeats its entries, which doesn't change that choice.
    std::vector<std::string> roots = {library};
    const std::string home = UnixHome();
    if (!home.empty()) {
        for (const char* steam : {"/.steam/steam", "/.local/share/Steam",
                                  "/.var/app/com.valvesoftware.Steam/.local/share/Steam"})
            roots.push_back(home + steam);
    }
    for (const std::string& root : roots) {
        const std::string userdata = PathOfUnix(root + "/userdata");
        if (userdata.empty())
            continue;
        for (const FolderEntry& user : listings.Of(userdata).entries) {
            if (!user.folder)
                continue;
            WalkKeyValues(ReadUnix(root + "/userdata/" + user.name + "/config/localconfig.vdf"),
                          [&](const std::vector<std::string>& path, const std::string& key,
                              const std::string& value) {
                              // The innermost block must be the app id and the one around it
                              // "apps", so the launch options of other games in the same file are
                              // left out.
                              if (path.size() >= 2 && Same(path[path.size() - 2], "apps") &&
                                  path.back() == appId && Same(key, "LaunchOptions")) {
                                  const std::vector<WineOverride> found =
                                      ParseDllOverrides(OverridesInLaunchOptions(value),
                                                        OverrideSource::LaunchOptions);
                                  overrides->insert(overrides->end(), found.begin(), found.end());
                              }
                          });
        }
    }
}

[[nodiscard]] std::string Unquoted(std::string value) {
    value = std::string(Trimmed(value, " \t\r"));
    // Only a matching pair around the whole value is removed. The size test keeps a lone quote,
    // which is both first and last character, as it is.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value;
}

// A Lutris game's settings (YAML): the prefix it names, its DLL overrides and the
// WINEDLLOVERRIDES of its environment. Only the few keys read, by their indent.
struct LutrisGame {
    std::string prefix;
    std::vector<WineOverride> overrides;
};

LutrisGame ReadLutrisGame(const std::string& text) {
    LutrisGame game;
    // The blocks open around the current line, outermost first. Their count is the line's depth,
    // whatever number of spaces the file indents by.
    std::vector<std::pair<std::size_t, std::string>> keys; // indent, key
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || line[indent] == '#')
            continue;
        // The first colon ends the key; later ones stay in the value.
        const std::size_t colon = line.find(':', indent);
        if (colon == std::string::npos)
            continue;
        // A line closes each block at its own indent or deeper. With wine at 0 and overrides at 2
        // open, a key at 2 closes overrides and stays inside wine. This must come before the
        // parent is read below.
        while (!keys.empty() && keys.back().first >= indent)
            keys.pop_back();
        const std::string key = Unquoted(line.substr(indent, colon - indent));
        const std::string value = Unquoted(line.substr(colon + 1));
        const std::string parent = keys.empty() ? "" : keys.back().second;
        const std::string top = keys.empty() ? "" : keys.front().second;
        // Depth is tested along with the names, so a "prefix" nested deeper under "game" is not
        // taken for the game's prefix.
        if (keys.size() == 1 && top == "game" && key == "prefix")
            game.prefix = value;
        if (keys.size() == 2 && top == "wine" && parent == "overrides")
            game.overrides.push_back({AsciiLower(key), value, OverrideSource::Lutris});
        if (keys.size() == 2 && top == "system" && parent == "env" && key == "WINEDLLOVERRIDES") {
            const std::vector<WineOverride> found =
                ParseDllOverrides(value, OverrideSource::Lutris);
            game.overrides.insert(game.overrides.end(), found.begin(), found.end());
        }
        // A key with an empty value is taken to open a block. If nothing deeper follows, the next
        // key at its indent removes it again.
        if (value.empty())
            keys.push_back({indent, key});
    }
    return game;
}

// Lets a prefix written with a slash at its end equal one from Joined, which has none; "/" itself
// is kept.
[[nodiscard]] std::string WithoutSlashAtEnd(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The Lutris game whose prefix this is, if any: its overrides, and true.
[[nodiscard]] bool FindLutrisGame(const std::string& prefix, const Listings& listings,
                                  std::vector<WineOverride>* overrides) {
    std::vector<std::string> folders;
    const std::string home = UnixHome();
    const std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    const std::string data = EnvironmentValue("XDG_DATA_HOME");
    if (!config.empty())
        folders.push_back(config + "/lutris/games");
    if (!data.empty())
        folders.push_back(data + "/lutris/games");
    if (!home.empty()) {
        folders.push_back(home + "/.config/lutris/games");
        folders.push_back(home + "/.local/share/lutris/games");
    }
    for (const std::string& folder : folders) {
        const std::string path = PathOfUnix(folder);
        if (path.empty())
            continue;
        for (const FolderEntry& entry : listings.Of(path).entries) {
            if (entry.folder || !EndsWithName(entry.name, ".yml"))
                continue;
            LutrisGame game = ReadLutrisGame(ReadUnix(folder + "/" + entry.name));
            // The first settings file that names the prefix wins, even if several games share it.
            // Its overrides replace the caller's list; without a match the list is left untouched.
            // The comparison minds case.
            if (!game.prefix.empty() && WithoutSlashAtEnd(game.prefix) == prefix) {
                *overrides = std::move(game.overrides);
                return true;
            }
        }
    }
    return false;
}

// The registry's overrides as user.reg holds them: those for the game's executable
// alone first, then those for every program.
void ReadUserReg(const std::string& prefix, const std::string& exeName,
                 std::vector<WineOverride>* overrides) {
    const std::string text = ReadUnix(prefix + "/user.reg");
    // Each separator in user.reg's key names is two backslashes, hence four in the literal.
    // Section names are lowered before the comparison, so these are in lower case too.
    const std::string forAll = "software\\\\wine\\\\dlloverrides";
    const std::string forGame =
        "software\\\\wine\\\\appdefaults\\\\" + AsciiLower(exeName) + "\\\\dlloverrides";
    // Kept apart until the end, so the game's own entries come first whichever section the file
    // holds first.
    std::vector<WineOverride> app, all;
    // Where the current section's values go; null in other sections, whose lines are skipped.
    std::vector<WineOverride>* into = nullptr;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line(Trimmed(text.substr(at, end - at), " \t\r"));
        at = end + 1;
        if (!line.empty() && line[0] == '[') {
            // The count leaves out both brackets and whatever follows the closing one on the line.
            const std::string name = AsciiLower(line.substr(1, line.find(']') - 1));
            into = name == forAll ? &all : name == forGame ? &app : nullptr;
            continue;
        }
        if (into == nullptr || line.size() < 2 || line[0] != '"')
            continue;
        // "name"="value"
        const std::size_t close = line.find('"', 1);
        // Only values written as quoted strings are read; a line such as "name"=dword:1 is
        // skipped.
        if (close == std::string::npos || line.compare(close + 1, 2, "=\"") != 0)
            continue;
        std::string dll = AsciiLower(line.substr(1, close - 1));
        // WineLoadsOf looks names up without a star, so a leading one has to go for the entry to
        // be found.
        if (!dll.empty() && dll[0] == '*')
            dll.erase(0, 1);
        const std::size_t from = close + 3;
        // For "dinput8"="native" close is 8, from is 11 and last is 17, which gives native. An
        // empty value puts last at 11, and one without its closing quote puts it at 10; both give
        // an empty mode.
        const std::size_t last = line.rfind('"');
        into->push_back({dll, last > from ? line.substr(from, last - from) : "",
                         into == &app ? OverrideSource::AppDefaults : OverrideSource::Registry});
    }
    overrides->insert(overrides->end(), app.begin(), app.end());
    overrides->insert(overrides->end(), all.begin(), all.end());
}

} // namespace

std::string WineDllName(const std::string& file) {
    std::string name = AsciiLower(std::string(Trimmed(file, " \t")));
    // A name that is nothing but ".dll" is kept whole. "DInput8.DLL" gives "dinput8", while
    // "dinput8.asi" keeps its ending.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
        name.erase(name.size() - 4);
    return name;
}

// Semicolons part the entries; commas part names before the equals sign but belong to the mode
// after it. So "dinput8,*winmm=n,b;ddraw=" gives dinput8 and winmm with mode "n,b", and ddraw with
// an empty mode. An entry without an equals sign is skipped.
std::vector<WineOverride> ParseDllOverrides(const std::string& value, OverrideSource source) {
    std::vector<WineOverride> overrides;
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t end = std::min(value.find(';', at), value.size());
        const std::string entry = value.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string mode(Trimmed(entry.substr(equals + 1), " \t"));
        const std::string names = entry.substr(0, equals);
        for (std::size_t from = 0; from <= names.size();) {
            const std::size_t comma = std::min(names.find(',', from), names.size());
            std::string dll = WineDllName(names.substr(from, comma - from));
            if (!dll.empty() && dll[0] == '*')
                dll.erase(0, 1);
            if (!dll.empty())
                overrides.push_back({dll, mode, source});
            from = comma + 1;
        }
    }
    return overrides;
}

WineSetup FindWineSetup(const std::string& folder, const std::string& exeName,
                        const Listings& listings) {
    WineSetup setup;
    if (!GameRunsUnderWine())
        return setup;
    // Stays so unless a step below finds a prefix; WineLoadsOf then answers Unknown for a DLL of
    // Wine's own that no override names.
    setup.place = WinePlace::NotFound;
    const std::string unixFolder = UnixPathOf(folder);
    const std::vector<std::string> parts = Parts(unixFolder);
    std::vector<WineOverride> launch;
    // 1. Steam: steamapps/common/<the game's folder>, Proton's prefix of its app id.
    const std::size_t n = parts.size();
    // For /games/steamapps/common/GTA n is 4: the first two parts give /games/steamapps, and the
    // first one gives /games, the library whose users' launch options are read.
    if (n >= 3 && Same(parts[n - 3], "steamapps") && Same(parts[n - 2], "common")) {
        const std::string steamapps = Joined(parts, n - 2);
        const std::string appId = SteamAppId(steamapps, parts[n - 1], listings);
        const std::string pfx = steamapps + "/compatdata/" + appId + "/pfx";
        // Without an app id or an existing pfx folder nothing is set, so the steps below still get
        // their turn.
        if (!appId.empty() && FolderThere(pfx)) {
            setup.place = WinePlace::Steam;
            setup.appId = appId;
            setup.prefix = pfx;
            ReadLaunchOptions(Joined(parts, n - 3), appId, listings, &launch);
        }
    }
    // 2. The prefix that holds drive_c above the game folder, and the Lutris game
    // that names it.
    for (std::size_t i = n; i >= 1 && setup.prefix.empty(); --i) {
        // Parts are tried from the game folder upwards, so the nearest drive_c wins:
        // /p/drive_c/GTA gives the prefix /p. A prefix found through Steam keeps this loop from
        // running at all.
        if (parts[i - 1] != "drive_c")
            continue;
        setup.place = WinePlace::Prefix;
        setup.prefix = Joined(parts, i - 1);
        if (FindLutrisGame(setup.prefix, listings, &launch))
            setup.place = WinePlace::Lutris;
    }
    // 3. The one this shell names.
    if (setup.prefix.empty()) {
        const std::string named = WithoutSlashAtEnd(EnvironmentValue("WINEPREFIX"));
        if (!named.empty()) {
            setup.place = WinePlace::Environment;
            setup.prefix = named;
        }
    }
    // Wine asks the environment the game starts with first, then the registry; this
    // shell's reaches no game Steam or Lutris starts.
    if (setup.place != WinePlace::Steam && setup.place != WinePlace::Lutris)
        launch =
            ParseDllOverrides(EnvironmentValue("WINEDLLOVERRIDES"), OverrideSource::Environment);
    // Has to come before ReadUserReg, which appends to the same list: the other way round, this
    // assignment would wipe out the registry's entries.
    setup.overrides = std::move(launch);
    if (!setup.prefix.empty())
        ReadUserReg(setup.prefix, exeName.empty() ? "gta_sa.exe" : exeName, &setup.overrides);
    return setup;
}

bool WineHasItsOwn(const std::string& dllFile) {
    static const char* const own[] = {"dinput",    "dinput8",   "ddraw",      "dsound",
                                      "msacm32",   "msvfw32",   "version",    "wininet",
                                      "winmm",     "winhttp",   "xinput1_1",  "xinput1_2",
                                      "xinput1_3", "xinput1_4", "xinput9_1_0"};
    // The table holds lower-case names without .dll, the form WineDllName gives, so a plain
    // comparison is enough; a name added there must keep that form.
    const std::string dll = WineDllName(dllFile);
    return std::any_of(std::begin(own), std::end(own),
                       [&](const char* name) { return dll == name; });
}

WineDecision WineLoadsOf(const WineSetup& setup, const std::string& dllFile) {
    WineDecision decision;
    // A DLL that isn't in Wine's table gets GameFolders whatever the overrides say, as they are
    // not looked at for it.
    if (setup.place == WinePlace::NotWine || !WineHasItsOwn(dllFile)) {
        decision.loads = WineLoads::GameFolders;
        return decision;
    }
    const std::string dll = WineDllName(dllFile);
    for (const WineOverride& override : setup.overrides) {
        if (override.dll != dll)
            continue;
        // Points into the setup's own list, so the setup must outlive the decision and its
        // overrides must not change meanwhile.
        decision.by = &override;
        const std::string mode = AsciiLower(std::string(Trimmed(override.mode, " \t")));
        // The first letter decides: "n", "native" and "n,b" give GameFolders, while "b", "b,n",
        // "disabled" and an empty mode give WinesOwn.
        decision.loads =
            !mode.empty() && mode[0] == 'n' ? WineLoads::GameFolders : WineLoads::WinesOwn;
        return decision;
    }
    decision.loads = setup.place == WinePlace::NotFound ? WineLoads::Unknown : WineLoads::WinesOwn;
    return decision;
}
