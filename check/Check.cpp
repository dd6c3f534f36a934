#include "Check.h"

#include "CheckerOs.h"
#include "GameFolder.h"
#include "GameStart.h"
#include "Ide.h"
#include "Printable.h"
#include "strobara/BuiltInModels.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ListReader.h"
#include "strobara/Text.h"
#include "strobara/WithError.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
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

// "data\vehicles.ide, ..." for a warning: the first few files read, and how many more.
std::string FilesRead(const VehicleNames& names) {
    std::string list;
    const std::size_t shown = names.filesRead.size() < 4 ? names.filesRead.size() : 3;
    for (std::size_t i = 0; i < shown; ++i)
        list += (i > 0 ? ", " : "") + names.filesRead[i];
    if (names.filesRead.size() > shown)
        list += " and " + std::to_string(names.filesRead.size() - shown) + " more";
    return list;
}

// What the game does with a listed vehicle, by its kind in the IDE files and its
// model number: the siren query's answer sounds a siren for cars and bikes only,
// and the game draws siren lights by model number, for its own light-bar models.
enum class Effect { SoundNoLights, SoundTaxiLight, BikeSound, Boat, Aircraft, Train, Trailer };

[[nodiscard]] bool KindIs(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* one : kinds) {
        if (kind == one)
            return true;
    }
    return false;
}

Effect EffectOf(std::uint32_t model, const VehicleName& vehicle) {
    if (KindIs(vehicle.kind, {"boat"}))
        return Effect::Boat;
    if (KindIs(vehicle.kind, {"heli", "plane", "f_heli", "f_plane"}))
        return Effect::Aircraft;
    if (KindIs(vehicle.kind, {"train"}))
        return Effect::Train;
    if (KindIs(vehicle.kind, {"trailer"}))
        return Effect::Trailer;
    if (KindIs(vehicle.kind, {"bike", "bmx"}))
        return Effect::BikeSound;
    return model == 420 || model == 438 ? Effect::SoundTaxiLight : Effect::SoundNoLights;
}

// A listing that gives the vehicle nothing is likely a mistake.
[[nodiscard]] bool DoesNothing(Effect effect) {
    return effect == Effect::Boat || effect == Effect::Aircraft || effect == Effect::Train ||
           effect == Effect::Trailer;
}

// The sentence told once, at the first line of a vehicle it holds for.
const char* EffectSentence(Effect effect) {
    switch (effect) {
    case Effect::SoundNoLights:
        return "siren sound, and the horn key switches the siren; the game draws no siren lights "
               "for this model";
    case Effect::SoundTaxiLight:
        return "siren sound, and the horn key switches the siren; the game draws only its taxi "
               "roof light, no siren "
               "lights";
    case Effect::BikeSound:
        return "siren sound, and the horn key switches the siren; the game draws no siren lights "
               "for this model, and "
               "traffic does not give way to bikes";
    case Effect::Boat:
        return "the game sounds no siren for boats: listing one does nothing";
    case Effect::Aircraft:
        return "the game sounds no siren for helicopters and planes: listing one does nothing";
    case Effect::Train:
        return "the game sounds no siren for trains: listing one does nothing";
    case Effect::Trailer:
        return "a trailer has no driver and no horn: nothing switches its siren on";
    }
    return "";
}

// For the summary: "3 cars: siren sound, no siren lights".
std::string EffectCount(Effect effect, std::uint64_t count) {
    const bool one = count == 1;
    const std::string number = std::to_string(count) + " ";
    switch (effect) {
    case Effect::SoundNoLights:
        return number + (one ? "car" : "cars") + ": siren sound, no siren lights";
    case Effect::SoundTaxiLight:
        return number + (one ? "taxi" : "taxis") + ": siren sound, the taxi roof light only";
    case Effect::BikeSound:
        return number + (one ? "bike" : "bikes") + ": siren sound, no siren lights";
    case Effect::Boat:
        return number + (one ? "boat" : "boats") + ": nothing";
    case Effect::Aircraft:
        return number + "aircraft: nothing";
    case Effect::Train:
        return number + (one ? "train" : "trains") + ": nothing";
    case Effect::Trailer:
        return number + (one ? "trailer" : "trailers") + ": nothing";
    }
    return "";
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

// The module's refusal, told and kept as the finding's reason.
void Refuse(DataFileFindings* found, const std::string& why) {
    Appendf(&found->report, "Strobara will not load: %s\n", why.c_str());
    found->verdict = FileVerdict::Refused;
    found->refusal = why;
}

} // namespace

