// For folder calls that can only list every entry (the tests' and the Linux
// checker's); a file of its own, so the module, which lists by pattern, links none
// of it.

#include "strobara/DropIns.h"

bool ListDropInsWith(bool (*list)(const std::string&, std::vector<FolderEntry>*),
                     const std::string& folder, std::vector<FolderEntry>* dropIns) {
    std::vector<FolderEntry> all;
    if (!list(folder, &all))
        return false;
    for (const FolderEntry& entry : all) {
        if (IsDropInName(entry.name))
            dropIns->push_back(entry);
    }
    return true;
}
