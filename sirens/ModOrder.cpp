// Mod Loader's install order, for those who play or tell it (the checker, the
// stand-in game): a file of its own, so the module, which needs no order, links
// none of it.

#include "strobara/ModLoader.h"
#include "strobara/Text.h"

bool ModInstalledBefore(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

bool ModFileInstalledBefore(const std::string& a, const std::string& b) {
    return AsciiLower(a) < AsciiLower(b);
}
