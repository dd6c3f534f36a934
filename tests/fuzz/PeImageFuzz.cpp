// Fuzzes the checker's reading of a Windows image (the DLLs players put beside
// the game, the game's executable): headers, sections, exports, imports and the
// version resource, every offset and length the file's own. Nothing may read
// outside the bytes (AddressSanitizer watches), crash or hang.

#include "PeFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<char> bytes(reinterpret_cast<const char*>(data),
                                  reinterpret_cast<const char*>(data) + size);
    const PeImage pe = ReadPeBytes(bytes);
    std::size_t total = 0;
    for (const std::string& name : pe.exports)
        total += name.size();
    for (const std::string& name : pe.imports)
        total += name.size();
    for (const auto& [key, value] : pe.version)
        total += key.size() + value.size();
    return total > 0 ? 0 : 0;
}
