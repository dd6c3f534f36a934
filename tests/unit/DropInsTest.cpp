// The drop-in search over a file system of the test's own, through the folder
// seam: order, case, switched-off folders, links, folders seen twice, long paths.

#include "../SeamGuard.h"

#include "strobara/DataFileOs.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Runs FindDropIns over folders and files that exist only in two maps, Tree and Files. Each test
// lays out folders with Put and ini files in Files, then calls the search, whose listing,
// identifying and file calls reach the maps through g_folderOs and g_dataFileOs. The fakes stand
// as plain functions in those seams, so what they share has to be global, and SetUp empties it
// before each test. Results are compared as shown names in the order found, as kinds, or as the
// reasons given for passing something over; Listed tells in addition which folders were opened on
// the way.
struct FakeFolder {
    std::vector<FolderEntry> entries;
    FolderId id;
};

// Folders by path; a folder listed here under two paths with one id is one folder
// reached two ways.
std::map<std::string, FakeFolder> Tree;
// Folders listed with success, in order and with repeats. The search's result can't show that a
// folder was opened and its contents dropped; this can.
std::vector<std::string> Listed;

// Looks the path up exactly, case included, and adds to the entries without clearing them. A path
// that isn't in Tree fails, which is how a test makes a folder that shows in its parent's listing
// but can't be listed itself.
bool ListFake(const std::string& folder, std::vector<FolderEntry>* entries) {
    const auto found = Tree.find(folder);
    if (found == Tree.end())
        return false;
    // Noted after the lookup, so a failed attempt leaves no trace in Listed.
    Listed.push_back(folder);
    // Each folder's id, as the listing tells it.
    for (FolderEntry entry : found->second.entries) {
        // The id is looked up at listing time, so a test may put parent and child in either order.
        // A child that was never put keeps the id its entry came with.
        const auto child = Tree.find(folder + "\\" + entry.name);
        if (entry.folder && child != Tree.end())
            entry.id = child->second.id;
        entries->push_back(entry);
    }
    return true;
}

// ListDropInsWith is the program's own code, handed ListFake as its source: only the disk is
// replaced, not what is done with the entries.
bool ListFakeDropIns(const std::string& folder, std::vector<FolderEntry>* entries) {
    return ListDropInsWith(ListFake, folder, entries);
}

// Gives the same id that ListFake writes into the parent's entries, so a folder met through a
// listing and one asked for by path compare equal. On failure the id is left as it was.
bool IdentifyFake(const std::string& folder, FolderId* id) {
    const auto found = Tree.find(folder);
    if (found == Tree.end())
        return false;
    *id = found->second.id;
    return true;
}

// Makes a listing entry only. The bytes a file holds come from Files, so a name put here opens as
// missing unless it is entered there too, and an ini file entered only in Files can be opened
// though no listing shows it.
FolderEntry File(const std::string& name, std::uint64_t size = 10) {
    FolderEntry entry;
    entry.name = name;
    entry.size = size;
    return entry;
}

// Names a subfolder in its parent's listing; its contents need a Put of their own under the full
// path. A link is made the same way and differs only in the reparsePoint mark.
FolderEntry Folder(const std::string& name, bool reparsePoint = false) {
    FolderEntry entry;
    entry.name = name;
    entry.folder = true;
    entry.reparsePoint = reparsePoint;
    return entry;
}

// Files by path, for the ini files of Mod Loader.
std::map<std::string, std::string> Files;

// One open file with its read position. The position never passes the end, because ReadFake moves
// it by no more than what is left, so the subtraction there can't wrap around.
struct OpenFile {
    std::string bytes;
    std::size_t at = 0;
};

// Hands out a new OpenFile that belongs to the caller until CloseFake. It holds a copy of the
// bytes, so changing Files doesn't disturb a file that is already open.
FileOpen OpenFake(const char* path) {
    const auto found = Files.find(path);
    if (found == Files.end())
        return {{OpenVerdict::Missing, 2}};
    FileOpen opened{{OpenVerdict::Opened}};
    opened.file = new OpenFile{found->second, 0};
    return opened;
}

// Reading never fails here; the end shows as a read of no bytes. Five bytes read in pieces of four
// come as 4, then 1, then 0.
std::uint32_t ReadFake(void* file, char* bytes, std::size_t size, std::size_t* got) {
    auto* open = static_cast<OpenFile*>(file);
    *got = std::min(size, open->bytes.size() - open->at);
    std::memcpy(bytes, open->bytes.data() + open->at, *got);
    open->at += *got;
    return 0;
}

