#include "strobara/SirenModelList.h"

#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/Outcome.h"

#include <new>
#include <string>
#include <vector>

namespace {

const char DataFileName[] = ".\\Strobara.dat";

void Log(LogLevel level, const std::string& text) {
    DebugLog::GetInstance()->LogMessage(level, text);
}

std::string WithError(const std::string& text, std::uint32_t systemError) {
    return text + " (error " + std::to_string(systemError) + ")";
}

const char OutOfMemory[] = "Out of memory reading Strobara.dat";

enum class ListVerdict { Complete, LineRefused, ReadFailed };

// How reading a list file ended: for a refused line, which and why.
struct [[nodiscard]] ListRead : Outcome<ListVerdict> {
    std::uint64_t line = 0;
    LineRefusal refusal = LineRefusal::NoNumber;
};

// Appends the file's models to `models` up to the first line that yields none.
// May throw std::bad_alloc.
[[nodiscard]] ListRead ReadModelList(void* file, std::vector<std::uint32_t>* models) {
    DataText text({g_dataFileOs.read, file});
    ListRead read{{ListVerdict::Complete}};
    char line[DataLineBufferSize];
    while (ReadDataLine(line, sizeof line, text) != nullptr) {
        std::uint32_t modelId = 0;
        if (!ParseModelId(line, &modelId)) {
            read.verdict = ListVerdict::LineRefused;
            read.line = text.Line();
            read.refusal = ClassifyRefusal(text);
            return read;
        }
        models->push_back(modelId);
    }
    // A failing disk or share must not pass for a shorter file.
    if (text.ReadError() != 0) {
        read.verdict = ListVerdict::ReadFailed;
        read.systemError = text.ReadError();
    }
    return read;
}

void LogAdded(std::size_t count) {
    // Built once: a long file writes this entry for every line. The words name no
    // number, and stay so on purpose: players count these lines, and their guides
    // and other tools look for them word for word.
    const std::string added = "Added police data";
    for (std::size_t i = 0; i < count; ++i)
        Log(LogDebug, added);
}

// Strobara.dat into SirenModelList; false refuses the load. May throw
// std::bad_alloc.
[[nodiscard]] bool ReadDataFile(void* file) {
    const std::size_t before = SirenModelList.size();
    const ListRead read = ReadModelList(file, &SirenModelList);
    LogAdded(SirenModelList.size() - before);
    switch (read.verdict) {
    case ListVerdict::Complete:
        return true;
    case ListVerdict::LineRefused:
        // Most loaders say nothing about a refused module: this is the player's
        // only clue.
        Log(LogError,
            "Strobara.dat line " + std::to_string(read.line) + ": " + RefusalReason(read.refusal));
        return false;
    case ListVerdict::ReadFailed:
        Log(LogError,
            WithError("Could not read Strobara.dat", read.systemError) + "; nothing was patched");
        return false;
    }
    return false;
}

const char NoneAdded[] = "; none of its models were added";

// A drop-in belongs to another mod: whatever is wrong with it skips it whole, with
// a warning, and the load goes on. May throw std::bad_alloc.
void ReadDropIn(const DropIn& dropIn) {
    const std::string& name = dropIn.shown;
    if (dropIn.kind == DropInKind::FolderTooLong) {
        Log(LogWarning, name + ": the path is too long for Windows; Strobara did not look inside");
        return;
    }
    Log(LogDebug, "Found " + name);
    switch (dropIn.kind) {
    case DropInKind::File:
        break;
    case DropInKind::FolderOfThatName:
        Log(LogWarning, name + " is a folder" + NoneAdded);
        return;
    case DropInKind::PathTooLong:
    case DropInKind::FolderTooLong:
        Log(LogWarning, name + ": the path is too long for Windows" + NoneAdded);
        return;
    }
    if (dropIn.size > LargestDropIn) {
        Log(LogWarning, name + " is larger than 1 MiB" + NoneAdded);
        return;
    }
    bool missing = false;
    std::uint32_t error = 0;
    OpenDataFile file(g_dataFileOs.open(dropIn.path.c_str(), &missing, &error));
    if (file.file == nullptr) {
        Log(LogWarning, WithError(name + " could not be opened", error) + NoneAdded);
        return;
    }
    // A half-read file never counts: its models join the list only when all read.
    std::vector<std::uint32_t> models;
    const ListRead read = ReadModelList(file.file, &models);
    switch (read.verdict) {
    case ListVerdict::Complete:
        break;
    case ListVerdict::LineRefused:
        Log(LogWarning, name + " line " + std::to_string(read.line) + ": " +
                            RefusalReason(read.refusal) + NoneAdded);
        return;
    case ListVerdict::ReadFailed:
        Log(LogWarning, WithError(name + " could not be read", read.systemError) + NoneAdded);
        return;
    }
    if (models.empty()) {
        Log(LogWarning, name + " " + NoModelNumberReason);
        return;
    }
    SirenModelList.insert(SirenModelList.end(), models.begin(), models.end());
    LogAdded(models.size());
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

    bool anyDropIn = false;
    try {
        if (!ReadDataFile(data.file))
            return false;
        Log(LogDebug, "Finished reading data");
        const std::vector<DropIn> dropIns =
            FindDropIns(g_folderOs.currentFolder(), g_folderOs.mainFolder());
        anyDropIn = !dropIns.empty();
        for (const DropIn& dropIn : dropIns)
            ReadDropIn(dropIn);
    } catch (const std::bad_alloc&) {
        // Refuse the load rather than run with half a list.
        Log(LogError, OutOfMemory);
        return false;
    }

    if (SirenModelList.empty()) {
        Log(LogError, std::string("Strobara.dat ") + NoModelNumberReason +
                          (anyDropIn ? ", nor does any drop-in" : ""));
        return false;
    }
    return true;
}
