// Mod Loader's ini read from bytes in memory, and an entry's fate asked by its
// section's name: for the tools and the tests, apart, so that the module, which
// feeds its parser as it reads, links none of it.

#include "strobara/ModLoader.h"

ModLoaderIni ParseModLoaderIni(const std::string& bytes) {
    ModLoaderIniParser parser;
    parser.Feed(bytes.data(), bytes.size());
    return parser.Finish();
}

ModLoaderIni ParseModLoaderIni(const std::string& bytes, const PresentMods& present) {
    ModLoaderIniParser parser(&present);
    parser.Feed(bytes.data(), bytes.size());
    return parser.Finish();
}

bool PresentMods::Keeps(const std::string& section, const std::string& key) const {
    return Keeps(EntriesOf(section), key);
}
