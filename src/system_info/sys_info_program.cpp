#include "system_info/sys_info_program.h"

#include <string>

#include "system_info/key_value.h"

namespace velmora {

bool StartSysInfoProgram(SystemAccess& system) {
  std::string path;
  if (GetKeyValue(system, RegistryRoot::LocalMachine, std::string(kMsinfoKey),
                  std::string(kMsinfoPathValue), path)) {
    // The value names the program file itself.
    return system.StartProgram(path);
  }
  if (GetKeyValue(system, RegistryRoot::LocalMachine, std::string(kSharedToolsLocationKey),
                  std::string(kMsinfoLocationValue), path)) {
    // The value names the directory that holds the program.
    const std::string program = path + std::string(kMsinfoProgramFile);
    return system.FileExists(program) && system.StartProgram(program);
  }
  return false;
}

}  // namespace velmora
