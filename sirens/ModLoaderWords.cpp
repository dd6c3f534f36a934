// The log's and the checker's words for what Mod Loader's rules decide.

#include "strobara/ModLoader.h"

std::string PassedOverReason(const ModChoice& choice, const std::string& mod) {
    // Closes the bracket that off, or a case's own text, opens: IgnoreMods for the mod car gives
    // "Mod Loader has car switched off (IgnoreMods in profile Default)".
    const std::string in = " in profile " + choice.profile + ")";
    const std::string off = "Mod Loader has " + mod + " switched off (";
    switch (choice.verdict) {
    case ModVerdict::On:
        break;
    case ModVerdict::NoMods:
        return "Mod Loader uses no mod (-nomods on the game's command line)";
    case ModVerdict::AllIgnored:
        return "Mod Loader uses no mod (IgnoreAllMods" + in;
    // The profile named here is the one that keeps the mod for itself, not the one in use.
    case ModVerdict::ExclusiveToAnother:
        return off + "ExclusiveMods" + in;
    case ModVerdict::NotIncluded:
        return off + "ExcludeAllMods, and IncludeMods doesn't name it," + in;
    case ModVerdict::NotNamedOnTheCommandLine:
        return off + "-mod on the game's command line names other mods)";
    case ModVerdict::IgnoredByName:
        return off + "IgnoreMods" + in;
    case ModVerdict::PriorityZero:
        return off + "priority 0" + in;
    case ModVerdict::FileIgnored:
        return "Mod Loader ignores this file (IgnoreFiles" + in;
    case ModVerdict::NameSkipped:
        return "Mod Loader passes over every name that starts with '.' or '*'";
    case ModVerdict::OutsideCodePage:
        return "Mod Loader can't read a name in a script outside the system's code page, so it "
               "uses nothing there: rename it in Latin letters";
    }
    // A mod that is on has no reason to tell, so the text is empty.
    return "";
}

std::string SettingsWarningWords(const SettingsWarning& warning) {
    std::string words = "modloader.ini: [";
    for (const std::string* part : {&warning.section, &warning.key, &warning.value}) {
        words += *part;
        // The parts are told apart by address, not by text, so a key spelled like its section
        // still gets " = " after it: "[PRIORITY] car = high".
        words += part == &warning.section ? "] " : part == &warning.key ? " = " : "";
    }
    return words + " is no number: Mod Loader stops the game's start on it; Strobara reads it as 0";
}
