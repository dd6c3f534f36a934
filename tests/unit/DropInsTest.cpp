// The drop-in search over a file system of the test's own, through the folder
// seam: order, case, switched-off folders, links, folders seen twice, long paths.

#include "../SeamGuard.h"

#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct FakeFolder {
    std::vector<FolderEntry> entries;
    FolderId id;
};

// Folders by path; a folder listed here under two paths with one id is one folder
// reached two ways.
std::map<std::string, FakeFolder> Tree;
std::vector<std::string> Listed;

bool ListFake(const std::string& folder, std::vector<FolderEntry>* entries) {
    const auto found = Tree.find(folder);
    if (found == Tree.end())
        return false;
    Listed.push_back(folder);
    // Each folder's id, as the listing tells it.
    for (FolderEntry entry : found->second.entries) {
        const auto child = Tree.find(folder + "\\" + entry.name);
        if (entry.folder && child != Tree.end())
            entry.id = child->second.id;
        entries->push_back(entry);
    }
    return true;
}

bool ListFakeDropIns(const std::string& folder, std::vector<FolderEntry>* entries) {
    return ListDropInsWith(ListFake, folder, entries);
}

bool IdentifyFake(const std::string& folder, FolderId* id) {
    const auto found = Tree.find(folder);
    if (found == Tree.end())
        return false;
    *id = found->second.id;
    return true;
}

FolderEntry File(const std::string& name, std::uint64_t size = 10) {
    FolderEntry entry;
    entry.name = name;
    entry.size = size;
    return entry;
}

FolderEntry Folder(const std::string& name, bool reparsePoint = false) {
    FolderEntry entry;
    entry.name = name;
    entry.folder = true;
    entry.reparsePoint = reparsePoint;
    return entry;
}

class DropInSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        Tree.clear();
        Listed.clear();
        g_folderOs.list = ListFake;
        g_folderOs.listDropIns = ListFakeDropIns;
        g_folderOs.identify = IdentifyFake;
    }

    void Put(const std::string& folder, std::vector<FolderEntry> entries) {
        static std::uint64_t next = 1;
        Tree[folder] = {std::move(entries), {7, next++, 0}};
    }

    // The drop-ins found, as the log names them.
    static std::vector<std::string> Shown(const std::vector<DropIn>& found) {
        std::vector<std::string> shown;
        for (const DropIn& dropIn : found)
            shown.push_back(dropIn.shown);
        return shown;
    }

    SeamGuard<FolderOs> restore{g_folderOs};
};

using Names = std::vector<std::string>;

TEST_F(DropInSearch, OwnFolderFirstThenModloaderEachSortedCaseBlind) {
    Put("C:\\Game", {File("Strobara.asi"), File("b.strobara"), File("A.STROBARA"),
                     Folder("modloader"), Folder("data")});
    Put("C:\\Game\\modloader", {Folder("banana"), Folder("Apple"), File("top.strobara")});
    Put("C:\\Game\\modloader\\banana", {File("x.Strobara"), Folder("deep")});
    Put("C:\\Game\\modloader\\banana\\deep", {Folder("deeper")});
    Put("C:\\Game\\modloader\\banana\\deep\\deeper", {File("z.strobara"), File("z.strobara.txt")});
    Put("C:\\Game\\modloader\\Apple", {File("y.strobara"), File("y.dat")});
    Put("C:\\Game\\data", {File("not.strobara")});
    EXPECT_EQ(Shown(FindDropIns("C:\\Game", "C:\\Game")),
              (Names{"A.STROBARA", "b.strobara", "modloader\\Apple\\y.strobara",
                     "modloader\\banana\\deep\\deeper\\z.strobara", "modloader\\banana\\x.Strobara",
                     "modloader\\top.strobara"}));
}

TEST_F(DropInSearch, PassesOverSwitchedOffFoldersAndLinksWithAllInside) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder(".off"), Folder("link", true), Folder("on")});
    Put("C:\\Game\\modloader\\.off", {File("a.strobara"), Folder("sub")});
    Put("C:\\Game\\modloader\\.off\\sub", {File("b.strobara")});
    Put("C:\\Game\\modloader\\link", {File("c.strobara")});
    Put("C:\\Game\\modloader\\on", {File("d.strobara"), Folder(".hidden")});
    Put("C:\\Game\\modloader\\on\\.hidden", {File("e.strobara")});
    EXPECT_EQ(Shown(FindDropIns("C:\\Game", "C:\\Game")), (Names{"modloader\\on\\d.strobara"}));
    for (const std::string& folder : Listed)
        EXPECT_EQ(folder.find("\\."), std::string::npos) << folder << " was listed";
}

TEST_F(DropInSearch, EntersNoFolderTwice) {
    Put("C:\\Game", {});
    Put("C:\\Game\\modloader", {Folder("a"), Folder("b")});
    Put("C:\\Game\\modloader\\a", {File("one.strobara"), Folder("again")});
    Put("C:\\Game\\modloader\\b", {File("two.strobara")});
    // A folder that leads back to "a" without being a link (a mount, say).
    Tree["C:\\Game\\modloader\\a\\again"] = Tree["C:\\Game\\modloader\\a"];
    EXPECT_EQ(Shown(FindDropIns("C:\\Game", "C:\\Game")),
              (Names{"modloader\\a\\one.strobara", "modloader\\b\\two.strobara"}));
}

TEST_F(DropInSearch, OwnFolderUnderModloaderIsReadOnce) {
    Put("C:\\Game", {Folder("modloader")});
    Put("C:\\Game\\modloader", {Folder("Strobara"), Folder("Police")});
    Put("C:\\Game\\modloader\\Strobara",
        {File("Strobara.asi"), File("own.strobara"), Folder("sub")});
    Put("C:\\Game\\modloader\\Strobara\\sub", {File("inner.strobara")});
    Put("C:\\Game\\modloader\\Police", {File("police.strobara")});
    EXPECT_EQ(Shown(FindDropIns("C:\\Game\\modloader\\Strobara", "C:\\Game")),
              (Names{"modloader\\Strobara\\own.strobara", "modloader\\Police\\police.strobara",
                     "modloader\\Strobara\\sub\\inner.strobara"}));
}

TEST_F(DropInSearch, TellsWhatCantBeReadAsADropIn) {
    const std::string deep = "C:\\Game\\modloader\\" + std::string(220, 'd');
    Put("C:\\Game", {Folder("x.strobara")});
    Put("C:\\Game\\modloader", {Folder(std::string(220, 'd')), Folder(std::string(250, 'e'))});
    Put(deep, {File("ok.strobara"), File(std::string(40, 'l') + ".strobara")});
    const std::vector<DropIn> found = FindDropIns("C:\\Game", "C:\\Game");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].kind, DropInKind::FolderOfThatName);
    EXPECT_EQ(found[0].shown, "x.strobara");
    EXPECT_EQ(found[1].kind, DropInKind::PathTooLong);
    EXPECT_EQ(found[2].kind, DropInKind::File);
    EXPECT_EQ(found[2].shown, "modloader\\" + std::string(220, 'd') + "\\ok.strobara");
    EXPECT_EQ(found[3].kind, DropInKind::FolderTooLong);
    EXPECT_EQ(found[3].shown, "modloader\\" + std::string(250, 'e'));
}

TEST_F(DropInSearch, NoModloaderFolderNoDropIn) {
    Put("C:\\Game", {File("Strobara.dat")});
    EXPECT_TRUE(FindDropIns("C:\\Game", "C:\\Game").empty());
}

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
