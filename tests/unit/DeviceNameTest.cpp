// The names Windows keeps for devices, which the drop-in search never opens.

#include "strobara/DropIns.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Windows' own rule is RtlIsDosDeviceName_U, which is what every path call runs;
// Strobara's is held to it name by name. Wine's knows no superscript digits, which
// Windows reserves too: those rows say so, and follow Windows.
TEST(DeviceName, AsWindowsTellsADevice) {
    const struct {
        const char* name;
        const char* device;
        bool wineDiffers = false;
    } names[] = {
        {"AUX.strobara", "AUX"},
        {"aux.strobara", "AUX"},
        {"Con.strobara", "CON"},
        {"PRN", "PRN"},
        {"nul.police.strobara", "NUL"},
        {"COM1.strobara", "COM1"},
        {"com9.strobara", "COM9"},
        {"LPT1.STROBARA", "LPT1"},
        {"lpt9.strobara", "LPT9"},
        {"CON .strobara", "CON"},
        {"COM1   .strobara", "COM1"},
        {"AUX.", "AUX"},
        {"NUL..strobara", "NUL"},
        {"COM\xC2\xB9.strobara", "COM\xC2\xB9", true},
        {"lpt\xC2\xB3.strobara", "LPT\xC2\xB3", true},
        {"COM\xC2\xB2", "COM\xC2\xB2", true},
        {"COM0.strobara", ""},
        {"COM10.strobara", ""},
        {"LPT.strobara", ""},
        {"Console.strobara", ""},
        {"CONS.strobara", ""},
        {"AUXILIARY.strobara", ""},
        {" CON.strobara", ""},
        {"police.aux.strobara", ""},
        {"COM\xC2\xB4.strobara", ""}, // an acute accent, not a digit
        {"COM\xB9.strobara", ""},     // half a character
        {"siren.strobara", ""},
    };
    using IsDosDeviceName = ULONG(WINAPI*)(const wchar_t*);
    const auto windows = reinterpret_cast<IsDosDeviceName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlIsDosDeviceName_U")));
    ASSERT_NE(windows, nullptr);
    for (const auto& row : names) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DeviceNameOf(row.name), row.device);
        wchar_t wide[64] = {};
        MultiByteToWideChar(CP_UTF8, 0, row.name, -1, wide, 64);
        // Its high word: where the device's name starts; its low word: its length.
        const bool device = windows(wide) != 0;
        if (!row.wineDiffers) {
            EXPECT_EQ(device, *row.device != '\0');
        }
    }
}

} // namespace
