#pragma once

// How the report shows what it read: a player's bytes, the folder of a path.

#include <cstddef>
#include <cstdio>
#include <string>

// The line as the player wrote it, without its line end, non-printables spelled
// out; letters in UTF-8 (names in the log) stay as they are. Only its first 60 or
// so characters, then "...": a line may be 511 bytes of anything.
constexpr std::size_t QuotedAtMost = 60;
std::string Printable(const char* bytes, std::size_t length, std::size_t most = QuotedAtMost);
std::string Printable(const std::string& bytes, std::size_t most = QuotedAtMost);

// Text with every byte that is no UTF-8 as U+FFFD, as the log writes a name Windows
// got from a file system of other bytes.
std::string AsTheLogWrites(const std::string& text);

// The folder part of a path, with its separator; "" for the current folder.
std::string FolderOf(const char* path);

// Appends printf-formatted text.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void Appendf(std::string* to, const char* format, ...);

// The report kept in a file of its own (any but standard output), read back whole,
// and the file closed; false, with the report flushed, when it went straight out.
[[nodiscard]] bool TakeBufferedReport(std::FILE* report, std::string* text);
