#include "base/running_executable.h"

#include <system_error>

namespace k52::base {

std::filesystem::path RunningExecutable() {
  // The kernel's link names the executable itself, whatever name or symbolic
  // link it was started by.
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) return {};
  return executable;
}

}  // namespace k52::base
