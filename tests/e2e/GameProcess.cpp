/*
 * Gives each test a game folder of its own, runs programs in it and hands back their output and
 * exit code. main stores the paths from the command line before any test runs, and the rest of the
 * code reads them from there. A GameFolder first empties its folder and copies a host program in;
 * the Put methods then add files. Run and the checker calls go through one routine that captures
 * output through a pipe until the program ends or its time is up. A background run writes to a
 * file instead, and its handle must be passed to FinishBackground. The last helpers read the link
 * map and make Unix links under Wine.
 */
#include "GameProcess.h"

#include "../WindowsFiles.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Filled once by main and only read afterwards. The paths are in Windows form, so callers append
// parts with backslashes. A path whose flag was not given stays empty.
struct Paths {
    std::string gameDir, module, traceModule, map, work, example, checker;
} TestPaths;

// The build passes Linux paths; Wine maps them under drive Z:.
std::string WindowsPath(std::string path) {
    // Only an absolute Unix path gets the drive: "/tmp/work" becomes "Z:\tmp\work", while
    // "out/work" just has its slashes turned.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// Keeps an argument with spaces, or an empty one, as one argument. Nothing inside is escaped, so
// the argument must hold no quote and must not end in a backslash, which would escape the closing
// quote.
std::string Quoted(const std::string& argument) {
    return "\"" + argument + "\"";
}

// Starts the program (gta_sa.exe of the folder unless named) with the commands in
// the folder, its output and errors going to the given inheritable handle.
bool StartGame(const std::string& folder, const std::vector<std::string>& commands, HANDLE output,
               PROCESS_INFORMATION* process, const std::string& program = "") {
    std::string commandLine = Quoted(program.empty() ? folder + "\\gta_sa.exe" : program);
    for (const std::string& command : commands)
        commandLine += " " + Quoted(command);
    std::wstring wideLine = Wide(commandLine);
    // CreateProcessW may write into its command line, so it gets a writable copy with its own
    // terminating zero.
    std::vector<wchar_t> mutableLine(wideLine.begin(), wideLine.end());
    mutableLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // With no application name given, the program is taken from the first quoted part of the
    // command line. TRUE lets the child inherit handles, without which the output handles set
    // above would be of no use to it.
    if (CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       Wide(folder).c_str(), &startup, process))
        return true;
    ADD_FAILURE() << "could not start " << commandLine << ": " << GetLastError();
    return false;
}

} // namespace

// Flattens the groups in order: {"load", "Strobara.asi"} and {"exit", "5"} become four separate
// arguments.
Commands Join(std::initializer_list<Commands> parts) {
    Commands joined;
    for (const Commands& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Commands Queries(std::initializer_list<const char*> models) {
    Commands commands;
    for (const char* model : models) {
        commands.push_back("query");
        commands.push_back(model);
    }
    return commands;
}

Commands Peer(const std::string& function, const std::string& argument) {
    return {"peer", "peer.dll", function, argument};
}

// Splits at line feeds and drops one carriage return before each, so callers compare text without
// line endings. A last line with no line feed still counts, and empty output gives no lines.
std::vector<std::string> GameRun::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string GameRun::LineStarting(const std::string& start) const {
    for (const std::string& line : Lines()) {
        // A line shorter than the prefix compares unequal, so it needs no length check of its own.
        if (line.compare(0, start.size(), start) == 0)
            return line;
    }
    return "";
}

std::vector<std::string> GameRun::LinesStarting(const std::string& start) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines()) {
        if (line.compare(0, start.size(), start) == 0)
            found.push_back(line);
    }
    return found;
}

bool GameRun::HasLine(const std::string& line) const {
    for (const std::string& l : Lines()) {
        if (l == line)
            return true;
    }
    return false;
}

// Each answer must match a whole printed line. Model 420 with answer 1 given by the game expects
// "query 420 = 1 game-code=yes regs=kept". A miss does not stop the loop, so one run reports every
// missing line.
void ExpectAnswers(const GameRun& run, std::initializer_list<QueryAnswer> answers) {
    for (const QueryAnswer& a : answers) {
        const std::string line =
            "query " + std::to_string(a.model) + " = " + std::to_string(a.answer) +
            " game-code=" + (a.by == Answered::ByTheGame ? "yes" : "no") + " regs=kept";
        EXPECT_TRUE(run.HasLine(line)) << "no line \"" << line << "\" in:\n" << run.output;
    }
}

// Must be called while a test is running, since the folder is named after that test. A test that
// needs two folders tells them apart by the second argument; otherwise the later one would wipe
// the earlier.
GameFolder::GameFolder(const std::string& hostExe, const std::string& second,
                       const std::string& inside) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name() +
                       (second.empty() ? "" : "-" + second);
    // Names of parameterised tests contain slashes, which would be read as folder levels:
    // "Ends/GameEnds" becomes "Ends_GameEnds".
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    MakeFolderAt(TestPaths.work);
    path = TestPaths.work + "\\" + name;
    RemoveTree(path);
    MakeFolderAt(path);
    if (!inside.empty()) {
        // From here on path means the inner folder, so every later Put, Read and Run works there,
        // while the clearing above took the whole outer folder.
        path += "\\" + inside;
        MakeFolderAt(path);
    }
    const std::string host = TestPaths.gameDir + "\\" + hostExe;
    EXPECT_TRUE(CopyFileTo(host, path + "\\gta_sa.exe")) << host;
}

