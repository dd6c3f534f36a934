#pragma once

// One run of a build of strobara-check in a folder: its exit code and what it
// printed, with the game folder's own path written {G}.

#include <string>
#include <vector>

namespace checker {

// Which build runs, from the test program's command line.
struct Builds {
    // The checker under test, and the program that runs it ("" for none; Wine's
    // wine-run.sh for the Windows build).
    std::string checker;
    std::string runner;
    // The other build's checker, which must give the same report (or "").
    std::string agreeWith;
    bool windows = false;
};
Builds& TheBuilds();

struct Run {
    int exit = -1;
    // Line ends as LF; the folder's path, as this build writes it, as {G}.
    std::string output;
    std::string errors; // what it wrote to standard error
    std::string error;  // the run could not be made
};

// Runs `program` (and `runner` before it) with these arguments in `folder`, with
// `locale` the one locale variable set ("LC_ALL=C.UTF-8"); writes
// what it prints to `outputFile` (not a pipe: a Wine server the run starts would
// hold a pipe open). `gameFolder` is the path written {G}.
Run RunIn(const std::string& runner, const std::string& program,
          const std::vector<std::string>& arguments, const std::string& folder,
          const std::string& locale, const std::string& outputFile, const std::string& gameFolder,
          const std::vector<std::string>& environment = {});

// The report with '\' as '/', for comparing the two builds.
std::string WithSlashes(std::string report);

// Every `from` in the text as `to`.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

std::vector<std::string> Lines(const std::string& output);

} // namespace checker
