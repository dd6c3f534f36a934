// The control block, the shared heap and the plug-in list behind a counting seam:
// every platform call is the real one, counted, and any of them can be made to fail.
// The mapping gets a name of this test process's own, so no other process sees it.

#include "../SeamGuard.h"
#include "../TableRows.h"

#include "ControllerBlockManager.h"
#include "PluginListSteps.h"
#include "RegistryOs.h"
#include "strobara/Registry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// Runs ControllerBlockManager and the plug-in list on real mappings and heaps, with a wrapper
// around each system call. The wrappers add to Count, note arguments in the Last variables and ask
// Fault whether to fail instead, so a test sets Fault, makes a call and reads what happened.
// Several managers in one test play several modules that share one block, its heap and its root.
// Where the process would end, FakeExit throws and ExitCodeOf catches. SetUp resets counts and
// faults, and TearDown closes the module's own manager so the next test starts without a block.
struct Calls {
    int open = 0, create = 0, map = 0, unmap = 0, close = 0;
    int heapCreate = 0, alloc = 0, free = 0, destroy = 0;
    // Adds up the counters by hand: a new one must be added here, or the test that expects no call
    // at all would not notice it. The message box, the exit and the heap block check are not
    // counted.
    int total() const {
        return open + create + map + unmap + close + heapCreate + alloc + free + destroy;
    }
};

// The defaults mean no fault. The two flags for creating, like foreignHeap, hold until a test
// clears them; the two numbers are used up by the calls they make fail.
struct Faults {
    bool createFails = false;
    int mapFailures = 0; // the next this many views fail
    bool heapCreateFails = false;
    int allocFailsAt = 0; // the n-th allocation from now fails (1 = the next)
    bool foreignHeap = false;

    // This fault on top of the others, by name.
    template <typename Field> Faults With(Field Faults::*field, Field value = Field{1}) const {
        // Works on a copy, so it can be called on a temporary in a table of cases. The default
        // value is true for a flag and 1 for a number.
        Faults faults = *this;
        faults.*field = value;
        return faults;
    }
};

Calls Count;
Faults Fault;
void* LastHeapCreated = nullptr;
void* LastHeapDestroyed = nullptr;
std::uint32_t LastCreateProtect = 0, LastCreateSize = 0, LastAllocFlags = 0;
// The maximum starts at 1 because the code is expected to pass 0; starting at 0, the check would
// hold even if nothing had been passed.
std::size_t LastHeapInitial = 0, LastHeapMaximum = 1;

// The process id keeps two runs at the same time from sharing one block.
std::string TestMappingName() {
    return "StrobaraRegistryTest-" + std::to_string(GetCurrentProcessId());
}

// Checks the name the code asks for, then opens the test's own mapping instead. While no one holds
// that mapping the result is null.
void* FakeOpen(std::uint32_t access, bool inherit, const char* name) {
    ++Count.open;
    EXPECT_STREQ(name, "GTA_PLUGIN_SDK");
    return OpenFileMappingA(access, inherit, TestMappingName().c_str());
}

void* FakeCreate(std::uint32_t protect, std::uint32_t high, std::uint32_t low, const char* name) {
    ++Count.create;
    EXPECT_STREQ(name, "GTA_PLUGIN_SDK");
    // Noted before the fault is looked at, so the arguments are there even for a call that fails.
    LastCreateProtect = protect;
    LastCreateSize = low;
    if (Fault.createFails)
        return nullptr;
    // The invalid handle asks for memory backed by the paging file. Such a mapping starts as zeros
    // and lasts as long as a handle or a view holds it.
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, protect, high, low,
                              TestMappingName().c_str());
}

void* FakeMap(void* mapping, std::uint32_t access, std::uint32_t high, std::uint32_t low,
              std::size_t size) {
    ++Count.map;
    // Each failure uses up one, so with 1 the first view fails and a second try gets a real one.
    if (Fault.mapFailures > 0) {
        --Fault.mapFailures;
        return nullptr;
    }
    return MapViewOfFile(mapping, access, high, low, size);
}

bool FakeUnmap(const void* view) {
    ++Count.unmap;
    return UnmapViewOfFile(view) != 0;
}

bool FakeClose(void* handle) {
    ++Count.close;
    return CloseHandle(handle) != 0;
}

