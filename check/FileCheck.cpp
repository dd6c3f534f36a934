// The checks a player asks for: the install the checker runs in, a data file, a
// folder, a mod's list.

#include "FileCheck.h"

#include "Check.h"
#include "CheckerOs.h"
#include "GameFolder.h"
#include "GameStart.h"
#include "Install.h"
#include "LastLog.h"
#include "Listings.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

namespace {

// What the first bytes show a file to be, when it is no list of numbers at all.
enum class Content { Text, Program, Binary };

[[nodiscard]] Content ContentOf(const std::string& path) {
    const OpenDataFile file(path);
    if (!file.Opened())
        return Content::Text; // the check says why it can't be read
    char head[512];
    std::size_t got = 0;
    if (g_dataFileOs.read(file.file, head, sizeof head, &got) != 0 || got == 0)
        return Content::Text;
    if (got >= 2 && head[0] == 'M' && head[1] == 'Z')
        return Content::Program;
    // UTF-16 text holds NULs too; the check tells what Strobara makes of it.
    if (LooksLikeUtf16(head, got))
        return Content::Text;
    std::size_t controls = 0;
    for (std::size_t i = 0; i < got; ++i) {
        const auto c = static_cast<unsigned char>(head[i]);
        controls += c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A ? 1 : 0;
    }
    return controls * 10 > got ? Content::Binary : Content::Text;
}

// A data file given alone is judged in its place first: in a game, what the game
// does with the copy beside it when it never runs. The file was read once already:
// the install takes that read, and reads it no more. True when the copy there
// never runs.
[[nodiscard]] bool TellPlace(const std::string& dataFile, const DataFileFindings& read,
                             std::FILE* out) {
    const std::string folder = WholeFolderOf(dataFile.c_str());
    std::string game;
    if (!FindGameFolder(folder, &game))
        return false;
    const KnownDataFile known{dataFile, &read};
    return PrintCopyInPlace(FindInstall(game, &known), folder, out);
}

// The Strobara.dat (and the log) in a folder the player named.
int CheckFolder(const std::string& folder, std::FILE* out) {
    const std::string data = JoinPath(folder, "Strobara.dat");
    const PathFacts facts = FactsOf(data.c_str());
    if (!facts.exists) {
        std::fprintf(out, "There is no Strobara.dat in %s\n", folder.c_str());
        ReportNearMisses(folder, folder, out);
        return static_cast<int>(FileVerdict::NotThere);
    }
    // One read of the file: every verdict on it is this read's.
    const DataFileFindings read = FindDataFile(data.c_str(), data);
    const bool neverRuns = TellPlace(data, read, out);
    std::fputs(WordsOf(read).c_str(), out);
    const FileVerdict verdict = read.verdict;
    ReportLog(data.c_str(), out);
    return neverRuns ? static_cast<int>(FileVerdict::Refused) : static_cast<int>(verdict);
}

int CheckFile(const std::string& path, std::FILE* out) {
    const PathFacts facts = FactsOf(path.c_str());
    const std::string name = NameOf(path);
    if (facts.folder && !IsDropInName(name) && !SameName(name, "Strobara.dat"))
        return CheckFolder(path, out);
    if (!facts.exists) {
        const std::string folder = FolderPartOf(path);
        std::fprintf(out, "There is no %s in %s\n", name.c_str(),
                     folder.empty() ? g_folderOs.currentFolder().c_str() : folder.c_str());
        ReportNearMisses(folder.empty() ? "." : folder, folder, out);
        return static_cast<int>(FileVerdict::NotThere);
    }
    if (IsDropInName(name))
        return static_cast<int>(CheckDropInFile(path.c_str(), out));
    const bool dataName = SameName(name, "Strobara.dat");
    switch (facts.folder ? Content::Text : ContentOf(path)) {
    case Content::Text:
        break;
    case Content::Program:
        std::fprintf(out,
                     "%s is a program, not a list of model numbers: give strobara-check the "
                     "Strobara.dat beside Strobara.asi, or run it in the game folder without "
                     "a file\n",
                     path.c_str());
        return static_cast<int>(dataName ? FileVerdict::Refused : FileVerdict::NotThere);
    case Content::Binary:
        std::fprintf(out,
                     "%s is not a text file: Strobara.dat and the mod lists (.strobara files) "
                     "are plain text, one model number a line\n",
                     path.c_str());
        if (!dataName)
            return static_cast<int>(FileVerdict::NotThere);
        break; // Strobara reads it all the same: say what it makes of it
    }
    if (!dataName)
        std::fprintf(out,
                     "%s: Strobara reads only a file named Strobara.dat; rename it, or Strobara "
                     "will not read it. As Strobara.dat it would read so:\n",
                     path.c_str());
    const DataFileFindings read = FindDataFile(path.c_str(), path);
    const bool neverRuns = dataName && TellPlace(path, read, out);
    std::fputs(WordsOf(read).c_str(), out);
    const FileVerdict verdict = read.verdict;
    ReportLog(path.c_str(), out);
    return dataName && !neverRuns ? static_cast<int>(verdict)
                                  : static_cast<int>(FileVerdict::Refused);
}

} // namespace

int CheckAsked(const std::vector<std::string>& arguments, std::FILE* out) {
    // Nothing read for one check outlives it.
    struct OneCheck {
        OneCheck() { Forget(); }
        ~OneCheck() { Forget(); }
        static void Forget() {
            ForgetListings();
            AssumeGameImports({});
        }
        OneCheck(const OneCheck&) = delete;
        OneCheck& operator=(const OneCheck&) = delete;
    } check;
    if (arguments.empty()) {
        std::string game;
        if (FindGameFolder(g_folderOs.currentFolder(), &game, out))
            return static_cast<int>(ReportInstall(game, out));
        const FileVerdict verdict = CheckDataFile("Strobara.dat", out);
        ReportLog("Strobara.dat", out);
        std::fprintf(out, "No game found: no gta_sa.exe in this folder or a folder above it\n");
        return static_cast<int>(verdict);
    }
    return CheckFile(arguments[0], out);
}
