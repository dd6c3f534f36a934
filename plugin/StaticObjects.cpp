// The module's static objects, in one file because their order matters: C++ builds
// them top to bottom before the entry point runs and destroys them bottom to top
// after it handled detach, so the registry manager goes last and the model list
// before the log stream.

#include "strobara/DebugLog.h"
#include "strobara/LifecycleTrace.h"
#include "strobara/Registry.h"
#include "strobara/SirenModelList.h"

namespace {
[[maybe_unused]] const bool RegistryManagerBuilt = (ControllerBlockManager::Instance(), true);
STROBARA_TRACE_STATIC(ControllerBlockManager);
} // namespace

std::string LogPath = ".\\Strobara.log";
STROBARA_TRACE_STATIC(LogPath);
std::ofstream LogStream;
STROBARA_TRACE_STATIC(LogStream);
std::vector<std::uint32_t> SirenModelList;
STROBARA_TRACE_STATIC(SirenModelList);
