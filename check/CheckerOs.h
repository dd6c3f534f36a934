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

// Whether the game runs under Wine: always for the Linux build; for the Windows
// one, when it runs under Wine itself.
[[nodiscard]] bool GameRunsUnderWine();

// Under Wine, the Unix path of one of the checker's paths, and the checker's path
// of a Unix one: the Wine prefix and Steam's files lie outside the game's drive.
// "" when there is none (not under Wine, or a path Wine can't map).
[[nodiscard]] std::string UnixPathOf(const std::string& path);
[[nodiscard]] std::string PathOfUnix(const std::string& unixPath);

// A variable of the checker's environment; "" when unset.
[[nodiscard]] std::string EnvironmentValue(const char* name);
// The Unix home folder of the player (Wine hides HOME from its programs and tells
// it as WINEHOMEDIR); "" when unknown.
[[nodiscard]] std::string UnixHome();
