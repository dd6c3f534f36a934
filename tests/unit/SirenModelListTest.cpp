// Whole data files through LoadSirenModelList: the list it leaves, its answer, and
// the log entries it writes.

#include "../LogFile.h"
#include "../ReadFailure.h"
#include "../SeamGuard.h"
#include "../TableRows.h"
#include "TestFolder.h"

#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/FolderOs.h"
#include "strobara/GameProcessOs.h"
#include "strobara/SirenModelList.h"
#include "strobara/Sirens.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

using namespace logged;

using Ids = std::vector<std::uint32_t>;

// The module's own read, under the failing one.
std::uint32_t (*ReadDataFile)(void*, char*, std::size_t, std::size_t*) = nullptr;

class ListFile : public InFreshFolder {
  protected:
    // Loads the file, closes the log and returns what the log file holds.
    std::string Load(const std::string& data, bool* result) {
        WriteWholeFile("Strobara.dat", data);
        *result = LoadSirenModelList();
        CloseLog();
        return ReadWholeFile("Strobara.log");
    }
};

TEST_F(ListFile, MissingFileIsRefusedWithoutAnyLog) {
    EXPECT_FALSE(LoadSirenModelList());
    CloseLog();
    EXPECT_TRUE(SirenModelList.empty());
    EXPECT_FALSE(FileIsThere("Strobara.log"));
}

