// Paths as the module and the checker join and split them, with Windows'
// separator and its case-blind names.

#include "../TableRows.h"

#include "strobara/PathNames.h"
#include "strobara/Text.h"

namespace {

// Small tables of paths and expected results hold JoinPath and EndsWithName to Windows' rules, and
// a last test splits paths with NameOf and FolderPartOf. Backslash and slash both count as
// separators throughout.
struct JoinCase {
    const char* name;
    const char* folder;
    const char* file;
    const char* joined;
};

class Joins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Joins, PutOneSeparatorBetween) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(JoinPath(c.folder, c.file), c.joined);
}

// A separator already at the folder's end is kept as written: "C:/g/" and "x" give "C:/g/x". An
// empty folder adds none, since a leading backslash would point to the drive's root.
INSTANTIATE_TEST_SUITE_P(Paths, Joins,
                         ::testing::Values(JoinCase{"Plain", "C:\\g", "x", "C:\\g\\x"},
                                           JoinCase{"FolderEndsInOne", "C:\\g\\", "x", "C:\\g\\x"},
                                           JoinCase{"SlashCountsToo", "C:/g/", "x", "C:/g/x"},
                                           JoinCase{"TheCurrentFolder", "", "x", "x"}),
                         RowName());

struct EndCase {
    const char* name;
    const char* file;
    const char* suffix;
    bool ends;
};

class Ends : public ::testing::TestWithParam<EndCase> {};

TEST_P(Ends, AreToldCaseBlind) {
    const EndCase& c = GetParam();
    EXPECT_EQ(EndsWithName(c.file, c.suffix), c.ends);
}

// A match needs at least one character before the suffix, so ".ini" does not end in ".ini" here,
// while "Mod.INI" does.
INSTANTIATE_TEST_SUITE_P(Paths, Ends,
                         ::testing::Values(EndCase{"AnyCase", "Mod.INI", ".ini", true},
                                           EndCase{"ADropIn", "Cop.StroBara", ".strobara", true},
                                           EndCase{"TheSuffixAloneIsNoName", ".ini", ".ini", false},
                                           EndCase{"ShorterThanTheSuffix", "a.in", ".ini", false},
                                           EndCase{"AnotherEnd", "a.ini.txt", ".ini", false}),
                         RowName());

// The last separator of either kind decides, and neither part keeps it; the earlier backslash
// stays in the folder. Without a separator the folder is empty, which JoinPath turns back into the
// bare name.
TEST(Paths, SplitAtEitherSeparator) {
    EXPECT_EQ(NameOf("modloader\\Cop/list.strobara"), "list.strobara");
    EXPECT_EQ(FolderPartOf("modloader\\Cop/list.strobara"), "modloader\\Cop");
    EXPECT_EQ(NameOf("Strobara.dat"), "Strobara.dat");
    EXPECT_EQ(FolderPartOf("Strobara.dat"), "");
}

} // namespace
