/*
 * Sorts a DLL into a loader kind from its parsed PE image. The tests run from the surest sign to
 * the weakest, and the first that fits decides: version strings and marker exports, then an exact
 * export set, then the look of a Vorbis library. The file name only supports a test and never
 * settles one alone.
 */
#include "LoaderFiles.h"

#include "PeFile.h"
#include "strobara/Text.h"

#include <algorithm>
#include <cstring>

namespace {

[[nodiscard]] bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const char* const SilentsExports[] = {"ov_open_callbacks", "ov_clear",         "ov_time_total",
                                      "ov_time_tell",      "ov_read",          "ov_info",
                                      "ov_time_seek",      "ov_time_seek_page"};

std::string VersionString(const PeImage& pe, const char* key) {
    const auto found = pe.version.find(key);
    return found != pe.version.end() ? found->second : "";
}

} // namespace

const char* const UltimateAsiLoaderNames[] = {
    "d3d8.dll",      "d3d9.dll",      "d3d10.dll",      "d3d11.dll",     "d3d12.dll",
    "dxgi.dll",      "dinput.dll",    "dinput8.dll",    "ddraw.dll",     "dsound.dll",
    "msacm32.dll",   "msvfw32.dll",   "version.dll",    "wininet.dll",   "winmm.dll",
    "winhttp.dll",   "xlive.dll",     "vorbisfile.dll", "binkw32.dll",   "bink2w32.dll",
    "xinput1_1.dll", "xinput1_2.dll", "xinput1_3.dll",  "xinput1_4.dll", "xinput9_1_0.dll",
    "xinputuap.dll", nullptr};

// A file that can't be parsed and one that exports no names both end as NotADll, so the tests
// below can rely on a non-empty export list.
LoaderFile IdentifyLoaderFile(const std::string& path, const std::string& name) {
    LoaderFile file;
    file.name = name;
    const PeImage pe = ReadPeImage(path);
    if (!pe.read || pe.exports.empty())
        return file; // NotADll
    const std::string productName = VersionString(pe, "ProductName");
    const std::string internalName = VersionString(pe, "InternalName");
    // Not by its description alone: the loader's demo plug-ins share it.
    const bool ualVersion = productName.rfind("Ultimate-ASI-Loader", 0) == 0 ||
                            internalName.rfind("Ultimate-ASI-Loader", 0) == 0;
    const bool ualExports =
        Has(pe.exports, "IsUltimateASILoader") || Has(pe.exports, "GetMemoryModule") ||
        Has(pe.exports, "GetOverloadPathA") || Has(pe.exports, "GetOverloadPathW");
    // A Vorbis library has no use for a DirectInput export, so the pair gives away a proxy that
    // stands in for several DLLs.
    const bool proxyOfAnother =
        AsciiLower(name) == "vorbisfile.dll" && Has(pe.exports, "DirectInput8Create");
    if (ualVersion || ualExports || proxyOfAnother) {
        file.kind = LoaderKind::UltimateAsiLoader;
        file.version = VersionString(pe, "FileVersion");
        return file;
    }
    // Eight exports in total and each of the eight names present leaves no room for another name.
    // A full Vorbis library exports more and fails here.
    bool onlyVorbis = pe.exports.size() == 8;
    for (const char* exported : SilentsExports)
        onlyVorbis = onlyVorbis && Has(pe.exports, exported);
    if (onlyVorbis && pe.version.empty() && pe.vorbisHookedMark) {
        file.kind = LoaderKind::SilentsAsiLoader;
        return file;
    }
    // Eight or more ov_ names are enough here, whatever else is exported.
    const bool vorbis =
        std::count_if(pe.exports.begin(), pe.exports.end(),
                      [](const std::string& e) { return e.rfind("ov_", 0) == 0; }) >= 8;
    file.kind = AsciiLower(name) == "vorbisfile.dll" && vorbis ? LoaderKind::GamesVorbis
                                                               : LoaderKind::NotALoader;
    // Also filled for GamesVorbis, and empty when the version resource has neither string.
    file.product = !productName.empty() ? productName : VersionString(pe, "FileDescription");
    return file;
}
