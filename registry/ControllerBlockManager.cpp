#include "ControllerBlockManager.h"
#include "RegistryOs.h"

#include <cstdlib>

namespace {

constexpr std::uint32_t ControlBlockSize = sizeof(ControlBlock);
constexpr std::uint32_t SharedRootSize = sizeof(SharedRoot);
constexpr std::size_t SharedHeapInitialSize = 8000;

} // namespace

ControllerBlockManager& ControllerBlockManager::Instance() {
    return RegistryManager;
}

ControlBlock* ControllerBlockManager::GetControlBlock() {
    if (!EnsureBlock(false))
        FatalBlockError();
    return block;
}

SharedRoot* ControllerBlockManager::GetSharedRoot() {
    ControlBlock* controlBlock = GetControlBlock();
    return foreign ? nullptr : controlBlock->root;
}

void* ControllerBlockManager::SharedAlloc(std::uint32_t size, bool zeroFill) {
    ControlBlock* controlBlock = GetControlBlock();
    if (foreign)
        return nullptr;
    return g_registryOs.heapAlloc(controlBlock->heap, zeroFill ? reg::HeapZeroMemory : 0, size);
}

bool ControllerBlockManager::SharedFree(void* address) {
    ControlBlock* controlBlock = GetControlBlock();
    if (foreign)
        return false;
    return g_registryOs.heapFree(controlBlock->heap, 0, address);
}

bool ControllerBlockManager::IsSharedBlock(const void* address) {
    ControlBlock* controlBlock = GetControlBlock();
    return !foreign && address != nullptr &&
           g_registryOs.isOwnHeapBlock(controlBlock->heap, address);
}

bool ControllerBlockManager::EnsureBlock(bool openOnly) {
    if (IsOpen())
        return true;
    OpenBlock();
    if (!openOnly && !IsOpen())
        CreateBlock();
    return IsOpen();
}

void ControllerBlockManager::OpenBlock() {
    if (mapping == nullptr) {
        mapping = g_registryOs.openFileMapping(reg::FileMapAllAccess, false, ControlBlockName);
        if (mapping == nullptr)
            return; // nobody has created the block yet
    }
    MapBlock();
    if (IsOpen())
        UseFoundBlock();
}

void ControllerBlockManager::MapBlock() {
    if (block == nullptr)
        block = static_cast<ControlBlock*>(
            g_registryOs.mapViewOfFile(mapping, reg::FileMapAllAccess, 0, 0, 0));
}

void ControllerBlockManager::CreateBlock() {
    bool created = false;
    if (mapping == nullptr) {
        mapping = g_registryOs.createFileMapping(reg::PageReadWrite | reg::SecCommit, 0,
                                                 ControlBlockSize, ControlBlockName);
        if (mapping == nullptr)
            return;
        created = true;
    }
    MapBlock();
    if (block == nullptr)
        return;
    // A mapping that OpenBlock found but could not map at first belongs to
    // whoever created it: use it as found, never initialise it a second time.
    if (!created || block->initialised != 0) {
        UseFoundBlock();
        return;
    }
    block->heap = g_registryOs.heapCreate(0, SharedHeapInitialSize, 0);
    if (block->heap == nullptr)
        FatalBlockError();
    InitSharedRoot();
}

void ControllerBlockManager::InitSharedRoot() {
    block->initialised = 1;
    block->rootSize = SharedRootSize;
    block->root = static_cast<SharedRoot*>(SharedAlloc(SharedRootSize, true));
    // Every module reads the root without checking it: a null one is no block at all.
    if (block->root == nullptr)
        FatalBlockError();
}

void ControllerBlockManager::UseFoundBlock() {
    if (block->initialised == 0)
        FatalBlockError();
    // A block made by another process of the same logon holds that process's heap
    // handle and root address; here they would point anywhere.
    foreign = !g_registryOs.isOwnHeapBlock(block->heap, block->root);
    if (!foreign && block->root == nullptr)
        FatalBlockError();
}

void ControllerBlockManager::CloseBlock() {
    if (mapping == nullptr)
        return;
    void* heap = (block != nullptr && !foreign) ? block->heap : nullptr;
    if (block != nullptr) {
        // Nothing to do about a failed release at unload.
        g_registryOs.unmapViewOfFile(block);
        block = nullptr;
    }
    g_registryOs.closeHandle(mapping);
    mapping = nullptr;
    foreign = false;
    listBroken = false;
    if (heap != nullptr && !BlockExists())
        g_registryOs.heapDestroy(heap);
}

bool ControllerBlockManager::BlockExists() {
    if (IsOpen())
        return true;
    void* probe = g_registryOs.openFileMapping(reg::FileMapAllAccess, false, ControlBlockName);
    if (probe == nullptr)
        return false;
    g_registryOs.closeHandle(probe);
    return true;
}

// The box's words, its caption and the exit code are the kit's own, kept as they
// are on purpose: players search for them, and launchers and crash reporters
// tell this end from others by the code.
void ControllerBlockManager::FatalBlockError() {
    g_registryOs.messageBox("Fatal error on ControllerBlockManager", "Plugin SDK",
                            reg::MessageBoxIconError);
    g_registryOs.exitProcess(222);
    std::abort();
}
