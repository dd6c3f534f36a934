#pragma once

// What a log file must hold, byte for byte: the title line, the date line, three
// empty lines and the entries, CR LF line ends, nothing after the last entry.

#include <regex>
#include <string>
#include <vector>

// Each test file that compares logs takes these with `using namespace logged;`.
namespace logged {

struct LogEntry {
    std::string prefix; // for instance "[DEBUG]: \t"
    std::string text;
};

inline LogEntry Debug(const std::string& text) {
    return {"[DEBUG]: \t", text};
}
inline LogEntry Error(const std::string& text) {
    return {"[ERROR]: \t", text};
}
inline LogEntry Warning(const std::string& text) {
    return {"[WARNING]: \t", text};
}
inline LogEntry Info(const std::string& text) {
    return {"[INFO]: \t", text};
}

// The data file of a typical load: 420, a comment, 438 with a word after it.
inline const char ThreeLines[] = "420\n# comment\n438, word\n";

// The entries a load writes.
inline const LogEntry Found = Debug("Found Strobara.dat");
inline const LogEntry Added = Debug("Added police data");
inline const LogEntry Finished = Debug("Finished reading data");
inline const LogEntry Patched = Debug("Patches applied");
inline const LogEntry Success = Debug("Everything went successful");
inline const LogEntry RegistryWarning =
    Warning("Could not enter Strobara in the shared plug-in registry");
inline const LogEntry NoModelNumber = Error("Strobara.dat holds no model number");

// The whole log of a load of ThreeLines into the game.
inline const std::vector<LogEntry> ThreeLinesLoaded = {Found,    Added,   Added,
                                                       Finished, Patched, Success};

// The entry that ends a load refused by a line of the data file.
inline LogEntry LineRefused(int line, const std::string& reason) {
    return Error("Strobara.dat line " + std::to_string(line) + ": " + reason);
}

inline const char* LogTitle() {
    return "------------------TALMIR Debugging------------------\r\n";
}

// The date line as asctime writes it, for instance "Thu Mar 17 09:05:12 2016".
inline bool IsAsctimeLine(const std::string& line) {
    static const std::regex form("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
                                 "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                 "[ 0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}");
    return std::regex_match(line, form);
}

// The date line of an actual log file, or "" when the file doesn't start as a log.
inline std::string DateLineOf(const std::string& log) {
    const std::string title = LogTitle();
    if (log.compare(0, title.size(), title) != 0)
        return "";
    const auto end = log.find("\r\n", title.size());
    return end == std::string::npos ? "" : log.substr(title.size(), end - title.size());
}

// The exact bytes expected, taking the date from the actual file.
inline std::string ExpectedLog(const std::string& actual, const std::vector<LogEntry>& entries) {
    std::string expected = LogTitle() + DateLineOf(actual) + "\r\n\r\n\r\n";
    for (const LogEntry& entry : entries) {
        std::string text;
        for (char c : entry.text)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        expected += "\r\n" + entry.prefix + text;
    }
    return expected;
}

} // namespace logged
