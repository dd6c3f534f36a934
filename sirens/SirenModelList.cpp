#include "strobara/Sirens.h"

#include "DataFileOs.h"
#include "DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/SirenModelList.h"

#include <new>
#include <string>

namespace {

const char DataFileName[] = ".\\Strobara.dat";

void Log(LogLevel level, const std::string& text) {
    DebugLog::GetInstance()->LogMessage(level, text);
}

std::string WithError(const std::string& text, std::uint32_t systemError) {
    return text + " (error " + std::to_string(systemError) + ")";
}

const char OutOfMemory[] = "Out of memory reading Strobara.dat";

// Reads the open file into SirenModelList, logging as it goes; false refuses the
// load. May throw std::bad_alloc.
bool ReadModels(void* file) {
    DataText text({g_dataFileOs.read, file});
    // Built once: a long file writes this entry for every line.
    const std::string AddedEntry = "Added police data";
    char line[DataLineBufferSize];
    while (ReadDataLine(line, sizeof line, text) != nullptr) {
        std::uint32_t modelId = 0;
        if (!ParseModelId(line, &modelId)) {
            // Most loaders say nothing about a refused module: this is the
            // player's only clue.
            Log(LogError, "Strobara.dat line " + std::to_string(text.Line()) + ": " +
                              RefusalReason(ClassifyRefusal(text)));
            return false;
        }
        SirenModelList.push_back(modelId);
        Log(LogDebug, AddedEntry);
    }
    // A failing disk or share must not pass for a shorter file.
    if (text.ReadError() != 0) {
        Log(LogError,
            WithError("Could not read Strobara.dat", text.ReadError()) + "; nothing was patched");
        return false;
    }
    return true;
}

} // namespace

bool LoadSirenModelList() {
    bool missing = false;
    std::uint32_t error = 0;
    OpenDataFile data(g_dataFileOs.open(DataFileName, &missing, &error));
    if (data.file == nullptr) {
        // Only a file that isn't there leaves no log: one that is there but can't
        // be opened (locked, denied, a folder) must not leave an old log standing.
        if (missing)
            return false;
        Log(LogDebug, "Found Strobara.dat");
        Log(LogError, WithError("Strobara.dat could not be opened", error));
        return false;
    }
    Log(LogDebug, "Found Strobara.dat");

    try {
        if (!ReadModels(data.file))
            return false;
    } catch (const std::bad_alloc&) {
        // Refuse the load rather than run with half a list.
        Log(LogError, OutOfMemory);
        return false;
    }

    Log(LogDebug, "Finished reading data");
    if (SirenModelList.empty()) {
        Log(LogError, std::string("Strobara.dat ") + NoModelNumberReason);
        return false;
    }
    return true;
}
