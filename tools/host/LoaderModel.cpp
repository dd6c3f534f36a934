/*
 * Lists the plug-ins each loader would pick up, in the order it would load them, by reading the
 * game folder from disk on every call. Listing does all the folder reading. PluginsIn and
 * FoldersIn filter what it returns, and the functions for the loaders join those results or, for
 * Mod Loader, sort them. Paths stay in UTF-8, relative to the game folder, and become wide text
 * only for the Windows calls. The order of a returned vector is part of the answer, so a change in
 * the order of the calls or inserts changes the model.
 */
#include "LoaderModel.h"

#include "strobara/WidePath.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

std::string Joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "\\" + name;
}

// Folds A to Z only and leaves other bytes alone, so UTF-8 names stay intact but accented letters
// keep their case.
std::string Lower(std::string text) {
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

[[nodiscard]] bool IsAsi(const std::string& name) {
    // The size must exceed 4, so a file named just ".asi" is no plug-in, while "X.ASI" is one.
    return name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".asi";
}

struct Entry {
    std::string name;
    bool folder = false;
};

// A folder's entries as Windows lists them, "." and ".." left out.
std::vector<Entry> Listing(const std::string& game, const std::string& folder) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAW found;
    const std::string pattern = Joined(Joined(game, folder), "*");
    HANDLE search = FindFirstFileW(WideOf(pattern).c_str(), &found);
    // A folder that doesn't exist ends here with an empty list, so callers can name scripts or
    // update without checking for them first.
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::string name = Utf8Of(found.cFileName);
        if (name != "." && name != "..")
            entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

[[nodiscard]] bool PassedOverByModLoader(const std::string& name) {
    return !name.empty() && (name[0] == '.' || name[0] == '*');
}

// A folder the way Ultimate ASI Loader reads scripts and plugins: the folders
// directly inside it first, then its own.
void FolderAndItsFolders(const std::string& game, const std::string& folder,
                         std::vector<FoundPlugin>* found) {
    // FoldersIn goes one level down only: plugins\a is read, plugins\a\b is not.
    for (const std::string& inside : FoldersIn(game, folder)) {
        const std::vector<FoundPlugin> plugins = PluginsIn(game, inside);
        found->insert(found->end(), plugins.begin(), plugins.end());
    }
    const std::vector<FoundPlugin> own = PluginsIn(game, folder);
    found->insert(found->end(), own.begin(), own.end());
}

// modloader.ini as far as the order of the mods needs it: the profile chosen and
// its priorities, mod names in lower case.
std::map<std::string, long> Priorities(const std::string& game) {
    std::map<std::string, std::map<std::string, std::string>> sections;
    const HANDLE file =
        CreateFileW(WideOf(game + "\\modloader\\modloader.ini").c_str(), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string text;
    // Without the file the text stays empty, the profile falls back to Default and no priorities
    // come back, so each mod gets its 50.
    if (file != INVALID_HANDLE_VALUE) {
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
            text.append(chunk, got);
        CloseHandle(file);
    }
    std::string section;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // The last line may lack a newline; it then ends at the end of the text, and the step past
        // it ends the loop.
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(at, end - at);
        at = end + 1;
        line = line.substr(0, line.find(';'));
        // Counting the carriage return as blank lets lines ending in CR LF parse like plain ones.
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (!line.empty() && blank(line.back()))
            line.pop_back();
        while (!line.empty() && blank(line.front()))
            line.erase(0, 1);
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        while (!key.empty() && blank(key.back()))
            key.pop_back();
        while (!value.empty() && blank(value.front()))
            value.erase(0, 1);
        // emplace keeps the first value when a key is repeated in a section. Keys are folded to
        // lower case here, but section names must match exactly.
        sections[section].emplace(Lower(key), value);
    }
    const auto chosen = sections["Folder.Config"].find("profile");
    const std::string profile =
        chosen != sections["Folder.Config"].end() ? chosen->second : "Default";
    std::map<std::string, long> priorities;
    for (const auto& [mod, value] : sections["Profiles." + profile + ".Priority"])
        priorities[mod] = std::clamp(std::strtol(value.c_str(), nullptr, 0), 0L, 100L);
    return priorities;
}

// A mod's plug-ins at any depth, with their paths inside it.
void PluginsOfMod(const std::string& game, const std::string& folder, const std::string& inMod,
                  std::vector<std::pair<std::string, FoundPlugin>>* found) {
    for (const Entry& entry : Listing(game, folder)) {
        if (PassedOverByModLoader(entry.name))
            continue;
        if (entry.folder)
            PluginsOfMod(game, Joined(folder, entry.name), Joined(inMod, entry.name), found);
        else if (IsAsi(entry.name))
            found->push_back({Lower(Joined(inMod, entry.name)), {folder, entry.name}});
    }
}

} // namespace

std::vector<std::string> FoldersIn(const std::string& game, const std::string& folder) {
    std::vector<std::string> folders;
    for (const Entry& entry : Listing(game, folder)) {
        if (entry.folder)
            folders.push_back(Joined(folder, entry.name));
    }
    return folders;
}

std::vector<FoundPlugin> PluginsIn(const std::string& game, const std::string& folder) {
    std::vector<FoundPlugin> found;
    for (const Entry& entry : Listing(game, folder)) {
        if (!entry.folder && IsAsi(entry.name))
            found.push_back({folder, entry.name});
    }
    return found;
}

std::vector<FoundPlugin> UltimateAsiLoaderPlugins(const std::string& game) {
    // Only the game folder's own files count here; its subfolders are read just for the three
    // names below.
    std::vector<FoundPlugin> found = PluginsIn(game, "");
    for (const char* folder : {"scripts", "plugins", "update"})
        FolderAndItsFolders(game, folder, &found);
    return found;
}

std::vector<FoundPlugin> SilentsAsiLoaderPlugins(const std::string& game) {
    std::vector<FoundPlugin> found;
    for (const char* folder : {"", "scripts", "scripts\\gta_sa"}) {
        const std::vector<FoundPlugin> plugins = PluginsIn(game, folder);
        found.insert(found.end(), plugins.begin(), plugins.end());
    }
    return found;
}

std::vector<FoundPlugin> ModLoaderPlugins(const std::string& game) {
    const std::map<std::string, long> priorities = Priorities(game);
    std::vector<std::pair<long, std::string>> mods; // priority, name
    for (const Entry& entry : Listing(game, "modloader")) {
        if (!entry.folder || PassedOverByModLoader(entry.name))
            continue;
        // Priorities holds its names in lower case, so the folder's name must be folded the same
        // way to match.
        const auto set = priorities.find(Lower(entry.name));
        const long priority = set == priorities.end() ? 50 : set->second;
        if (priority != 0)
            mods.emplace_back(priority, entry.name);
    }
    std::sort(mods.begin(), mods.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        // Length comes before spelling: at equal priority "zz" loads before "aaa". The length is
        // in UTF-8 bytes, not letters.
        if (a.second.size() != b.second.size())
            return a.second.size() < b.second.size();
        return a.second < b.second;
    });
    std::vector<FoundPlugin> found;
    for (const auto& [priority, mod] : mods) {
        std::vector<std::pair<std::string, FoundPlugin>> plugins;
        PluginsOfMod(game, "modloader\\" + mod, "", &plugins);
        // The separator takes part in the byte order: a.asi comes before a\z.asi, which comes
        // before ab.asi. Paths with equal keys keep their listing order.
        std::stable_sort(plugins.begin(), plugins.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [inMod, plugin] : plugins)
            found.push_back(plugin);
    }
    return found;
}