// The cast back to the type that was allocated is needed: deleting through the void pointer would
// be undefined and would not free the string.
void CloseFake(void* file) {
    delete static_cast<OpenFile*>(file);
}

// Takes the place of asking the system for loaded modules. It is what lets most tests reach into
// modloader without a modloader.asi in their files.
bool ModLoaderLoaded(const void*, const std::string& name) {
    return name == "modloader.asi";
}

// The search, in a game where Mod Loader runs (it is loaded), started with these
// arguments.
std::vector<DropIn> Search(const std::string& own, const std::string& game,
                           std::vector<std::string> arguments = {}) {
    GameStart start;
    start.arguments = std::move(arguments);
    // A test of a game without Mod Loader can't go through here; it calls FindDropIns with a
    // GameStart of its own.
    start.moduleLoaded = ModLoaderLoaded;
    return FindDropIns(own, game, start);
}

class DropInSearch : public ::testing::Test {
  protected:
    // The guards below are members, built before SetUp runs, so they are handed the seams as they
    // were before the fakes go in. The onDisk and pathSlack members are not set here; the tests
    // that need them do it themselves.
    void SetUp() override {
        Tree.clear();
        Listed.clear();
        Files.clear();
        g_folderOs.list = ListFake;
        g_folderOs.listAll = ListFake;
        g_folderOs.listDropIns = ListFakeDropIns;
        g_folderOs.identify = IdentifyFake;
        g_dataFileOs = {OpenFake, ReadFake, CloseFake};
    }

    // A second Put on the same path replaces the folder and gives it a new id.
    void Put(const std::string& folder, std::vector<FolderEntry> entries) {
        // Counts on across tests and never repeats, so two paths share an id only where a test
        // copies one Tree entry to another.
        static std::uint64_t next = 1;
        // The first and last part are the same for each folder; the middle number alone tells them
        // apart.
        Tree[folder] = {std::move(entries), {7, next++, 0}};
    }

    // The drop-ins found that Strobara reads, as the log names them.
    static std::vector<std::string> Shown(const std::vector<DropIn>& found) {
        // Keeps the order of the search, so comparing the result checks the order as well as the
        // names. Entries that only report something, such as a list passed over or a path too
        // long, are left out; tests of those look at the kinds.
        std::vector<std::string> shown;
        for (const DropIn& dropIn : found) {
            if (TakenForAList(dropIn.kind))
                shown.push_back(dropIn.shown);
        }
        return shown;
    }

    SeamGuard<FolderOs> restore{g_folderOs};
    SeamGuard<DataFileOs> restoreFiles{g_dataFileOs};
};

using Names = std::vector<std::string>;

// Names and folders are put in unsorted order. In the result banana\deep\deeper\z.strobara stands
// before banana\x.Strobara, though it lies two folders lower: "deep" sorts before "x", so files
// and subfolders of a mod are ordered together. The list in data is not found, since modloader is
// the only subfolder of the game that is searched here.
TEST_F(DropInSearch, OwnFolderFirstThenModloaderEachSortedCaseBlind) {
    Put("C:\\Game", {File("Strobara.asi"), File("b.strobara"), File("A.STROBARA"),
                     Folder("modloader"), Folder("data")});
    Put("C:\\Game\\modloader", {Folder("banana"), Folder("Apple"), File("top.strobara")});
    Put("C:\\Game\\modloader\\banana", {File("x.Strobara"), Folder("deep")});
    Put("C:\\Game\\modloader\\banana\\deep", {Folder("deeper")});
    Put("C:\\Game\\modloader\\banana\\deep\\deeper", {File("z.strobara"), File("z.strobara.txt")});
    Put("C:\\Game\\modloader\\Apple", {File("y.strobara"), File("y.dat")});
    Put("C:\\Game\\data", {File("not.strobara")});
    const std::vector<DropIn> found = Search("C:\\Game", "C:\\Game");
    EXPECT_EQ(Shown(found), (Names{"A.STROBARA", "b.strobara", "modloader\\Apple\\y.strobara",
                                   "modloader\\banana\\deep\\deeper\\z.strobara",
                                   "modloader\\banana\\x.Strobara"}));
    // A list directly in modloader is no mod's: Mod Loader doesn't use it.
    ASSERT_EQ(found.back().shown, "modloader\\top.strobara");
    // The list is reported with its kind but not taken, which is why the names compared above
    // don't have it.
    EXPECT_EQ(found.back().kind, DropInKind::OutsideAMod);
}

