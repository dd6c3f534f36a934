// A mod's priority in the profile in use: what the order of installing the mods
// needs (the checker's), apart, so that the module that does not ask links none.

#include "strobara/ModLoader.h"
#include "strobara/Text.h"

long ModSelection::Priority(const std::string& folderName) const {
    std::string name;
    static_cast<void>(InCodePage(folderName, &name));
    for (const Profile* one : near) {
        const auto priority = one->priority.find(AsciiLower(name));
        if (priority != one->priority.end())
            return priority->second;
    }
    return 50;
}
