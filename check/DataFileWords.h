#pragma once

// The words of a data file's findings and of the mods' lists read with it, the
// same in the file check and in the install report. They read nothing.

#include "DataFile.h"

#include <string>
#include <vector>

// The report's lines of the findings: the data file's lines, the drop-ins', then
// the verdict.
[[nodiscard]] std::string WordsOf(const DataFileFindings& found);
// A drop-in's lines.
[[nodiscard]] std::string DropInWords(const DropInCheck& check);
// The line that says what becomes of a drop-in, its lines apart: "Strobara will
// add 2 model numbers from x.strobara", "Strobara will pass over ...: why".
[[nodiscard]] std::string DropInVerdictWords(const DropInCheck& check);
// Why the module reads a list passed over, outside any mod, or skipped whole, not:
// the words after its name.
[[nodiscard]] std::string UnreadReason(const DropInCheck& check);

// Why the module refuses the data file, in the words of its log.
[[nodiscard]] std::string RefusalWords(const DataFileFindings& found);
// "5 model numbers: 4 from Strobara.dat, 1 from modloader\Cop\cop.strobara"; a
// few lists named, the rest counted.
[[nodiscard]] std::string CountsBySource(const std::vector<ListSource>& sources);
// "2 model numbers"
[[nodiscard]] std::string Plural(std::uint64_t count, const char* what);
