#include "LifecycleTrace.h"

#ifdef STROBARA_LIFECYCLE_TRACE

#include <windows.h>

#include <cstring>
#include <string>

// Raw file calls: the C runtime may already be torn down when the last event comes.
// The wide call, as every file call of the module makes it.
void TraceLifecycle(const char* event) {
    HANDLE file =
        CreateFileW(L".\\lifecycle.trace", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, event, static_cast<DWORD>(std::strlen(event)), &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
    CloseHandle(file);
}

LifecycleSentinel::LifecycleSentinel(const char* name) : object(name) {
    TraceLifecycle((std::string("built ") + object).c_str());
}

LifecycleSentinel::~LifecycleSentinel() {
    char event[64] = "destroying ";
    std::strncat(event, object, sizeof event - std::strlen(event) - 1);
    TraceLifecycle(event);
}

#endif
