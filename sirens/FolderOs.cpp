#include "FolderOs.h"

#include <windows.h>

namespace {

std::wstring Wide(const std::string& text) {
    if (text.empty())
        return std::wstring();
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::string Utf8(const wchar_t* text, int length = -1) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, &utf8[0], bytes, nullptr, nullptr);
    if (length < 0)
        utf8.pop_back(); // the zero
    return utf8;
}

bool EndsWithDropInExtension(const wchar_t* name) {
    const std::size_t length = wcslen(name);
    const std::size_t extension = 9; // ".strobara"
    return length > extension && CompareStringOrdinal(name + length - extension, -1, L".strobara",
                                                      -1, TRUE) == CSTR_EQUAL;
}

bool List(const std::string& folder, std::vector<FolderEntry>* entries) {
    WIN32_FIND_DATAW found;
    // The cheapest listing there is: no short names, large reads.
    HANDLE search = FindFirstFileExW((Wide(folder) + L"\\*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        const wchar_t* name = found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder && (wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0))
            continue;
        // Only what the search needs is turned into UTF-8.
        if (!isFolder && !EndsWithDropInExtension(name))
            continue;
        FolderEntry entry;
        entry.name = Utf8(name);
        entry.folder = isFolder;
        entry.reparsePoint = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entry.size = std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow;
        entries->push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool Identify(const std::string& folder, FolderId* id) {
    HANDLE handle = CreateFileW(Wide(folder).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known)
        return false;
    id->volume = info.dwVolumeSerialNumber;
    id->index = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    id->created =
        std::uint64_t{info.ftCreationTime.dwHighDateTime} << 32 | info.ftCreationTime.dwLowDateTime;
    return true;
}

std::string CurrentFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, path);
    return length > 0 && length < MAX_PATH ? Utf8(path, static_cast<int>(length)) : ".";
}

std::string MainFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CurrentFolder();
    const std::string exe = Utf8(path, static_cast<int>(length));
    const std::size_t slash = exe.find_last_of('\\');
    return slash == std::string::npos ? CurrentFolder() : exe.substr(0, slash);
}

int CompareNames(const std::string& a, const std::string& b) {
    const std::wstring wa = Wide(a);
    const std::wstring wb = Wide(b);
    return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                                static_cast<int>(wb.size()), TRUE) -
           CSTR_EQUAL;
}

} // namespace

FolderOs g_folderOs = {'\\', List, Identify, CurrentFolder, MainFolder, CompareNames};
