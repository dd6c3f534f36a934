// The load sequence in-process, where a failure the real game never shows can be
// made: the game's code that can't be made writable.

#include "../LogFile.h"
#include "TestFolder.h"

#include "strobara/DebugLog.h"
#include "strobara/MemoryOs.h"
#include "strobara/Plugin.h"
#include "strobara/ProcessOs.h"
#include "strobara/Registry.h"
#include "strobara/RegistryOs.h"

#include <windows.h>

#include <string>

namespace {

constexpr std::uintptr_t FakeImage = 0x400000;

// The whole address space looks like code of the main executable, so the release
// check lets the load go on; no release mark can be read.
bool QueryAsGameCode(const void* address, MemoryRegion* region) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    *region = {at & ~std::uintptr_t{0xFFF}, FakeImage, 0x1000, mem::Commit, mem::ExecuteRead,
               mem::Image};
    return true;
}
std::uintptr_t FakeMainImage() { return FakeImage; }
bool ProtectFails(void*, std::size_t, std::uint32_t, std::uint32_t* old) {
    *old = 0;
    return false;
}

int Pins = 0;
bool CountPin(const void*) { return ++Pins, true; }

// The registry under a name of this process's own, so no game process of another
// test sees it.
void* OpenPrivate(std::uint32_t access, bool inherit, const char*) {
    return OpenFileMappingA(access, inherit,
                            ("StrobaraLoadTest-" + std::to_string(GetCurrentProcessId())).c_str());
}
void* CreatePrivate(std::uint32_t protect, std::uint32_t high, std::uint32_t low, const char*) {
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, protect, high, low,
                              ("StrobaraLoadTest-" + std::to_string(GetCurrentProcessId())).c_str());
}

class LoadSequence : public InFreshFolder {
  protected:
    void SetUp() override {
        InFreshFolder::SetUp();
        g_memoryOs.query = QueryAsGameCode;
        g_memoryOs.mainImageBase = FakeMainImage;
        g_memoryOs.protect = ProtectFails;
        g_processOs.pinModule = CountPin;
        g_registryOs.openFileMapping = OpenPrivate;
        g_registryOs.createFileMapping = CreatePrivate;
        Pins = 0;
    }
    void TearDown() override {
        ControllerBlockManager::Instance().CloseBlock();
        g_memoryOs = savedMemory;
        g_processOs = savedProcess;
        g_registryOs = savedRegistry;
        InFreshFolder::TearDown();
    }
    MemoryOs savedMemory = g_memoryOs;
    ProcessOs savedProcess = g_processOs;
    RegistryOs savedRegistry = g_registryOs;
};

TEST_F(LoadSequence, CodeThatCannotBeWrittenRefusesTheLoadWithAnError) {
    WriteFile("Strobara.dat", "420\n");
    EXPECT_FALSE(RunLoadSequence());
    EXPECT_EQ(Pins, 0);
    EXPECT_EQ(FindPlugin("Strobara"), nullptr) << "a refused load leaves no record";
    CloseLog();
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Debug("Found Strobara.dat"), Debug("Added police data"),
                                     Debug("Finished reading data"),
                                     Error("Could not write to the game code at 0x6D8470; "
                                           "nothing was patched")}));
}

} // namespace
