#pragma once
// The full path of the running executable, however long.

#include <filesystem>

namespace k52::platform {

// GetModuleFileNameW of the executable, with a buffer grown until the path
// fits; empty when the call fails.
std::filesystem::path ModulePath();

}  // namespace k52::platform
