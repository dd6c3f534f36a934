#include "RegistryOs.h"

#include <windows.h>

namespace {

void* OpenMapping(std::uint32_t access, bool inherit, const char* name) {
    return OpenFileMappingA(access, inherit ? TRUE : FALSE, name);
}

void* CreateMapping(std::uint32_t protect, std::uint32_t sizeHigh, std::uint32_t sizeLow,
                    const char* name) {
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, protect, sizeHigh, sizeLow, name);
}

void* MapView(void* mapping, std::uint32_t access, std::uint32_t offsetHigh,
              std::uint32_t offsetLow, std::size_t size) {
    return MapViewOfFile(mapping, access, offsetHigh, offsetLow, size);
}

[[nodiscard]] bool UnmapView(const void* view) {
    return UnmapViewOfFile(view) != 0;
}
[[nodiscard]] bool Close(void* handle) {
    return CloseHandle(handle) != 0;
}

void* CreateHeap(std::uint32_t options, std::size_t initialSize, std::size_t maximumSize) {
    return HeapCreate(options, initialSize, maximumSize);
}

void* Alloc(void* heap, std::uint32_t flags, std::size_t size) {
    return HeapAlloc(heap, flags, size);
}
[[nodiscard]] bool Free(void* heap, std::uint32_t flags, void* address) {
    return HeapFree(heap, flags, address) != 0;
}
[[nodiscard]] bool Destroy(void* heap) {
    return HeapDestroy(heap) != 0;
}

// Far more heaps than any game process has: a process with more is not looked
// through, and its heap taken as not ours, which only costs the record.
constexpr DWORD MostHeaps = 1024;
HANDLE Heaps[MostHeaps];

[[nodiscard]] bool IsProcessHeap(HANDLE heap) {
    const DWORD count = GetProcessHeaps(MostHeaps, Heaps);
    for (DWORD i = 0; i < count && i < MostHeaps; ++i) {
        if (Heaps[i] == heap)
            return true;
    }
    return false;
}

[[nodiscard]] bool IsOwnHeapBlock(void* heap, const void* block) {
    // The order matters: HeapValidate needs a valid heap handle, so membership is proven first. A
    // null block is accepted on the heap alone, since HeapValidate would take null as a request to
    // check the whole heap.
    return IsProcessHeap(heap) && (block == nullptr || HeapValidate(heap, 0, block) != 0);
}

int ShowMessageBox(const char* text, const char* caption, std::uint32_t style) {
    return MessageBoxA(nullptr, text, caption, style);
}

void EndProcess(std::uint32_t exitCode) {
    ExitProcess(exitCode);
}

} // namespace

// By name: members of one type could be swapped by place and still compile.
constexpr RegistryOs WindowsRegistry() {
    RegistryOs os{};
    os.openFileMapping = OpenMapping;
    os.createFileMapping = CreateMapping;
    os.mapViewOfFile = MapView;
    os.unmapViewOfFile = UnmapView;
    os.closeHandle = Close;
    os.heapCreate = CreateHeap;
    os.heapAlloc = Alloc;
    os.heapFree = Free;
    os.heapDestroy = Destroy;
    os.isOwnHeapBlock = IsOwnHeapBlock;
    os.messageBox = ShowMessageBox;
    os.exitProcess = EndProcess;
    return os;
}

// A constant initialiser: the table is filled before any static object's constructor runs, and
// stays usable in their destructors.
RegistryOs g_registryOs = WindowsRegistry();
