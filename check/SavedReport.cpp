#include "SavedReport.h"

#include "CheckerOs.h"

#include "strobara/PathNames.h"

std::string AsNotepadReads(const std::string& shown) {
    std::string text;
    text.reserve(shown.size() + shown.size() / 16);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\n' && (i == 0 || shown[i - 1] != '\r'))
            text += '\r';
        text += shown[i];
    }
    return text;
}

std::string SavedReportPath(const std::string& asked, bool ownWindow,
                            const std::string& programFolder) {
    if (!asked.empty())
        return asked;
    return ownWindow ? JoinPath(programFolder, "strobara-check.txt") : "";
}

std::string SaveReport(const std::string& path, const std::string& shown, bool ownWindow) {
    if (!shown.empty() && WriteTextFile(path, AsNotepadReads(shown)))
        return ownWindow
                   ? "This report is saved in " + path + ": attach that file when you ask for help"
                   : "";
    return "This report could not be saved in " + path +
           " (a folder that can't be written to?): copy it from this window when you ask "
           "for help";
}