// A data file that is there but can't be opened leaves a log that says so, so an
// old log can't tell of a load that no longer happens.
TEST_F(ListFile, DataFileThatCannotBeOpenedIsRefusedWithTheSystemsCode) {
    const struct {
        const char* name;
        bool folder;
        std::uint32_t error;
    } cases[] = {{"a folder of that name", true, ERROR_ACCESS_DENIED},
                 {"held by another program", false, ERROR_SHARING_VIOLATION}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.folder) {
            ASSERT_TRUE(CreateDirectoryA("Strobara.dat", nullptr));
        } else {
            WriteWholeFile("Strobara.dat", "420\n");
            held = CreateFileA("Strobara.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        EXPECT_FALSE(LoadSirenModelList());
        CloseLog();
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_TRUE(SirenModelList.empty());
        const std::string log = ReadWholeFile("Strobara.log");
        EXPECT_EQ(log, ExpectedLog(log, {Found, Error("Strobara.dat could not be opened (error " +
                                                      std::to_string(c.error) + ")")}));
        RemoveDirectoryA("Strobara.dat");
        DeleteFileA("Strobara.dat");
    }
}

TEST_F(ListFile, ReadErrorRefusesTheLoadAfterTheEntriesSoFar) {
    const SeamGuard<DataFileOs> restore(g_dataFileOs);
    // Text not yet handed out when a read fails is dropped with the rest: a line the
    // failure cut short must not be read as a shorter number.
    const struct {
        std::size_t failAt;
        std::vector<LogEntry> before;
    } cases[] = {{0, {Found}}, {5, {Found}}, {64 * 1024, {Found, Added, Added}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        ReadFailure::Install(c.failAt, ERROR_CRC);
        SirenModelList.clear();
        bool loaded = true;
        const std::string log =
            Load("420\r\n438\r\n" + std::string(70000, '#') + "\r\n490\r\n", &loaded);
        EXPECT_FALSE(loaded);
        std::vector<LogEntry> entries = c.before;
        entries.push_back(Error("Could not read Strobara.dat (error 23); nothing was patched"));
        EXPECT_EQ(log, ExpectedLog(log, entries));
    }
}

// A whole data file: whether the list loads, what it keeps and what the log says.
struct ListFileCase {
    const char* name;
    std::string data;
    bool loads;
    Ids kept;
    std::vector<LogEntry> entries; // for a file that loads: none, they follow from kept
};

class ListFiles : public ListFile, public ::testing::WithParamInterface<ListFileCase> {};

TEST_P(ListFiles, LeaveThisListAndLog) {
    const ListFileCase& c = GetParam();
    bool loaded = !c.loads;
    const std::string log = Load(c.data, &loaded);
    EXPECT_EQ(loaded, c.loads);
    EXPECT_EQ(SirenModelList, c.kept);
    std::vector<LogEntry> entries = c.entries;
    if (c.loads) {
        entries = {Found};
        entries.insert(entries.end(), c.kept.size(), Added);
        entries.push_back(Finished);
    }
    EXPECT_EQ(log, ExpectedLog(log, entries));
    EXPECT_TRUE(IsAsctimeLine(DateLineOf(log))) << DateLineOf(log);
}

const ListFileCase ListFileCases[] = {
    {"IdentifiersAroundCommentsAndWords", ThreeLines, true, {420, 438}, {}},
    {"DuplicatesStoredTwice", "420\n420\n", true, {420, 420}, {}},
    {"LastLineWithoutLineEnd", "420\r\n438", true, {420, 438}, {}},
    {"CrLfLines", "420\r\n\r\n# x\r\n438\r\n", true, {420, 438}, {}},
    // 511 characters fill the buffer; the line end then reads as an empty line.
    {"Line511Characters", std::string(508, ' ') + "420\n438\n", true, {420, 438}, {}},
    {"LongCommentWhoseRestIsAComment",
     "#" + std::string(510, 'x') + "# rest\n420\n",
     true,
     {420},
     {}},
    {"LineLongerThan511ReadInPieces",
     "420" + std::string(509, ' ') + "438\n",
     true,
     {420, 438},
     {}},
    // Refused, keeping what was read before.
    {"Empty", "", false, {}, {Found, Finished, NoModelNumber}},
    {"CommentsAndEmptyLinesOnly",
     "# one\n\n; two\r\n#three",
     false,
     {},
     {Found, Finished, NoModelNumber}},
    {"BadThirdDataLine",
     "420\n# note\n438\nsiren\n490\n",
     false,
     {420, 438},
     {Found, Added, Added, LineRefused(4, "no number at the start of the line")}},
    {"ByteOrderMark",
     "\xEF\xBB\xBF# list\n420\n",
     false,
     {},
     {Found, LineRefused(1, "byte-order mark: save the file as plain text without one")}},
    {"IndentedComment",
     "420\n   # note\n",
     false,
     {420},
     {Found, Added, LineRefused(2, "a comment must start in the first column")}},
    // Only the first 511 characters of a long comment are a comment line; the rest
    // is read as a line of its own.
    {"LongCommentLine",
     "#" + std::string(599, 'x') + "\n420\n",
     false,
     {},
     {Found, LineRefused(1, "line longer than 511 characters: the rest is read as a new line")}},
};

INSTANTIATE_TEST_SUITE_P(Files, ListFiles, ::testing::ValuesIn(ListFileCases), RowName());

// A mod's list beside Strobara.dat, read through the module's own calls or, where
// the disk must misbehave, through reads of the test's.
enum class DropInReads { AsWritten, Endless, FailHalfWay };

struct DropInCase {
    const char* name;
    std::string bytes;
    DropInReads reads;
    Ids kept;                      // after 420 from Strobara.dat
    std::vector<LogEntry> entries; // after "Found mod.strobara"; none: an Added per kept
};

void* DropInFile = nullptr;
DropInReads Reads = DropInReads::AsWritten;
FileOpen (*RealOpen)(const char*) = nullptr;

FileOpen OpenNoting(const char* path) {
    const FileOpen opened = RealOpen(path);
    if (std::string(path).find(".strobara") != std::string::npos)
        DropInFile = opened.file;
    return opened;
}

// A device, or a file whose listed size is 0 and whose reads never end.
std::uint32_t DropInRead(void* file, char* bytes, std::size_t size, std::size_t* got) {
    if (file != DropInFile || Reads == DropInReads::AsWritten)
        return ReadDataFile(file, bytes, size, got);
    // The first read of the reader's size goes through; the next one fails, as a
    // disk that fails part way: the lines of the first are read by then.
    if (Reads == DropInReads::FailHalfWay)
        return ReadFailure::Read(file, bytes, size, got);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = i % 2 == 0 ? '5' : '\n';
    *got = size;
    return 0;
}

class DropInFiles : public ListFile, public ::testing::WithParamInterface<DropInCase> {};

TEST_P(DropInFiles, AreAddedWholeOrSkippedWholeWithAWarning) {
    const DropInCase& c = GetParam();
    const SeamGuard<DataFileOs> restore(g_dataFileOs);
    ReadDataFile = g_dataFileOs.read;
    ReadFailure::Install(DataText::ReadSize, ERROR_CRC);
    RealOpen = g_dataFileOs.open;
    g_dataFileOs.open = OpenNoting;
    g_dataFileOs.read = DropInRead;
    Reads = c.reads;
    DropInFile = nullptr;
    WriteWholeFile("mod.strobara", c.bytes);
    bool loaded = false;
    const std::string log = Load("420\n", &loaded);
    EXPECT_TRUE(loaded);
    Ids kept = {420};
    kept.insert(kept.end(), c.kept.begin(), c.kept.end());
    EXPECT_EQ(SirenModelList, kept);
    // Outside a game folder the log names the file by its whole path.
    const std::string shown = folder + "\\mod.strobara";
    std::vector<LogEntry> entries = {Found, Added, Finished, Debug("Found " + shown)};
    if (c.entries.empty())
        entries.insert(entries.end(), c.kept.size(), Added);
    for (LogEntry entry : c.entries) {
        entry.text.replace(0, std::strlen("mod.strobara"), shown);
        entries.push_back(entry);
    }
    EXPECT_EQ(log, ExpectedLog(log, entries));
}

const char NoneAdded[] = "; none of its models were added";

const DropInCase DropInCases[] = {
    {"Added", "500\n# note\n501, word\n", DropInReads::AsWritten, {500, 501}, {}},
    {"LineRefused",
     "500\n  # note\n",
     DropInReads::AsWritten,
     {},
     {Warning(std::string("mod.strobara line 2: a comment must start in the first column") +
              NoneAdded)}},
    {"NoNumber",
     "# soon\n",
     DropInReads::AsWritten,
     {},
     {Warning("mod.strobara holds no model number")}},
    {"LargerThanItsLimit",
     "500\n" + std::string(1024 * 1024, '#'),
     DropInReads::AsWritten,
     {},
     {Warning(std::string("mod.strobara is larger than 1 MiB") + NoneAdded)}},
    {"ExactlyItsLimit",
     "500\n" + std::string(1024 * 1024 - 4, '#'),
     DropInReads::AsWritten,
     {500},
     {}},
    // Listed as empty, read without end: stopped at the limit by what was read.
    {"ReadsThatNeverEnd",
     "",
     DropInReads::Endless,
     {},
     {Warning(std::string("mod.strobara is larger than 1 MiB") + NoneAdded)}},
    // 500 is read before the read fails: it must not count.
    {"ReadFailsHalfWay",
     "500\n" + std::string(70000, '#') + "\n501\n",
     DropInReads::FailHalfWay,
     {},
     {Warning(std::string("mod.strobara could not be read (error 23)") + NoneAdded)}},
    {"Utf16WithAMark",
     std::string("\xFF\xFE"
                 "5\0"
                 "0\0"
                 "0\0"
                 "\r\0\n\0",
                 12),
     DropInReads::AsWritten,
     {},
     {Warning(std::string("mod.strobara ") + Utf16Reason + NoneAdded)}},
    {"Utf16WithoutAMark",
     std::string("5\0"
                 "0\0"
                 "0\0"
                 "\r\0\n\0",
                 10),
     DropInReads::AsWritten,
     {},
     {Warning(std::string("mod.strobara ") + Utf16Reason + NoneAdded)}},
    {"Utf16CommentsOnly",
     std::string("#\0"
                 " \0"
                 "x\0"
                 "\r\0\n\0",
                 10),
     DropInReads::AsWritten,
     {},
     {Warning(std::string("mod.strobara ") + Utf16Reason + NoneAdded)}},
};

INSTANTIATE_TEST_SUITE_P(DropIns, DropInFiles, ::testing::ValuesIn(DropInCases), RowName());

// A game whose modloader holds five mods that can't be listed (no access).
std::string InGame() {
    return "C:\\Game";
}

bool ListNoMod(const std::string& folder, std::vector<FolderEntry>* entries) {
    if (folder != "C:\\Game\\modloader")
        return folder == "C:\\Game"; // the own folder: no drop-in
    for (const char* mod : {"a", "b", "c", "d", "e"}) {
        FolderEntry entry;
        entry.name = mod;
        entry.folder = true;
        entry.id.index = static_cast<std::uint64_t>(mod[0]);
        entries->push_back(entry);
    }
    return true;
}

bool IdentifyModloader(const std::string& folder, FolderId* id) {
    id->index = folder.size();
    return folder == "C:\\Game\\modloader" || folder == "C:\\Game";
}

bool ModLoaderIsLoaded(const std::string& name) {
    return name == "modloader.asi";
}

std::string NoOptions() {
    return "gta_sa.exe";
}

// Such folders are named in the log, a few of them, and the rest counted.
TEST_F(ListFile, FoldersThatCantBeListedAreNamedThenCounted) {
    const SeamGuard<FolderOs> restoreFolders(g_folderOs);
    const SeamGuard<GameProcessOs> restoreProcess(g_gameProcessOs);
    g_folderOs.currentFolder = InGame;
    g_folderOs.mainFolder = InGame;
    g_folderOs.list = ListNoMod;
    g_folderOs.listDropIns = ListNoMod;
    g_folderOs.identify = IdentifyModloader;
    g_gameProcessOs = {NoOptions, ModLoaderIsLoaded};
    bool loaded = false;
    const std::string log = Load("420\n", &loaded);
    EXPECT_TRUE(loaded);
    const auto unlisted = [](const char* mod) {
        return Warning(std::string("modloader\\") + mod +
                       ": the folder can't be listed; Strobara did not look inside");
    };
    EXPECT_EQ(log,
              ExpectedLog(log, {Found, Added, Finished, unlisted("a"), unlisted("b"), unlisted("c"),
                                Warning("and 2 more folders under modloader that can't be "
                                        "listed")}));
}

bool ListOutOfMemory(const std::string&, std::vector<FolderEntry>*) {
    throw std::bad_alloc();
}

bool ModloaderOutOfMemory(const std::string& folder, std::vector<FolderEntry>* entries) {
    if (folder == "C:\\Game\\modloader")
        throw std::bad_alloc();
    return ListNoMod(folder, entries);
}

// Memory that runs out after Strobara.dat was read whole refuses the load, and
// the log says where: in the search for the mods' lists, or in Mod Loader's
// settings.
TEST_F(ListFile, OutOfMemoryInTheSearchSaysWhere) {
    const struct {
        const char* name;
        bool (*list)(const std::string&, std::vector<FolderEntry>*);
        bool (*listDropIns)(const std::string&, std::vector<FolderEntry>*);
        const char* error;
    } rows[] = {
        {"TheLists", ListNoMod, ListOutOfMemory,
         "Out of memory reading the lists of the mods (.strobara files); nothing was patched"},
        {"TheSettings", ModloaderOutOfMemory, ListNoMod,
         "Out of memory reading Mod Loader's settings (modloader.ini and its profiles); "
         "nothing was patched"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SeamGuard<FolderOs> restoreFolders(g_folderOs);
        const SeamGuard<GameProcessOs> restoreProcess(g_gameProcessOs);
        g_folderOs.currentFolder = InGame;
        g_folderOs.mainFolder = InGame;
        g_folderOs.list = row.list;
        g_folderOs.listDropIns = row.listDropIns;
        g_folderOs.identify = IdentifyModloader;
        g_gameProcessOs = {NoOptions, ModLoaderIsLoaded};
        SirenModelList.clear();
        bool loaded = true;
        const std::string log = Load("420\n", &loaded);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished, Error(row.error)}));
    }
}

} // namespace
