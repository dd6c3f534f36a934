// The checks a player asks for: the install the checker runs in, a data file, a
// folder, a mod's list. Each builds the game as it will start once and asks the
// install report's own answers of it: the file check is the install's answer for
// that file, worded for one file.

#include "FileCheck.h"

#include "CheckerOs.h"
#include "DataFile.h"
#include "DataFileWords.h"
#include "FileCheckWords.h"
#include "Install.h"
#include "LastLog.h"
#include "StartingGame.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

namespace {

// What the first bytes show a file to be.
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

// Whether the install works, and with this copy: a file of it brings sirens only then.
[[nodiscard]] bool WorksWith(const InstallFindings& install, const CopyFinding* copy) {
    const bool works =
        install.cause == InstallCause::Works || install.cause == InstallCause::WorksWithBox;
    return works && copy != nullptr && install.working >= 0 &&
           copy == &install.copies[static_cast<std::size_t>(install.working)];
}

DataFileAnswer AnswerForDataFile(const StartingGame& game, const InstallFindings& install,
                                 const AskedFile& asked) {
    DataFileAnswer answer;
    answer.shown = asked.shown;
    answer.log = FindLog(LogBeside(asked.path), asked.path.c_str());
    answer.shownLog = LogBeside(asked.shown);
    answer.copy = game.isGame ? CopyOfDataFile(install, asked.path) : nullptr;
    for (const CopyFinding& copy : install.copies) {
        if (answer.copy == nullptr && !copy.data.standsInFor.empty() &&
            SameFile(asked.path, JoinPath(copy.folder, "Strobara.dat")))
            answer.standsIn = &copy;
    }
    if (answer.standsIn != nullptr)
        return answer;
    if (answer.copy == nullptr) {
        answer.read = FindDataFile(game, game.Known(false), asked.path, asked.shown);
        // In a game, only a copy's own data file is read: nothing reads one without it.
        answer.noCopyBeside = game.isGame;
        answer.works = answer.read.verdict == FileVerdict::Loads && !answer.noCopyBeside;
        return answer;
    }
    const CopyLoad& load = answer.copy->load;
    answer.read = answer.copy->dataFile;
    answer.works = WorksWith(install, answer.copy);
    // Its own words tell a copy that loads, and one its data file refuses.
    answer.tellCopy = load.fate != CopyFate::Loads && !(load.fate == CopyFate::DoesNothing &&
                                                        load.why == CopyReason::DataFileRefuses);
    return answer;
}

// A data file, named `shown`; `named`: it is called Strobara.dat (only then is it
// a copy's, in a game).
int CheckDataFileAt(const std::string& path, const std::string& shown, bool named,
                    const CheckOptions& options, std::FILE* out, const std::string& preamble = "") {
    const auto game = StartingGameAbove(WholeFolderOf(path), options);
    const AskedFile asked{path, shown};
    const InstallFindings install =
        named && game->isGame ? FindInstall(*game, &asked) : InstallFindings{};
    DataFileAnswer answer = AnswerForDataFile(*game, install, asked);
    answer.named = named;
    answer.preamble = preamble;
    PrintDataFileAnswer(install, answer, out);
    if (answer.standsIn != nullptr)
        return static_cast<int>(FileVerdict::Refused);
    if (answer.read.verdict != FileVerdict::Loads)
        return static_cast<int>(answer.read.verdict);
    // The working copy's: the install's answer, every vehicle listed with a siren.
    if (answer.works && install.listed.lookLines > 0)
        return static_cast<int>(FileVerdict::Refused);
    return named && answer.works ? static_cast<int>(FileVerdict::Loads)
                                 : static_cast<int>(FileVerdict::Refused);
}

// The Strobara.dat (and the log) in a folder the player named.
int CheckFolder(const std::string& folder, const CheckOptions& options, std::FILE* out) {
    const std::string data = JoinPath(folder, "Strobara.dat");
    if (!FactsOf(data.c_str()).exists) {
        const Listings listings;
        PrintMissing({"Strobara.dat", folder, FindNearMisses(listings, folder), folder}, out);
        return static_cast<int>(FileVerdict::NotThere);
    }
    return CheckDataFileAt(data, data, true, options, out);
}

// The install's answer for a mod's list: the drop-in the reading copy's search met
// at that path; one it did not meet, judged by the same steps.
struct ListAnswer {
    DropInCheck check;
    bool works = false; // its models give sirens in the game as it starts
};

ListAnswer AnswerForList(const StartingGame& game, const InstallFindings& install,
                         const std::string& path) {
    ListAnswer answer;
    const CopyFinding* const reading = ReadingCopy(install);
    const bool readingWorks = !game.isGame || WorksWith(install, reading);
    if (reading != nullptr && reading->dataFile.searched) {
        for (const DropInCheck& met : reading->dataFile.dropIns) {
            if (g_folderOs.compareNames(met.dropIn.path, path) == 0 ||
                SameFile(met.dropIn.path, path)) {
                answer.check = met;
                answer.works = readingWorks && met.models > 0;
                return answer;
            }
        }
    }
    // Strobara's own folder: the reading copy's, else the game folder, where a copy
    // goes, else (no game) the list's own.
    const std::string own = reading != nullptr ? reading->folder
                            : game.isGame      ? game.folder
                                               : WholeFolderOf(path);
    const bool asLoaded = reading != nullptr && reading->load.fate != CopyFate::NotLoaded;
    answer.check =
        ReadDropIn(game, JudgeListPath(path, own, game.folder, game.start, game.Known(asLoaded)));
    answer.works = readingWorks && (!game.isGame || reading != nullptr) && answer.check.models > 0;
    return answer;
}

// A mod's list, named `shown`.
int CheckListAt(const std::string& path, const std::string& shown, const CheckOptions& options,
                std::FILE* out) {
    const std::string folder = WholeFolderOf(path);
    const auto game = StartingGameAbove(folder, options);
    const InstallFindings install = game->isGame ? FindInstall(*game) : InstallFindings{};
    const std::string whole = JoinPath(folder, NameOf(path));
    ListAnswer answer = AnswerForList(*game, install, whole);
    // Worded for one file: named as the player gave it (a folder the search stops at
    // on the way, as the install names it).
    // Its lines that need a look, as the install tells them.
    std::vector<ListedLook> looks;
    for (const ListedLook& look : install.listed.looks) {
        if (look.file == answer.check.dropIn.shown)
            looks.push_back(look);
    }
    if (g_folderOs.compareNames(answer.check.dropIn.path, whole) == 0 ||
        SameFile(answer.check.dropIn.path, whole)) {
        answer.check.dropIn.shown = shown;
        answer.check.list.file = shown;
        for (ListedLook& look : looks)
            look.file = shown;
    }
    answer.works = answer.works && looks.empty();
    PrintListAnswer(answer.check, looks, out);
    return answer.works ? static_cast<int>(FileVerdict::Loads)
                        : static_cast<int>(FileVerdict::Refused);
}

int ReportInstallOf(const GameFolderFound& found, const CheckOptions& options, std::FILE* out);

int CheckFile(const std::string& given, const CheckOptions& options, std::FILE* out) {
    // A folder given with its separator at the end, as a shell completes it.
    std::string path = given;
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\') &&
           path[path.size() - 2] != ':')
        path.pop_back();
    const PathFacts facts = FactsOf(path.c_str());
    const std::string name = NameOf(path);
    if (facts.folder && !IsDropInName(name) && !SameName(name, "Strobara.dat")) {
        // A game folder given is asked about whole: its install report.
        const std::string whole = JoinPath(WholeFolderOf(path), name);
        const Listings listings;
        if (!NamedFile(listings.Of(whole), "gta_sa.exe").empty())
            return ReportInstallOf({true, whole, ""}, options, out);
        return CheckFolder(path, options, out);
    }
    if (!facts.exists) {
        const std::string folder = FolderPartOf(path);
        const Listings listings;
        PrintMissing({name, folder.empty() ? g_folderOs.currentFolder() : folder,
                      FindNearMisses(listings, folder.empty() ? "." : folder), folder},
                     out);
        return static_cast<int>(FileVerdict::NotThere);
    }
    if (IsDropInName(name))
        return CheckListAt(path, path, options, out);
    const bool dataName = SameName(name, "Strobara.dat");
    const Content content = facts.folder ? Content::Text : ContentOf(path);
    const std::string said = ContentWords(path, content);
    if (content == Content::Program || (content == Content::Binary && !dataName)) {
        std::fputs(said.c_str(), out);
        if (content == Content::Program)
            return static_cast<int>(dataName ? FileVerdict::Refused : FileVerdict::NotThere);
        return static_cast<int>(FileVerdict::NotThere);
    }
    // Strobara reads a binary Strobara.dat all the same: what it makes of it is told.
    return CheckDataFileAt(path, path, dataName, options, out,
                           said + (dataName ? "" : NotNamedStrobaraDatWords(path)));
}