// Mod Loader passes over names that start with '.' or '*', at every level, and
// follows links.
TEST_F(DropInSearch, PassesOverSwitchedOffNamesAndFollowsLinks) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader",
        {Folder(".off"), Folder("*off"), Folder("link", true), Folder("on")});
    Put("C:\\Game\\modloader\\.off", {File("a.strobara"), Folder("sub")});
    Put("C:\\Game\\modloader\\.off\\sub", {File("b.strobara")});
    Put("C:\\Game\\modloader\\*off", {File("f.strobara")});
    Put("C:\\Game\\modloader\\link", {File("c.strobara")});
    Put("C:\\Game\\modloader\\on", {File("d.strobara"), Folder(".hidden"), Folder("*hidden")});
    Put("C:\\Game\\modloader\\on\\.hidden", {File("e.strobara")});
    Put("C:\\Game\\modloader\\on\\*hidden", {File("g.strobara")});
    EXPECT_EQ(Shown(Search("C:\\Game", "C:\\Game")),
              (Names{"modloader\\link\\c.strobara", "modloader\\on\\d.strobara"}));
    // Leaving out the finds would not be enough: a switched-off folder must not even be opened. A
    // backslash followed by '.' or '*' matches such a folder at any depth, as in
    // modloader\.off\sub or modloader\on\.hidden.
    for (const std::string& folder : Listed) {
        EXPECT_EQ(folder.find("\\."), std::string::npos) << folder << " was listed";
        EXPECT_EQ(folder.find("\\*"), std::string::npos) << folder << " was listed";
    }
}

// Mod Loader counts as present when its module is loaded or when modloader.asi is found in either
// of two places. The test takes away all of these first, then gives back one file at a time.
TEST_F(DropInSearch, WithoutModLoaderReadsNothingUnderModloader) {
    Put("C:\\Game", {File("own.strobara")});
    Put("C:\\Game\\modloader", {Folder("Cop")});
    Put("C:\\Game\\modloader\\Cop", {File("cop.strobara")});
    // Reads the kind of each entry, unlike Shown, so the entry that reports Mod Loader's absence
    // is seen too.
    const auto kinds = [](const std::vector<DropIn>& found) {
        std::vector<DropInKind> kinds;
        for (const DropIn& dropIn : found)
            kinds.push_back(dropIn.kind);
        return kinds;
    };
    // Not loaded, and no modloader.asi in the game folder nor in modloader.
    const std::vector<DropIn> without = FindDropIns("C:\\Game", "C:\\Game", GameStart{});
    EXPECT_EQ(kinds(without),
              (std::vector<DropInKind>{DropInKind::File, DropInKind::ModLoaderAbsent}));
    // Checked before the loop, whose searches do list modloader and would add to Listed.
    EXPECT_EQ(Listed, (Names{"C:\\Game"}));
    for (const char* place : {"C:\\Game\\modloader.asi", "C:\\Game\\modloader\\modloader.asi"}) {
        SCOPED_TRACE(place);
        // Replaces the whole map, so the second round doesn't still have the first round's file.
        // The file is empty: that it is there is enough.
        Files = {{place, ""}};
        EXPECT_EQ(Shown(FindDropIns("C:\\Game", "C:\\Game", GameStart{})),
                  (Names{"own.strobara", "modloader\\Cop\\cop.strobara"}));
    }
}

