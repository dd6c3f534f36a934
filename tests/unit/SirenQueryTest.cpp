// SirenQuery called the way the game calls its own query: vehicle in ECX, nothing
// on the stack, and the registers the game keeps across a call checked afterwards.

#include "ThiscallShim.h"

#include "strobara/BuiltInModels.h"
#include "strobara/SirenModelList.h"
#include "strobara/Sirens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Ids = std::vector<std::uint32_t>;

// A vehicle with only the model index filled in, the rest of the object noise.
ThiscallResult AskAbout(std::int16_t modelIndex) {
    alignas(4) std::uint8_t object[0x5A0];
    std::memset(object, 0xAB, sizeof object);
    std::memcpy(object + 0x22, &modelIndex, sizeof modelIndex);
    ThiscallResult result{};
    CallThiscallWithMarkers(reinterpret_cast<const void*>(&SirenQuery), object, &result);
    return result;
}

struct QueryCase {
    const char* name;
    Ids list;
    std::int16_t model;
    bool siren;
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class SirenQueryCall : public ::testing::TestWithParam<QueryCase> {
  protected:
    void TearDown() override { SirenModelList.clear(); }
};

TEST_P(SirenQueryCall, AnswersInAlAndKeepsTheCallersRegisters) {
    const QueryCase& c = GetParam();
    SirenModelList = c.list;
    const ThiscallResult result = AskAbout(c.model);
    EXPECT_EQ(result.eax & 0xFF, c.siren ? 1u : 0u);
    EXPECT_EQ(result.ebx, MarkerEbx);
    EXPECT_EQ(result.esi, MarkerEsi);
    EXPECT_EQ(result.edi, MarkerEdi);
    EXPECT_EQ(result.ebp, MarkerEbp);
    EXPECT_EQ(result.espMoved, 0) << "must return with a plain near return";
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

INSTANTIATE_TEST_SUITE_P(Models, SirenQueryCall, ::testing::ValuesIn(QueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SirenQueryBuiltIns, EveryEmergencyModelOfTheGameHasASirenWithAnEmptyList) {
    const std::int16_t builtIns[] = {407, 416, 423, 427, 430, 433, 490,
                                     523, 528, 596, 597, 598, 599, 601};
    for (std::int16_t model : builtIns)
        EXPECT_EQ(AskAbout(model).eax & 0xFF, 1u) << model;
    int others = 0;
    for (int model = 400; model < 612; ++model)
        others += IsBuiltInSirenModel(model) ? 1 : 0;
    EXPECT_EQ(others, 14);
}

} // namespace
