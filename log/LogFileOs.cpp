#include "LogFileOs.h"

#include "strobara/WidePath.h"

#include <windows.h>

namespace {

void* Open(const char* path) {
    // Written over rather than truncated at the open: under Wine, cutting a file
    // that holds blocks costs half a millisecond, more than the rest of the log,
    // while ending it at the length it already has costs next to nothing.
    // The sharing msvcrt's fopen gives a stream: others may read and write it meanwhile.
    HANDLE file =
        CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

[[nodiscard]] bool Write(void* file, const void* bytes, std::size_t count) {
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) != 0 &&
           written == count;
}

[[nodiscard]] bool EndHere(void* file) {
    return SetEndOfFile(file) != 0;
}

void Close(void* file) {
    CloseHandle(file);
}

} // namespace

LogFileOs g_logFileOs = {Open, Write, EndHere, Close};
