#pragma once

// While one of these lives, the process is held to file permissions even when it runs as root
// (as in a container): the capabilities that override them leave the effective set, and come
// back when it ends. Tests of a failed write into a read-only folder use it. Linux only.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::testing {

class FilePermissionChecks {
public:
  FilePermissionChecks() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~FilePermissionChecks() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  FilePermissionChecks(const FilePermissionChecks&) = delete;
  FilePermissionChecks& operator=(const FilePermissionChecks&) = delete;

private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace velmora::testing
