// The module's static objects, in one file because their order matters: C++ builds
// them top to bottom before the entry point runs and destroys them bottom to top
// after it handled detach, so the registry manager goes last and the model list
// before the log stream. They belong to registry/, log/ and sirens/; only their
// order is decided here.
//
// That makes this the one file that reaches into other folders' private headers
// (ControllerBlockManager.h of registry/, LogStream.h of log/): C++ fixes the
// order of static objects only within one file, so all of them must be defined
// in the same one. The build gives this file, and no other, those folders.

#include "ControllerBlockManager.h"
#include "LifecycleTrace.h"
#include "LogStream.h"
#include "strobara/SirenModelList.h"

ControllerBlockManager RegistryManager;
STROBARA_TRACE_STATIC(ControllerBlockManager);
std::string LogPath = ".\\Strobara.log";
STROBARA_TRACE_STATIC(LogPath);
LogFileStream LogStream;
STROBARA_TRACE_STATIC(LogStream);
std::vector<std::uint32_t> SirenModelList;
STROBARA_TRACE_STATIC(SirenModelList);
