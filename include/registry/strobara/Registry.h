#pragma once

// The process-wide plug-in registry that modules built on the same plug-in kit
// share. Every layout here is read and written by other modules of the process:
// the sizes and offsets are fixed for a 32-bit little-endian process.

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "the registry layouts are those of a 32-bit process");

struct PluginInfo;

struct PluginListNode {
    PluginListNode* prev; // newest node, for the head
    PluginListNode* next; // oldest node, for the head; null until set up
    PluginInfo* record;   // unused and zero in the head
};
static_assert(sizeof(PluginListNode) == 12);
static_assert(offsetof(PluginListNode, prev) == 0);
static_assert(offsetof(PluginListNode, next) == 4);
static_assert(offsetof(PluginListNode, record) == 8);

// The head node of the circular list of records.
using PluginList = PluginListNode;

struct PluginInfo {
    char name[16];
    char author[32];
    char fileName[32];
    char version[8];
    std::int32_t number1;
    std::int32_t number2;
    const char* message; // text of the registering module, not copied
    std::uint8_t reserved[8];
};
static_assert(sizeof(PluginInfo) == 108);
static_assert(offsetof(PluginInfo, name) == 0);
static_assert(offsetof(PluginInfo, author) == 16);
static_assert(offsetof(PluginInfo, fileName) == 48);
static_assert(offsetof(PluginInfo, version) == 80);
static_assert(offsetof(PluginInfo, number1) == 88);
static_assert(offsetof(PluginInfo, number2) == 92);
static_assert(offsetof(PluginInfo, message) == 96);
static_assert(offsetof(PluginInfo, reserved) == 100);

// The root block in the shared heap. Bytes 12 to 107 belong to kit features this
// module lacks; it never touches them.
struct SharedRoot {
    PluginList plugins;
    void* renderStateObject;
    std::uint32_t renderStateWatch;
    std::uint8_t extensionArea1[44];
    std::uint8_t extensionArea2[44];
    std::uint8_t reserved[1940];
};
static_assert(sizeof(SharedRoot) == 2048);
static_assert(offsetof(SharedRoot, plugins) == 0);
static_assert(offsetof(SharedRoot, renderStateObject) == 12);
static_assert(offsetof(SharedRoot, renderStateWatch) == 16);
static_assert(offsetof(SharedRoot, extensionArea1) == 20);
static_assert(offsetof(SharedRoot, extensionArea2) == 64);
static_assert(offsetof(SharedRoot, reserved) == 108);

// The whole of the named mapping "GTA_PLUGIN_SDK".
struct ControlBlock {
    std::uint32_t initialised; // 1 or more once the creator made the heap
    void* heap;                // the shared heap, a private heap of the process
    std::uint32_t rootSize;    // 2048; written, never read
    SharedRoot* root;
    std::uint8_t reserved[1008];
};
static_assert(sizeof(ControlBlock) == 1024);
static_assert(offsetof(ControlBlock, initialised) == 0);
static_assert(offsetof(ControlBlock, heap) == 4);
static_assert(offsetof(ControlBlock, rootSize) == 8);
static_assert(offsetof(ControlBlock, root) == 12);
static_assert(offsetof(ControlBlock, reserved) == 16);

constexpr char ControlBlockName[] = "GTA_PLUGIN_SDK";

// The oldest record whose name is exactly this one, or null. The first call of a
// process opens or creates the shared block, and ends the process with the
// kit's fatal box when it can do neither. A list another module broke is walked
// no further than it can be read: null.
[[nodiscard]] PluginInfo* FindPlugin(const char* name);

// Whether the list was found broken, by another module's writes: it is then left
// alone, as another process's block is.
[[nodiscard]] bool PluginListBroken();

// Appends a new record; texts too long for their field are shortened to fit.
// Null when the shared heap has no memory or belongs to another process, or the
// list is broken.
[[nodiscard]] PluginInfo* RegisterPlugin(const char* name, const char* author, const char* fileName,
                                         const char* version, std::int32_t number1,
                                         std::int32_t number2, const char* message);

// Takes a record this module entered back out of the list (a load refused after
// it); false when it is not there to take.
bool UnregisterPlugin(PluginInfo* record);
