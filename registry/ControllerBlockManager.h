#pragma once

// The module's access to the kit's shared block, for registry/ and its tests. The
// manager itself is one of the module's static objects.

#include "strobara/Registry.h"

// The module's one access to the control block: its mapping handle and its view.
class ControllerBlockManager {
  public:
    static ControllerBlockManager& Instance(); // RegistryManager

    ControllerBlockManager() = default;
    ControllerBlockManager(const ControllerBlockManager&) = delete;
    ControllerBlockManager& operator=(const ControllerBlockManager&) = delete;
    ~ControllerBlockManager() { CloseBlock(); }

    // Opens or creates the block; never null (the process ends when it can't).
    ControlBlock* GetControlBlock();
    // Null when the block belongs to another process: its heap and root mean
    // nothing here and must not be touched.
    SharedRoot* GetSharedRoot();
    // Null without memory, or for another process's block.
    [[nodiscard]] void* SharedAlloc(std::uint32_t size, bool zeroFill);
    [[nodiscard]] bool SharedFree(void* address);

    // The release at unload: the last holder of the block destroys the heap.
    void CloseBlock();

    // Whether the address is a block of the shared heap, so that it can be read:
    // every node and record of the list is one, but the head in the root.
    [[nodiscard]] bool IsSharedBlock(const void* address);

    // The block was made by another process of the same logon.
    bool IsForeign() const { return foreign; }

    // The list was found broken (a link or a record outside the shared heap, or no
    // way back to its head): it is left alone from then on, as another process's.
    void MarkListBroken() { listBroken = true; }
    bool ListBroken() const { return listBroken; }

  private:
    [[nodiscard]] bool EnsureBlock(bool openOnly);
    [[nodiscard]] bool IsOpen() const { return mapping != nullptr && block != nullptr; }
    [[nodiscard]] bool BlockExists();
    [[noreturn]] void FatalBlockError();
    void OpenBlock();
    void CreateBlock();
    void MapBlock();
    void InitSharedRoot();
    void UseFoundBlock();

    void* mapping = nullptr;
    ControlBlock* block = nullptr;
    bool foreign = false;
    bool listBroken = false;
};

// Built before the entry point runs, destroyed after the other static objects
// (the order is set where the module's static objects are defined).
extern ControllerBlockManager RegistryManager;
