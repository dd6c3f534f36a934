/*
 * Runs a program in a child process with a prepared folder, locale and environment, then turns
 * what it left in two files into a Run. RunIn does this from fork to tidied text; ReplaceAll
 * serves it on both sides, filling {G} in the child's variables and putting {G} back into the
 * output the parent reads. WithSlashes and Lines are separate steps on text already captured.
 * TheBuilds hands its callers one shared object.
 */
#include "CheckerRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace checker {

Builds& TheBuilds() {
    static Builds builds;
    return builds;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` is found at any position, so the loop below would not end.
    if (from.empty())
        return;
    // The search goes on after the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" turns "aa" into "aaaa".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

Run RunIn(const std::string& runner, const std::string& program,
          const std::vector<std::string>& arguments, const std::string& folder,
          const std::string& locale, const std::string& outputFile, const std::string& gameFolder,
          const std::vector<std::string>& environment) {
    Run run;
    std::vector<std::string> words;
    if (!runner.empty())
        words.push_back(runner);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into `words`, which must stay unchanged until execvp has used them.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) {
        run.error = "fork failed";
        return run;
    }
    if (child == 0) {
        // Opened before chdir, so a relative outputFile names the same file here as when the
        // parent reads it back.
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((outputFile + ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"})
            unsetenv(name);
        const std::size_t equals = locale.find('=');
        setenv(locale.substr(0, equals).c_str(), locale.substr(equals + 1).c_str(), 1);
        // As a player who plays under Wine has it: the game folder's dinput8.dll taken
        // (the Windows build's runner keeps these); a row may set its own. "NAME="
        // unsets one, "{G}" is the row's folder.
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=;dinput8=n,b", 1);
        // Set after the defaults above, so a row's own value wins over them.
        for (const std::string& variable : environment) {
            const std::size_t at = variable.find('=');
            std::string value = variable.substr(at + 1);
            ReplaceAll(value, "{G}", gameFolder);
            if (value.empty())
                unsetenv(variable.substr(0, at).c_str());
            else
                setenv(variable.substr(0, at).c_str(), value.c_str(), 1);
        }
        dup2(in, 0);
        dup2(out, 1);
        // Apart: the report is standard output alone, and the shell that starts
        // Wine warns there of a locale the machine lacks.
        dup2(err, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        run.error = "waitpid failed";
        return run;
    }
    // A death by signal is folded into the exit code as a shell does it: signal 11 gives 139.
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The child's own codes for a failed set-up (126) and a failed execvp (127). The output is
    // still read below, so run.errors can hold the reason.
    if (run.exit == 126 || run.exit == 127)
        run.error = "could not start " + words[0] + " in " + folder;

    std::ifstream errors(outputFile + ".stderr", std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(errors), {});
    std::ifstream in(outputFile, std::ios::binary);
    std::string output(std::istreambuf_iterator<char>(in), {});
    ReplaceAll(output, "\r", "");
    // As Wine names it (Z: is the root), then as Linux does.
    std::string windowsPath = "Z:" + gameFolder;
    for (char& c : windowsPath)
        if (c == '/')
            c = '\\';
    // With /tmp/row as the folder, both Z:\tmp\row and /tmp/row become {G}; the separators after
    // it stay as printed.
    ReplaceAll(output, windowsPath, "{G}");
    ReplaceAll(output, gameFolder, "{G}");
    run.output = output;
    return run;
}

std::string WithSlashes(std::string report) {
    for (char& c : report)
        if (c == '\\')
            c = '/';
    return report;
}

std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // An empty line inside the text is kept, but a final LF adds none: "a\n\nb\n" gives "a", ""
    // and "b".
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace checker