// Mod Loader's selection as the search applies it: a mod it doesn't use is not
// walked, only its own lists at its top are named, with the reason.
TEST_F(DropInSearch, ModsModLoaderDoesNotUseAreNotWalked) {
    // One mod for each outcome: Cop switched off by name, Taxi by priority 0, Bus used but with
    // one file ignored, and Van without any setting, to show that a mod is used by default. The
    // ini says "cop" for the folder "Cop", so the match must be blind to case.
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("Cop"), Folder("Taxi"), Folder("Bus"), Folder("Van")});
    Put("C:\\Game\\modloader\\Cop", {File("cop.strobara"), Folder("deep")});
    Put("C:\\Game\\modloader\\Cop\\deep", {File("deeper.strobara")});
    Put("C:\\Game\\modloader\\Taxi", {File("taxi.strobara")});
    Put("C:\\Game\\modloader\\Bus", {File("bus.strobara"), File("old.strobara")});
    Put("C:\\Game\\modloader\\Van", {File("van.strobara")});
    Files["C:\\Game\\modloader\\modloader.ini"] =
        "[Profiles.Default.IgnoreMods]\ncop\n[Profiles.Default.Priority]\nTaxi=0\n"
        "[Profiles.Default.IgnoreFiles]\nold.strobara\n";
    const std::vector<DropIn> found = Search("C:\\Game", "C:\\Game");
    EXPECT_EQ(Shown(found),
              (Names{"modloader\\Bus\\bus.strobara", "modloader\\Van\\van.strobara"}));
    // Keyed by shown name, so the order plays no part here. Cop\deep\deeper.strobara must be
    // missing from it: a mod that isn't used has only the lists at its top named.
    std::map<std::string, std::string> passed;
    for (const DropIn& dropIn : found) {
        if (dropIn.kind == DropInKind::PassedOver)
            passed[dropIn.shown] = PassedOverReason(dropIn.choice, dropIn.mod);
    }
    EXPECT_EQ(passed, (std::map<std::string, std::string>{
                          {"modloader\\Bus\\old.strobara",
                           "Mod Loader ignores this file (IgnoreFiles in profile Default)"},
                          {"modloader\\Cop\\cop.strobara",
                           "Mod Loader has Cop switched off (IgnoreMods in profile Default)"},
                          {"modloader\\Taxi\\taxi.strobara",
                           "Mod Loader has Taxi switched off (priority 0 in profile Default)"}}));
    // Has to come before the next search, which uses Cop, walks Cop\deep and would add it to
    // Listed.
    for (const std::string& folder : Listed)
        EXPECT_EQ(folder.find("Cop\\deep"), std::string::npos) << folder << " was listed";
    // Started with -mod Cop, only Cop is used.
    EXPECT_EQ(Shown(Search("C:\\Game", "C:\\Game", {"-mod", "Cop"})),
              (Names{"modloader\\Cop\\cop.strobara", "modloader\\Cop\\deep\\deeper.strobara"}));
    // Without the argument Bus and Van are used, so the empty result comes from the argument
    // alone.
    EXPECT_TRUE(Shown(Search("C:\\Game", "C:\\Game", {"-nomods"})).empty());
}

// Mod Loader reads its settings whole: a setting far down a large file counts, in
// modloader.ini as in a file of .profiles.
TEST_F(DropInSearch, SettingsCountHoweverFarDownTheirFileTheyStand) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("Cop"), Folder("Taxi"), Folder(".profiles")});
    Put("C:\\Game\\modloader\\Cop", {File("cop.strobara")});
    Put("C:\\Game\\modloader\\Taxi", {File("taxi.strobara")});
    Put("C:\\Game\\modloader\\.profiles", {File("Night.ini")});
    // One comment line of 3,145,731 bytes, so the first setting starts beyond 3 MB. A reader with
    // a smaller limit would see a file without settings.
    const std::string comment = "; " + std::string(3 * 1024 * 1024, 'x') + "\n";
    // The two files depend on each other: this one picks the profile Night, and Night.ini switches
    // both mods off. If either were cut short, cop.strobara and taxi.strobara would be found, so
    // the empty result proves both were read to the end.
    Files["C:\\Game\\modloader\\modloader.ini"] = comment + "[Folder.Config]\nProfile=Night\n";
    Files["C:\\Game\\modloader\\.profiles\\Night.ini"] =
        comment + "[Profiles.Night.IgnoreMods]\ncop\ntaxi\n";
    EXPECT_TRUE(Shown(Search("C:\\Game", "C:\\Game")).empty());
}

