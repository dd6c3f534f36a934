/*
 * Turns the facts of a checked list into the report's text. WordsOf walks the list's lines in
 * their stored order and makes one line of text from each: runs of lines, remarks on the whole
 * file and the summary are worded in its own switch, while a fact about a single line goes through
 * LineWords, and from there a warning goes on to WarningWords. The sentences on what a vehicle
 * gets are shared, so a line that adds a model and a line warned of for its vehicle say it alike.
 * No state is kept between calls: the text depends on the facts passed in alone.
 */
#include "ListWords.h"

#include "Printable.h"
#include "strobara/DataLine.h"

#include <string>
#include <vector>

namespace {

// The words go between the brackets of "skipped (...)", so they carry neither a capital nor a full
// stop.
const char* SkipWords(Skip skip) {
    switch (skip) {
    case Skip::EmptyLine:
        return "empty line";
    case Skip::BeforeNul:
        return "nothing before a NUL byte, where the line ends for Strobara";
    case Skip::Comment:
        return "comment";
    }
    // Reached by no named value. An empty string, not null, because callers append the result to a
    // std::string, which needs a valid pointer.
    return "";
}

// The words of a count, after the number.
const char* CountedWords(LineKind told) {
    // With no default label, a compiler that checks enum switches can point out a kind added to
    // LineKind but not worded here. The words follow a number and a space, so each phrase starts
    // with a plural verb.
    switch (told) {
    case LineKind::Adds:
        return "add a model number";
    case LineKind::Skipped:
        return "are skipped (comments, empty lines)";
    case LineKind::Refuses:
        return "hold no number";
    case LineKind::Nothing:
        return "list a vehicle the game sounds no siren for";
    case LineKind::LongLine:
        return "are the rest of a line longer than 511 characters";
    case LineKind::Hexadecimal:
        return "are written in hexadecimal";
    case LineKind::Beyond:
        return "are beyond 4294967295";
    case LineKind::Negative:
        return "are negative";
    case LineKind::SecondNumber:
        return "hold a second number, which is ignored";
    case LineKind::NoVehicle:
        return "match no vehicle";
    case LineKind::BuiltIn:
        return "have a siren in the game already";
    case LineKind::NotInGame:
        return "are no vehicle of this game";
    case LineKind::Duplicate:
        return "are listed already";
    // Count is the number of kinds, not a kind of line: it is listed to keep the switch complete
    // and has no words.
    case LineKind::Count:
        break;
    }
    return "";
}

// "data\vehicles.ide, ..." for a warning: the first few files read, and how many more.
std::string FilesRead(const std::vector<std::string>& filesRead) {
    std::string list;
    // Up to three names are shown in full; from four on, three are shown and the rest counted.
    // Four files give three names and " and 1 more", five give " and 2 more".
    const std::size_t shown = filesRead.size() < 4 ? filesRead.size() : 3;
    for (std::size_t i = 0; i < shown; ++i)
        list += (i > 0 ? ", " : "") + filesRead[i];
    if (filesRead.size() > shown)
        list += " and " + std::to_string(filesRead.size() - shown) + " more";
    return list;
}

} // namespace

// Returns string literals, which last as long as the program, so callers neither copy nor free
// them. A caller that joins one to another literal must make one side a std::string first.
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

