#include "ListWords.h"

#include "Printable.h"
#include "VehicleEffect.h"
#include "strobara/BuiltInModels.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/Text.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const char EmptyLine[] = "empty line";
const char BeforeNul[] = "nothing before a NUL byte, where the line ends for Strobara";
const char Comment[] = "comment";

const char* SkipReason(const char* piece) {
    if (piece[0] == '\n')
        return EmptyLine;
    if (piece[0] == '\0')
        return BeforeNul;
    return Comment;
}

// What a line of a list does, or is warned of: past the lines told one by one, the
// report counts them by these.
enum class Told {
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

// The words of a count, after the number.
const char* CountedWords(Told told) {
    switch (told) {
    case Told::Adds:
        return "add a model number";
    case Told::Skipped:
        return "are skipped (comments, empty lines)";
    case Told::Refuses:
        return "hold no number";
    case Told::Nothing:
        return "list a vehicle the game sounds no siren for";
    case Told::LongLine:
        return "are the rest of a line longer than 511 characters";
    case Told::Hexadecimal:
        return "are written in hexadecimal";
    case Told::Beyond:
        return "are beyond 4294967295";
    case Told::Negative:
        return "are negative";
    case Told::SecondNumber:
        return "hold a second number, which is ignored";
    case Told::NoVehicle:
        return "match no vehicle";
    case Told::BuiltIn:
        return "have a siren in the game already";
    case Told::NotInGame:
        return "are no vehicle of this game";
    case Told::Duplicate:
        return "are listed already";
    case Told::Count:
        break;
    }
    return "";
}

// Tells a list's lines as the reader meets them: the first ones line by line, the
// rest counted, so that a list of millions of lines costs the report no more
// memory than a short one.
struct Report final : ListObserver {
    // Lines told one by one before the rest are counted.
    static constexpr std::uint64_t LinesTold = 1000;

    Report(const char* file, ListKind kind, const VehicleNames* vehicles)
        : file(file), refusal(kind == ListKind::DropIn ? "skips this file" : "refuses the load"),
          vehicles(vehicles) {}

    // What was told, line by line: whether a mod's list is skipped whole is known
    // only at its end, and is told before its lines.
    std::string told;
    const char* file;
    const char* refusal; // what a line that yields no number does
    // The vehicles of the game the list belongs to; null when no IDE file names one.
    const VehicleNames* vehicles;
    // The first line of every model that matches a vehicle, by its 16-bit field:
    // kept sparse, for thousands of lists of a few lines each.
    std::unordered_map<std::uint16_t, std::uint64_t> firstLineOf;
    // How many listed vehicles get each effect, in the order first met.
    std::vector<std::pair<Effect, std::uint64_t>> effects;
    // A run of skipped lines, told in one line.
    std::uint64_t skippedFrom = 0;
    std::uint64_t skippedTo = 0;
    const char* skippedWhy = nullptr;
    // The lines told, and past them the first and last line counted, by kind.
    std::uint64_t linesTold = 0;
    std::uint64_t untoldFrom = 0;
    std::uint64_t untoldTo = 0;
    std::uint64_t counted[static_cast<int>(Told::Count)] = {};
    std::uint64_t sayingLine = 0; // the line said last, told or counted
    bool sayingTold = true;

    // Counts the effect of listing a vehicle of the game's; true at the first of its
    // kind. A model with a siren already, or none a vehicle has, counts nowhere.
    [[nodiscard]] bool CountEffect(std::uint32_t id, const VehicleName& vehicle, Effect* effect) {
        if (!MatchesAVehicle(id) || IsBuiltInSirenModel(static_cast<std::int32_t>(id)))
            return false;
        *effect = EffectOf(id, vehicle);
        for (auto& [counted, count] : effects) {
            if (counted == *effect) {
                ++count;
                return false;
            }
        }
        effects.emplace_back(*effect, 1);
        return true;
    }

