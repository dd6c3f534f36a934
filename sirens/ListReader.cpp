/*
 * Reads a list of model numbers piece by piece, up to a size limit, and sums up the result in a
 * ListRead. Numbers go to the caller's vector as they are met, and an optional observer is told of
 * each step. DropInSkipped and DropInSkipWords then turn that result, with the outcome of opening
 * the file, into a decision and its reason.
 */
#include "strobara/ListReader.h"

#include "strobara/DropIns.h"
#include "strobara/WithError.h"

void ListObserver::Utf16(const DataText&) {}
void ListObserver::Skipped(const DataText&) {}
void ListObserver::Added(const DataText&, const char*, const ModelNumber&) {}
// By default the first refused line ends the read.
bool ListObserver::Refused(const DataText&, const char*, LineRefusal) {
    return false;
}
void ListObserver::Ended(DataText&) {}

bool DropInSkipped(const Outcome<OpenVerdict>& open, const ListRead& read) {
    return open.verdict != OpenVerdict::Opened || read.verdict != ListVerdict::Complete ||
           read.models == 0;
}

// Empty just when DropInSkipped is false. The open verdict comes first, since a list that didn't
// open has no read to judge.
std::string DropInSkipWords(const Outcome<OpenVerdict>& open, const ListRead& read) {
    switch (open.verdict) {
    case OpenVerdict::Opened:
        break;
    case OpenVerdict::NotAFile:
        return NotAFileReason;
    case OpenVerdict::Missing:
    case OpenVerdict::Refused:
        return WithError("could not be opened", open.systemError);
    }
    switch (read.verdict) {
    case ListVerdict::Complete:
        break;
    case ListVerdict::ReadFailed:
        return WithError("could not be read", read.systemError);
    case ListVerdict::TooLarge:
        return "is larger than 1 MiB";
    case ListVerdict::Utf16:
        return Utf16Reason;
    case ListVerdict::LineRefused:
        return "line " + std::to_string(read.line) + ": " + RefusalReason(read.refusal);
    }
    return read.models == 0 ? NoModelNumberReason : "";
}

// Numbers already pushed stay in `models` when the read fails later, so check the verdict before
// using them. Both pointers may be null.
ListRead ReadList(DataSource source, ListKind kind, std::vector<std::uint32_t>* models,
                  ListObserver* observer) {
    const bool dropIn = kind == ListKind::DropIn;
    // A mod's list may be a device or a file that never ends: it is stopped by
    // what was read, whatever size the listing gave.
    LimitedSource limited(source, dropIn ? LargestDropIn : ~std::uint64_t{0});
    DataText text(limited.Source());
    ListRead read{{ListVerdict::Complete}};
    bool refused = false;
    char line[DataLineBufferSize];
    while (text.NextPiece(line, sizeof line)) {
        if (text.Line() == 1 && !text.Continuation() &&
            LooksLikeUtf16(text.PieceBytes(), text.PieceLength())) {
            // Its lines would end at their NULs and add wrong numbers: a mod's list
            // is skipped so, Strobara.dat read byte by byte as it always was.
            if (dropIn) {
                read.verdict = ListVerdict::Utf16;
                return read;
            }
            read.utf16 = true;
            if (observer != nullptr)
                observer->Utf16(text);
        }
        // Such a line counts neither as a model nor as a refusal: a list of nothing else ends
        // Complete with models 0.
        if (!CleanDataLine(line)) {
            if (observer != nullptr)
                observer->Skipped(text);
            continue;
        }
        ModelNumber number;
        if (ReadModelNumber(line, &number)) {
            ++read.models;
            if (models != nullptr)
                models->push_back(number.id);
            if (observer != nullptr)
                observer->Added(text, line, number);
            continue;
        }
        const LineRefusal refusal = ClassifyRefusal(text);
        if (!refused) {
            refused = true;
            read.verdict = ListVerdict::LineRefused;
            read.line = text.Line();
            read.refusal = refusal;
        }
        if (observer == nullptr || !observer->Refused(text, line, refusal))
            return read;
    }
    // An earlier refusal outranks both the limit and a read error, here and below.
    if (limited.Exceeded()) {
        if (!refused)
            read.verdict = ListVerdict::TooLarge;
        return read;
    }
    // A failing disk or share must not pass for a shorter file.
    if (text.ReadError() != 0) {
        if (!refused) {
            read.verdict = ListVerdict::ReadFailed;
            read.systemError = text.ReadError();
        }
        return read;
    }
    // Reached only at the true end of the text, though perhaps after refused lines that the
    // observer let pass.
    if (observer != nullptr)
        observer->Ended(text);
    return read;
}
