/*
 * Chooses at compile time whether MakeSystemAccess returns the Windows registry implementation or
 * the Unix one.
 */
#include "system_info/system_access.h"

#ifdef _WIN32
#include "system_info/windows_system_access.h"
#else
#include "system_info/unix_system_access.h"
#endif

namespace velmora {

std::unique_ptr<SystemAccess> MakeSystemAccess() {
#ifdef _WIN32
  return std::make_unique<WindowsSystemAccess>();
#else
  return std::make_unique<UnixSystemAccess>();
#endif
}

}  // namespace velmora