// Mod Loader's scan passes over every name that starts with '.', a mod's lists and
// the files of .profiles as well as folders.
TEST_F(DropInSearch, NamesStartingWithADotAreNotMods) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("x"), Folder(".profiles")});
    Put("C:\\Game\\modloader\\x", {File(".hidden.strobara"), File("seen.strobara")});
    Put("C:\\Game\\modloader\\.profiles", {File(".old.ini")});
    // Would switch x off if it were read; that seen.strobara is found shows it was not.
    Files["C:\\Game\\modloader\\.profiles\\.old.ini"] = "[Profiles.DEFAULT.IgnoreMods]\nx\n";
    const std::vector<DropIn> found = Search("C:\\Game", "C:\\Game");
    EXPECT_EQ(Shown(found), (Names{"modloader\\x\\seen.strobara"}));
    std::vector<std::string> passed;
    for (const DropIn& dropIn : found) {
        if (dropIn.kind == DropInKind::PassedOver)
            passed.push_back(dropIn.shown + ": " + PassedOverReason(dropIn.choice, dropIn.mod));
    }
    // Exactly one entry: the hidden list inside a mod is reported with its reason, while the
    // hidden file of .profiles is not.
    EXPECT_EQ(passed, (std::vector<std::string>{
                          "modloader\\x\\.hidden.strobara: Mod Loader passes over every name "
                          "that starts with '.' or '*'"}));
}

// What would stop Mod Loader itself is told, and the search goes on.
TEST_F(DropInSearch, APriorityModLoaderDiesOnIsToldAndReadAsZero) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("Cop")});
    Put("C:\\Game\\modloader\\Cop", {File("cop.strobara")});
    Files["C:\\Game\\modloader\\modloader.ini"] =
        "[CONFIG]\nIGNORE_ALL = 0\n[PRIORITY]\nCop = high\n";
    const std::vector<DropIn> found = Search("C:\\Game", "C:\\Game");
    // An assertion rather than an expectation, because the entries are indexed below. The warning
    // comes before what lies in the folder it concerns.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, DropInKind::SettingsWarning);
    EXPECT_EQ(found[0].warning.section, "PRIORITY");
    EXPECT_EQ(found[0].warning.key, "Cop");
    EXPECT_EQ(found[0].warning.value, "high");
    EXPECT_EQ(SettingsWarningWords(found[0].warning),
              "modloader.ini: [PRIORITY] Cop = high is no number: Mod Loader stops the game's "
              "start on it; Strobara reads it as 0");
    // The warning is shown under the folder, not under the ini file; the file is named in its
    // words.
    EXPECT_EQ(found[0].shown, "modloader");
    EXPECT_EQ(found[1].shown, "modloader\\Cop\\cop.strobara");
}

// Mod Loader reads every file of .profiles, however many.
TEST_F(DropInSearch, EveryFileOfProfilesIsRead) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("Cop"), Folder(".profiles")});
    Put("C:\\Game\\modloader\\Cop", {File("cop.strobara")});
    std::vector<FolderEntry> files;
    for (int i = 0; i < 300; ++i) {
        // Counting from 1000 keeps each name at four digits, P1000.ini to P1299.ini, so sorting by
        // name gives the same order as counting.
        const std::string name = "P" + std::to_string(1000 + i) + ".ini";
        files.push_back(File(name));
        Files["C:\\Game\\modloader\\.profiles\\" + name] =
            "[Profiles.P" + std::to_string(i) + ".Config]\n";
    }
    // Written after the loop, which would otherwise overwrite it. It is the last of the 300 by
    // name, so a search that stopped reading early would miss it and find cop.strobara.
    Files["C:\\Game\\modloader\\.profiles\\P1299.ini"] = "[Profiles.Default.IgnoreMods]\ncop\n";
    Put("C:\\Game\\modloader\\.profiles", files);
    EXPECT_TRUE(Shown(Search("C:\\Game", "C:\\Game")).empty());
}

// A file of .profiles named like a device is never opened.
TEST_F(DropInSearch, ProfilesNamedLikeADeviceAreNotRead) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("Cop"), Folder(".profiles")});
    Put("C:\\Game\\modloader\\Cop", {File("cop.strobara")});
    Put("C:\\Game\\modloader\\.profiles", {File("COM1.ini")});
    // The content would switch Cop off, so finding cop.strobara proves the file was not read.
    // Windows can take COM1 for the serial port even with an extension behind it.
    Files["C:\\Game\\modloader\\.profiles\\COM1.ini"] = "[Profiles.Default.IgnoreMods]\ncop\n";
    EXPECT_EQ(Shown(Search("C:\\Game", "C:\\Game")), (Names{"modloader\\Cop\\cop.strobara"}));
}