void GameFolder::Put(const std::string& relativePath, const std::string& bytes) const {
    WriteWholeFile(path + "\\" + relativePath, bytes);
}

void GameFolder::PutSparse(const std::string& relativePath, const std::string& head,
                           std::uint64_t size) const {
    Put(relativePath, head);
    // OPEN_EXISTING keeps the head just written. Moving the end of the file then sets its length
    // without writing the bytes between; a size below the head's length would cut the head.
    HANDLE file = CreateFileW(Wide(path + "\\" + relativePath).c_str(), GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);
}

void GameFolder::MakeFolder(const std::string& relativePath) const {
    MakeFolderAt(path + "\\" + relativePath);
}

void GameFolder::PutModule(const std::string& folder) const {
    const std::string target = path + "\\" + (folder.empty() ? "" : folder + "\\") + "Strobara.asi";
    EXPECT_TRUE(CopyFileTo(TestPaths.module, target)) << target;
}

void GameFolder::PutModuleWith(const std::string& data, const std::string& folder) const {
    PutModule(folder);
    Put((folder.empty() ? "" : folder + "\\") + "Strobara.dat", data);
}

// Uses the same file name as the normal module, so the game folder itself holds one or the other,
// not both.
void GameFolder::PutTraceModule() const {
    const std::string target = path + "\\Strobara.asi";
    EXPECT_TRUE(CopyFileTo(TestPaths.traceModule, target)) << target;
}

void GameFolder::PutPeer() const {
    const std::string peer = TestPaths.gameDir + "\\peer.dll";
    EXPECT_TRUE(CopyFileTo(peer, path + "\\peer.dll")) << peer;
}

void GameFolder::PutOtherMod(const std::string& folder) const {
    const std::string mod = TestPaths.gameDir + "\\OtherMod.asi";
    const std::string target = path + "\\" + (folder.empty() ? "" : folder + "\\") + "OtherMod.asi";
    EXPECT_TRUE(CopyFileTo(mod, target)) << target;
}

void GameFolder::PutFixture(const std::string& fixture, const std::string& relativePath) const {
    // The fixtures lie beside the stand-in games, a folder each.
    const std::string folder = TestPaths.gameDir + "\\..\\fixtures\\" + fixture;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(folder + "\\*.dll").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << folder;
    // The name is already in found, so the search can end here. Only the first DLL listed is used,
    // so a fixture folder should hold just one.
    FindClose(search);
    const std::string source = folder + "\\" + Narrow(found.cFileName);
    EXPECT_TRUE(CopyFileTo(source, path + "\\" + relativePath)) << source;
}

std::string GameFolder::Read(const std::string& relativePath) const {
    return ReadWholeFile(path + "\\" + relativePath);
}

bool GameFolder::Has(const std::string& relativePath) const {
    return PathExists(path + "\\" + relativePath);
}

GameRun GameFolder::RunChecker() const {
    return RunCheckerOn({"Strobara.dat"}, 60000);
}

GameRun GameFolder::RunCheckerOn(const std::vector<std::string>& arguments,
                                 unsigned timeoutMs) const {
    // The checker starts with the game folder as its current folder, so a bare "Strobara.dat"
    // means the one put there.
    return RunProgram(TestPaths.checker, arguments, timeoutMs);
}

GameRun GameFolder::Run(const std::vector<std::string>& commands, unsigned timeoutMs) const {
    return RunProgram("", commands, timeoutMs);
}

GameRun GameFolder::RunProgram(const std::string& program, const std::vector<std::string>& commands,
                               unsigned timeoutMs) const {
    GameRun run;
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    // The pipe was made with both ends inheritable, but the child needs only the write end.
    // Without this it would hold a read end too.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    PROCESS_INFORMATION process{};
    const bool started = StartGame(path, commands, writeEnd, &process, program);
    // The child has its own copy by now. Were this one left open, the pipe would not count as
    // broken after the child's end.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }

    // Read until the game has ended and its output is drained; a hung game is ended.
    const auto readWaiting = [&] {
        DWORD available = 0;
        // Peeking first keeps ReadFile from blocking on an empty pipe, which would stop the loop
        // from ever reaching its deadline check.
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            char chunk[4096];
            DWORD got = 0;
            if (!ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) || got == 0)
                return;
            run.output.append(chunk, got);
        }
    };
    const DWORD deadline = GetTickCount() + timeoutMs;
    for (;;) {
        // Draining on every pass keeps the pipe from filling up, which would block the game in its
        // own write.
        readWaiting();
        if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) {
            // Picks up what the game printed between the last read and its end.
            readWaiting();
            break;
        }
        // The signed difference stays right when the tick count wraps: with the deadline at 0x10
        // and the clock at 0xFFFFFFF0 it is -32, so the wait goes on.
        if (static_cast<int>(GetTickCount() - deadline) > 0) {
            run.timedOut = true;
            TerminateProcess(process.hProcess, 999);
            break;
        }
    }
    // TerminateProcess returns before the process is gone, and until then the exit code would read
    // as still active.
    WaitForSingleObject(process.hProcess, 5000);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(readEnd);
    EXPECT_FALSE(run.timedOut) << "the game hung; it printed:\n" << run.output;
    return run;
}

