#include "Listed.h"
#include "Install.h"
#include "strobara/BuiltInModels.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace {

// A vehicle's number where the working copy reads it: its list and line.
struct ReadAt {
    std::size_t list = 0; // in the order the copy reads its lists
    std::string file;
    std::uint32_t id = 0;
    std::uint64_t line = 0;
};

// The lines of a list that count apart: mistyped, and no vehicle's.
void TallyApart(const ListTally& tally, const std::string& file, std::size_t list,
                const VehicleNames* vehicles, ListedVehicles* listed,
                std::vector<std::pair<std::size_t, ListedLook>>* looks) {
    listed->listed += tally.mistyped + tally.noVehicle;
    // One look for each reason: its first line, the rest counted.
    const auto lookAt = [&](LookReason reason, const TallyLine& first, std::uint64_t count) {
        ListedLook look;
        look.reason = reason;
        look.file = file;
        look.line = first.line;
        look.model = first.read;
        look.told = first;
        look.more = count - 1;
        return look;
    };
    if (tally.mistyped > 0) {
        ListedLook look = lookAt(LookReason::Mistyped, tally.firstMistyped, tally.mistyped);
        const NumberFate fate = FateOfNumber(look.model, vehicles).fate;
        look.noSuchVehicle = fate == NumberFate::NoVehicleCan || fate == NumberFate::NotInGame;
        // A vehicle read gets its siren all the same, be it the one meant or not.
        listed->sirens += tally.mistypedWithSiren;
        looks->emplace_back(list, look);
    }
    if (tally.noVehicle > 0)
        looks->emplace_back(list,
                            lookAt(LookReason::NoVehicle, tally.firstNoVehicle, tally.noVehicle));
}

} // namespace

ListedVehicles FindListed(const StartingGame& game, const InstallFindings& found) {
    ListedVehicles listed;
    if (found.working < 0)
        return listed;
    const CopyFinding& working = found.copies[static_cast<std::size_t>(found.working)];
    if (!working.dataRead || !working.dataFile.searched)
        return listed;
    listed.counted = true;
    const VehicleNames* const vehicles = game.Vehicles();
    listed.vehiclesKnown = vehicles != nullptr;
    std::vector<std::pair<std::size_t, ListedLook>> looks;

    // 1. What the working copy reads: its data file, then the lists it adds.
    std::map<std::uint16_t, ReadAt> read;
    std::size_t list = 0;
    const auto take = [&](const ListCheck& check) {
        for (const TallyVehicle& vehicle : check.tally.vehicles)
            read.emplace(vehicle.key, ReadAt{list, check.file, vehicle.id, vehicle.line});
        TallyApart(check.tally, check.file, list, vehicles, &listed, &looks);
    };
    take(working.dataFile.data);
    for (const DropInCheck& dropIn : working.dataFile.dropIns) {
        ++list;
        if (dropIn.dropIn.kind == DropInKind::File && !dropIn.skipped && !dropIn.tooLarge)
            take(dropIn.list);
    }

    // 2. What the player listed where it is not read: a vehicle counts there only
    // when no list read lists it.
    std::set<std::uint16_t> unread;
    // Counts what a list not read holds that no list read does, each vehicle once
    // over all such lists, and its first such line into the look; how many.
    const auto notRead = [&](const ListTally& tally, ListedLook* look) {
        std::uint64_t lines = 0;
        const auto earliest = [&](std::uint64_t line, std::uint32_t model) {
            if (lines++ == 0 || line < look->line) {
                look->line = line;
                look->model = model;
            }
        };
        for (const TallyVehicle& vehicle : tally.vehicles) {
            if (read.count(vehicle.key) == 0 && unread.insert(vehicle.key).second)
                earliest(vehicle.line, vehicle.id);
        }
        if (tally.mistyped > 0) {
            earliest(tally.firstMistyped.line, tally.firstMistyped.read);
            lines += tally.mistyped - 1;
        }
        if (tally.noVehicle > 0) {
            earliest(tally.firstNoVehicle.line, tally.firstNoVehicle.read);
            lines += tally.noVehicle - 1;
        }
        listed.listed += lines;
        if (lines > 0) {
            look->more = lines - 1;
            looks.emplace_back(list, *look);
        }
    };
    list = 0;
    for (const DropInCheck& dropIn : working.dataFile.dropIns) {
        ++list;
        ListedLook look;
        look.file = dropIn.dropIn.shown;
        look.list = dropIn;
        look.list.list = ListCheck(); // its lines are the search's to tell
        if (dropIn.dropIn.kind == DropInKind::File && dropIn.skipped) {
            look.reason = LookReason::ListSkipped;
            look.list.list.open = dropIn.list.open;
            look.list.list.read = dropIn.list.read;
            notRead(dropIn.list.tally, &look);
            continue;
        }
        look.reason = LookReason::ListPassedOver;
        look.list.unread.clear();
        for (const DropInCheck::Unread& each : dropIn.unread) {
            ListedLook ofList = look;
            ofList.file = each.shown;
            notRead(each.tally, &ofList);
        }
    }
    // The data files of the copies that do not run.
    for (std::size_t i = 0; i < found.copies.size(); ++i) {
        const CopyFinding& copy = found.copies[i];
        if (static_cast<int>(i) == found.working || copy.dataIsFolder)
            continue;
        const ListTally tally =
            copy.dataRead
                ? copy.dataFile.data.tally
                : CheckList(copy.data.path, copy.data.shown, ListKind::DataFile, vehicles).tally;
        ListedLook look;
        look.reason = LookReason::OtherCopy;
        look.file = copy.data.shown;
        look.copy = copy.shown;
        look.into = working.data.shown;
        ++list;
        notRead(tally, &look);
    }

    // 3. The vehicles read, each once: a siren unless the game has no such vehicle,
    // or sounds none for its kind. Without the game's IDE files, each is taken to
    // be the vehicle listed.
    std::map<std::pair<std::size_t, LookReason>, std::size_t> lookOf;
    for (const auto& [key, at] : read) {
        ++listed.listed;
        const NumberAnswer answer = FateOfNumber(at.id, vehicles);
        if (GivesASiren(answer.fate)) {
            ++listed.sirens;
            continue;
        }
        ListedLook look;
        look.file = at.file;
        look.line = at.line;
        look.model = at.id;
        look.reason = LookReason::NotInGame;
        if (answer.fate == NumberFate::Nothing) {
            look.effect = answer.effect;
            look.reason = LookReason::NoSiren;
            look.vehicle = *answer.vehicle;
        }
        // One look a list and reason: its first line, the rest counted.
        const auto place = lookOf.emplace(std::make_pair(at.list, look.reason), looks.size());
        if (place.second) {
            looks.emplace_back(at.list, look);
            continue;
        }
        ListedLook& first = looks[place.first->second].second;
        ++first.more;
        if (look.line < first.line) {
            const std::uint64_t more = first.more;
            first = look;
            first.more = more;
        }
    }

    // In the report's order: by list, then by line.
    std::stable_sort(looks.begin(), looks.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.line < b.second.line;
    });
    for (auto& [at, look] : looks) {
        listed.lookLines += 1 + look.more;
        listed.looks.push_back(std::move(look));
    }
    return listed;
}