    // The summary of what the listed vehicles get, after the lines.
    void TellEffects() {
        if (effects.empty())
            return;
        std::string summary;
        for (const auto& [effect, count] : effects)
            summary += (summary.empty() ? "" : "; ") + EffectCount(effect, count);
        Tell(std::string(file) + ": what its vehicles get in the game: " + summary);
    }

    void Tell(const std::string& line) {
        told += line;
        told += '\n';
        ++linesTold;
    }

    // Whether the lines are still told one by one.
    [[nodiscard]] bool Telling() const { return linesTold < LinesTold; }

    // A line told, or counted; `what` makes its words only when they are told. A
    // line is told whole or counted whole, its warnings with it.
    template <typename Words> void Say(std::uint64_t line, Told kind, const Words& what) {
        if (line != sayingLine) {
            sayingLine = line;
            sayingTold = Telling();
        }
        if (sayingTold) {
            Tell(std::string(file) + " line " + std::to_string(line) + ": " + what());
            return;
        }
        if (untoldFrom == 0)
            untoldFrom = line;
        untoldTo = line;
        ++counted[static_cast<int>(kind)];
    }

    template <typename Words> void Warn(std::uint64_t line, Told kind, const Words& what) {
        Say(line, kind, [&] { return "warning: " + what(); });
    }

    // The lines not shown one by one, by what they do.
    void TellUntold() {
        if (untoldFrom == 0)
            return;
        std::string words;
        std::string warnings;
        for (int kind = 0; kind < static_cast<int>(Told::Count); ++kind) {
            const std::uint64_t count = counted[kind];
            if (count == 0)
                continue;
            std::string& into = kind <= static_cast<int>(Told::Refuses) ? words : warnings;
            into += (into.empty() ? "" : ", ") + std::to_string(count) + " " +
                    CountedWords(static_cast<Told>(kind));
        }
        linesTold = 0;
        Tell(std::string(file) + " lines " + std::to_string(untoldFrom) + " to " +
             std::to_string(untoldTo) + ", not shown one by one: " + words +
             (warnings.empty() ? "" : "; with a warning, " + warnings));
        untoldFrom = 0;
    }

    void Skipped(const DataText& text) override {
        const std::uint64_t line = text.Line();
        if (!Telling() && skippedWhy == nullptr) {
            Say(line, Told::Skipped, [] { return std::string(); });
            return;
        }
        const char* const why = SkipReason(text.PieceBytes());
        if (why == skippedWhy && line <= skippedTo + 1) {
            skippedTo = line;
            return;
        }
        TellSkipped();
        skippedFrom = skippedTo = line;
        skippedWhy = why;
    }

    void TellSkipped() {
        if (skippedWhy == nullptr)
            return;
        const std::string what = std::string("skipped (") + skippedWhy + ")";
        if (skippedFrom == skippedTo)
            Tell(std::string(file) + " line " + std::to_string(skippedFrom) + ": " + what);
        else
            Tell(std::string(file) + " lines " + std::to_string(skippedFrom) + " to " +
                 std::to_string(skippedTo) + ": " + what);
        skippedWhy = nullptr;
    }

    void Utf16(const DataText&) override {
        Tell(std::string(file) +
             ": warning: the file is saved as UTF-16, and Strobara reads it as plain text: save "
             "it as plain text (ANSI or UTF-8 without a byte-order mark)");
    }

    bool Refused(const DataText& text, const char*, LineRefusal why) override {
        TellSkipped();
        Say(text.Line(), Told::Refuses, [&] {
            return std::string(refusal) + ": " + RefusalReason(why) + ": \"" +
                   Printable(text.PieceBytes(), text.PieceLength()) + "\"";
        });
        return true; // every line is told
    }

