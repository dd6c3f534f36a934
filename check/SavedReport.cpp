/*
 * Decides whether a report may be written to a path, and writes it. SaveReport refuses by name
 * first, then by what stands at the path, and only then replaces the file with the text from
 * AsNotepadReads. The mark that function puts at the end is what IsAnEarlierReport looks for on
 * the next save, so the two must change together.
 */
#include "SavedReport.h"

#include "CheckerOs.h"

#include "strobara/DataFileOs.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

namespace {

const char* const NamesTheGameReads[] = {".dat", ".asi",      ".dll", ".exe",
                                         ".ini", ".strobara", ".ide", ".ini.0"};

// A report the checker saved ends with its mark, and is no larger than a report
// of the longest list; an empty file holds nothing to lose.
[[nodiscard]] bool IsAnEarlierReport(const std::string& path) {
    constexpr std::size_t Largest = 64 * 1024 * 1024;
    std::string bytes;
    // Asks for one byte over the limit, so that a file too large shows itself by its size.
    if (!ReadFileStart(path, Largest + 1, &bytes) || bytes.size() > Largest)
        return false;
    const std::string mark = std::string(SavedReportMark) + "\r\n";
    // The size is compared first because the subtraction would wrap round for a file shorter than
    // the mark.
    return bytes.empty() || (bytes.size() >= mark.size() &&
                             bytes.compare(bytes.size() - mark.size(), mark.size(), mark) == 0);
}

} // namespace

std::string AsNotepadReads(const std::string& shown) {
    std::string text;
    text.reserve(shown.size() + shown.size() / 16);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Only a line feed without a CR before it gets one, so "a\nb\r\n" becomes "a\r\nb\r\n" and
        // no CR is doubled.
        if (shown[i] == '\n' && (i == 0 || shown[i - 1] != '\r'))
            text += '\r';
        text += shown[i];
    }
    return text + SavedReportMark + "\r\n";
}

std::string SavedReportPath(const std::string& asked, bool ownWindow,
                            const std::string& programFolder) {
    if (!asked.empty())
        return asked;
    return ownWindow ? JoinPath(programFolder, "strobara-check.txt") : "";
}

bool NameTheGameReads(const std::string& path) {
    const std::string name = NameOf(path);
    for (const char* end : NamesTheGameReads) {
        if (EndsWithName(name, end))
            return true;
    }
    return false;
}

SaveOutcome SaveReport(const std::string& path, const std::string& shown) {
    SaveOutcome outcome{SaveVerdict::Saved, path};
    // Changes the verdict alone; the outcome keeps the path that was tried.
    const auto refuse = [&outcome](SaveVerdict verdict) {
        outcome.verdict = verdict;
        return outcome;
    };
    // Judged by name alone, so such a path is refused even when nothing is there yet.
    if (NameTheGameReads(path))
        return refuse(SaveVerdict::NameTheGameReads);
    switch (KindOfPath(path)) {
    case PathKind::None:
        break;
    case PathKind::File:
        if (!IsAnEarlierReport(path))
            return refuse(SaveVerdict::NotAReport);
        break;
    case PathKind::Folder:
    case PathKind::Other:
        return refuse(SaveVerdict::NotAFile);
    case PathKind::Link:
        return refuse(SaveVerdict::Link);
    case PathKind::DanglingLink:
        return refuse(SaveVerdict::DanglingLink);
    }
    // An empty report is turned down before the write, which leaves an earlier report as it was.
    if (shown.empty() || !ReplaceWithFile(path, AsNotepadReads(shown)))
        return refuse(SaveVerdict::CouldNotWrite);
    return outcome;
}
