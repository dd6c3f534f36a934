// Another siren mod at the same site: loaded before Strobara, after it, or gone and
// leaving its jump behind, in each form of redirect.

#include "../LogFile.h"
#include "GameProcess.h"

#include <algorithm>

namespace {

using namespace logged;

// OtherMod.asi redirects the query with its own jump and gives model 555 a siren.
const LogEntry KeptOtherMod =
    Debug("Kept the jump at 0x6D8470 into OtherMod.asi for models not listed here");

// Calls a function of OtherMod.asi, which prints how often the game's query has reached it. It
// counts what came before, so it goes last in a run.
const Commands OtherModCalls = {"peer", "OtherMod.asi", "OtherModCalls", ""};

// Each form of redirect a plug-in may write at the site.
const char* const RedirectForms[] = {"e9", "eb", "ff25", "push-ret"};

// Test names may hold only letters, digits and underscores, so the hyphen is taken out: "push-ret"
// becomes "pushret".
std::string FormName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

class OtherSirenModForm : public ::testing::TestWithParam<const char*> {};

// OtherMod.asi is loaded first, so Strobara finds its jump at the site and must pass on what it
// does not list. Of the four queries, 420 and 596 are answered by Strobara; 555 and 408 go on,
// which makes the 2 calls.
TEST_P(OtherSirenModForm, LoadedFirstKeepsItsVehiclesAndGetsOnlyWhatStrobaraDoesNotAnswer) {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    game.PutOtherMod();
    game.Put("OtherMod.form", GetParam());

    const GameRun run = game.Run(Join({{"load", "OtherMod.asi", "load", "Strobara.asi"},
                                       Queries({"420", "596", "555", "408"}),
                                       OtherModCalls}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{420, 1}, {596, 1}, {555, 1}, {408, 0}});
    EXPECT_TRUE(run.HasLine("othermod-calls 2")) << "only 555 and 408 reach it\n" << run.output;
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log,
              ExpectedLog(log, {Found, Added, Added, Finished, KeptOtherMod, Patched, Success}));
}

INSTANTIATE_TEST_SUITE_P(Forms, OtherSirenModForm, ::testing::ValuesIn(RedirectForms), FormName);

// The word on the second line of the data file refuses the load. The other mod's jump must stay
// byte for byte, and 420, though read before the bad line, must get no siren.
TEST(OtherSirenMod, KeepsItsJumpWhenStrobaraIsRefused) {
    GameFolder game;
    game.PutModuleWith("420\nsiren\n");
    game.PutOtherMod();

    const GameRun run =
        game.Run(Join({{"load", "OtherMod.asi", "site", "load", "Strobara.asi", "site", "jump"},
                       Queries({"555", "420"})}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    const auto sites = run.LinesStarting("site ");
    ASSERT_EQ(sites.size(), 2u) << run.output;
    EXPECT_EQ(sites[1], sites[0]);
    EXPECT_EQ(run.LineStarting("jump ").rfind("jump OtherMod.asi+", 0), 0u) << run.output;
    ExpectAnswers(run, {{555, 1}, {420, 0}});
}

// Here the other mod's jump is the one at the site, so 420 and 596 have a siren only if it hands
// them on to Strobara.
TEST(OtherSirenMod, LoadedAfterStrobaraAndChainingToItBothWork) {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    game.PutOtherMod();

    const GameRun run = game.Run(Join(
        {{"load", "Strobara.asi", "load", "OtherMod.asi"}, Queries({"420", "555", "596", "408"})}));
    ExpectAnswers(run, {{420, 1}, {555, 1}, {596, 1}, {408, 0}});
}

class LeftoverRedirect : public ::testing::TestWithParam<const char*> {};

// The jump leads to 0x10, in the lowest part of the address space, where Windows maps nothing:
// following it would end the game. 408 is the query that tells, since an unlisted model is the
// kind that would be passed on to an earlier jump.
TEST_P(LeftoverRedirect, IntoNoCodeIsReplacedAndNeverCalled) {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    const GameRun run =
        game.Run(Join({{"plant-redirect", GetParam(), "0x10", "load", "Strobara.asi"},
                       Queries({"420", "596", "408"})}));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    ExpectAnswers(run, {{420, 1}, {596, 1}, {408, 0}});
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Added, Finished,
                                     Warning("Replaced a jump at 0x6D8470 that led to no code "
                                             "(0x10)"),
                                     Patched, Success}));
}

INSTANTIATE_TEST_SUITE_P(Forms, LeftoverRedirect, ::testing::ValuesIn(RedirectForms), FormName);

} // namespace
