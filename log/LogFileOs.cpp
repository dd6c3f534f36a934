#include "strobara/LogFileOs.h"

#include <windows.h>

namespace {

void* Create(const char* path) {
    // The sharing a C runtime stream gets: others may read and write it meanwhile.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

bool Write(void* file, const void* bytes, std::size_t count) {
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) != 0 &&
           written == count;
}

void Close(void* file) {
    CloseHandle(file);
}

} // namespace

LogFileOs g_logFileOs = {Create, Write, Close};
