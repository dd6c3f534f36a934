// The one walk of folders the module's search, the checker and the stand-in game
// share: each loader's way, held on a tree of the test's own, with links that
// lead back and folders the visitor won't enter.

#include "../SeamGuard.h"
#include "../TableRows.h"

#include "strobara/FolderWalk.h"

#include <map>

namespace {

struct FakeFolder {
    std::vector<FolderEntry> entries;
    FolderId id;
};

std::map<std::string, FakeFolder> Tree;

FolderEntry Sub(const std::string& name, std::uint64_t index, bool link = false) {
    FolderEntry entry;
    entry.name = name;
    entry.folder = true;
    entry.reparsePoint = link;
    entry.id.index = link ? 0 : index; // a link's listing tells nothing of its target
    return entry;
}

FolderEntry File(const std::string& name) {
    FolderEntry entry;
    entry.name = name;
    return entry;
}

// A path through the links to its folder: Link is A, Back is R.
std::string Resolved(std::string path) {
    for (const auto& [link, target] :
         {std::pair<std::string, std::string>{"R\\Back", "R"}, {"R\\Link", "R\\A"}}) {
        while (path.compare(0, link.size(), link) == 0)
            path = target + path.substr(link.size());
    }
    return path;
}

bool IdentifyFake(const std::string& folder, FolderId* id) {
    const auto found = Tree.find(Resolved(folder));
    if (found == Tree.end())
        return false;
    *id = found->second.id;
    return true;
}

// Records each visit by its path in the walk; refuses to enter "No" and can't
// list "Gone".
struct Recorder final : FolderVisitor {
    std::vector<std::string> visits;
    std::vector<std::string> refused;

    const std::vector<FolderEntry>* List(const std::string& folder,
                                         std::vector<FolderEntry>*) override {
        const auto found = Tree.find(Resolved(folder));
        return found == Tree.end() ? nullptr : &found->second.entries;
    }
    bool Enters(const std::string& path, const FolderEntry& entry) override {
        if (entry.name != "No")
            return true;
        refused.push_back(path);
        return false;
    }
    void Visit(const std::string& folder, const FolderId*, const std::string& inWalk,
               const std::vector<FolderEntry>&) override {
        visits.push_back(inWalk.empty() ? folder : inWalk);
    }
};

struct WalkCase {
    const char* name;
    WalkPolicy policy;
    std::vector<std::string> visits;  // in the walk's order
    std::vector<std::string> refused; // asked of the visitor, who won't
};

class PolicyWalks : public ::testing::TestWithParam<WalkCase> {
  protected:
    void SetUp() override {
        // R: files; .dot and *star (Mod Loader passes over both); A with A\Deep;
        // Link, a link to A; Back, a link to R itself; No, refused; Gone, not
        // listable; B last in the listing.
        Tree.clear();
        Tree["R"] = {{File("a.asi"), Sub(".dot", 2), Sub("*star", 3), Sub("A", 4),
                      Sub("Link", 0, true), Sub("Back", 0, true), Sub("No", 5), Sub("Gone", 6),
                      Sub("B", 7)},
                     {0, 1, 0}};
        Tree["R\\.dot"] = {{}, {0, 2, 0}};
        Tree["R\\*star"] = {{}, {0, 3, 0}};
        Tree["R\\A"] = {{Sub("Deep", 8)}, {0, 4, 0}};
        Tree["R\\A\\Deep"] = {{File("b.asi")}, {0, 8, 0}};
        Tree["R\\No"] = {{}, {0, 5, 0}};
        Tree["R\\B"] = {{}, {0, 7, 0}};
        g_folderOs.identify = IdentifyFake;
        g_folderOs.separator = '\\';
    }
    SeamGuard<FolderOs> restore{g_folderOs};
};

TEST_P(PolicyWalks, VisitEachFolderOnceInTheLoadersOrder) {
    const WalkCase& c = GetParam();
    Recorder recorder;
    FolderWalk walk{c.policy, &recorder, 0, {}};
    WalkFolder(&walk, "R");
    EXPECT_EQ(recorder.visits, c.visits);
    EXPECT_EQ(recorder.refused, c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PolicyWalks,
    ::testing::Values(WalkCase{"OneFolderAlone", OneFolder, {"R"}, {}},
                      // Dot folders and links entered, one level only, the folder itself last;
                      // Back leads to R, which a walk by path does not know the id of.
                      WalkCase{"UltimateAsiLoaderSubfoldersFirst",
                               UltimateAsiLoaderFolder,
                               {".dot", "*star", "A", "Back", "B", "R"},
                               {"R\\No"}},
                      // Any depth, a folder before its subfolders, '.' and '*' passed over, A
                      // once whichever way it is reached, R once more through Back and no
                      // further: B is taken the first way the walk meets it.
                      WalkCase{"ModLoaderAtAnyDepth",
                               ModLoaderMod,
                               {"R", "A", "A\\Deep", "Back", "Back\\B"},
                               {"R\\Back\\No", "R\\No"}}),
    RowName());

// A mod is entered by its entry in modloader: a link back to it is no way in.
TEST_F(PolicyWalks, AFolderEnteredByItsEntryIsNotEnteredAgainThroughALink) {
    Recorder recorder;
    FolderWalk walk{ModLoaderMod, &recorder, 0, {}};
    WalkFolder(&walk, "R", Sub("R", 1));
    EXPECT_EQ(recorder.visits, (std::vector<std::string>{"R", "A", "A\\Deep", "B"}));
}

// Two mods linked to one folder: the walk, shared, takes it once.
TEST_F(PolicyWalks, OneWalkTakesAFolderOnceAcrossItsStarts) {
    Recorder recorder;
    FolderWalk walk{ModLoaderMod, &recorder, 0, {}};
    WalkFolder(&walk, "R\\A", Sub("A", 4));
    WalkFolder(&walk, "R\\Link", Sub("Link", 0, true));
    EXPECT_EQ(recorder.visits, (std::vector<std::string>{"R\\A", "Deep"}));
}

} // namespace
