// A mod's priority in the profile in use: what the order of installing the mods
// needs (the checker's), apart, so that the module that does not ask links none.

#include "strobara/ModLoader.h"
#include "strobara/Text.h"

long ModSelection::Priority(const std::string& folderName) const {
    std::string name;
    static_cast<void>(InCodePage(folderName, &name));
    for (const Profile* one : near) {
        const std::map<std::string, long>& priorities = ListsOf(*one).priority;
        const auto priority = priorities.find(AsciiLower(name));
        if (priority != priorities.end())
            return priority->second;
    }
    return 50;
}
