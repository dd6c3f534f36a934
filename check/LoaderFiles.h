#pragma once

// What a DLL in the game folder is, told from what the file holds (its version
// resource, its exports, its marks), not from its name: a d3d9.dll is often
// ENBSeries or ReShade, and the CLEO 5 bundle installs Ultimate ASI Loader as one
// vorbisFile.dll. And which DLLs the game's executable imports, so which of them
// the game loads by itself.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class LoaderKind {
    UltimateAsiLoader,
    SilentsAsiLoader,
    GamesVorbis, // the game's own vorbisFile.dll
    NotALoader,
    NotADll, // can't be read as a Windows DLL
};

struct LoaderFile {
    std::string name; // as it lies in the game folder
    LoaderKind kind = LoaderKind::NotADll;
    std::string version; // Ultimate ASI Loader's FileVersion
    std::string product; // what a DLL that is no loader names itself, if anything
};

// Identifies the file by its content.
LoaderFile IdentifyLoaderFile(const std::string& path, const std::string& name);

// The names a DLL of Ultimate ASI Loader takes (its own file name decides which
// DLL it stands in for), lower case.
extern const char* const UltimateAsiLoaderNames[];