void* FakeHeapCreate(std::uint32_t options, std::size_t initial, std::size_t maximum) {
    ++Count.heapCreate;
    LastHeapInitial = initial;
    LastHeapMaximum = maximum;
    if (Fault.heapCreateFails)
        return nullptr;
    return LastHeapCreated = HeapCreate(options, initial, maximum);
}

void* FakeAlloc(void* heap, std::uint32_t flags, std::size_t size) {
    ++Count.alloc;
    LastAllocFlags = flags;
    // Counts down to the call that is to fail: with 2, the first allocation brings it to 1 and
    // goes through, the second brings it to 0 and fails. From then on the first condition is false
    // and allocations work again.
    if (Fault.allocFailsAt > 0 && --Fault.allocFailsAt == 0)
        return nullptr;
    void* memory = HeapAlloc(heap, flags, size);
    // Memory that needn't be zero is filled, so a test sees every byte written.
    if (memory != nullptr && (flags & HEAP_ZERO_MEMORY) == 0)
        std::memset(memory, 0xEE, size);
    return memory;
}

bool FakeFree(void* heap, std::uint32_t flags, void* address) {
    ++Count.free;
    return HeapFree(heap, flags, address) != 0;
}

bool FakeDestroy(void* heap) {
    ++Count.destroy;
    LastHeapDestroyed = heap;
    return HeapDestroy(heap) != 0;
}

// The heap is real: its blocks are told as Windows tells them.
bool FakeIsOwnHeapBlock(void* heap, const void* block) {
    // With foreignHeap set even a null block is refused, as for a heap handle that means nothing
    // in this process.
    return !Fault.foreignHeap && (block == nullptr || HeapValidate(heap, 0, block) != 0);
}

// A type of its own, so ExitCodeOf catches this exit and lets other exceptions through to the
// test.
struct FatalExit {
    std::uint32_t code;
};

// The style starts at a value that isn't MB_ICONERROR, so a box that was never shown can't pass
// the check of the style.
struct Box {
    std::string text, caption;
    std::uint32_t style = 0xFFFF;
    int shown = 0;
} LastBox;

int FakeMessageBox(const char* text, const char* caption, std::uint32_t style) {
    LastBox.text = text;
    LastBox.caption = caption;
    LastBox.style = style;
    ++LastBox.shown;
    return 0;
}

// The real call never comes back, and neither may this one: the throw keeps the code after it from
// running with a block that isn't there.
void FakeExit(std::uint32_t code) {
    throw FatalExit{code};
}

class SharedBlock : public ::testing::Test {
  protected:
    void SetUp() override {
        // Filled by position, so the order must be that of the members of RegistryOs.
        g_registryOs = {FakeOpen,    FakeCreate,         FakeMap,        FakeUnmap,
                        FakeClose,   FakeHeapCreate,     FakeAlloc,      FakeFree,
                        FakeDestroy, FakeIsOwnHeapBlock, FakeMessageBox, FakeExit};
        Count = Calls{};
        Fault = Faults{};
        LastBox = Box{};
        LastHeapDestroyed = nullptr;
    }
    // Runs while the fakes are still in place, since the guard is a member and is destroyed later.
    // The module's manager outlives the test, and a block left open would carry its plug-in list
    // into the next one.
    void TearDown() override { ControllerBlockManager::Instance().CloseBlock(); }
    // Runs a call that must end the process, and gives the exit code it asked for.
    template <typename Call> static std::uint32_t ExitCodeOf(Call call) {
        try {
            call();
        } catch (const FatalExit& exit) {
            return exit.code;
        }
        // Reached only when the call returned, which is a failure in itself; the 0 merely gives
        // the caller a value.
        ADD_FAILURE() << "the process was not ended";
        return 0;
    }
    static void ExpectFatalBox() {
        EXPECT_EQ(LastBox.shown, 1);
        EXPECT_EQ(LastBox.text, "Fatal error on ControllerBlockManager");
        EXPECT_EQ(LastBox.caption, "Plugin SDK");
        EXPECT_EQ(LastBox.style, static_cast<std::uint32_t>(MB_ICONERROR));
    }
    SeamGuard<RegistryOs> restore{g_registryOs};
};

