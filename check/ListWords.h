#pragma once

// A list's words, line by line, as the module's reader meets its lines: the first
// ones told one by one, the rest counted by kind, and what the game gives each
// vehicle; then the list's verdict.

#include "Ide.h"
#include "strobara/ListReader.h"
#include "strobara/WithError.h"

#include <string>

// How one list file reads, as the module reads it: an open that failed, or the
// reader's verdict, and what its lines tell.
struct ListCheck {
    Outcome<OpenVerdict> open{OpenVerdict::Opened};
    ListRead read{{ListVerdict::Complete}};
    std::string told;
};

// Reads a list once, as the module does, telling its lines.
[[nodiscard]] ListCheck CheckList(const std::string& path, const std::string& name, ListKind kind,
                                  const VehicleNames* vehicles);
