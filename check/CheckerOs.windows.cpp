// The checker on Windows: the module's own file and folder calls (sirens), and
// the console.

#include "CheckerOs.h"

#include "Printable.h"

#include "strobara/WidePath.h"

#include <windows.h>

#include <algorithm>

#include <cstring>
#include <vector>

namespace {

// Wine says so in ntdll. There a console program has no window of its own to
// close: run from a terminal, the terminal stays; started otherwise, none shows.
[[nodiscard]] bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

[[nodiscard]] bool ConsoleIsOwnAlone() {
    DWORD processes[2];
    return !UnderWine() && GetConsoleProcessList(processes, 2) == 1 &&
           GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR;
}

[[nodiscard]] bool OutputIsAConsole() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

} // namespace

bool (*g_consoleIsOwnAlone)() = ConsoleIsOwnAlone;

std::FILE* StartReport(bool kept) {
    if (!kept && !OutputIsAConsole()) {
        // The runtime writes to a character device (NUL, /dev/null under Wine)
        // unbuffered, a system call for every line.
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
        return stdout; // UTF-8, as a file or a pipe holds it
    }
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH || GetTempFileNameW(folder, L"sbc", 0, name) == 0)
        return stdout;
    // While it goes to a console: a file of its own, written to the console as
    // UTF-16 at the end.
    std::FILE* const buffered = _wfopen(name, L"w+bD"); // D: gone when closed
    return buffered != nullptr ? buffered : stdout;
}

std::string EndReport(std::FILE* report) {
    std::string text;
    if (!TakeBufferedReport(report, &text))
        return text;
    if (!OutputIsAConsole()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return text;
    }
    HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    // Line by line, so that no character is cut in two.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const WideText wide = WideOf(text.substr(at, end - at));
        DWORD written = 0;
        WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
        at = end;
    }
    return text;
}

bool ReplaceWithFile(const std::string& path, const std::string& bytes) {
    const std::string beside = path + ".strobara-check-" + std::to_string(GetCurrentProcessId());
    const WideText temporary = WideOf(beside);
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = true;
    for (std::size_t at = 0; written && at < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1 << 20));
        DWORD put = 0;
        written = WriteFile(file, bytes.data() + at, chunk, &put, nullptr) != 0 && put == chunk;
        at += put;
    }
    written = CloseHandle(file) != 0 && written;
    // A move replaces the name itself: a link there is replaced, not written through.
    if (written && MoveFileExW(temporary.c_str(), WideOf(path).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

PathKind KindOfPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::None
                                                                              : PathKind::Other;
    }
    // A symbolic link or a junction (under Wine a Unix link to a file looks like
    // the file itself, and the move replaces the link all the same).
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return PathKind::Link;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return PathKind::Folder;
    return attributes & FILE_ATTRIBUTE_DEVICE ? PathKind::Other : PathKind::File;
}

std::string ProgramFolder() {
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, 32768);
    if (length == 0 || length >= 32768)
        return ".";
    std::wstring folder(path, length);
    return Utf8Of(folder.substr(0, folder.find_last_of(L"\\/")).c_str());
}

std::vector<std::string> CommandArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    // The wide command line: the ANSI one holds a name in another script as "?".
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

namespace {

// The file's volume and index; false when it can't be opened to ask.
[[nodiscard]] bool FileIdOf(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
    const HANDLE file = CreateFileW(WideOf(path.c_str()).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(file, info) != 0;
    CloseHandle(file);
    return known;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return FileIdOf(a, &first) && FileIdOf(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow &&
           first.ftCreationTime.dwLowDateTime == second.ftCreationTime.dwLowDateTime &&
           first.ftCreationTime.dwHighDateTime == second.ftCreationTime.dwHighDateTime;
}

PathFacts FactsOf(const char* path) {
    PathFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WideOf(path).c_str(), GetFileExInfoStandard, &data)) {
        // Wine tells nothing of a FIFO or a link to a device, yet opens it.
        const DWORD error = GetLastError();
        facts.exists = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
        return facts;
    }
    facts.exists = true;
    facts.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.modified = std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 |
                     data.ftLastWriteTime.dwLowDateTime;
    facts.size = std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
    return facts;
}

unsigned SystemCodePage() {
    return GetACP();
}

bool GameRunsUnderWine() {
    return UnderWine();
}

namespace {

// Wine's own calls between its drives and the Unix file system.
using ToUnix = char*(CDECL*)(LPCWSTR);
using FromUnix = WCHAR*(CDECL*)(LPCSTR);

template <typename Call> Call WineCall(const char* name) {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel != nullptr
               ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(kernel, name)))
               : nullptr;
}

} // namespace

std::string UnixPathOf(const std::string& path) {
    const ToUnix call = WineCall<ToUnix>("wine_get_unix_file_name");
    if (call == nullptr)
        return "";
    char* unixPath = call(WideOf(path.c_str()).c_str());
    if (unixPath == nullptr)
        return "";
    std::string result(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::string PathOfUnix(const std::string& unixPath) {
    const FromUnix call = WineCall<FromUnix>("wine_get_dos_file_name");
    if (call == nullptr)
        return "";
    WCHAR* dos = call(unixPath.c_str());
    if (dos == nullptr)
        return "";
    std::wstring path(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    // "\\?\Z:\..." as Wine hands it: the drive's path is the one the report names.
    if (path.compare(0, 4, L"\\\\?\\") == 0)
        path.erase(0, 4);
    return Utf8Of(path.c_str());
}

std::string EnvironmentValue(const char* name) {
    wchar_t value[32768];
    const DWORD length = GetEnvironmentVariableW(WideOf(name).c_str(), value, 32768);
    return length == 0 || length >= 32768 ? "" : Utf8Of(value);
}

std::string UnixHome() {
    std::string home = EnvironmentValue("WINEHOMEDIR");
    if (home.compare(0, 4, "\\??\\") == 0)
        home.erase(0, 4);
    return home.empty() ? "" : UnixPathOf(home);
}
