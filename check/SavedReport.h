#pragma once

// The report kept as a file a player can attach when asking for help: with
// --save FILE, and beside the checker when Explorer started it. It is written
// only where no file is, over an empty one, or over an earlier report of the
// checker's, known by its last line; never over a file the game, a loader or
// Strobara reads, nor through a link.

#include <string>

// The report as Notepad reads it: CR LF line ends, UTF-8 with the names as
// written, and the line that tells a saved report by its content.
[[nodiscard]] std::string AsNotepadReads(const std::string& shown);

// The last line of every saved report.
constexpr char SavedReportMark[] = "(saved by strobara-check)";

// Where the report is saved, if anywhere: the file asked for, else beside the
// checker when the window is the checker's own (Explorer started it), else "".
[[nodiscard]] std::string SavedReportPath(const std::string& asked, bool ownWindow,
                                          const std::string& programFolder);

enum class SaveVerdict {
    Saved,
    NameTheGameReads, // .dat, .asi, .dll, .exe, .ini, .strobara, .ide, modloader's
    NotAReport,       // a file that is no saved report is there
    Link,             // a link or a junction is there
    DanglingLink,     // a link to nothing
    NotAFile,         // a folder, a device
    CouldNotWrite,
};

struct SaveOutcome {
    SaveVerdict verdict = SaveVerdict::Saved;
    std::string path;
};

// Whether a file of that name is one the game, a loader or Strobara reads.
[[nodiscard]] bool NameTheGameReads(const std::string& path);

// Saves the report shown where the rules above let it; what became of it.
[[nodiscard]] SaveOutcome SaveReport(const std::string& path, const std::string& shown);