std::string EffectCount(Effect effect, std::uint64_t count) {
    // Exactly 1 takes the singular; 0 would read "0 cars". The number already ends in a space, so
    // each case starts straight with its noun.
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
    // "aircraft" is the same in singular and plural, so this case does not look at the count.
    case Effect::Aircraft:
        return number + "aircraft: nothing";
    case Effect::Train:
        return number + (one ? "train" : "trains") + ": nothing";
    case Effect::Trailer:
        return number + (one ? "trailer" : "trailers") + ": nothing";
    }
    return "";
}
namespace {

// A warning's words, after "warning: ".
std::string WarningWords(const ListCheck& check, const ListLine& line) {
    // The number stored for the line, which for some warnings differs from the number as written
    // in the text.
    const std::string id = std::to_string(line.model);
    switch (line.warning) {
    case LineKind::Nothing:
        return EffectSentence(line.effect);
    // Borrows the refusal's own reason, so a long line reads the same whether it is warned of or
    // refused.
    case LineKind::LongLine:
        return RefusalReason(LineRefusal::LongLine);
    case LineKind::Hexadecimal:
        return "hexadecimal numbers are not read: this line adds " + id;
    case LineKind::Beyond:
        return "\"" + line.text +
               "\" is beyond 4294967295, the largest number Strobara reads: it " + "stores " + id;
    case LineKind::Negative:
        return "\"" + line.text + "\" is negative: no vehicle has a negative number; Strobara " +
               "stores " + id;
    case LineKind::SecondNumber:
        return "only the first number on a line counts; \"" + Printable(line.text) +
               "\" is ignored";
    // The highest number is that of a signed 16-bit field: 32767 is 2 to the 15th, less 1.
    case LineKind::NoVehicle:
        return id + " matches no vehicle: model numbers go up to 32767";
    case LineKind::BuiltIn:
        return id + " has a siren in the game already";
    case LineKind::NotInGame:
        return "no vehicle of this game has the number " + id +
               " (read: " + FilesRead(check.idesRead) + ")";
    case LineKind::Duplicate:
        return id + " is listed already on line " + std::to_string(line.last);
    // These kinds are told as facts of their own or counted in a run, so they have no warning
    // text.
    case LineKind::Adds:
    case LineKind::Skipped:
    case LineKind::Refuses:
    case LineKind::Count:
        break;
    }
    return "";
}

// The line's words, after the list's name and the line's number.
std::string LineWords(const ListCheck& check, const ListLine& line) {
    switch (line.fact) {
    case LineFact::AlreadyTold:
        return "";
    // The same refusal has two outcomes: a drop-in list is left out by itself, while the data file
    // stops the whole load. The text comes from the player's file, hence Printable before it is
    // quoted.
    case LineFact::Refuses:
        return std::string(check.dropIn ? "skips this file" : "refuses the load") + ": " +
               RefusalReason(line.refusal) + ": \"" + Printable(line.text) + "\"";
    case LineFact::Adds: {
        std::string says = "adds " + std::to_string(line.model);
        // Without a model name the number stands alone, "adds 420". With model "taxi" and kind
        // "car" it reads "adds 420 (taxi, car)".
        if (!line.vehicle.model.empty())
            says += " (" + line.vehicle.model + ", " + line.vehicle.kind + ")";
        if (line.withEffect)
            says += std::string(": ") + EffectSentence(line.effect);
        return says;
    }
    case LineFact::Warning:
        return "warning: " + WarningWords(check, line);
    // `last` holds a count of bytes here, not a line number.
    case LineFact::CtrlZ:
        return "warning: Ctrl-Z ends the file here: Strobara does not read the " +
               std::to_string(line.last) + " bytes after it";
    // WordsOf words these four itself, as they speak of a run of lines or of the whole list and
    // don't fit its "line N: " prefix.
    case LineFact::Skipped:
    case LineFact::Utf16:
    case LineFact::Untold:
    case LineFact::Effects:
        break;
    }
    return "";
}

} // namespace

std::string WordsOf(const ListCheck& check) {
    std::string words;
    const std::string& file = check.file;
    for (const ListLine& line : check.lines) {
        switch (line.fact) {
        case LineFact::Skipped:
            words += line.line == line.last ? file + " line " + std::to_string(line.line) +
                                                  ": skipped (" + SkipWords(line.skip) + ")"
                                            : file + " lines " + std::to_string(line.line) +
                                                  " to " + std::to_string(line.last) +
                                                  ": skipped (" + SkipWords(line.skip) + ")";
            break;
        case LineFact::Utf16:
            words += file +
                     ": warning: the file is saved as UTF-16, and Strobara reads it as plain "
                     "text: save it as plain text (ANSI or UTF-8 without a byte-order mark)";
            break;
        case LineFact::Untold: {
            std::string done;
            std::string warnings;
            // Goes through the kinds in the order of the enum, which is thus the order in the
            // report. `counted` needs a slot for every kind before Count, since each is used as an
            // index.
            for (int kind = 0; kind < static_cast<int>(LineKind::Count); ++kind) {
                const std::uint64_t count = line.counted[static_cast<std::size_t>(kind)];
                if (count == 0)
                    continue;
                // Relies on Adds, Skipped and Refuses coming first in LineKind: a kind placed
                // after Refuses is told as a warning. With 12 Adds, 3 Skipped and 2 Duplicate,
                // `done` is "12 add a model number, 3 are skipped (comments, empty lines)" and the
                // ending is "; with a warning, 2 are listed already".
                std::string& into = kind <= static_cast<int>(LineKind::Refuses) ? done : warnings;
                into += (into.empty() ? "" : ", ") + std::to_string(count) + " " +
                        CountedWords(static_cast<LineKind>(kind));
            }
            words += file + " lines " + std::to_string(line.line) + " to " +
                     std::to_string(line.last) + ", not shown one by one: " + done +
                     (warnings.empty() ? "" : "; with a warning, " + warnings);
            break;
        }
        case LineFact::Effects: {
            std::string summary;
            for (const auto& [effect, count] : line.effects)
                summary += (summary.empty() ? "" : "; ") + EffectCount(effect, count);
            words += file + ": what its vehicles get in the game: " + summary;
            break;
        }
        // The facts about a single line share the prefix with the file and line number; a new
        // LineFact lands here too unless it gets a case above.
        default:
            words += file + " line " + std::to_string(line.line) + ": " + LineWords(check, line);
            break;
        }
        words += '\n';
    }
    return words;
}
