#pragma once

// The checker's file system: the data file opened as the module opens it (the
// Windows build shares the module's own calls; the Linux one finds a file whatever
// the case of its name, as game folders under Wine or Proton do), and what a path
// is.

#include <cstdint>
#include <cstdio>
#include <string>

struct PathFacts {
    bool exists = false;
    bool folder = false;
    std::uint64_t modified = 0; // only to compare two paths' times
    std::uint64_t size = 0;
};

PathFacts FactsOf(const char* path);

// Whether two paths lead to one file (a link, a hard link or the same path): the
// system's loader hands back the module already loaded from either.
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);

#include "strobara/FolderOs.h"

#include <string>
#include <vector>

// Whether the console belongs to the checker alone, as when Explorer started it
// (double-clicked, or a file dragged onto it), and the output goes to it. A seam:
// tests swap it.
extern bool (*g_consoleIsOwnAlone)();

// The arguments after the program's name, as UTF-8 whatever their script.
std::vector<std::string> CommandArguments(int argc, char** argv);

// Where the report goes: standard output; on Windows, when that is a console, a
// file of the checker's own that EndReport shows in the console as UTF-16, so
// that names in every script read right. Redirected, the report is UTF-8.
// `kept`: the text is wanted at the end, to be saved; EndReport returns it as shown
// (or "" when it went out as it was written).
std::FILE* StartReport(bool kept);
std::string EndReport(std::FILE* report);

// A file of these bytes at the path, written whole beside it first and then moved
// into its place: what stood there (a file, or a link, never what a link leads
// to) is replaced at once or not at all. False when it can't be written.
[[nodiscard]] bool ReplaceWithFile(const std::string& path, const std::string& bytes);

// What a path is, itself: a link is not followed.
enum class PathKind { None, File, Folder, Link, DanglingLink, Other };
[[nodiscard]] PathKind KindOfPath(const std::string& path);

// The folder the checker's own program lies in.
std::string ProgramFolder();

// The system's ANSI code page: Windows' own; on Linux, the one Wine takes from the
// locale.
[[nodiscard]] unsigned SystemCodePage();