// The caller owns the returned handle and gives it to FinishBackground, which closes it. Null
// means the start failed, already reported as a test failure. The output goes to game.out, which
// others may read while the game runs.
void* GameFolder::StartBackground(const std::vector<std::string>& commands) const {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE output = CreateFileW(Wide(path + "\\game.out").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    PROCESS_INFORMATION process{};
    const bool started = StartGame(path, commands, output, &process);
    CloseHandle(output);
    if (!started)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

unsigned long GameFolder::FinishBackground(void* process) {
    DWORD exitCode = 0;
    if (process == nullptr)
        return exitCode;
    if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the background game hung";
        TerminateProcess(process, 999);
    }
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    return exitCode;
}

// Tells only that the file exists, not that its writer has finished. The file is looked for at
// least once, even with a timeout of 0.
bool GameFolder::WaitForFile(const std::string& relativePath, unsigned timeoutMs) const {
    const DWORD start = GetTickCount();
    while (!Has(relativePath)) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

// The offset is the function's address less the image base, so 0x10001450 with base 0x10000000
// gives 0x1450. It holds wherever the module gets loaded.
std::uint32_t SirenQueryOffset() {
    const std::string map = ReadWholeFile(TestPaths.map);
    std::smatch base, query;
    static const std::regex baseLine("0x([0-9a-f]+)\\s+__image_base__ = ");
    static const std::regex queryLine("0x([0-9a-f]+)\\s+SirenQuery\\(CVehicle\\*\\)\\s*\\n");
    if (!std::regex_search(map, base, baseLine) || !std::regex_search(map, query, queryLine)) {
        ADD_FAILURE() << "SirenQuery not in the link map " << TestPaths.map;
        return 0;
    }
    return static_cast<std::uint32_t>(std::stoul(query[1].str(), nullptr, 16) -
                                      std::stoul(base[1].str(), nullptr, 16));
}

// The path must start with a drive such as "Z:", whose two characters are cut off. The command's
// exit status is not read, so a caller has to check the effect itself, as UnixLink does.
void Unix(const std::string& command, const std::string& windowsPath) {
    std::string unixPath = windowsPath.substr(2); // after "Z:"
    for (char& c : unixPath) {
        if (c == '\\')
            c = '/';
    }
    const std::wstring commandLine =
        Wide("start.exe /wait /unix " + command + " \"" + unixPath + "\"");
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The n option replaces an existing link to a folder instead of putting the new link inside that
// folder. The target goes in unquoted, so it must hold no spaces.
void UnixLink(const std::string& target, const std::string& windowsPath) {
    Unix("/bin/ln -sfn " + target, windowsPath);
    ASSERT_TRUE(WaitUntilListed({windowsPath})) << windowsPath;
}

// Looks for the name in its parent's listing instead of opening the path, and compares it with
// case.
bool Listed(const std::string& windowsPath) {
    const std::size_t slash = windowsPath.find_last_of('\\');
    const std::string name = windowsPath.substr(slash + 1);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(windowsPath.substr(0, slash) + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool listed = false;
    do
        listed = Narrow(found.cFileName) == name;
    while (!listed && FindNextFileW(search, &found));
    FindClose(search);
    return listed;
}

bool WaitUntilListed(const std::vector<std::string>& windowsPaths) {
    // Counts only the sleeps, 500 of 20 ms, so the real wait is ten seconds or more. All the paths
    // must be listed in the same pass.
    for (int waited = 0; waited < 10000; waited += 20) {
        bool all = true;
        for (const std::string& path : windowsPaths)
            all = all && Listed(path);
        if (all)
            return true;
        Sleep(20);
    }
    return false;
}

std::string ExampleDataFile() {
    return ReadWholeFile(TestPaths.example);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::pair<const char*, std::string*> flags[] = {
        {"--game-dir=", &TestPaths.gameDir},
        {"--module=", &TestPaths.module},
        {"--trace-module=", &TestPaths.traceModule},
        {"--map=", &TestPaths.map},
        {"--work=", &TestPaths.work},
        {"--example=", &TestPaths.example},
        {"--checker=", &TestPaths.checker}};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        for (const auto& [flag, target] : flags) {
            // Matches at the start only, so "--trace-module=" is not taken for "--module=". An
            // unknown argument is ignored, and a repeated flag keeps its last value.
            if (argument.rfind(flag, 0) == 0)
                *target = WindowsPath(argument.substr(std::strlen(flag)));
        }
    }
    if (TestPaths.gameDir.empty() || TestPaths.module.empty() || TestPaths.work.empty()) {
        std::fprintf(stderr, "usage: e2e_tests --game-dir=DIR --module=FILE --map=FILE "
                             "--work=DIR --example=FILE\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
