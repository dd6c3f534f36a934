#pragma once

#include <cstddef>
#include <cstdint>

// The kernel calls behind the plug-in registry: named file mappings and private
// heaps. The real build points these at Windows; tests count and fail them.
struct RegistryOs {
    // OpenFileMappingA; null when no mapping of that name exists.
    void* (*openFileMapping)(std::uint32_t access, bool inherit, const char* name);
    // CreateFileMappingA backed by the paging file, no security attributes.
    void* (*createFileMapping)(std::uint32_t protect, std::uint32_t sizeHigh, std::uint32_t sizeLow,
                               const char* name);
    void* (*mapViewOfFile)(void* mapping, std::uint32_t access, std::uint32_t offsetHigh,
                           std::uint32_t offsetLow, std::size_t size);
    bool (*unmapViewOfFile)(const void* view);
    bool (*closeHandle)(void* handle);
    void* (*heapCreate)(std::uint32_t options, std::size_t initialSize, std::size_t maximumSize);
    void* (*heapAlloc)(void* heap, std::uint32_t flags, std::size_t size);
    bool (*heapFree)(void* heap, std::uint32_t flags, void* address);
    bool (*heapDestroy)(void* heap);
    // Whether the handle is one of this process's heaps (GetProcessHeaps) and, for a
    // non-null block, the block is one of that heap's (HeapValidate).
    bool (*isOwnHeapBlock)(void* heap, const void* block);
    // The fatal error's box (MessageBoxA, no owner window) and the end of the
    // process (ExitProcess, never returns).
    int (*messageBox)(const char* text, const char* caption, std::uint32_t style);
    void (*exitProcess)(std::uint32_t exitCode);
};

extern RegistryOs g_registryOs;

namespace reg {
constexpr std::uint32_t FileMapAllAccess = 0xF001F;
constexpr std::uint32_t PageReadWrite = 0x04;
constexpr std::uint32_t SecCommit = 0x8000000;
constexpr std::uint32_t HeapZeroMemory = 0x08;
constexpr std::uint32_t MessageBoxIconError = 0x10;
} // namespace reg