    void Ended(DataText& text) override {
        TellSkipped();
        if (text.EndedByCtrlZ()) {
            TellUntold();
            if (const std::uint64_t after = text.CountBytesAfterCtrlZ())
                Tell(std::string(file) + " line " + std::to_string(text.NextLine()) +
                     ": warning: Ctrl-Z ends the file here: Strobara does not read the " +
                     std::to_string(after) + " bytes after it");
        }
    }

    void Added(const DataText& text, const char* cleaned, const ModelNumber& number) override {
        TellSkipped();
        const std::uint32_t id = number.id;
        const std::uint64_t line = text.Line();
        const auto idText = [id] { return std::to_string(id); };
        const VehicleName* vehicle = vehicles != nullptr ? vehicles->Find(id) : nullptr;
        // What the game does with it, told at the first vehicle it holds for.
        Effect effect = Effect::SoundNoLights;
        const bool firstOfItsKind = vehicle != nullptr && CountEffect(id, *vehicle, &effect);
        Say(line, Told::Adds, [&] {
            std::string says = "adds " + idText();
            if (vehicle != nullptr)
                says += " (" + vehicle->model + ", " + vehicle->kind + ")";
            if (firstOfItsKind && !DoesNothing(effect))
                says += std::string(": ") + EffectSentence(effect);
            return says;
        });
        if (firstOfItsKind && DoesNothing(effect))
            Warn(line, Told::Nothing, [&] { return std::string(EffectSentence(effect)); });
        if (text.Continuation())
            Warn(line, Told::LongLine,
                 [] { return std::string(RefusalReason(LineRefusal::LongLine)); });
        if (number.hexadecimal)
            Warn(line, Told::Hexadecimal,
                 [&] { return "hexadecimal numbers are not read: this line adds " + idText(); });
        const auto written = [&] {
            return std::string(cleaned + number.start, number.end - number.start);
        };
        if (number.beyond32Bits)
            Warn(line, Told::Beyond, [&] {
                return "\"" + written() +
                       "\" is beyond 4294967295, the largest number Strobara reads: it stores " +
                       idText();
            });
        else if (number.negative && id != 0)
            Warn(line, Told::Negative, [&] {
                return "\"" + written() +
                       "\" is negative: no vehicle has a negative number; Strobara stores " +
                       idText();
            });
        const char* const rest = cleaned + number.writtenEnd;
        if (std::strpbrk(rest, "0123456789") != nullptr)
            Warn(line, Told::SecondNumber, [&] {
                return "only the first number on a line counts; \"" + Printable(rest) +
                       "\" is ignored";
            });
        if (!MatchesAVehicle(id)) {
            Warn(line, Told::NoVehicle,
                 [&] { return idText() + " matches no vehicle: model numbers go up to 32767"; });
            return;
        }
        if (IsBuiltInSirenModel(static_cast<std::int32_t>(id)))
            Warn(line, Told::BuiltIn,
                 [&] { return idText() + " has a siren in the game already"; });
        else if (vehicles != nullptr && vehicle == nullptr)
            Warn(line, Told::NotInGame, [&] {
                return "no vehicle of this game has the number " + idText() +
                       " (read: " + FilesRead(*vehicles) + ")";
            });
        std::uint64_t& first = firstLineOf[id & 0xFFFF];
        if (first != 0)
            Warn(line, Told::Duplicate,
                 [&] { return idText() + " is listed already on line " + std::to_string(first); });
        else
            first = line;
    }
};

} // namespace

ListCheck CheckList(const std::string& path, const std::string& name, ListKind kind,
                    const VehicleNames* vehicles) {
    ListCheck check;
    const OpenDataFile data(path);
    check.open = data;
    if (!data.Opened())
        return check;
    Report report(name.c_str(), kind, vehicles);
    check.read = ReadList({g_dataFileOs.read, data.file}, kind, nullptr, &report);
    report.TellSkipped();
    report.TellUntold();
    if (check.read.verdict == ListVerdict::Complete)
        report.TellEffects();
    check.told = std::move(report.told);
    return check;
}
