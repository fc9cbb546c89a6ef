#pragma once
// Whether a help file is there to be shown, checked before any viewer is
// asked: modern Windows ships no viewer for the old help format and says so in
// a window of its own, so a file that is missing or cannot be read is a failure
// here.

#include <filesystem>

namespace k52::platform {

// True when `helpFile` is an absolute path to a regular file that opens for
// reading.
bool HelpFileOpens(const std::filesystem::path& helpFile);

}  // namespace k52::platform