TEST_F(SharedBlock, FirstAccessCreatesBlockHeapAndZeroedRoot) {
    ControllerBlockManager manager;
    ControlBlock* block = manager.GetControlBlock();
    EXPECT_EQ(Count.create, 1);
    EXPECT_EQ(LastCreateProtect, static_cast<std::uint32_t>(PAGE_READWRITE | SEC_COMMIT));
    EXPECT_EQ(LastCreateSize, 1024u);
    EXPECT_EQ(Count.heapCreate, 1);
    EXPECT_EQ(LastHeapInitial, 8000u);
    // A maximum of 0 makes a heap that can grow.
    EXPECT_EQ(LastHeapMaximum, 0u);
    EXPECT_EQ(block->initialised, 1u);
    EXPECT_EQ(block->heap, LastHeapCreated);
    EXPECT_EQ(block->rootSize, 2048u);
    ASSERT_NE(block->root, nullptr);
    EXPECT_EQ(manager.GetSharedRoot(), block->root);
    // Read byte by byte to cover all 2048, whatever members SharedRoot has. FakeAlloc fills memory
    // that wasn't asked for as zero with 0xEE, so zeros here are no accident.
    const auto* root = reinterpret_cast<const std::uint8_t*>(block->root);
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(root[i], 0) << "root byte " << i;
    // Asks the heap itself, so rootSize is not just a number in the block but the size really
    // allocated there.
    EXPECT_EQ(HeapSize(block->heap, 0, block->root), 2048u);
}

// The same root at two different views: the views differ in address, but both show the one block,
// which holds the pointer to the root. The joining module creates neither a mapping nor a heap.
TEST_F(SharedBlock, SecondModuleJoinsTheFirstModulesBlock) {
    ControllerBlockManager first, second;
    SharedRoot* root = first.GetSharedRoot();
    const int heapsBefore = Count.heapCreate;
    EXPECT_EQ(second.GetSharedRoot(), root);
    EXPECT_NE(second.GetControlBlock(), first.GetControlBlock()) << "each module maps its own view";
    EXPECT_EQ(Count.heapCreate, heapsBefore);
    EXPECT_EQ(Count.create, 1);
}

TEST_F(SharedBlock, ModuleThatNeverReachedTheBlockMakesNoCallAtUnload) {
    { ControllerBlockManager manager; }
    EXPECT_EQ(Count.total(), 0);
}

TEST_F(SharedBlock, LastHolderDestroysTheHeapAndAnEarlierOneLeavesIt) {
    auto* first = new ControllerBlockManager;
    auto* second = new ControllerBlockManager;
    // Copied out now, because the block can't be read through a manager that has been deleted.
    void* heap = first->GetControlBlock()->heap;
    SharedRoot* root = second->GetSharedRoot();
    delete first;
    EXPECT_EQ(Count.destroy, 0);
    EXPECT_TRUE(HeapValidate(heap, 0, root)) << "heap and root stay for the other holder";
    delete second;
    EXPECT_EQ(Count.destroy, 1);
    EXPECT_EQ(LastHeapDestroyed, heap);
}

TEST_F(SharedBlock, UninitialisedBlockEndsTheProcess) {
    // A mapping of the right name that no manager has set up: it reads as zeros, so its
    // initialised field is 0.
    HANDLE other = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024,
                                      TestMappingName().c_str());
    ControllerBlockManager manager;
    EXPECT_EQ(ExitCodeOf([&] { manager.GetControlBlock(); }), 222u);
    ExpectFatalBox();
    // The manager must not set up a block it merely found, as whoever made it may be about to do
    // so.
    EXPECT_EQ(Count.heapCreate, 0);
    // Closed while the other handle is still open, so the manager is not the last holder of this
    // block, which has no heap to destroy.
    manager.CloseBlock();
    CloseHandle(other);
}

struct FatalCase {
    const char* name;
    Faults faults;
};

class RegistryFatal : public SharedBlock, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(RegistryFatal, ShowsTheFatalBoxAndExitsWith222) {
    ControllerBlockManager manager;
    // Set after the manager is built; building it makes no system call, so the fault meets the
    // first access.
    Fault = GetParam().faults;
    EXPECT_EQ(ExitCodeOf([&] { manager.GetControlBlock(); }), 222u);
    ExpectFatalBox();
    // Cleared first, so letting go of what was set up before the failure runs without faults.
    Fault = Faults{};
    manager.CloseBlock();
}

// One failed view is enough here, where the block has just been created. A block that was found
// gets a second try, as the tests below show. The root is the first thing allocated from the new
// heap, so failing allocation 1 hits it.
INSTANTIATE_TEST_SUITE_P(
    Faults, RegistryFatal,
    ::testing::Values(FatalCase{"NoMappingCanBeCreated", Faults{}.With(&Faults::createFails)},
                      FatalCase{"NoView", Faults{}.With(&Faults::mapFailures, 1)},
                      FatalCase{"NoHeap", Faults{}.With(&Faults::heapCreateFails)},
                      FatalCase{"NoMemoryForTheRoot", Faults{}.With(&Faults::allocFailsAt, 1)}),
    RowName());

