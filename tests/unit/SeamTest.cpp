// The seams are filled member by member, by name: these hold each member that
// shares its type with another to what its name says, so two swapped in a table
// fail here.

#include "RegistryOs.h"
#include "TestFolder.h"
#include "strobara/FolderOs.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FolderSeams : public InFreshFolder {};

std::vector<std::string> NamesOf(bool (*list)(const std::string&, std::vector<FolderEntry>*),
                                 const std::string& folder) {
    std::vector<FolderEntry> entries;
    std::vector<std::string> names;
    if (!list(folder, &entries))
        return {"(not listed)"};
    for (const FolderEntry& entry : entries)
        names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FolderSeams, EachListingListsWhatItsNameSays) {
    WriteWholeFile(folder + "\\Cop.strobara", "15001\n");
    WriteWholeFile(folder + "\\readme.txt", "x");
    CreateDirectoryW(Wide(folder + "\\Sub").c_str(), nullptr);
    // listAll: everything; list: the folders and the drop-ins (others may come);
    // listDropIns: the drop-ins alone.
    EXPECT_EQ(NamesOf(g_folderOs.listAll, folder),
              (std::vector<std::string>{"Cop.strobara", "Sub", "readme.txt"}));
    const std::vector<std::string> listed = NamesOf(g_folderOs.list, folder);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Sub"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Cop.strobara"), listed.end());
    EXPECT_EQ(NamesOf(g_folderOs.listDropIns, folder), std::vector<std::string>{"Cop.strobara"});
}

TEST_F(FolderSeams, TheCurrentFolderIsNotTheMainOne) {
    wchar_t exe[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    ASSERT_GT(length, 0u);
    std::string main = Narrow(exe);
    main.erase(main.find_last_of('\\'));
    EXPECT_EQ(g_folderOs.compareNames(g_folderOs.mainFolder(), main), 0) << g_folderOs.mainFolder();
    EXPECT_EQ(g_folderOs.compareNames(g_folderOs.currentFolder(), folder), 0)
        << g_folderOs.currentFolder();
}

TEST(RegistrySeams, CloseHandleClosesAHandleAndHeapDestroyAHeap) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(g_registryOs.closeHandle(event));
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(event, &flags)) << "the handle is still open";
    void* const heap = g_registryOs.heapCreate(0, 0, 0);
    ASSERT_NE(heap, nullptr);
    EXPECT_TRUE(g_registryOs.heapDestroy(heap));
}

} // namespace
