// What Wine makes of the overrides the checker finds: which DLL of the loader's
// name loads, Wine's own or the game folder's.

#include "WineSetup.h"

#include "../TableRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OverrideCase {
    const char* name;
    // An entry is names, an equals sign, then the order to try: n for native, b for builtin.
    // Commas part the names and the order, semicolons the entries.
    const char* value; // WINEDLLOVERRIDES
    // Decides only where the overrides don't name dinput8: an empty value gives Unknown for
    // NotFound but GameFolders for NotWine.
    WinePlace place;
    WineLoads loads; // for dinput8.dll
};

class Overrides : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(Overrides, DecideWhichDllLoads) {
    const OverrideCase& c = GetParam();
    WineSetup setup;
    setup.place = c.place;
    // Every row is parsed as coming from the environment, whatever its place, so Steam and Lutris
    // here test the place alone and not where an override was written.
    setup.overrides = ParseDllOverrides(c.value, OverrideSource::Environment);
    EXPECT_EQ(WineLoadsOf(setup, "dinput8.dll").loads, c.loads);
}

// The first letter of the order wins: n,b gives the game folder's DLL and b,n Wine's own. An empty
// order, which disables the DLL, is expected as WinesOwn too, since the game folder's copy does
// not load.
INSTANTIATE_TEST_SUITE_P(
    Values, Overrides,
    ::testing::Values(
        OverrideCase{"NativeFirst", "dinput8=n,b", WinePlace::Prefix, WineLoads::GameFolders},
        OverrideCase{"NativeOnly", "dinput8=n", WinePlace::Steam, WineLoads::GameFolders},
        OverrideCase{"BuiltinFirst", "dinput8=b,n", WinePlace::Prefix, WineLoads::WinesOwn},
        OverrideCase{"Disabled", "dinput8=", WinePlace::Prefix, WineLoads::WinesOwn},
        OverrideCase{"InAListOfNames", "winmm,dinput8=n,b", WinePlace::Lutris,
                     WineLoads::GameFolders},
        OverrideCase{"WithItsExtensionInCapitals", "DINPUT8.DLL=n", WinePlace::Prefix,
                     WineLoads::GameFolders},
        OverrideCase{"AfterAnotherEntry", "d3d9=n;dinput8=b", WinePlace::Prefix,
                     WineLoads::WinesOwn},
        OverrideCase{"OtherNamesOnly", "mscoree,mshtml=", WinePlace::Environment,
                     WineLoads::WinesOwn},
        OverrideCase{"NoPrefixNoWord", "", WinePlace::NotFound, WineLoads::Unknown},
        OverrideCase{"NoPrefixTheShellSays", "dinput8=n,b", WinePlace::NotFound,
                     WineLoads::GameFolders},
        OverrideCase{"NotUnderWine", "", WinePlace::NotWine, WineLoads::GameFolders}),
    RowName());

// Asked by name alone, with no setup given, so the answer can't depend on a prefix or its
// overrides; capitals make no difference.
TEST(WineHasItsOwn, TheNamesWineShipsAndNoOthers) {
    EXPECT_TRUE(WineHasItsOwn("dinput8.dll"));
    EXPECT_TRUE(WineHasItsOwn("WINMM.DLL"));
    EXPECT_TRUE(WineHasItsOwn("xinput1_3.dll"));
    // None in Wine, or one DXVK makes native where it is set up: not claimed.
    EXPECT_FALSE(WineHasItsOwn("vorbisFile.dll"));
    EXPECT_FALSE(WineHasItsOwn("binkw32.dll"));
    EXPECT_FALSE(WineHasItsOwn("d3d9.dll"));
}

} // namespace
