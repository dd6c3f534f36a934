#include "strobara/Sirens.h"

#include "DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/SirenModelList.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

const char DataFileName[] = ".\\Strobara.dat";

void Log(LogLevel level, const std::string& text) {
    DebugLog::GetInstance()->LogMessage(level, text);
}

// Closes the data file on every way out of the load.
struct DataFile {
    std::FILE* file;
    explicit DataFile(std::FILE* f) : file(f) {}
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile() { Close(); }
    void Close() {
        if (file != nullptr)
            std::fclose(file);
        file = nullptr;
    }
};

const char OutOfMemory[] = "Out of memory reading Strobara.dat";

} // namespace

bool LoadSirenModelList() {
    // One open, shared with other openers as the C runtime's fopen does: a file
    // that can't be opened is as good as missing, and nothing is logged.
    DataFile data(std::fopen(DataFileName, "rb"));
    if (data.file == nullptr)
        return false;
    Log(LogDebug, "Found Strobara.dat");

    // Read in one go and judged as the C runtime's text mode would hand it out.
    // A read error ends the file where it happened.
    std::string bytes;
    try {
        ReadWholeFile(data.file, &bytes);
    } catch (const std::bad_alloc&) {
        Log(LogError, OutOfMemory);
        return false;
    }
    data.Close();
    DataText text(bytes.data(), ToTextMode(bytes.data(), bytes.size()).length);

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
        try {
            SirenModelList.push_back(modelId);
        } catch (const std::bad_alloc&) {
            // Refuse the load rather than run with half a list.
            Log(LogError, OutOfMemory);
            return false;
        }
        Log(LogDebug, AddedEntry);
    }

    Log(LogDebug, "Finished reading data");
    if (SirenModelList.empty()) {
        Log(LogError, std::string("Strobara.dat ") + NoModelNumberReason);
        return false;
    }
    return true;
}
