#pragma once

// The report kept as a file a player can attach when asking for help: with
// --save FILE, and beside the checker when Explorer started it.

#include <string>

// The report as Notepad reads it: CR LF line ends, UTF-8 with the names as written.
[[nodiscard]] std::string AsNotepadReads(const std::string& shown);

// Where the report is saved, if anywhere: the file asked for, else beside the
// checker when the window is the checker's own (Explorer started it), else "".
[[nodiscard]] std::string SavedReportPath(const std::string& asked, bool ownWindow,
                                          const std::string& programFolder);

// Writes the report shown; the line that ends the window then, or "" for none
// (a file asked for at a prompt and written).
[[nodiscard]] std::string SaveReport(const std::string& path, const std::string& shown,
                                     bool ownWindow);
