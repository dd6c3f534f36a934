// Mod Loader's ini dialect: its files read as its fgets reads them, and its values
// (booleans, numbers) as it converts them.

#include "ModLoaderShared.h"
#include "strobara/ModLoader.h"
#include "strobara/RulesWork.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using modloader::HasWildcard;
using modloader::LongestIniLine;
using modloader::Normalized;
using modloader::OldLayout;
using modloader::OldLayouts;
using modloader::ProfileSectionOf;
using modloader::Renamed;
using modloader::SameWord;
using modloader::Trimmed;

namespace {

// Mod Loader compares section names by their dot parts, the empty ones dropped.
std::string WithoutEmptyParts(std::string_view name) {
    std::string kept;
    for (std::size_t from = 0; from <= name.size();) {
        std::size_t dot = name.find('.', from);
        if (dot == std::string_view::npos)
            dot = name.size();
        if (dot > from)
            kept.append(kept.empty() ? "" : ".").append(name.substr(from, dot - from));
        from = dot + 1;
    }
    return kept;
}

} // namespace

// Mod Loader reads its files in text mode with fgets into 2048 bytes: CR LF is one
// line end, Ctrl-Z ends the file, and a line is read 2047 bytes at a time, each
// piece a line of its own.
void ModLoaderIniParser::Feed(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count && !ended;) {
        if (carriageReturn) {
            carriageReturn = false;
            if (bytes[i] == '\n') {
                Take("\n", 1);
                ++i;
                continue;
            }
            Take("\r", 1);
        }
        // A run of plain bytes, taken at once.
        std::size_t end = i;
        while (end < count && bytes[end] != '\n' && bytes[end] != '\r' && bytes[end] != '\x1A')
            ++end;
        STROBARA_WORK(1 + end - i);
        // A whole line among the bytes given, as most are, read where it lies: the
        // line end that follows it is trimmed off as any blank.
        const bool lineEnd =
            end < count && (bytes[end] == '\n' ||
                            (bytes[end] == '\r' && end + 1 < count && bytes[end + 1] == '\n'));
        if (line.empty() && lineEnd && end - i < LongestIniLine) {
            Read(std::string_view(bytes + i, end - i));
            i = end + (bytes[end] == '\r' ? 2 : 1);
            continue;
        }
        Take(bytes + i, end - i);
        if (end == count)
            return;
        const char c = bytes[end];
        i = end + 1;
        if (c == '\x1A')
            ended = true;
        else if (c == '\r')
            carriageReturn = true;
        else
            Take("\n", 1);
    }
}

void ModLoaderIniParser::Take(const char* bytes, std::size_t count) {
    while (count > 0) {
        const std::size_t part = std::min(count, LongestIniLine - line.size());
        line.append(bytes, part);
        bytes += part;
        count -= part;
        if (line.size() == LongestIniLine || line.back() == '\n')
            EndLine();
    }
}

ModLoaderIni ModLoaderIniParser::Finish() {
    if (carriageReturn && !ended)
        Take("\r", 1);
    carriageReturn = false;
    if (!line.empty())
        EndLine();
    return std::move(ini);
}

void ModLoaderIniParser::EndLine() {
    Read(line);
    line.clear();
}

void ModLoaderIniParser::Read(std::string_view text) {
    STROBARA_WORK(1 + text.size());
    // A byte-order mark is dropped from every line, not only the file's first.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!started)
        Open("");
    text = Trimmed(text.substr(0, text.find(';')));
    if (!text.empty()) {
        // A header only when the line ends with its bracket.
        if (text.front() == '[' && text.back() == ']') {
            Open(WithoutEmptyParts(Trimmed(text.substr(1, text.size() - 2))));
        } else if (section != nullptr) {
            const std::size_t equals = text.find('=');
            const std::string_view key = Trimmed(text.substr(0, equals));
            const std::string_view value =
                equals == std::string_view::npos ? "" : Trimmed(text.substr(equals + 1));
            // A repeated key: the first stays.
            if (!key.empty() && (present == nullptr || present->Keeps(sectionEntries, key)))
                section->emplace(key, value);
        }
    }
}

void ModLoaderIniParser::Open(const std::string& name) {
    started = true;
    if (present != nullptr)
        sectionEntries = present->EntriesOf(name);
    // A section Mod Loader never reads is not kept, nor are its keys.
    section = sectionEntries == PresentMods::Entries::Unread ? nullptr : &ini.sections[name];
}