namespace {

// How one list file reads, as the module reads it: an open that failed, or the
// reader's verdict, and what its lines tell.
struct ListCheck {
    Outcome<OpenVerdict> open{OpenVerdict::Opened};
    ListRead read{{ListVerdict::Complete}};
    std::string told;
};

// Reads a list once, as the module does, telling its lines.
[[nodiscard]] ListCheck CheckList(const std::string& path, const std::string& name, ListKind kind,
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

std::string Plural(std::uint64_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Why the module skips a drop-in whole, in the words of its warning; "" when it
// adds its models.
std::string DropInSkipReason(const ListCheck& check) {
    const std::string words = DropInSkipWords(check.open, check.read);
    if (words.empty() || (check.open.verdict == OpenVerdict::Opened &&
                          check.read.verdict == ListVerdict::LineRefused))
        return words;
    return "it " + words;
}

// Checks one drop-in as the module reads it; the models it adds.
std::uint64_t CheckDropIn(const DropIn& dropIn, const VehicleNames* vehicles, std::string* out) {
    const char* const name = dropIn.shown.c_str();
    switch (dropIn.kind) {
    case DropInKind::File:
        break;
    case DropInKind::FolderOfThatName:
        Appendf(out, "Strobara will skip %s: it is a folder\n", name);
        return 0;
    case DropInKind::PathTooLong:
        Appendf(out, "Strobara will skip %s: the path is too long for Windows\n", name);
        return 0;
    case DropInKind::FolderTooLong:
        Appendf(out, "Strobara will not look inside %s: the path is too long for Windows\n", name);
        return 0;
    case DropInKind::PathMayBeTooLong:
        Appendf(out,
                "Strobara may skip %s: its path is so near Windows' limit that only the "
                "game's own path tells; a shorter path is safe\n",
                name);
        return 0;
    case DropInKind::FolderMayBeTooLong:
        Appendf(out,
                "Strobara may not look inside %s: its path is so near Windows' limit that "
                "only the game's own path tells; a shorter path is safe\n",
                name);
        return 0;
    case DropInKind::FolderNotListed:
        Appendf(out, "Strobara will not look inside %s: the folder can't be listed\n", name);
        return 0;
    case DropInKind::SettingsWarning:
        Appendf(out, "Mod Loader: warning: %s\n", name);
        return 0;
    case DropInKind::DeviceName:
        Appendf(out, "Strobara will skip %s: %s, so Strobara does not open it\n", name,
                DeviceNameReason(dropIn.shown).c_str());
        return 0;
    case DropInKind::FolderDeviceName:
        Appendf(out, "Strobara will not look inside %s: %s\n", name,
                DeviceNameReason(dropIn.shown).c_str());
        return 0;
    case DropInKind::PassedOver:
        Appendf(out, "Strobara will pass over %s: %s\n", name,
                PassedOverReason(dropIn.choice, dropIn.mod).c_str());
        return 0;
    case DropInKind::OutsideAMod:
        Appendf(out, "Strobara will pass over %s: %s\n", name, OutsideAModReason);
        return 0;
    case DropInKind::ModLoaderAbsent:
        Appendf(out,
                "Strobara will not read the lists under %s: Mod Loader is not installed "
                "(no modloader.asi in the game folder, nor in modloader)\n",
                name);
        return 0;
    }
    if (dropIn.size > LargestDropIn) {
        Appendf(out, "Strobara will skip %s: it is larger than 1 MiB\n", name);
        return 0;
    }
    // Whether the list is skipped whole is told first, then its lines.
    const ListCheck check = CheckList(dropIn.path, dropIn.shown, ListKind::DropIn, vehicles);
    const std::string skipped = DropInSkipReason(check);
    if (!skipped.empty()) {
        Appendf(out, "Strobara will skip %s whole: %s\n", name, skipped.c_str());
        *out += check.told;
        return 0;
    }
    *out += check.told;
    Appendf(out, "Strobara will add %s from %s\n",
            Plural(check.read.models, "model number").c_str(), name);
    return check.read.models;
}

// The path made whole against the current folder.
std::string Absolute(const std::string& folder) {
    const bool whole = (!folder.empty() && (folder[0] == '/' || folder[0] == '\\')) ||
                       (folder.size() > 1 && folder[1] == ':');
    if (whole)
        return folder;
    const std::string current = g_folderOs.currentFolder();
    return folder.empty() ? current : current + g_folderOs.separator + folder;
}

// The folder a file is in, whole.
std::string FolderOfFile(const char* path) {
    std::string own = FolderOf(path);
    if (!own.empty())
        own.pop_back(); // the separator
    return Absolute(own);
}

struct DropInTotals {
    std::uint64_t found = 0;
    std::uint64_t models = 0;
    bool modLists = false;          // a list of a mod's, read or passed over
    std::vector<ListSource> adding; // the lists whose models are added, in order
};

DropInTotals CheckDropIns(const std::string& own, GameOf& game, std::string* out) {
    DropInTotals totals;
    // As the log does: a few folders that can't be listed are named, the rest counted.
    std::uint64_t unlisted = 0;
    const VehicleNames* const vehicles = game.Vehicles();
    for (const DropIn& dropIn :
         FindDropIns(own, game.folder, AssumedGameStart(), &game.Settings())) {
        if (dropIn.kind == DropInKind::FolderNotListed) {
            if (++unlisted <= UnlistedFoldersNamed)
                static_cast<void>(CheckDropIn(dropIn, vehicles, out));
            continue;
        }
        totals.found += IsRead(dropIn.kind) ? 1 : 0;
        totals.modLists = totals.modLists || dropIn.kind == DropInKind::PassedOver ||
                          (dropIn.kind == DropInKind::File && InModloader(dropIn.shown));
        const std::uint64_t models = CheckDropIn(dropIn, vehicles, out);
        totals.models += models;
        if (models > 0)
            totals.adding.push_back({dropIn.shown, models});
    }
    if (unlisted > UnlistedFoldersNamed)
        Appendf(out,
                "Strobara will not look inside %s more under modloader: they can't be "
                "listed\n",
                Plural(unlisted - UnlistedFoldersNamed, "folder").c_str());
    return totals;
}

} // namespace

bool InModloader(const std::string& shown) {
    const std::string modloader = std::string("modloader") + g_folderOs.separator;
    return shown.size() > modloader.size() &&
           g_folderOs.compareNames(shown.substr(0, modloader.size()), modloader) == 0;
}

std::string WholeFolderOf(const char* path) {
    return FolderOfFile(path);
}

FileVerdict CheckDataFile(const char* path, std::FILE* out) {
    return CheckDataFile(path, path, out);
}

std::string CountsBySource(const std::vector<ListSource>& sources) {
    std::uint64_t models = 0;
    for (const ListSource& list : sources)
        models += list.models;
    if (sources.size() == 1)
        return Plural(models, "model number") + " from " + sources[0].shown;
    // Thousands of lists are counted, not named.
    constexpr std::size_t Named = 3;
    std::string words = Plural(models, "model number") + ":";
    std::uint64_t rest = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i < Named)
            words += (i == 0 ? " " : ", ") + std::to_string(sources[i].models) + " from " +
                     sources[i].shown;
        else
            rest += sources[i].models;
    }
    if (sources.size() > Named)
        words += ", " + std::to_string(rest) + " from " +
                 Plural(sources.size() - Named, "more mod list");
    return words;
}

