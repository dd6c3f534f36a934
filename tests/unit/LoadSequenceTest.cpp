// The load sequence in-process, where failures the real game never shows can be
// made: game code that can't be made writable, an instance guard that can't be
// created or is already held.

#include "../LogFile.h"
#include "../SeamGuard.h"
#include "TestFolder.h"

#include "ControllerBlockManager.h"
#include "MemoryOs.h"
#include "Plugin.h"
#include "ProcessOs.h"
#include "RegistryOs.h"
#include "strobara/DebugLog.h"

#include <windows.h>

#include <new>
#include <string>

namespace {

using namespace logged;

constexpr std::uintptr_t FakeImage = 0x400000;

// The whole address space looks like code of the main executable, so the release
// check lets the load go on; no release mark can be read. Where this process has
// no memory, the code is execute-only: nothing reads it.
bool QueryAsGameCode(const void* address, MemoryRegion* region) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    MEMORY_BASIC_INFORMATION real{};
    const bool there =
        VirtualQuery(address, &real, sizeof real) == sizeof real && real.State == MEM_COMMIT;
    *region = {at & ~std::uintptr_t{0xFFF},
               FakeImage,
               0x1000,
               mem::Commit,
               there ? mem::ExecuteRead : mem::Execute,
               mem::Image};
    return true;
}
std::uintptr_t FakeMainImage() {
    return FakeImage;
}
ProtectChange ProtectFails(void*, std::size_t, std::uint32_t) {
    return {{ProtectVerdict::Refused, 5}}; // ERROR_ACCESS_DENIED
}

int Pins = 0;
bool CountPin(const void*) {
    return ++Pins, true;
}

int Boxes = 0;
int CountBox(const char*, const char*, std::uint32_t) {
    return ++Boxes, 0;
}

NameClaim GuardCannotBeMade(const char*) {
    NameClaim claim;
    claim.verdict = NameVerdict::Failed;
    claim.systemError = 1450; // ERROR_NO_SYSTEM_RESOURCES
    return claim;
}

// The registry under a name of this process's own, so no game process of another
// test sees it.
std::string PrivateName() {
    return "StrobaraLoadTest-" + std::to_string(GetCurrentProcessId());
}
void* OpenPrivate(std::uint32_t access, bool inherit, const char*) {
    return OpenFileMappingA(access, inherit, PrivateName().c_str());
}
void* CreatePrivate(std::uint32_t protect, std::uint32_t high, std::uint32_t low, const char*) {
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, protect, high, low,
                              PrivateName().c_str());
}

class LoadSequence : public InFreshFolder {
  protected:
    void SetUp() override {
        InFreshFolder::SetUp();
        g_memoryOs.query = QueryAsGameCode;
        g_memoryOs.mainImageBase = FakeMainImage;
        g_memoryOs.protect = ProtectFails;
        g_processOs.pinModule = CountPin;
        g_processOs.messageBox = CountBox;
        g_registryOs.openFileMapping = OpenPrivate;
        g_registryOs.createFileMapping = CreatePrivate;
        Pins = 0;
        Boxes = 0;
    }
    void TearDown() override {
        ControllerBlockManager::Instance().CloseBlock();
        InFreshFolder::TearDown();
    }
    SeamGuard<MemoryOs> memory{g_memoryOs};
    SeamGuard<ProcessOs> process{g_processOs};
    SeamGuard<RegistryOs> registry{g_registryOs};
};

// The name the module's own guard takes in this process.
std::string GuardName() {
    return "Strobara-instance-" + std::to_string(GetCurrentProcessId());
}

TEST_F(LoadSequence, CodeThatCannotBeWrittenRefusesTheLoadWithAnError) {
    WriteWholeFile("Strobara.dat", "420\n");
    EXPECT_FALSE(RunLoadSequence());
    EXPECT_EQ(Pins, 0);
    EXPECT_EQ(FindPlugin("Strobara"), nullptr) << "a refused load leaves no record";
    CloseLog();
    const std::string log = ReadWholeFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished,
                                     Error("Could not write to the game code at 0x6D8470 "
                                           "(error 5); nothing was patched")}));
}

TEST_F(LoadSequence, RefusedLoadLetsGoOfTheInstanceGuard) {
    WriteWholeFile("Strobara.dat", "# nothing\n");
    EXPECT_FALSE(RunLoadSequence());
    HANDLE guard = OpenMutexA(SYNCHRONIZE, FALSE, GuardName().c_str());
    EXPECT_EQ(guard, nullptr) << "a later copy must be able to load";
    if (guard != nullptr)
        CloseHandle(guard);
}

TEST_F(LoadSequence, GuardHeldInThisProcessRefusesTheLoadWithTheBox) {
    WriteWholeFile("Strobara.dat", "420\n");
    HANDLE held = CreateMutexA(nullptr, FALSE, GuardName().c_str());
    EXPECT_FALSE(RunLoadSequence());
    CloseHandle(held);
    EXPECT_EQ(Boxes, 1);
    EXPECT_FALSE(FileIsThere("Strobara.log")) << "a second copy writes no log";
}

TEST_F(LoadSequence, GuardThatCannotBeMadeRefusesTheLoadWithAnError) {
    g_processOs.claimName = GuardCannotBeMade;
    WriteWholeFile("Strobara.dat", "420\n");
    EXPECT_FALSE(RunLoadSequence());
    EXPECT_EQ(Boxes, 0);
    CloseLog();
    const std::string log = ReadWholeFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Error("Could not make sure that no other copy of Strobara "
                                           "is loaded (error 1450); nothing was patched")}));
}

NameClaim GuardThrows(const char*) {
    throw std::bad_alloc();
}
NameClaim GuardThrowsSomethingElse(const char*) {
    throw 7;
}

// Whatever unwinds out of a step refuses the load with an entry that says so.
TEST_F(LoadSequence, ExceptionRefusesTheLoadWithAnError) {
    const struct {
        NameClaim (*claim)(const char*);
        const char* entry;
    } cases[] = {{GuardThrows, "Out of memory while loading; nothing was patched"},
                 {GuardThrowsSomethingElse, "Unexpected error while loading; nothing was patched"}};
    for (const auto& c : cases) {
        g_processOs.claimName = c.claim;
        WriteWholeFile("Strobara.dat", "420\n");
        EXPECT_FALSE(RunLoadSequence()) << c.entry;
        CloseLog();
        const std::string log = ReadWholeFile("Strobara.log");
        EXPECT_EQ(log, ExpectedLog(log, {Error(c.entry)}));
    }
}

} // namespace
