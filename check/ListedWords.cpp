/*
 * Words the outcome FindListed works out: how many listed vehicles get a siren, and why a given
 * line needs a look. A look stands for the first line of its list with that reason, so each
 * wording ends in More, which adds the number of further lines it stands for. PrintLooks joins the
 * two, the count as title and the looks below it in the order they were stored.
 */
#include "ListedWords.h"

#include "DataFileWords.h"

#include <string>

namespace {

std::string KindOf(Effect effect) {
    switch (effect) {
    case Effect::Boat:
        return "a boat";
    case Effect::Aircraft:
        return "an aircraft";
    case Effect::Train:
        return "a train";
    case Effect::Trailer:
        return "a trailer";
    // The effects left over are those with a siren sound, which a NoSiren look has no need to
    // name.
    default:
        return "a vehicle";
    }
}

std::string More(const ListedLook& look) {
    return look.more == 0 ? "" : "; and " + Plural(look.more, "more line") + " of it";
}

} // namespace

std::string ListedCount(const ListedVehicles& listed) {
    const std::uint64_t all = listed.listed;
    const std::uint64_t sirens = listed.sirens;
    // Comes first so that a single vehicle is not worded as "the 1 vehicles".
    if (all == 1)
        return sirens == 1 ? "the vehicle you listed gets a siren"
                           : "the vehicle you listed gets no siren";
    if (sirens == all)
        return "the " + std::to_string(all) + " vehicles you listed get a siren";
    if (sirens == 0)
        return "none of the " + std::to_string(all) + " vehicles you listed gets a siren";
    // The verb follows the vehicles with a siren, not the total: 1 of 3 "gets", 2 of 3 "get".
    return std::to_string(sirens) + " of the " + std::to_string(all) + " vehicles you listed " +
           (sirens == 1 ? "gets" : "get") + " a siren";
}

// Which fields of the look are read depends on its reason: `told` for Mistyped and NoVehicle,
// `vehicle` and `effect` for NoSiren, `list` for the two unread lists, `copy` and `into` for
// OtherCopy. FindListed must fill them to match.
std::string LookWords(const ListedLook& look) {
    const std::string at = "line " + std::to_string(look.line) + " of " + look.file;
    const std::string model = std::to_string(look.model);
    switch (look.reason) {
    case LookReason::Mistyped: {
        std::string why = look.told.written + ": Strobara reads " + model;
        if (look.noSuchVehicle)
            why += ", and no vehicle has that number";
        // Says nothing more when the likely number is unknown, or is the one read anyway.
        if (!look.told.meant.empty() && look.told.meant != model)
            why += "; it likely means " + look.told.meant;
        return at + " needs a look (" + why + ")" + More(look);
    }
    case LookReason::NoVehicle: {
        // Avoids telling the same number twice: 40000 read as 40000 gives "(40000: no vehicle can
        // have that number)", while any other spelling also gets "Strobara reads" and the number.
        const bool asWritten = look.told.written == model;
        return at + " needs a look (" + look.told.written +
               (asWritten ? "" : ": Strobara reads " + model + ", and") + (asWritten ? ": " : " ") +
               "no vehicle can have that number)" + More(look);
    }
    case LookReason::NotInGame:
        return at + " needs a look (" + model +
               ": no vehicle of this game has that number; the vehicle mod's readme, or its "
               ".ide file, gives the one it uses)" +
               More(look);
    case LookReason::NoSiren:
        return at + " needs a look (" + model +
               (look.vehicle.model.empty() ? "" : ", " + look.vehicle.model + ",") + " is " +
               KindOf(look.effect) + ": the game sounds no siren for it, whatever the list says)" +
               More(look);
    case LookReason::ListPassedOver:
        return look.file + " lists " + model + " (line " + std::to_string(look.line) +
               "), but Strobara does not read it: " + UnreadReason(look.list) + More(look);
    case LookReason::ListSkipped:
        return look.file + " lists " + model + " (line " + std::to_string(look.line) +
               "), but Strobara skips it whole: " + UnreadReason(look.list) + More(look);
    case LookReason::OtherCopy:
        return look.file + " lists " + model + " (line " + std::to_string(look.line) +
               "), which Strobara does not read: " + look.copy + " does not run, and " + look.into +
               " is read instead; copy the line into " + look.into + More(look);
    }
    return at;
}

// Meant for an OtherCopy look, the one reason for which FindListed sets `into`.
std::string CopyTheLineWords(const ListedLook& look) {
    return "copy line " + std::to_string(look.line) + " (" + std::to_string(look.model) +
           ") into " + look.into + More(look);
}

void PrintLooks(const ListedVehicles& listed, std::FILE* out) {
    if (!listed.counted || listed.looks.empty())
        return;
    std::fprintf(out, "\nWhat you listed: %s\n", ListedCount(listed).c_str());
    // A few named, the rest counted: thousands of lists may hold a line each.
    constexpr std::size_t Named = 20;
    // Counts lines, not looks: two looks past the twentieth, with `more` at 0 and 4, add 1 and 5,
    // so 6. The further lines of a look that is printed are in its own text already.
    std::uint64_t rest = 0;
    for (std::size_t i = 0; i < listed.looks.size(); ++i) {
        if (i < Named)
            std::fprintf(out, "%s\n", LookWords(listed.looks[i]).c_str());
        else
            rest += 1 + listed.looks[i].more;
    }
    if (rest > 0)
        std::fprintf(out, "%s more need a look\n", Plural(rest, "line").c_str());
}