// Tree is copied below instead of using Put, because Put would give the second path an id of its
// own and the two would be different folders.
TEST_F(DropInSearch, EntersNoFolderTwice) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("a"), Folder("b")});
    Put("C:\\Game\\modloader\\a", {File("one.strobara"), Folder("again")});
    Put("C:\\Game\\modloader\\b", {File("two.strobara")});
    // A folder that leads back to "a" without being a link (a mount, say).
    Tree["C:\\Game\\modloader\\a\\again"] = Tree["C:\\Game\\modloader\\a"];
    // Without the check on ids, modloader\a\again\one.strobara would be found as well.
    EXPECT_EQ(Shown(Search("C:\\Game", "C:\\Game")),
              (Names{"modloader\\a\\one.strobara", "modloader\\b\\two.strobara"}));
}

// The own folder is searched first and modloader after it. The second pass must not repeat
// own.strobara, yet must still go down into sub, which the first pass doesn't enter. So skipping
// the whole folder the second time would lose inner.strobara.
TEST_F(DropInSearch, OwnFolderUnderModloaderIsReadOnce) {
    Put("C:\\Game", {Folder("modloader")});
    Put("C:\\Game\\modloader", {Folder("Strobara"), Folder("Police")});
    Put("C:\\Game\\modloader\\Strobara",
        {File("Strobara.asi"), File("own.strobara"), Folder("sub")});
    Put("C:\\Game\\modloader\\Strobara\\sub", {File("inner.strobara")});
    Put("C:\\Game\\modloader\\Police", {File("police.strobara")});
    EXPECT_EQ(Shown(Search("C:\\Game\\modloader\\Strobara", "C:\\Game")),
              (Names{"modloader\\Strobara\\own.strobara", "modloader\\Police\\police.strobara",
                     "modloader\\Strobara\\sub\\inner.strobara"}));
}

// The long folder's path has 18 + 220 = 238 characters, short enough to be listed. In it
// ok.strobara makes 250, within the 259 allowed, and the name of 40 letters makes 288. The folder
// of 250 letters makes 268, more than the 257 a folder may have.
TEST_F(DropInSearch, TellsWhatCantBeReadAsADropIn) {
    const std::string deep = "C:\\Game\\modloader\\" + std::string(220, 'd');
    Put("C:\\Game", {Folder("x.strobara")});
    Put("C:\\Game\\modloader", {Folder(std::string(220, 'd')), Folder(std::string(250, 'e'))});
    Put(deep, {File("ok.strobara"), File(std::string(40, 'l') + ".strobara")});
    const std::vector<DropIn> found = Search("C:\\Game", "C:\\Game");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].kind, DropInKind::FolderOfThatName);
    EXPECT_EQ(found[0].shown, "x.strobara");
    // Stands before ok.strobara because "l" sorts before "o"; an entry that can't be read keeps
    // its place in the order.
    EXPECT_EQ(found[1].kind, DropInKind::PathTooLong);
    EXPECT_EQ(found[2].kind, DropInKind::File);
    EXPECT_EQ(found[2].shown, "modloader\\" + std::string(220, 'd') + "\\ok.strobara");
    // This folder was never put in Tree, so trying to list it would fail. That it is called too
    // long, not unlisted, shows the length is checked first.
    EXPECT_EQ(found[3].kind, DropInKind::FolderTooLong);
    EXPECT_EQ(found[3].shown, "modloader\\" + std::string(250, 'e'));
}

TEST_F(DropInSearch, NamesTheFoldersItCantList) {
    Put("C:\\Game", {});
    // "locked" is in the listing, but listing it fails (no access).
    Put("C:\\Game\\modloader", {Folder("locked"), Folder("open")});
    Put("C:\\Game\\modloader\\open", {File("a.strobara")});
    const std::vector<DropIn> found = Search("C:\\Game", "C:\\Game");
    // Two entries: the failure is reported in its place and the search goes on to the next mod.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, DropInKind::FolderNotListed);
    EXPECT_EQ(found[0].shown, "modloader\\locked");
    EXPECT_EQ(found[1].shown, "modloader\\open\\a.strobara");
}

// Changes this one spelling and gives other paths back as they came.
std::string OnDiskAsModLoader(const std::string& path) {
    return path == "C:\\Game\\modloader" ? "C:\\Game\\ModLoader" : path;
}

