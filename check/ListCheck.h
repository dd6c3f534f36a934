#pragma once

// A list's lines as the module's reader meets them, kept as facts: the first ones
// line by line, the rest counted by kind, and what the game gives each vehicle;
// then the list's verdict. ListWords.h words them, in one place.

#include "Ide.h"
#include "VehicleEffect.h"
#include "strobara/DataLine.h"
#include "strobara/ListReader.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a line of a list does, or is warned of: past the lines told one by one, the
// report counts them by these.
enum class LineKind {
    Adds,
    Skipped,
    Refuses,
    Nothing,      // the game gives the vehicle no siren
    LongLine,     // the rest of a line longer than 511 characters
    Hexadecimal,  // written in hexadecimal
    Beyond,       // beyond 4294967295
    Negative,     // negative
    SecondNumber, // a second number on the line
    NoVehicle,    // matches no vehicle
    BuiltIn,      // has a siren already
    NotInGame,    // no vehicle of this game
    Duplicate,    // listed already
    Count,
};

// What the reader met at a line of a list, or at a run of its lines.
enum class LineFact {
    AlreadyTold, // a line counted on a line told: nothing more to say of it
    Skipped,     // lines `line` to `last`, for `skip`
    Utf16,       // the file is saved as UTF-16
    Refuses,     // for `refusal`, the line's bytes `text`
    CtrlZ,       // the file ends at `line`, `last` bytes after it
    Adds,        // `model`, the `vehicle` when known, `effect` told when `withEffect`
    Warning,     // of kind `warning`, with `model`, `text` (the number as written, the
                 // rest of the line) and `last` (the line listed first)
    Untold,      // lines `line` to `last`, `counted` by kind
    Effects,     // what the listed vehicles get, `effects`
};

// Why a line is skipped.
enum class Skip { EmptyLine, BeforeNul, Comment };

struct ListLine {
    LineFact fact = LineFact::AlreadyTold;
    LineKind warning = LineKind::Count;
    std::uint64_t line = 0;
    std::uint64_t last = 0;
    std::uint32_t model = 0;
    Skip skip = Skip::Comment;
    LineRefusal refusal = LineRefusal::NoNumber;
    std::string text;
    VehicleName vehicle; // its model name empty when no IDE file names it
    Effect effect = Effect::SoundNoLights;
    bool withEffect = false;
    std::vector<std::uint64_t> counted;
    std::vector<std::pair<Effect, std::uint64_t>> effects;
};

// A line whose number is likely not the one written, or one no vehicle can have:
// the first of its kind in a list.
struct TallyLine {
    std::uint64_t line = 0;
    std::uint32_t read = 0; // the number Strobara reads
    std::string written;    // the number as written, with what is glued to it or follows it
    std::string meant;      // the number the line likely means; "" when it can't be told
};

// A number a vehicle can have, once a list: by the game's 16-bit model field, with
// the number and the first line that lists it as written.
struct TallyVehicle {
    std::uint16_t key = 0;
    std::uint32_t id = 0;
    std::uint64_t line = 0;
};

// What a list's numbers are, for the count of the vehicles the player listed:
// every number a vehicle can have once, and the lines that count apart (their
// number likely not the one meant, or one no vehicle can have).
struct ListTally {
    std::vector<TallyVehicle> vehicles; // by key
    std::uint64_t mistyped = 0;         // a letter glued to the digits (42O), digits after
                                        // a blank (4 20), a minus, hexadecimal
    TallyLine firstMistyped;
    std::uint64_t mistypedWithSiren = 0; // of them, those whose number read gets a siren
    std::uint64_t noVehicle = 0;         // a number no vehicle can have
    TallyLine firstNoVehicle;
};

// How one list file reads, as the module reads it: an open that failed, or the
// reader's verdict, and what its lines tell.
struct ListCheck {
    Outcome<OpenVerdict> open{OpenVerdict::Opened};
    ListRead read{{ListVerdict::Complete}};
    std::string file;    // as the report names it
    bool dropIn = false; // a mod's list, which a line without a number skips
    // The IDE files read, where a number matches none of theirs.
    std::vector<std::string> idesRead;
    std::vector<ListLine> lines;
    ListTally tally; // every line's number, told or not
};

// Reads a list once, as the module does, keeping what its lines tell.
[[nodiscard]] ListCheck CheckList(const std::string& path, const std::string& name, ListKind kind,
                                  const VehicleNames* vehicles);
