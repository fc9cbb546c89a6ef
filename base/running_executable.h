#pragma once
// The path of the running executable: the settings file lies beside it, and
// the application object takes its names from it.

#include <filesystem>

namespace k52::base {

// The running executable itself, whatever name or symbolic link started it;
// empty where the system does not tell.
std::filesystem::path RunningExecutable();

}  // namespace k52::base