TEST_F(SharedBlock, BlockOpenedButNotMappedIsNeverInitialisedAgain) {
    ControllerBlockManager creator;
    SharedRoot* root = creator.GetSharedRoot();
    const int heapsBefore = Count.heapCreate;
    ControllerBlockManager joiner;
    Fault.mapFailures = 1; // OpenBlock gets the handle but no view
    // Setting the block up again would replace heap and root while the creator still uses them.
    // The same root and unchanged counts show that the second try only maps what is there.
    EXPECT_EQ(joiner.GetSharedRoot(), root);
    EXPECT_EQ(Count.heapCreate, heapsBefore);
    EXPECT_EQ(Count.create, 1);
}

TEST_F(SharedBlock, FoundBlockWithoutAViewOnEitherTryEndsTheProcess) {
    ControllerBlockManager creator;
    creator.GetControlBlock();
    ControllerBlockManager joiner;
    // Set after the creator has its view, so both failures fall on the joiner: the first try and
    // the one after it.
    Fault.mapFailures = 2;
    EXPECT_EQ(ExitCodeOf([&] { joiner.GetControlBlock(); }), 222u);
    ExpectFatalBox();
    Fault = Faults{};
    joiner.CloseBlock();
}

TEST_F(SharedBlock, SharedAllocPassesAnExhaustedHeapOn) {
    ControllerBlockManager manager;
    // Sets up heap and root beforehand, so the allocation that fails is the one under test. Unlike
    // a missing root, this doesn't end the process; the caller gets null.
    manager.GetControlBlock();
    Fault.allocFailsAt = 1;
    EXPECT_EQ(manager.SharedAlloc(108, false), nullptr);
}

TEST_F(SharedBlock, BlockOfAnotherProcessIsLeftAlone) {
    ControllerBlockManager creator;
    creator.GetControlBlock();
    // Turned on only after the creator has set the block up, so the second manager alone finds a
    // heap it doesn't know.
    Fault.foreignHeap = true;
    ControllerBlockManager manager;
    // Forgets the creator's calls, so the counts below belong to the second manager.
    Count = Calls{};
    manager.GetControlBlock();
    EXPECT_TRUE(manager.IsForeign());
    EXPECT_EQ(manager.GetSharedRoot(), nullptr);
    EXPECT_EQ(manager.SharedAlloc(12, true), nullptr);
    EXPECT_EQ(Count.alloc, 0);
    manager.CloseBlock();
    EXPECT_EQ(Count.destroy, 0);
    // A foreign block is no fatal error: the manager offers no root and no memory and leaves the
    // heap alone, without a box or an exit.
    EXPECT_EQ(LastBox.shown, 0);
}

// The list, through the module's own manager as FindPlugin and RegisterPlugin use it.
SharedRoot* Root() {
    return ControllerBlockManager::Instance().GetSharedRoot();
}

// Follows next from the head until it is back at the head, so it needs an intact list and would
// not end on a broken one.
std::string Names() {
    std::string names;
    PluginList* list = &Root()->plugins;
    for (PluginListNode* node = Begin(list); node != End(list); node = node->next)
        names += std::string(node->record->name) + ";";
    return names;
}

PluginInfo* Register(const char* name) {
    return RegisterPlugin(name, "Author", "File.asi", "2.0", 3, 4, "text");
}

TEST_F(SharedBlock, FindOnAFreshRootSetsTheHeadUp) {
    EXPECT_EQ(FindPlugin("Strobara"), nullptr);
    PluginList* head = &Root()->plugins;
    // The root starts as zeros, with null links. An empty list is a head that points to itself
    // both ways, and the first search brings it into that state.
    EXPECT_EQ(head->next, head);
    EXPECT_EQ(head->prev, head);
    EXPECT_EQ(head->record, nullptr);
}

