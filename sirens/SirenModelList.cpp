#include "strobara/Sirens.h"

#include "DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/SirenModelList.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

const char DataFileName[] = ".\\Strobara.dat";

void LogStep(const std::string& text) {
    DebugLog::GetInstance()->LogMessage(LogDebug, text);
}

// Closes the data file on every way out of the load.
struct DataFile {
    std::FILE* file;
    explicit DataFile(std::FILE* f) : file(f) {}
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile() {
        if (file != nullptr)
            std::fclose(file);
    }
};

} // namespace

bool FileExists(const char* fileName) {
    // The C runtime's fopen puts no sharing restriction on other openers.
    std::FILE* file = std::fopen(fileName, "r");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

bool LoadSirenModelList() {
    if (!FileExists(DataFileName))
        return false;
    LogStep("Found Strobara.dat");

    DataFile data(std::fopen(DataFileName, "r"));
    if (data.file == nullptr)
        return false;

    char line[DataLineBufferSize];
    while (ReadDataLine(line, sizeof line, data.file) != nullptr) {
        std::uint32_t modelId = 0;
        if (!ParseModelId(line, &modelId))
            return false;
        try {
            SirenModelList.push_back(modelId);
        } catch (const std::bad_alloc&) {
            // Refuse the load rather than run with half a list.
            DebugLog::GetInstance()->LogMessage(LogError, "Out of memory reading Strobara.dat");
            return false;
        }
        // Built once: a long file writes this entry for every line.
        static const std::string AddedEntry = "Added police data";
        LogStep(AddedEntry);
    }

    LogStep("Finished reading data");
    return !SirenModelList.empty();
}
