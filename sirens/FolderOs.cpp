#include "strobara/FolderOs.h"
#include "strobara/Text.h"
#include "strobara/WidePath.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Paths here stay below MAX_PATH (the search sees to it); names compared may be two
// of them.
constexpr int WideRoom = 2 * MAX_PATH;

[[nodiscard]] bool Wide(const std::string& text, wchar_t (&wide)[WideRoom]) {
    return WideInto(text, wide, WideRoom);
}

[[nodiscard]] bool EndsWithDropInExtension(const wchar_t* name, int length) {
    const int extension = 9; // ".strobara"
    return length > extension && CompareStringOrdinal(name + length - extension, extension,
                                                      L".strobara", extension, TRUE) == CSTR_EQUAL;
}

HANDLE OpenFolder(const std::string& folder) {
    wchar_t path[WideRoom];
    if (!Wide(folder, path))
        return INVALID_HANDLE_VALUE;
    return CreateFileW(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

[[nodiscard]] bool IdOf(HANDLE folder, FolderId* id) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(folder, &info))
        return false;
    id->volume = info.dwVolumeSerialNumber;
    id->index = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    id->created =
        std::uint64_t{info.ftCreationTime.dwHighDateTime} << 32 | info.ftCreationTime.dwLowDateTime;
    return true;
}

// A listing through the folder's handle: it tells each entry's file id as well,
// so no folder has to be opened again to know it. (Under Wine, asking a handle for
// its own id costs as much as listing the folder.)
[[nodiscard]] bool ListEntries(const std::string& folder, bool all,
                               std::vector<FolderEntry>* entries) {
    HANDLE handle = OpenFolder(folder);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bool listed = true;
    // On the stack: a buffer of the module's own would count in the game's memory
    // for as long as it runs.
    alignas(8) char buffer[16 * 1024];
    for (FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;;
         kind = FileIdBothDirectoryInfo) {
        if (!GetFileInformationByHandleEx(handle, kind, buffer, sizeof buffer)) {
            listed = GetLastError() == ERROR_NO_MORE_FILES;
            break;
        }
        for (const char* at = buffer;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            const int length = static_cast<int>(info->FileNameLength / sizeof(wchar_t));
            const wchar_t* name = info->FileName;
            const bool isFolder = (info->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const bool dots = isFolder && (length == 1 || length == 2) && name[0] == L'.' &&
                              name[length - 1] == L'.';
            // Only what the search needs is turned into UTF-8, unless all is asked.
            if (!dots && (all || isFolder || EndsWithDropInExtension(name, length))) {
                FolderEntry entry;
                entry.name = Utf8Of(name, length);
                entry.folder = isFolder;
                entry.reparsePoint = (info->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
                entry.size = static_cast<std::uint64_t>(info->EndOfFile.QuadPart);
                entry.id.index = static_cast<std::uint64_t>(info->FileId.QuadPart);
                entry.id.created = static_cast<std::uint64_t>(info->CreationTime.QuadPart);
                entries->push_back(std::move(entry));
            }
            if (info->NextEntryOffset == 0)
                break;
            at += info->NextEntryOffset;
        }
    }
    CloseHandle(handle);
    return listed;
}

[[nodiscard]] bool List(const std::string& folder, std::vector<FolderEntry>* entries) {
    return ListEntries(folder, false, entries);
}

[[nodiscard]] bool ListAll(const std::string& folder, std::vector<FolderEntry>* entries) {
    return ListEntries(folder, true, entries);
}

[[nodiscard]] bool ListDropIns(const std::string& folder, std::vector<FolderEntry>* entries) {
    wchar_t pattern[WideRoom];
    if (!Wide(folder + "\\*.strobara", pattern))
        return false;
    WIN32_FIND_DATAW found;
    // The system skips the other names without looking at their files.
    HANDLE search = FindFirstFileExW(pattern, FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        FolderEntry entry;
        entry.name = Utf8Of(found.cFileName, -1);
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.reparsePoint = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entry.size = std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow;
        entries->push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

[[nodiscard]] bool Identify(const std::string& folder, FolderId* id) {
    wchar_t path[WideRoom];
    // Most games have no modloader folder: the attributes say so for less than an
    // open costs.
    if (!Wide(folder, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    HANDLE handle = OpenFolder(folder);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = IdOf(handle, id);
    CloseHandle(handle);
    return known;
}

std::string CurrentFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, path);
    return length > 0 && length < MAX_PATH ? Utf8Of(path, static_cast<int>(length)) : ".";
}

std::string MainFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CurrentFolder();
    const std::string folder = FolderPartOf(Utf8Of(path, static_cast<int>(length)));
    return folder.empty() ? CurrentFolder() : folder;
}

int CompareNames(const std::string& a, const std::string& b) {
    wchar_t wa[WideRoom];
    wchar_t wb[WideRoom];
    if (!Wide(a, wa) || !Wide(b, wb))
        return a.compare(b);
    return CompareStringOrdinal(wa, -1, wb, -1, TRUE) - CSTR_EQUAL;
}

// Windows finds a name whatever its case; the name is told as it stands on the
// disk, as a file system that tells case (the Linux checker's) finds it.
std::string OnDisk(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    wchar_t wide[WideRoom];
    // Under Wine a search lists the whole folder: only for a name that is there,
    // so a game without a modloader folder pays nothing for it at every load.
    if (name.find_first_of("*?") != std::string::npos || !Wide(path, wide) ||
        GetFileAttributesW(wide) == INVALID_FILE_ATTRIBUTES)
        return path;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(wide, FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return path;
    FindClose(search);
    return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + Utf8Of(found.cFileName);
}

// As FindFirstFileA gives the name: the system's conversion, best fit and all; it
// is the name only when it comes back the same.
[[nodiscard]] bool InCodePage(unsigned asked, const std::string& utf8, std::string* ansi) {
    const UINT codePage = asked != 0 ? asked : CP_ACP;
    const WideText wide = WideOf(utf8);
    const int length = static_cast<int>(wide.size());
    ansi->assign(static_cast<std::size_t>(length) * 2 + 1, '\0');
    const int bytes = WideCharToMultiByte(codePage, 0, wide.c_str(), length, &(*ansi)[0],
                                          static_cast<int>(ansi->size()), nullptr, nullptr);
    ansi->resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
    if (length == 0)
        return true;
    std::vector<wchar_t> back(wide.size() + 1, L'\0');
    const int units = MultiByteToWideChar(codePage, 0, ansi->data(), static_cast<int>(ansi->size()),
                                          back.data(), static_cast<int>(back.size()));
    return units == length && std::wmemcmp(back.data(), wide.c_str(), wide.size()) == 0;
}

} // namespace

// By name: three members of one type could be swapped by place and still compile.
constexpr FolderOs WindowsFolders() {
    FolderOs os{};
    os.separator = '\\';
    os.pathSlack = 0;
    os.list = List;
    os.listAll = ListAll;
    os.listDropIns = ListDropIns;
    os.identify = Identify;
    os.onDisk = OnDisk;
    os.currentFolder = CurrentFolder;
    os.mainFolder = MainFolder;
    os.compareNames = CompareNames;
    os.inCodePage = InCodePage;
    return os;
}

FolderOs g_folderOs = WindowsFolders();