TEST_F(SharedBlock, RecordHoldsTheSevenValues) {
    // The record keeps the pointer and not the text, so the text must outlive the record; a static
    // array does.
    static const char message[] = "Enjoy the mod";
    PluginInfo* record =
        RegisterPlugin("Strobara", "Velmaris", "Strobara.asi", "1.1", 1, 1, message);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "Strobara");
    EXPECT_STREQ(record->author, "Velmaris");
    EXPECT_STREQ(record->fileName, "Strobara.asi");
    EXPECT_STREQ(record->version, "1.1");
    EXPECT_EQ(record->number1, 1);
    EXPECT_EQ(record->number2, 1);
    EXPECT_EQ(record->message, message) << "the text is not copied";
    for (std::uint8_t byte : record->reserved)
        EXPECT_EQ(byte, 0xEE) << "reserved bytes are never written";
    // "Strobara" takes indexes 0 to 7 and its zero index 8, so 9 is the first byte past the text.
    // It still has the heap's filling: the rest of the field is not padded.
    EXPECT_EQ(static_cast<std::uint8_t>(record->name[9]), 0xEE) << "nothing written after the zero";
    EXPECT_EQ(FindPlugin("Strobara"), record);
    PluginList* head = &Root()->plugins;
    // With a single node the ring is head, node, head, and the node is both first and last.
    EXPECT_EQ(head->next->record, record);
    EXPECT_EQ(head->next->next, head);
    EXPECT_EQ(head->prev, head->next);
}

TEST_F(SharedBlock, RecordsStandInTheOrderTheyWereAdded) {
    Register("First");
    Register("Second");
    PluginInfo* third = Register("Third");
    EXPECT_EQ(Names(), "First;Second;Third;");
    EXPECT_EQ(Root()->plugins.prev->record, third);
}

// The search starts at the front and records are added at the back, so the first match is the
// older one.
TEST_F(SharedBlock, FindGivesTheOlderOfTwoRecordsOfOneName) {
    PluginInfo* older = Register("Twin");
    Register("Twin");
    EXPECT_EQ(FindPlugin("Twin"), older);
}

TEST_F(SharedBlock, FindComparesWholeNamesWithCase) {
    Register("Strobara");
    // "Strob" and "Strobaras" would slip through a comparison that stops at the length of one of
    // the two names.
    for (const char* other :
         {"strobara", "STROBARA", "Strobara ", " Strobara", "Strob", "Strobaras", ""})
        EXPECT_EQ(FindPlugin(other), nullptr) << "[" << other << "]";
}

TEST_F(SharedBlock, LongTextsAreShortenedToTheirFields) {
    // Each text is too long for its field by at least one character. The 32 letters of the file
    // name are the edge: they would fill the field but leave no room for the zero, so 31 are kept.
    PluginInfo* record = RegisterPlugin("ABCDEFGHIJKLMNOPQRSTUVWXYZ", std::string(40, 'a').c_str(),
                                        std::string(32, 'f').c_str(), "1.2.3.4.5", 0, 0, "");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::string(record->name), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(std::string(record->author), std::string(31, 'a'));
    EXPECT_EQ(std::string(record->fileName), std::string(31, 'f'));
    EXPECT_EQ(std::string(record->version), "1.2.3.4");
    EXPECT_EQ(record->number1, 0) << "the fields after each text are intact";
    // A record is found by what was stored, here the first 15 letters of the 26.
    EXPECT_EQ(FindPlugin("ABCDEFGHIJKLMNO"), record);
}

