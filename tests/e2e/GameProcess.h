#pragma once

// A fresh game folder for each test, with the stand-in game run in it as a process
// of its own: what it printed, its exit code, and the files it left.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The stand-in game's command line, one word an element.
using Commands = std::vector<std::string>;

// Joins pieces of a command line.
Commands Join(std::initializer_list<Commands> parts);

// The duplicate box's text as the stand-in game prints it, line feeds spelled out.
inline const char DuplicateBoxText[] =
    "box-text Detected another instance of this plugin. Check your root/script/modloader "
    "folders and remove the appropriate file. \\n\\nThis plugin will not be loaded.";

// "query MODEL" for each model.
Commands Queries(std::initializer_list<const char*> models);

enum class Answered { ByStrobara, ByTheGame };

// What a "query MODEL" line must say: the answer, who gave it (the game's own code
// ran or not), and always that the caller's registers survived.
struct QueryAnswer {
    long model;
    int answer;
    Answered by = Answered::ByStrobara;
};

struct GameRun;

// Fails the test for every answer the run did not print.
void ExpectAnswers(const GameRun& run, std::initializer_list<QueryAnswer> answers);

// Calls an export of the test plug-in peer.dll ("peer peer.dll FUNCTION ARGUMENT").
Commands Peer(const std::string& function, const std::string& argument = "");

struct GameRun {
    unsigned long exitCode = 0;
    std::string output;
    bool timedOut = false;

    std::vector<std::string> Lines() const;
    // The first line that starts with this text, or "" when there is none.
    std::string LineStarting(const std::string& start) const;
    bool HasLine(const std::string& line) const;
    // Every line that starts with this text, in order.
    std::vector<std::string> LinesStarting(const std::string& start) const;
};

class GameFolder {
  public:
    // A new, empty folder holding the given stand-in game as gta_sa.exe; a test
    // with two games names the second. `inside` (UTF-8) puts the game one folder
    // deeper, in a folder of that name.
    explicit GameFolder(const std::string& hostExe = "host.exe", const std::string& second = "",
                        const std::string& inside = "");

    void Put(const std::string& relativePath, const std::string& bytes) const;
    // A file of `size` bytes that starts with `head`; the rest, NUL bytes, takes no
    // room on the disk.
    void PutSparse(const std::string& relativePath, const std::string& head,
                   std::uint64_t size) const;
    void PutModule(const std::string& folder = "") const; // Strobara.asi
    // Strobara.asi with this Strobara.dat beside it.
    void PutModuleWith(const std::string& data, const std::string& folder = "") const;
    void PutTraceModule() const;                            // Strobara.asi writing lifecycle.trace
    void PutPeer() const;                                   // the test plug-in peer.dll
    void PutOtherMod(const std::string& folder = "") const; // OtherMod.asi, a siren mod
    // A DLL of tools/fixtures (for instance "ual", Ultimate ASI Loader's stand-in)
    // under that name.
    void PutFixture(const std::string& fixture, const std::string& relativePath) const;
    void MakeFolder(const std::string& relativePath) const;
    std::string Read(const std::string& relativePath) const;
    bool Has(const std::string& relativePath) const;

    GameRun Run(const std::vector<std::string>& commands, unsigned timeoutMs = 60000) const;
    // strobara-check.exe run in the folder on its Strobara.dat.
    GameRun RunChecker() const;
    // strobara-check.exe run in the folder with these arguments.
    GameRun RunCheckerOn(const std::vector<std::string>& arguments, unsigned timeoutMs) const;

    // Starts the game in the background, its output going to game.out; the returned
    // handle is waited for and closed by FinishBackground.
    void* StartBackground(const std::vector<std::string>& commands) const;
    static unsigned long FinishBackground(void* process);
    // Waits until the game created this file (see the "touch" command).
    bool WaitForFile(const std::string& relativePath, unsigned timeoutMs = 30000) const;

    std::string path;

  private:
    // Runs the program (the game when empty) in the folder until it ends.
    GameRun RunProgram(const std::string& program, const std::vector<std::string>& commands,
                       unsigned timeoutMs) const;
};

// Runs a Unix command through Wine's start on the Unix form of a Windows path: what
// Windows calls can't make (a device's name, a FIFO, a link to /dev/zero).
// start may come back before the Unix program has ended: see Listed.
void Unix(const std::string& command, const std::string& windowsPath);
// A Unix symbolic link, which Wine shows as a folder and reparse point when it
// leads to a folder; waits until it is there.
void UnixLink(const std::string& target, const std::string& windowsPath);
// Whether the listing of the path's folder shows its name. Asked by its path, a
// name Windows keeps for a device is the device.
bool Listed(const std::string& windowsPath);
// Waits up to 10 s until each of the paths is listed.
bool WaitUntilListed(const std::vector<std::string>& windowsPaths);

// Offset of SirenQuery in the module's image, from the link map.
std::uint32_t SirenQueryOffset();

// The example data file the demo and the release ship.
std::string ExampleDataFile();
