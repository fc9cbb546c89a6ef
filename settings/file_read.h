#pragma once
// Reading a whole settings file, at most kMaxSettingsFileSize bytes of it.

#include <filesystem>
#include <string>

namespace k52::settings {

enum class FileState {
  kRead,      // `bytes` holds the whole file
  kMissing,   // no such file (the folder may be missing too)
  kUnusable,  // not a regular file, too large, or not readable
};

struct FileContents {
  FileState state = FileState::kMissing;
  std::string bytes;
};

// `name` relative to the open folder `dirFd`, or AT_FDCWD for a plain path;
// a symbolic link there is not followed (it reads as unusable), so links on
// the way must be followed first (protected_links.h).
FileContents ReadSettingsFile(int dirFd, const char* name);
// The file at `path`, its symbolic links followed only where the rule of
// protected_links.h allows (unusable otherwise); on Windows, where there are
// no folder descriptors, the only form.
FileContents ReadSettingsFile(const std::filesystem::path& path);

}  // namespace k52::settings
