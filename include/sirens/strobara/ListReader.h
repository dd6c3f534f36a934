#pragma once

// The one reader of a list file, Strobara.dat or a mod's .strobara, for the module
// and the checker alike: the checker can promise to read "exactly as Strobara"
// only if it runs the same loop.

#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/Outcome.h"

#include <cstdint>
#include <string>
#include <vector>

// Which list: a mod's is read up to its size limit and refused in UTF-16.
enum class ListKind { DataFile, DropIn };

enum class ListVerdict { Complete, LineRefused, ReadFailed, TooLarge, Utf16 };

// How reading a list ended: for a refused line, the first and why. A read that
// fails (systemError) or goes past the limit is never the end of the file.
struct [[nodiscard]] ListRead : Outcome<ListVerdict> {
    std::uint64_t line = 0;
    LineRefusal refusal = LineRefusal::NoNumber;
    std::uint64_t models = 0; // numbers read, also past a refusal read on
    bool utf16 = false;       // a data file whose first line shows UTF-16
};

// What a tool hears of each piece as the reader meets it; the module hears
// nothing. Reading on past a refused line changes no verdict.
class ListObserver {
  public:
    // The first piece of a data file shows UTF-16; it is read on as plain text.
    virtual void Utf16(const DataText& text);
    // A piece the line rules skip (empty, a comment).
    virtual void Skipped(const DataText& text);
    // A data line's number; line is the piece as the rules cleaned it.
    virtual void Added(const DataText& text, const char* line, const ModelNumber& number);
    // A data line without a number; true reads on, to tell the lines after it.
    [[nodiscard]] virtual bool Refused(const DataText& text, const char* line, LineRefusal refusal);
    // Every piece was read, up to the end of the file or a Ctrl-Z.
    virtual void Ended(DataText& text);

  protected:
    ~ListObserver() = default;
};

// Why a mod's list is skipped whole, as its one open and read found it: the words
// after its name, for the log and the report alike ("could not be opened (error
// 5)", "line 3: a comment must start in the first column", "holds no model
// number"); "" when it adds its models.
[[nodiscard]] std::string DropInSkipWords(const Outcome<OpenVerdict>& open, const ListRead& read);
// Whether the module skips the drop-in whole: the decision those words are for.
[[nodiscard]] bool DropInSkipped(const Outcome<OpenVerdict>& open, const ListRead& read);

// Reads the list; each number is appended to models when given. May throw
// std::bad_alloc.
ListRead ReadList(DataSource source, ListKind kind, std::vector<std::uint32_t>* models,
                  ListObserver* observer = nullptr);
