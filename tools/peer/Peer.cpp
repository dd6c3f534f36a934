// A test plug-in standing for the other modules of the game process that share the
// plug-in registry. It creates, joins and reads the registry from the byte layout
// alone (raw offsets, none of the module's headers), so a layout mistake in the
// module cannot hide behind shared code.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char BlockName[] = "GTA_PLUGIN_SDK";

HANDLE Mapping = nullptr;
std::uint8_t* Block = nullptr;
HANDLE RememberedHeap = nullptr;
std::string Reply;

std::uint32_t Read32(const void* base, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(base) + offset, 4);
    return value;
}

void Write32(void* base, std::size_t offset, std::uint32_t value) {
    std::memcpy(static_cast<std::uint8_t*>(base) + offset, &value, 4);
}

std::uint8_t* At(std::uint32_t address) {
    return reinterpret_cast<std::uint8_t*>(address);
}
std::uint32_t Address(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

bool Readable(std::uint32_t address, std::size_t size) {
    MEMORY_BASIC_INFORMATION info{};
    if (address == 0 || VirtualQuery(At(address), &info, sizeof info) != sizeof info)
        return false;
    if (info.State != MEM_COMMIT || (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) != 0)
        return false;
    return address + size <= Address(info.BaseAddress) + info.RegionSize;
}

bool HeapListed(HANDLE heap) {
    HANDLE heaps[512];
    const DWORD count = GetProcessHeaps(512, heaps);
    for (DWORD i = 0; i < count && i < 512; ++i) {
        if (heaps[i] == heap)
            return true;
    }
    return false;
}

bool OpenExisting() {
    if (Block != nullptr)
        return true;
    Mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, BlockName);
    if (Mapping == nullptr)
        return false;
    Block = static_cast<std::uint8_t*>(MapViewOfFile(Mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    return Block != nullptr;
}

bool CreateNew() {
    Mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT, 0,
                                 1024, BlockName);
    if (Mapping == nullptr)
        return false;
    Block = static_cast<std::uint8_t*>(MapViewOfFile(Mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    return Block != nullptr;
}

// The head node at root + 0: prev at 0, next at 4. A null next is not set up yet.
std::uint8_t* Head() {
    std::uint8_t* head = At(Read32(Block, 12));
    if (Read32(head, 4) == 0) {
        Write32(head, 0, Address(head));
        Write32(head, 4, Address(head));
    }
    return head;
}

void CopyField(std::uint8_t* record, std::size_t offset, const char* text) {
    std::memcpy(record + offset, text, std::strlen(text) + 1);
}

std::string Field(const std::uint8_t* record, std::size_t offset, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(record + offset),
                       strnlen(reinterpret_cast<const char*>(record + offset), size));
}

const char PeerMessage[] = "peer message";

void LetGo() {
    UnmapViewOfFile(Block);
    CloseHandle(Mapping);
    Block = nullptr;
    Mapping = nullptr;
}

std::string DumpOpenBlock() {
    std::string dump;
    char line[512];
    const std::uint32_t root = Read32(Block, 12);
    RememberedHeap = reinterpret_cast<HANDLE>(Read32(Block, 4));
    std::snprintf(line, sizeof line, "registry initialised=%u rootSize=%u heap=%s root=%s",
                  Read32(Block, 0), Read32(Block, 8),
                  HeapListed(RememberedHeap) ? "this-process" : "unknown",
                  root == 0 ? "null" : "set");
    dump = line;
    if (root == 0 || !HeapListed(RememberedHeap))
        return dump;
    std::uint8_t* head = Head();
    std::uint32_t count = 0;
    for (std::uint8_t* node = At(Read32(head, 4)); node != head; node = At(Read32(node, 4))) {
        const std::uint8_t* record = At(Read32(node, 8));
        const std::uint32_t message = Read32(record, 96);
        const bool messageReadable = Readable(message, 1);
        std::snprintf(line, sizeof line, "\nrecord %s|%s|%s|%s|%d|%d|%s",
                      Field(record, 0, 16).c_str(), Field(record, 16, 32).c_str(),
                      Field(record, 48, 32).c_str(), Field(record, 80, 8).c_str(),
                      static_cast<int>(Read32(record, 88)), static_cast<int>(Read32(record, 92)),
                      messageReadable ? reinterpret_cast<const char*>(At(message)) : "<unmapped>");
        dump += line;
        // The links must agree both ways.
        if (Read32(At(Read32(node, 4)), 0) != Address(node))
            dump += " BROKEN-LINK";
        if (++count > 1000)
            break;
    }
    if (Read32(At(Read32(head, 0)), 4) != Address(head))
        dump += "\nBROKEN-TAIL";
    return dump;
}

// Makes the shared heap of a block just created and its zero-filled root, and
// marks the block initialised, as the plug-in kit does.
HANDLE InitialiseBlock(std::size_t initialSize, std::size_t maximumSize) {
    HANDLE heap = HeapCreate(0, initialSize, maximumSize);
    Write32(Block, 4, Address(heap));
    Write32(Block, 0, 1);
    Write32(Block, 8, 2048);
    Write32(Block, 12, Address(HeapAlloc(heap, HEAP_ZERO_MEMORY, 2048)));
    RememberedHeap = heap;
    return heap;
}

} // namespace

extern "C" {

// Opens the block, or creates it with heap and root as the plug-in kit does.
__declspec(dllexport) const char* PeerJoin(const char*) {
    if (OpenExisting()) {
        RememberedHeap = reinterpret_cast<HANDLE>(Read32(Block, 4));
        return Reply = "peer-join opened", Reply.c_str();
    }
    if (!CreateNew())
        return "peer-join failed";
    InitialiseBlock(8000, 0);
    return "peer-join created";
}

// A registry whose heap can't grow and is full: it takes no further record.
__declspec(dllexport) const char* PeerJoinFull(const char*) {
    if (!CreateNew())
        return "peer-join-full failed";
    HANDLE heap = InitialiseBlock(0x10000, 0x10000);
    int taken = 0;
    for (std::size_t size = 0x8000; size >= 8; size /= 2) {
        while (HeapAlloc(heap, 0, size) != nullptr && ++taken < 100000) {
        }
    }
    return HeapAlloc(heap, 0, 12) == nullptr ? "peer-join-full created" : "peer-join-full not-full";
}

// A block whose creator never finished: initialised stays 0.
__declspec(dllexport) const char* PeerCreateUninitialised(const char*) {
    return CreateNew() ? "peer-uninitialised created" : "peer-uninitialised failed";
}

// A block as another process of the same logon leaves it: initialised, with a
// heap handle and root address that mean nothing in this process.
__declspec(dllexport) const char* PeerCreateForeign(const char*) {
    if (!CreateNew())
        return "peer-foreign failed";
    Write32(Block, 0, 1);
    Write32(Block, 4, 0x7EEE0000);
    Write32(Block, 8, 2048);
    Write32(Block, 12, 0x7EEF0000);
    return "peer-foreign created";
}

// An address no heap holds: what a module that wrote garbage leaves in a link.
constexpr std::uint32_t Wild = 0x7EED0000;

// Breaks the list as a faulty module leaves it: "self-next", a node whose next is
// itself; "wild-prev", the head's prev wild and its next the head; "wild-next",
// the head's next wild; "wild-record", a node whose record is wild.
__declspec(dllexport) const char* PeerBreak(const char* shape) {
    if (!OpenExisting())
        return "peer-break no-block";
    std::uint8_t* head = Head();
    const std::string how = shape;
    std::uint8_t* last = At(Read32(head, 0)); // the newest node, or the head
    if (how == "self-next" && last != head)
        Write32(last, 4, Address(last));
    else if (how == "wild-prev")
        Write32(head, 0, Wild), Write32(head, 4, Address(head));
    else if (how == "wild-next")
        Write32(head, 4, Wild);
    else if (how == "wild-record" && last != head)
        Write32(last, 8, Wild);
    else
        return "peer-break unknown";
    return Reply = "peer-break " + how, Reply.c_str();
}

// Appends a record with this name at the tail, as a kit module registers.
__declspec(dllexport) const char* PeerAdd(const char* name) {
    if (!OpenExisting())
        return "peer-add no-block";
    HANDLE heap = reinterpret_cast<HANDLE>(Read32(Block, 4));
    std::uint8_t* record = static_cast<std::uint8_t*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 108));
    std::uint8_t* node = static_cast<std::uint8_t*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 12));
    CopyField(record, 0, name);
    CopyField(record, 16, "Peer author");
    CopyField(record, 48, "peer.dll");
    CopyField(record, 80, "0.1");
    Write32(record, 88, 7);
    Write32(record, 92, 8);
    Write32(record, 96, Address(PeerMessage));
    std::uint8_t* head = Head();
    std::uint8_t* tail = At(Read32(head, 0));
    Write32(node, 8, Address(record));
    Write32(node, 4, Address(head));
    Write32(node, 0, Address(tail));
    Write32(head, 0, Address(node));
    Write32(tail, 4, Address(node));
    return Reply = std::string("peer-add ") + name, Reply.c_str();
}

// The block's fields and every record in list order, one line each. A peer that
// holds no block only looks: it lets go again afterwards.
__declspec(dllexport) const char* PeerDump(const char*) {
    const bool onlyLooking = Block == nullptr;
    if (!OpenExisting())
        return "registry none";
    Reply = DumpOpenBlock();
    if (onlyLooking)
        LetGo();
    return Reply.c_str();
}

// Whether the registry's heap, as last seen, still exists, and whether the block does.
__declspec(dllexport) const char* PeerState(const char*) {
    HANDLE probe = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, BlockName);
    if (probe != nullptr)
        CloseHandle(probe);
    Reply = std::string("peer-state block=") + (probe != nullptr ? "exists" : "gone") +
            " heap=" + (RememberedHeap != nullptr && HeapListed(RememberedHeap) ? "alive" : "gone");
    return Reply.c_str();
}

} // extern "C"
