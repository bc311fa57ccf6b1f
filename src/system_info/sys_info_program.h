#pragma once

// The lookup behind the About dialog's "系统信息" button: the system information program's path
// from the registry, or else the directory that holds MSINFO32.EXE, and the program's start.

#include "system_info/system_access.h"

namespace velmora {

// Finds the system information program through `system` and starts it. False when neither
// registry value is there, the program is not in the registered directory, or its start
// failed; once the program's own path has been read, a failed start ends the lookup.
bool StartSysInfoProgram(SystemAccess& system);

}  // namespace velmora
