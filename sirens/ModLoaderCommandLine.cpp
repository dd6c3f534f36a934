// Mod Loader's reading of the game's command line, as CommandLineToArgvW splits it.

#include "strobara/ModLoader.h"

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    const std::size_t n = line.size();
    // The program's name: quoted, when the next argument may follow its closing
    // quote at once, or up to the first blank; backslashes as they are.
    if (i < n && line[i] == '"') {
        const std::size_t close = line.find('"', 1);
        i = close == std::string::npos ? n : close + 1;
    } else {
        while (i < n && line[i] != ' ' && line[i] != '\t')
            ++i;
    }
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        std::string argument;
        // Quotes met since the argument was last outside them: 1 is inside.
        int quotes = 0;
        // A run of quotes: the third of a run inside quotes is a literal one, and
        // two leave them.
        const auto quoteRun = [&] {
            for (; i < n && line[i] == '"'; ++i) {
                if (++quotes == 3) {
                    argument += '"';
                    quotes = 0;
                }
            }
            if (quotes == 2)
                quotes = 0;
        };
        while (i < n) {
            const char c = line[i];
            if ((c == ' ' || c == '\t') && quotes == 0)
                break;
            if (c == '\\') {
                std::size_t backslashes = 0;
                for (; i < n && line[i] == '\\'; ++i)
                    ++backslashes;
                const bool beforeQuote = i < n && line[i] == '"';
                argument.append(beforeQuote ? backslashes / 2 : backslashes, '\\');
                if (beforeQuote && backslashes % 2 == 1) {
                    argument += '"'; // escaped
                    ++i;
                    quoteRun();
                }
                continue;
            }
            ++i;
            if (c == '"') {
                ++quotes;
                quoteRun();
                continue;
            }
            argument += c;
        }
        arguments.push_back(argument);
    }
    return arguments;
}