// A file system that tells case (the Linux checker's) finds the folder as the
// module does.
TEST_F(DropInSearch, FindsModloaderWhateverItsCase) {
    // Tree is matched with case and knows only "ModLoader", and the listing of C:\Game is empty,
    // so the right spelling can come from nowhere but this call. The shown name must use it too.
    g_folderOs.onDisk = OnDiskAsModLoader;
    Put("C:\\Game", {});
    Put("C:\\Game\\ModLoader", {Folder("Cop")});
    Put("C:\\Game\\ModLoader\\Cop", {File("cop.strobara")});
    EXPECT_EQ(Shown(Search("C:\\Game", "C:\\Game")), (Names{"ModLoader\\Cop\\cop.strobara"}));
}

// Where the game's own path may be a little longer (the Linux checker's "/x" is
// "Z:\x" in the game), a path that close to the limit is only "may be" too long.
TEST_F(DropInSearch, PathsNearTheLimitAreUncertainWhereTheGamesPathIsNotKnown) {
    const std::string game = "C:\\Game";
    const std::string mod = game + "\\modloader\\m";
    // A name that makes the path this many UTF-16 units long (the zero not counted):
    // 259 is the most a file's path may be, 257 a folder's (its listing adds "\*").
    const auto named = [&](std::size_t length, const char* end) {
        // Fills up with 'n' between the mod's folder and the ending. For 257 and ".strobara": the
        // folder has 19 units, the separator 1 and the ending 9, which leaves 228.
        return std::string(length - mod.size() - 1 - std::strlen(end), 'n') + end;
    };
    const std::string fits = named(257, ".strobara"), near = named(258, ".strobara"),
                      over = named(260, ".strobara"), folderNear = named(256, ""),
                      folderOver = named(258, "");
    // With slack 2 a file of 257 still fits, since 257 + 2 = 259, while 258 could become 260 and
    // is uncertain. For folders the limit is 257, so 256 is uncertain. With slack 0 the folder of
    // 256 is simply listed and, being empty, leaves no entry, which is why the first case doesn't
    // name it.
    const struct {
        unsigned slack;
        std::map<std::string, DropInKind> kinds;
    } cases[] = {
        {0,
         {{fits, DropInKind::File},
          {near, DropInKind::File},
          {over, DropInKind::PathTooLong},
          {folderOver, DropInKind::FolderTooLong}}},
        {2,
         {{fits, DropInKind::File},
          {near, DropInKind::PathMayBeTooLong},
          {over, DropInKind::PathMayBeTooLong},
          {folderNear, DropInKind::FolderMayBeTooLong},
          {folderOver, DropInKind::FolderMayBeTooLong}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slack);
        g_folderOs.pathSlack = c.slack;
        Tree.clear();
        Put(game, {});
        Put(game + "\\modloader", {Folder("m")});
        Put(mod, {File(fits), File(near), File(over), Folder(folderNear), Folder(folderOver)});
        // Both folders can be listed, so an entry about them can only come from their length.
        Put(mod + "\\" + folderNear, {});
        Put(mod + "\\" + folderOver, {});
        // Keyed by the name behind the mod's folder and compared whole, so an entry too many fails
        // the test just as a missing one does.
        std::map<std::string, DropInKind> kinds;
        for (const DropIn& dropIn : Search(game, game))
            kinds[dropIn.path.substr(mod.size() + 1)] = dropIn.kind;
        EXPECT_EQ(kinds, c.kinds);
    }
}

// Search says that Mod Loader is loaded, so the empty result is due to the folder. Its absence is
// no failure to report either: there is no entry for a folder that couldn't be listed.
TEST_F(DropInSearch, NoModloaderFolderNoDropIn) {
    Put("C:\\Game", {File("Strobara.dat")});
    EXPECT_TRUE(Search("C:\\Game", "C:\\Game").empty());
}

// A name needs something before the extension, so ".strobara" alone is none, and the dot counts,
// so "astrobara" is none.
TEST(DropInName, EndsInTheExtensionInAnyCase) {
    const std::pair<const char*, bool> names[] = {
        {"a.strobara", true},   {"A.STROBARA", true}, {"x.StroBara", true},
        {".strobara", false},   {"strobara", false},  {"a.strobara.txt", false},
        {"a.strobaraa", false}, {"astrobara", false}, {"Strobara.dat", false},
    };
    for (const auto& [name, dropIn] : names)
        EXPECT_EQ(IsDropInName(name), dropIn) << name;
}

} // namespace