bool ModLoaderBool(const std::string& value) {
    if (value.size() == 1)
        return value[0] != '0';
    return !SameWord(value, "false");
}

long ModLoaderInteger(const std::string& value) {
    // Mod Loader's strtol has a 32-bit long: beyond it, the largest or the smallest
    // (Linux's long is wider).
    const long number = std::strtol(value.c_str(), nullptr, 0);
    return std::clamp<long>(number, INT32_MIN, INT32_MAX);
}

namespace modloader {

bool ProfileSectionOf(std::string_view section, std::string_view* name, std::string_view* type) {
    std::string_view parts[3];
    std::size_t count = 0;
    for (std::size_t from = 0; from <= section.size() && count <= 3;) {
        std::size_t dot = section.find('.', from);
        if (dot == std::string_view::npos)
            dot = section.size();
        if (dot > from) {
            if (count < 3)
                parts[count] = section.substr(from, dot - from);
            ++count;
        }
        from = dot + 1;
    }
    if (count != 3 || parts[0] != "Profiles" || parts[1][0] == '$')
        return false;
    *name = parts[1];
    *type = parts[2];
    return true;
}

} // namespace modloader

void PresentMods::Add(const std::string& ansiName) {
    std::string name = Normalized(ansiName);
    if (name.size() >= lengths.size())
        lengths.resize(name.size() + 1);
    lengths[name.size()] = true;
    names.insert(std::move(name));
}

void PresentMods::AskFilesEndingIn(const char* ending) {
    fileEndings.push_back(ending);
}

PresentMods::Entries PresentMods::EntriesOf(const std::string& section) const {
    // A profile's list or priority, or a section of an old layout before its
    // rewrite into one (but the oldest layout's priorities, whose every value Mod
    // Loader converts).
    std::string_view name, type;
    bool byName = false;
    bool files = false;
    bool read = section == "Folder.Config";
    if (ProfileSectionOf(section, &name, &type)) {
        byName = type == "IgnoreMods" || type == "IncludeMods" || type == "ExclusiveMods" ||
                 type == "Priority";
        files = type == "IgnoreFiles";
        if (type == "Config")
            return Entries::Config;
        read = byName || files;
    }
    for (const OldLayout& layout : OldLayouts) {
        // An old layout's sections are read whole by its rewrite.
        read = read || section == layout.config || section == layout.priority;
        byName = byName || (!layout.oldest && section == layout.priority);
        for (const Renamed& list : layout.lists) {
            if (list.from != nullptr && section == list.from) {
                const bool ofFiles = std::strcmp(list.to, "IgnoreFiles") == 0;
                byName = byName || !ofFiles;
                files = files || ofFiles;
                read = true;
            }
        }
    }
    if (!read)
        return Entries::Unread;
    if (section == "Folder.Config")
        return Entries::FolderConfig;
    if (files && !fileEndings.empty())
        return Entries::Files;
    if (!byName)
        return Entries::All;
    return type == "Priority" || section == "Priority" ? Entries::Priorities : Entries::Names;
}

bool PresentMods::Keeps(Entries entries, std::string_view key) const {
    switch (entries) {
    case Entries::Unread:
        return false;
    case Entries::All:
        return true;
    case Entries::FolderConfig:
        return key == "Profile";
    case Entries::Config:
        return modloader::ConfigKeyOf(key) != modloader::ConfigKey::Other;
    default:
        break;
    }
    if (entries != Entries::Priorities && HasWildcard(key))
        return true;
    // Most entries are told by their length alone: no mod's name has it.
    std::size_t length = key.size();
    while (length > 0 && (key[length - 1] == '/' || key[length - 1] == '\\'))
        --length;
    if (entries == Entries::Files) {
        // The endings are lower case, and hold no separator.
        return std::any_of(fileEndings.begin(), fileEndings.end(), [&](const char* ending) {
            const std::size_t size = std::strlen(ending);
            if (length < size)
                return false;
            for (std::size_t i = 0; i < size; ++i) {
                const char c = key[length - size + i];
                if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != ending[i])
                    return false;
            }
            return true;
        });
    }
    if (length >= lengths.size() || !lengths[length])
        return false;
    // In a buffer kept from entry to entry: millions of them cost no allocation each.
    std::string& entry = scratch;
    entry.assign(key.data(), key.size());
    entry = Normalized(std::move(entry));
    return names.find(entry) != names.end();
}
