#include "strobara/SirenModelList.h"

#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/GameProcessOs.h"
#include "strobara/ListReader.h"
#include "strobara/ModLoader.h"
#include "strobara/WithError.h"

#include <new>
#include <string>
#include <vector>

namespace {

const char DataFileName[] = ".\\Strobara.dat";

void Log(LogLevel level, const std::string& text) {
    DebugLog::GetInstance()->LogMessage(level, text);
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
    const ListRead read = ReadList({g_dataFileOs.read, file}, ListKind::DataFile, &SirenModelList);
    LogAdded(SirenModelList.size() - before);
    switch (read.verdict) {
    case ListVerdict::Complete:
        return true;
    case ListVerdict::LineRefused:
        // Most loaders say nothing about a refused module: this is the player's
        // only clue. A file saved as UTF-16 is refused for that, not for its line.
        if (read.utf16)
            Log(LogError, std::string("Strobara.dat ") + Utf16Reason);
        else
            Log(LogError, "Strobara.dat line " + std::to_string(read.line) + ": " +
                              RefusalReason(read.refusal));
        return false;
    case ListVerdict::ReadFailed:
    case ListVerdict::TooLarge: // only a drop-in is judged so
    case ListVerdict::Utf16:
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
    const std::string found = "Found " + name;
    switch (dropIn.kind) {
    case DropInKind::File:
        break;
    case DropInKind::FolderOfThatName:
        Log(LogDebug, found);
        Log(LogWarning, name + " is a folder" + NoneAdded);
        return;
    case DropInKind::PathTooLong:
    case DropInKind::PathMayBeTooLong:
        Log(LogDebug, found);
        Log(LogWarning, name + ": the path is too long for Windows" + NoneAdded);
        return;
    case DropInKind::FolderTooLong:
    case DropInKind::FolderMayBeTooLong:
        Log(LogWarning, name + ": the path is too long for Windows; Strobara did not look inside");
        return;
    case DropInKind::DeviceName:
        Log(LogDebug, found);
        Log(LogWarning,
            name + ": " + DeviceNameReason(name) + ", so Strobara did not open it" + NoneAdded);
        return;
    case DropInKind::FolderDeviceName:
        Log(LogWarning, name + ": " + DeviceNameReason(name) + "; Strobara did not look inside");
        return;
    case DropInKind::SettingsWarning:
        Log(LogWarning, SettingsWarningWords(dropIn.warning));
        return;
    case DropInKind::FolderNotListed:
        Log(LogWarning, name + ": the folder can't be listed; Strobara did not look inside");
        return;
    // What Mod Loader doesn't use brings nothing.
    case DropInKind::PassedOver:
        // A name Mod Loader can't read is no choice of the player's: they are told.
        Log(dropIn.choice.verdict == ModVerdict::OutsideCodePage ? LogWarning : LogDebug,
            name + ": " + PassedOverReason(dropIn.choice, dropIn.mod));
        return;
    case DropInKind::OutsideAMod:
        Log(LogDebug, name + ": " + OutsideAModReason);
        return;
    case DropInKind::ModLoaderAbsent:
        Log(LogDebug, ModLoaderAbsentReason);
        return;
    case DropInKind::NotSearched: // the search only meets what it searches
        return;
    }
    Log(LogDebug, found);
    // A half-read file never counts: its models join the list only when all read.
    std::vector<std::uint32_t> models;
    ListRead read{{ListVerdict::Complete}};
    Outcome<OpenVerdict> opened{OpenVerdict::Opened};
    if (dropIn.size > LargestDropIn) {
        read.verdict = ListVerdict::TooLarge; // the listing says so: not opened
    } else {
        const OpenDataFile file(dropIn.path);
        opened = file;
        if (file.Opened())
            read = ReadList({g_dataFileOs.read, file.file}, ListKind::DropIn, &models);
    }
    if (DropInSkipped(opened, read)) {
        // One read whole that holds no number has nothing not to add.
        const bool readWhole =
            opened.verdict == OpenVerdict::Opened && read.verdict == ListVerdict::Complete;
        Log(LogWarning, name + " " + DropInSkipWords(opened, read) + (readWhole ? "" : NoneAdded));
        return;
    }
    SirenModelList.insert(SirenModelList.end(), models.begin(), models.end());
    LogAdded(models.size());
}

} // namespace

bool LoadSirenModelList() {
    const OpenDataFile data(DataFileName);
    if (!data.Opened()) {
        // Only a file that isn't there leaves no log: one that is there but can't
        // be opened (locked, denied, a folder) must not leave an old log standing.
        if (data.verdict == OpenVerdict::Missing)
            return false;
        Log(LogDebug, "Found Strobara.dat");
        if (data.verdict == OpenVerdict::NotAFile)
            Log(LogError, std::string("Strobara.dat ") + NotAFileReason + "; nothing was patched");
        else
            Log(LogError, WithError("Strobara.dat could not be opened", data.systemError));
        return false;
    }
    Log(LogDebug, "Found Strobara.dat");

    // Refuse the load rather than run with half a list; the log says which part
    // ran out of memory.
    try {
        if (!ReadDataFile(data.file))
            return false;
    } catch (const std::bad_alloc&) {
        Log(LogError, "Out of memory reading Strobara.dat");
        return false;
    }
    Log(LogDebug, "Finished reading data");
    bool anyDropIn = false;
    try {
        GameStart start;
        start.arguments = SplitCommandLine(g_gameProcessOs.commandLine());
        start.moduleLoaded = [](const void*, const std::string& name) {
            return g_gameProcessOs.moduleLoaded(name);
        };
        const std::vector<DropIn> dropIns =
            FindDropIns(g_folderOs.currentFolder(), g_folderOs.mainFolder(), start);
        std::size_t unlisted = 0;
        for (const DropIn& dropIn : dropIns) {
            const bool notListed = dropIn.kind == DropInKind::FolderNotListed;
            anyDropIn = anyDropIn || TakenForAList(dropIn.kind);
            if (!notListed || ++unlisted <= UnlistedFoldersNamed)
                ReadDropIn(dropIn);
        }
        if (unlisted > UnlistedFoldersNamed)
            Log(LogWarning, "and " + std::to_string(unlisted - UnlistedFoldersNamed) +
                                " more folders under modloader that can't be listed");
    } catch (const SettingsOutOfMemory&) {
        Log(LogError, "Out of memory reading Mod Loader's settings (modloader.ini and its "
                      "profiles); nothing was patched");
        return false;
    } catch (const std::bad_alloc&) {
        Log(LogError, "Out of memory reading the lists of the mods (.strobara files); nothing "
                      "was patched");
        return false;
    }

    if (SirenModelList.empty()) {
        Log(LogError, std::string("Strobara.dat ") + NoModelNumberReason +
                          (anyDropIn ? ", nor does any drop-in" : ""));
        return false;
    }
    return true;
}
