#pragma once
// The desktop's viewer for the help file, on Linux: no viewer there knows
// topics inside a help file, so the file is opened as a whole.

#include <filesystem>

namespace k52::platform {

// Hands `helpFile` to the desktop's default application for its type, as a
// file URL holding the path's bytes as they are, and through no shell. False
// when it is not an existing file, cannot be put into a URL whole, or the
// desktop takes no document; an application that starts and then fails is
// not seen here.
bool OpenHelpFile(const std::filesystem::path& helpFile);

}  // namespace k52::platform
