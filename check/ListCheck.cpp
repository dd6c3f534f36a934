#include "ListCheck.h"

#include "VehicleEffect.h"
#include "strobara/BuiltInModels.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

Skip SkipOf(const char* piece) {
    if (piece[0] == '\n')
        return Skip::EmptyLine;
    if (piece[0] == '\0')
        return Skip::BeforeNul;
    return Skip::Comment;
}

// Tells a list's lines as the reader meets them: the first ones line by line, the
// rest counted, so that a list of millions of lines costs the report no more
// memory than a short one.
struct LineFacts final : ListObserver {
    // Lines told one by one before the rest are counted.
    static constexpr std::uint64_t LinesTold = 1000;

    LineFacts(ListCheck* check, const VehicleNames* vehicles) : check(check), vehicles(vehicles) {}

    // Where the lines told go: whether a mod's list is skipped whole is known only
    // at its end, and is told before its lines.
    ListCheck* check;
    // The vehicles of the game the list belongs to; null when no IDE file names one.
    const VehicleNames* vehicles;
    // The first line of every model that matches a vehicle, by its 16-bit field, and
    // whether it lists it as written: kept sparse, for thousands of lists of a few
    // lines each.
    struct FirstLine {
        std::uint64_t line = 0;
        std::uint32_t id = 0;
        bool asWritten = false;
    };
    std::unordered_map<std::uint16_t, FirstLine> firstLineOf;
    // How many listed vehicles get each effect, in the order first met.
    std::vector<std::pair<Effect, std::uint64_t>> effects;
    // A run of skipped lines, told in one line.
    std::uint64_t skippedFrom = 0;
    std::uint64_t skippedTo = 0;
    bool skipping = false;
    Skip skippedWhy = Skip::Comment;
    // The lines told, and past them the first and last line counted, by kind.
    std::uint64_t linesTold = 0;
    std::uint64_t untoldFrom = 0;
    std::uint64_t untoldTo = 0;
    std::uint64_t counted[static_cast<int>(LineKind::Count)] = {};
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
        ListLine summary;
        summary.fact = LineFact::Effects;
        summary.effects = effects;
        Tell(std::move(summary));
    }

    void Tell(ListLine line) {
        check->lines.push_back(std::move(line));
        ++linesTold;
    }

    // Whether the lines are still told one by one.
    [[nodiscard]] bool Telling() const { return linesTold < LinesTold; }

    // A line told, or counted; `what` makes its facts only when they are told. A
    // line is told whole or counted whole, its warnings with it.
    template <typename Facts> void Say(std::uint64_t line, LineKind kind, const Facts& what) {
        if (line != sayingLine) {
            sayingLine = line;
            sayingTold = Telling();
        }
        if (sayingTold) {
            ListLine told = what();
            told.line = line;
            Tell(std::move(told));
            return;
        }
        if (untoldFrom == 0)
            untoldFrom = line;
        untoldTo = line;
        ++counted[static_cast<int>(kind)];
    }

    // A warning of that kind, with what it names.
    void Warn(std::uint64_t line, LineKind kind, std::uint32_t model = 0, std::string text = "",
              std::uint64_t last = 0) {
        Say(line, kind, [&] {
            ListLine warning;
            warning.fact = LineFact::Warning;
            warning.warning = kind;
            warning.model = model;
            warning.text = std::move(text);
            warning.last = last;
            return warning;
        });
    }

    // The lines not shown one by one, by what they do.
    void TellUntold() {
        if (untoldFrom == 0)
            return;
        ListLine untold;
        untold.fact = LineFact::Untold;
        untold.line = untoldFrom;
        untold.last = untoldTo;
        untold.counted.assign(std::begin(counted), std::end(counted));
        linesTold = 0;
        Tell(std::move(untold));
        untoldFrom = 0;
    }

    void Skipped(const DataText& text) override {
        const std::uint64_t line = text.Line();
        if (!Telling() && !skipping) {
            Say(line, LineKind::Skipped, [] { return ListLine(); });
            return;
        }
        const Skip why = SkipOf(text.PieceBytes());
        if (skipping && why == skippedWhy && line <= skippedTo + 1) {
            skippedTo = line;
            return;
        }
        TellSkipped();
        skippedFrom = skippedTo = line;
        skippedWhy = why;
        skipping = true;
    }

    void TellSkipped() {
        if (!skipping)
            return;
        ListLine skipped;
        skipped.fact = LineFact::Skipped;
        skipped.line = skippedFrom;
        skipped.last = skippedTo;
        skipped.skip = skippedWhy;
        Tell(std::move(skipped));
        skipping = false;
    }

    void Utf16(const DataText&) override {
        ListLine utf16;
        utf16.fact = LineFact::Utf16;
        Tell(std::move(utf16));
    }

    bool Refused(const DataText& text, const char* line, LineRefusal why) override {
        TellSkipped();
        Say(text.Line(), LineKind::Refuses, [&] {
            ListLine refuses;
            refuses.fact = LineFact::Refuses;
            refuses.refusal = why;
            refuses.text.assign(text.PieceBytes(), text.PieceLength());
            return refuses;
        });
        // The number the player wrote after a byte-order mark is listed all the same.
        ModelNumber number;
        if (why == LineRefusal::ByteOrderMark && std::strncmp(line, "\xEF\xBB\xBF", 3) == 0 &&
            ReadModelNumber(line + 3, &number)) {
            Tally(text.Line(), line + 3, number);
            if (!mistyped && MatchesAVehicle(number.id)) {
                FirstLine& first = firstLineOf[static_cast<std::uint16_t>(number.id & 0xFFFF)];
                if (first.line == 0)
                    first = {text.Line(), number.id, true};
            }
        }
        return true; // every line is told
    }

    void Ended(DataText& text) override {
        TellSkipped();
        if (text.EndedByCtrlZ()) {
            TellUntold();
            if (const std::uint64_t after = text.CountBytesAfterCtrlZ()) {
                ListLine ctrlZ;
                ctrlZ.fact = LineFact::CtrlZ;
                ctrlZ.line = text.NextLine();
                ctrlZ.last = after;
                Tell(std::move(ctrlZ));
            }
        }
    }

    void Added(const DataText& text, const char* cleaned, const ModelNumber& number) override {
        TellSkipped();
        const std::uint32_t id = number.id;
        const std::uint64_t line = text.Line();
        Tally(line, cleaned, number);
        const VehicleName* vehicle = vehicles != nullptr ? vehicles->Find(id) : nullptr;
        // What the game does with it, told at the first vehicle it holds for.
        Effect effect = Effect::SoundNoLights;
        const bool firstOfItsKind = vehicle != nullptr && CountEffect(id, *vehicle, &effect);
        Say(line, LineKind::Adds, [&] {
            ListLine adds;
            adds.fact = LineFact::Adds;
            adds.model = id;
            if (vehicle != nullptr)
                adds.vehicle = *vehicle;
            adds.effect = effect;
            adds.withEffect = firstOfItsKind && !DoesNothing(effect);
            return adds;
        });
        if (firstOfItsKind && DoesNothing(effect))
            Say(line, LineKind::Nothing, [&] {
                ListLine nothing;
                nothing.fact = LineFact::Warning;
                nothing.warning = LineKind::Nothing;
                nothing.effect = effect;
                return nothing;
            });
        if (text.Continuation())
            Warn(line, LineKind::LongLine);
        if (number.hexadecimal)
            Warn(line, LineKind::Hexadecimal, id);
        const std::string written(cleaned + number.start, number.end - number.start);
        if (number.beyond32Bits)
            Warn(line, LineKind::Beyond, id, written);
        else if (number.negative && id != 0)
            Warn(line, LineKind::Negative, id, written);
        const char* const rest = cleaned + number.writtenEnd;
        if (std::strpbrk(rest, "0123456789") != nullptr)
            Warn(line, LineKind::SecondNumber, id, rest);
        if (!MatchesAVehicle(id)) {
            Warn(line, LineKind::NoVehicle, id);
            return;
        }
        if (IsBuiltInSirenModel(static_cast<std::int32_t>(id)))
            Warn(line, LineKind::BuiltIn, id);
        else if (vehicles != nullptr && vehicle == nullptr) {
            if (check->idesRead.empty())
                check->idesRead = vehicles->filesRead;
            Warn(line, LineKind::NotInGame, id);
        }
        FirstLine& first = firstLineOf[static_cast<std::uint16_t>(id & 0xFFFF)];
        if (first.line != 0) {
            Warn(line, LineKind::Duplicate, id, "", first.line);
        } else {
            first = {line, id, !mistyped};
        }
    }

    // Whether the number is likely not the one written, and so what the line means:
    // a letter glued to the digits (42O reads 42), digits after a blank (4 20 reads
    // 4), a minus, hexadecimal. A comment after a blank is none of them.
    [[nodiscard]] static bool Mistyped(const char* cleaned, const ModelNumber& number,
                                       TallyLine* told) {
        const char* const digits = cleaned + number.start;
        const char* const after = cleaned + number.writtenEnd;
        std::string meant(digits + (number.negative || digits[0] == '+' ? 1 : 0),
                          cleaned + number.end);
        const auto letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        std::size_t tail = 0; // what follows the number that belongs with it
        bool likely = number.hexadecimal || number.negative;
        if (number.hexadecimal) {
            meant = std::to_string(std::strtoul(digits + 2, nullptr, 16));
        } else if (letter(after[0])) {
            // The letters and digits glued on; O and o for 0, l and I for 1.
            bool readable = true;
            while (letter(after[tail]) || digit(after[tail])) {
                const char c = after[tail++];
                const char as = c == 'O' || c == 'o' ? '0' : c == 'l' || c == 'I' ? '1' : c;
                readable = readable && digit(as);
                meant += as;
            }
            likely = true;
            if (!readable)
                meant.clear();
        } else {
            std::size_t blanks = 0;
            while (after[blanks] == ' ' || after[blanks] == '\t')
                ++blanks;
            if (blanks > 0 && digit(after[blanks])) {
                tail = blanks;
                while (digit(after[tail]))
                    meant += after[tail++];
                likely = true;
            }
        }
        if (!likely)
            return false;
        told->read = number.id;
        told->written.assign(digits, after + tail);
        told->meant = meant;
        return true;
    }

    // The tally of a line's number: mistyped, no vehicle's, or a vehicle's.
    void Tally(std::uint64_t line, const char* cleaned, const ModelNumber& number) {
        ListTally& tally = check->tally;
        TallyLine told;
        told.line = line;
        mistyped = Mistyped(cleaned, number, &told);
        if (mistyped) {
            if (tally.mistyped++ == 0)
                tally.firstMistyped = told;
            tally.mistypedWithSiren += GetsASiren(number.id) ? 1 : 0;
        } else if (!MatchesAVehicle(number.id)) {
            told.read = number.id;
            told.written.assign(cleaned + number.start, cleaned + number.writtenEnd);
            if (tally.noVehicle++ == 0)
                tally.firstNoVehicle = told;
        }
    }

    // Whether the number read is a vehicle's that gets a siren (any that can be, when
    // the game's vehicles are not known).
    [[nodiscard]] bool GetsASiren(std::uint32_t id) const {
        return GivesASiren(FateOfNumber(id, vehicles).fate);
    }

    // The vehicles' numbers, once each, after the lines.
    void TallyVehicles() {
        std::vector<TallyVehicle>& vehicles = check->tally.vehicles;
        for (const auto& [key, first] : firstLineOf) {
            if (first.asWritten)
                vehicles.push_back({key, first.id, first.line});
        }
        std::sort(vehicles.begin(), vehicles.end(),
                  [](const TallyVehicle& a, const TallyVehicle& b) { return a.key < b.key; });
    }

    bool mistyped = false; // the line added last
};

} // namespace

ListCheck CheckList(const std::string& path, const std::string& name, ListKind kind,
                    const VehicleNames* vehicles) {
    ListCheck check;
    check.file = name;
    check.dropIn = kind == ListKind::DropIn;
    const OpenDataFile data(path);
    check.open = data;
    if (!data.Opened())
        return check;
    LineFacts report(&check, vehicles);
    check.read = ReadList({g_dataFileOs.read, data.file}, kind, nullptr, &report);
    report.TellSkipped();
    report.TellUntold();
    report.TallyVehicles();
    if (check.read.verdict == ListVerdict::Complete)
        report.TellEffects();
    return check;
}
