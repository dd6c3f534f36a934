// SirenQuery called the way the game calls its own query: vehicle in ECX, nothing
// on the stack, and the registers the game keeps across a call checked afterwards.
// Its index is held to the plain walk over the list for every model a vehicle can
// have.

#include "../TableRows.h"
#include "ThiscallShim.h"

#include "strobara/BuiltInModels.h"
#include "strobara/SirenModelList.h"
#include "strobara/Sirens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

extern "C" volatile std::uint32_t GameQueryCalls;
extern "C" char GameSirenQuery; // the stand-in game's own query, linked in

namespace {

using Ids = std::vector<std::uint32_t>;

struct Vehicle {
    alignas(4) std::uint8_t object[0x5A0];
    explicit Vehicle(std::int16_t modelIndex) {
        // The rest of the object is noise: only the model field may be read.
        std::memset(object, 0xAB, sizeof object);
        std::memcpy(object + 0x22, &modelIndex, sizeof modelIndex);
    }
    CVehicle* get() { return reinterpret_cast<CVehicle*>(object); }
};

ThiscallResult AskAbout(const void* query, std::int16_t modelIndex) {
    Vehicle vehicle(modelIndex);
    ThiscallResult result{};
    CallThiscallWithMarkers(query, vehicle.object, &result);
    return result;
}

ThiscallResult AskAbout(std::int16_t modelIndex) {
    return AskAbout(reinterpret_cast<const void*>(&SirenQuery), modelIndex);
}

class WithList : public ::testing::Test {
  protected:
    static void Use(const Ids& list) {
        SirenModelList = list;
        BuildSirenIndex();
    }
    void TearDown() override {
        ChainSirenQuery(nullptr);
        Use({});
    }
};

struct QueryCase {
    const char* name;
    Ids list;
    std::int16_t model;
    bool siren;
};

class SirenQueryCall : public WithList, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(SirenQueryCall, AnswersInAlAndKeepsTheCallersRegisters) {
    const QueryCase& c = GetParam();
    Use(c.list);
    const ThiscallResult result = AskAbout(c.model);
    EXPECT_EQ(result.eax & 0xFF, c.siren ? 1u : 0u);
    EXPECT_TRUE(KeptCallerRegisters(result)) << "must keep EBX, ESI, EDI, EBP and return plainly";
}

const QueryCase QueryCases[] = {
    {"BuiltInWithEmptyList", {}, 596, true},
    {"BetweenBuiltInsNotListed", {}, 408, false},
    {"BetweenBuiltInsListed", {408}, 408, true},
    {"BelowBuiltInsListed", {406}, 406, true},
    {"AboveBuiltInsListed", {602}, 602, true},
    {"BelowBuiltInsNotListed", {602}, 406, false},
    {"LastOfLongerList", {1, 2, 3, 4, 5, 420}, 420, true},
    {"ListedTwice", {420, 420}, 420, true},
    {"BuiltInAlsoListed", {596}, 596, true},
    {"EmptyListUnlisted", {}, 420, false},
    {"Unlisted", {420, 438}, 439, false},
    // Sign-extended identifiers against unsigned entries, as 32-bit patterns.
    {"EntryAllOnesMatchesMinusOne", {4294967295u}, -1, true},
    {"Entry65535MatchesNoVehicle", {65535}, -1, false},
    {"EntryForMinimumIdentifier", {4294934528u}, -32768, true},
    {"Entry32768MatchesNoVehicle", {32768}, -32768, false},
    {"Zero", {0}, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Models, SirenQueryCall, ::testing::ValuesIn(QueryCases), RowName());

struct ListCase {
    const char* name;
    Ids list;
};

// The plain answer the index is held to: one pass over the list, comparing 32-bit
// patterns, so -1 matches 4294967295.
bool ListedInTheWalk(std::int32_t modelId) {
    const auto pattern = static_cast<std::uint32_t>(modelId);
    for (std::uint32_t listed : SirenModelList) {
        if (listed == pattern)
            return true;
    }
    return false;
}

class IndexAgainstWalk : public WithList, public ::testing::WithParamInterface<ListCase> {};

TEST_P(IndexAgainstWalk, AnswersEveryFieldValueAsTheWalkDoes) {
    Use(GetParam().list);
    int differences = 0;
    for (std::int32_t field = -32768; field < 32768; ++field) {
        Vehicle vehicle(static_cast<std::int16_t>(field));
        const bool walked = IsBuiltInSirenModel(field) || ListedInTheWalk(field);
        // Without a query to hand on to, the chained entry answers alike.
        if ((SirenQuery(vehicle.get()) != walked || ChainedSirenQuery(vehicle.get()) != walked) &&
            ++differences <= 5)
            ADD_FAILURE() << "model " << field << ": the walk says " << walked;
    }
    EXPECT_EQ(differences, 0);
}

Ids Every(std::uint32_t from, std::uint32_t count, std::uint32_t step) {
    Ids ids;
    for (std::uint32_t i = 0; i < count; ++i)
        ids.push_back(from + i * step);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, IndexAgainstWalk,
    ::testing::Values(ListCase{"Empty", {}}, ListCase{"BuiltIns", {407, 416, 601, 596}},
                      ListCase{"Negatives", {4294967295u, 4294934528u, 4294934529u, 4294960000u}},
                      ListCase{"MatchNoVehicle", {65535, 32768, 4294934527u, 100000, 2147483648u}},
                      ListCase{"Duplicates", {420, 420, 438, 420}},
                      ListCase{"EdgesOfTheField", {0, 32767, 4294967295u, 4294934528u}},
                      ListCase{"Long", Every(1000, 4096, 7)},
                      ListCase{"WrapsAroundEverything", Every(0, 4096, 1048573)}),
    RowName());

// With nothing listed, Strobara answers exactly as the game itself would.
TEST_F(WithList, EmptyListAgreesWithTheGamesOwnQueryForEveryModel) {
    Use({});
    int differences = 0;
    for (std::int32_t field = -32768; field < 32768; ++field) {
        const auto model = static_cast<std::int16_t>(field);
        const std::uint32_t game = AskAbout(&GameSirenQuery, model).eax & 0xFF;
        if ((AskAbout(model).eax & 0xFF) != game && ++differences <= 5)
            ADD_FAILURE() << "model " << field << ": the game says " << game;
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(WithList, ModelsTheIndexDoesNotHoldGoOnToTheChainedQuery) {
    Use({420});
    ChainSirenQuery(reinterpret_cast<SirenQueryFunction>(&GameSirenQuery));
    const auto chained = reinterpret_cast<const void*>(&ChainedSirenQuery);
    const std::uint32_t before = GameQueryCalls;
    ThiscallResult listed = AskAbout(chained, 420);
    EXPECT_EQ(listed.eax & 0xFF, 1u);
    EXPECT_TRUE(KeptCallerRegisters(listed));
    EXPECT_EQ(GameQueryCalls, before) << "a listed model never reaches the chained query";
    ThiscallResult other = AskAbout(chained, 408);
    EXPECT_EQ(other.eax & 0xFF, 0u);
    EXPECT_EQ(GameQueryCalls, before + 1) << "an unlisted model goes on to it, once";
    EXPECT_TRUE(KeptCallerRegisters(other));
}

} // namespace