FileVerdict CheckDataFile(const char* path, const std::string& shown, std::FILE* out) {
    const DataFileFindings found = FindDataFile(path, shown);
    std::fputs(found.report.c_str(), out);
    return found.verdict;
}

DataFileFindings FindDataFile(const char* path, const std::string& shown) {
    GameOf game = GameAbove(FolderOfFile(path));
    return FindDataFile(path, shown, game);
}

DataFileFindings FindDataFile(const char* path, const std::string& shown, GameOf& game) {
    DataFileFindings found;
    std::string* const out = &found.report;
    const char* const name = shown.c_str();
    const std::string own = FolderOfFile(path);
    const ListCheck data = CheckList(path, shown, ListKind::DataFile, game.Vehicles());
    *out += data.told;
    switch (data.open.verdict) {
    case OpenVerdict::Opened:
        break;
    case OpenVerdict::Missing: {
        std::string folder = FolderOf(name);
        if (!folder.empty())
            folder.pop_back(); // the separator
        Appendf(out, "There is no Strobara.dat in %s; Strobara would not load without it\n",
                folder.empty() ? own.c_str() : folder.c_str());
        found.verdict = FileVerdict::NotThere;
        return found;
    }
    case OpenVerdict::Refused:
        Refuse(&found,
               WithError(std::string(name) + " could not be opened", data.open.systemError));
        return found;
    case OpenVerdict::NotAFile:
        Refuse(&found, std::string(name) + " " + NotAFileReason);
        return found;
    }
    switch (data.read.verdict) {
    case ListVerdict::ReadFailed:
    case ListVerdict::TooLarge: // only a drop-in's read is limited
    case ListVerdict::Utf16:
        Refuse(&found, WithError(std::string("Could not read ") + name, data.read.systemError));
        return found;
    case ListVerdict::LineRefused:
        if (data.read.utf16)
            Refuse(&found, std::string(name) + " " + Utf16Reason);
        else
            Refuse(&found, std::string(name) + " line " + std::to_string(data.read.line) + ": " +
                               RefusalReason(data.read.refusal));
        return found;
    case ListVerdict::Complete:
        break;
    }
    // Read after the data file, as the module reads them.
    const DropInTotals dropIns = CheckDropIns(own, game, out);
    const std::uint64_t models = data.read.models + dropIns.models;
    found.modLists = dropIns.modLists;
    if (data.read.models > 0)
        found.sources.push_back({shown, data.read.models});
    found.sources.insert(found.sources.end(), dropIns.adding.begin(), dropIns.adding.end());
    found.models = models;
    if (models == 0) {
        Refuse(&found, std::string(name) + " " + NoModelNumberReason +
                           (dropIns.found > 0 ? ", nor does any mod list (.strobara file)" : ""));
        return found;
    }
    const std::uint64_t lists = dropIns.adding.size();
    const std::string from =
        lists > 0 ? std::string(name) + " and " + Plural(lists, "mod list") + " (.strobara)" : name;
    if (models > LongestTestedList) {
        const std::string parts = lists > 0 ? " (" + std::to_string(data.read.models) + " from " +
                                                  name + ", " + std::to_string(dropIns.models) +
                                                  " from the mod lists)"
                                            : "";
        found.refusal = from + " " + (lists > 0 ? "list " : "lists ") +
                        Plural(models, "model number") + " in all" + parts +
                        ". Strobara keeps every one in the game's memory, 4 bytes each, and "
                        "lists of more than " +
                        std::to_string(LongestTestedList) + " have not been tried in the game";
        Appendf(out, "Strobara may not load: %s\n", found.refusal.c_str());
        found.verdict = FileVerdict::Refused;
        found.untried = true;
        return found;
    }
    Appendf(out, "Strobara will load %s\n", CountsBySource(found.sources).c_str());
    found.verdict = FileVerdict::Loads;
    return found;
}