int ReportInstallOf(const GameFolderFound& found, const CheckOptions& options, std::FILE* out) {
    const auto checked = StartingGameOf(found.folder, true, options);
    InstallFindings install = FindInstall(*checked);
    install.otherExeFolder = found.passedOver;
    PrintInstall(install, out);
    return static_cast<int>(install.verdict);
}

} // namespace

int ReportInstall(const std::string& game, const CheckOptions& options, std::FILE* out) {
    const Listings listings;
    GameFolderFound found = FindGameFolder(game, listings);
    if (!found.found)
        found = {true, game, ""};
    return ReportInstallOf(found, options, out);
}

int CheckAsked(const std::vector<std::string>& arguments, const CheckOptions& options,
               std::FILE* out) {
    if (!arguments.empty())
        return CheckFile(arguments[0], options, out);
    const Listings listings;
    const GameFolderFound found = FindGameFolder(g_folderOs.currentFolder(), listings);
    if (found.found)
        return ReportInstallOf(found, options, out);
    // Started outside a game (from Downloads, say): where to start it is the answer.
    if (!FactsOf("Strobara.dat").exists) {
        std::fputs(NoGameWords().c_str(), out);
        return static_cast<int>(FileVerdict::NotThere);
    }
    return CheckDataFileAt("Strobara.dat", "Strobara.dat", true, options, out, NoGameWords());
}
