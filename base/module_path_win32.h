#pragma once
// The full path of the running executable on Windows, however long.

#include <windows.h>

#include <cstddef>
#include <string>

namespace k52::base::win32 {

// GetModuleFileNameW of the executable, into a buffer of `firstUnits` wide
// characters grown until the path fits (a path longer than MAX_PATH is
// cut short, not refused, by the call); empty when the call fails.
std::wstring RunningExecutablePath(std::size_t firstUnits = MAX_PATH);

}  // namespace k52::base::win32
