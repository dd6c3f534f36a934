#pragma once

// The log's fixed words, byte for byte: the module writes them and the checker
// reads them back from a player's log. Kept so on purpose: players paste their
// logs into forums and guides, and other tools look for these lines.

// The first line of every log; the date follows on the next.
constexpr char LogTitleLine[] = "------------------TALMIR Debugging------------------";
// Before each entry's text, after the CR LF that starts the entry.
constexpr char LogErrorPrefix[] = "[ERROR]: \t";
constexpr char LogWarningPrefix[] = "[WARNING]: \t";
constexpr char LogDebugPrefix[] = "[DEBUG]: \t";
constexpr char LogInfoPrefix[] = "[INFO]: \t";
// The last entry of a load that worked: how a player tells one.
constexpr char LoadedWords[] = "Everything went successful";