// A list another module wrote garbage into is walked no further than it can be
// read: nothing is read outside the shared heap, no walk goes on for ever, and the
// list is left as it was, taking no record.
TEST_F(SharedBlock, ABrokenListIsWalkedNoFurtherThanItCanBeRead) {
    // Stands on the stack, so its address is outside the shared heap. It is also the witness: were
    // anything linked through the wild pointer, it might no longer be 0.
    int local = 0;
    auto* const wild = reinterpret_cast<PluginListNode*>(&local);
    const struct {
        const char* name;
        void (*breakIt)(PluginListNode* head, PluginListNode* wild);
    } shapes[] = {
        {"a node whose next is itself",
         [](PluginListNode* head, PluginListNode*) { head->prev->next = head->prev; }},
        {"the head's prev wild, its next the head",
         [](PluginListNode* head, PluginListNode* wild) {
             // Going forward this looks like an empty list and ends at once; only prev, where a
             // new node would be linked, is wrong. So checking the nodes along next is not enough.
             head->prev = wild;
             head->next = head;
         }},
        {"the head's next wild",
         [](PluginListNode* head, PluginListNode* wild) { head->next = wild; }},
        {"a wild record",
         [](PluginListNode* head, PluginListNode* wild) {
             // The links are intact here. Only reading the name in the record would leave the
             // heap.
             head->prev->record = reinterpret_cast<PluginInfo*>(wild);
         }},
        {"a node's next inside the shared heap but no block of it",
         [](PluginListNode* head, PluginListNode*) {
             // Four bytes into a record is memory that can be read, yet no block starts there. A
             // test of the address range alone would let it pass.
             head->prev->next =
                 reinterpret_cast<PluginListNode*>(reinterpret_cast<char*>(head->prev->record) + 4);
         }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // The shape before left its list broken, so each one starts with a new block and heap.
        ControllerBlockManager::Instance().CloseBlock();
        // Gives the list one node to break; as the only one, it is what head->prev points to.
        ASSERT_NE(Register("Other"), nullptr);
        PluginListNode* head = &Root()->plugins;
        shape.breakIt(head, wild);
        const PluginListNode before = *head;
        EXPECT_EQ(FindPlugin("Strobara"), nullptr);
        EXPECT_EQ(Register("Strobara"), nullptr);
        // Null from the search could also mean that the name isn't there; this tells the two
        // apart.
        EXPECT_TRUE(PluginListBroken());
        EXPECT_EQ(head->prev, before.prev) << "the list is left as it was";
        EXPECT_EQ(head->next, before.next);
        EXPECT_EQ(local, 0) << "nothing written outside the heap";
    }
}

// A record this module entered is taken back out, its neighbours linked again.
TEST_F(SharedBlock, ARecordIsTakenBackOut) {
    Register("First");
    PluginInfo* own = Register("Strobara");
    Register("Last");
    EXPECT_TRUE(UnregisterPlugin(own));
    EXPECT_EQ(Names(), "First;Last;");
    EXPECT_EQ(FindPlugin("Strobara"), nullptr);
    // The record is no longer in the list, so a second removal must be refused and must change
    // nothing.
    EXPECT_FALSE(UnregisterPlugin(own)) << "not there any more";
    PluginInfo* last = FindPlugin("Last");
    // The last node is a case of its own, as the head's prev has to move back to the node before
    // it.
    EXPECT_TRUE(UnregisterPlugin(last));
    EXPECT_EQ(Names(), "First;");
    EXPECT_EQ(Root()->plugins.prev->record, FindPlugin("First")) << "the tail is the head's prev";
}

TEST_F(SharedBlock, ExhaustedHeapLinksNothing) {
    Register("Before");
    Fault.allocFailsAt = 1; // the record
    EXPECT_EQ(Register("NoRecord"), nullptr);
    // The record is allocated first and the node second, so here the record exists when the
    // failure comes and must still not show in the list. The counter is back at 0 after each
    // failure and needs no reset.
    Fault.allocFailsAt = 2; // the node
    EXPECT_EQ(Register("NoNode"), nullptr);
    EXPECT_EQ(Names(), "Before;");
}

} // namespace

namespace {

// The real check behind the detection of another process's block.
TEST(OwnHeapBlock, IsOnlyABlockOfOneOfThisProcesssHeaps) {
    // Outside the fixture, so the seam holds the real function and not the fake. Two heaps are
    // needed to tell a block of this heap from a block that is valid, but in another one.
    HANDLE heap = HeapCreate(0, 8000, 0);
    HANDLE other = HeapCreate(0, 8000, 0);
    void* block = HeapAlloc(heap, 0, 2048);
    void* otherBlock = HeapAlloc(other, 0, 2048);
    int local = 0;
    EXPECT_TRUE(g_registryOs.isOwnHeapBlock(heap, block));
    // Without a block the question is only whether the handle is a heap of this process.
    EXPECT_TRUE(g_registryOs.isOwnHeapBlock(heap, nullptr));
    EXPECT_FALSE(g_registryOs.isOwnHeapBlock(heap, otherBlock));
    EXPECT_FALSE(g_registryOs.isOwnHeapBlock(heap, &local));
    EXPECT_FALSE(g_registryOs.isOwnHeapBlock(reinterpret_cast<HANDLE>(0x7EEE0000), nullptr));
    HeapDestroy(other);
    // The handle keeps its value after the heap is gone, so the check can't go by the value
    // looking right.
    EXPECT_FALSE(g_registryOs.isOwnHeapBlock(other, nullptr)) << "a destroyed heap";
    HeapDestroy(heap);
}

} // namespace
