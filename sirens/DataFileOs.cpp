#include "strobara/DataFileOs.h"
#include "strobara/WidePath.h"

#include <windows.h>

namespace {

FileOpen Open(const char* path) {
    // The sharing msvcrt's fopen asks for: other programs may read and write it.
    HANDLE file =
        CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        // A serial port, a pipe or a link to /dev/zero under Wine: its read may
        // wait for ever, or never end.
        if (GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return {{OpenVerdict::NotAFile}};
        }
        FileOpen opened{{OpenVerdict::Opened}};
        opened.file = file;
        return opened;
    }
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {{missing ? OpenVerdict::Missing : OpenVerdict::Refused, error}};
}

[[nodiscard]] std::uint32_t Read(void* file, char* bytes, std::size_t size, std::size_t* got) {
    DWORD read = 0;
    if (!ReadFile(static_cast<HANDLE>(file), bytes, static_cast<DWORD>(size), &read, nullptr)) {
        *got = 0;
        const DWORD error = GetLastError();
        return error != 0 ? error : ERROR_READ_FAULT; // never taken for the end of the file
    }
    *got = read;
    return 0;
}

void Close(void* file) {
    CloseHandle(static_cast<HANDLE>(file));
}

} // namespace

DataFileOs g_dataFileOs = {Open, Read, Close};