FileVerdict CheckDropInFile(const char* path, std::FILE* out) {
    GameOf game = GameAbove(FolderOfFile(path));
    DropIn dropIn;
    dropIn.path = path;
    dropIn.shown = path;
    const PathFacts facts = FactsOf(path);
    if (facts.folder)
        dropIn.kind = DropInKind::FolderOfThatName;
    else if (!DeviceNameOf(std::string(path).substr(FolderOf(path).size())).empty())
        dropIn.kind = DropInKind::DeviceName;
    dropIn.size = facts.size;
    // In its place: a list in a mod Mod Loader does not use is never read.
    std::string whole = Absolute(path);
    for (char& c : whole)
        c = c == '/' ? g_folderOs.separator : c;
    const std::string modloader =
        game.folder + g_folderOs.separator + "modloader" + g_folderOs.separator;
    if (dropIn.kind == DropInKind::File && whole.size() > modloader.size() &&
        g_folderOs.compareNames(whole.substr(0, modloader.size()), modloader) == 0) {
        const std::string inside = whole.substr(modloader.size());
        const std::size_t slash = inside.find_first_of("/\\");
        const std::string mod = inside.substr(0, slash);
        if (slash == std::string::npos) {
            dropIn.kind = DropInKind::OutsideAMod;
        } else {
            const ModSelection& selection = *game.Settings().selection;
            const ModChoice choice =
                SwitchedOffName(mod) ? ModChoice{ModVerdict::NameSkipped, ""} : selection.Mod(mod);
            if (choice.verdict != ModVerdict::On) {
                dropIn.kind = DropInKind::PassedOver;
                dropIn.choice = choice;
                dropIn.mod = mod;
            }
        }
    }
    std::string report;
    const std::uint64_t models = CheckDropIn(dropIn, game.Vehicles(), &report);
    std::fputs(report.c_str(), out);
    return models > 0 ? FileVerdict::Loads : FileVerdict::Refused;
}
