#pragma once
// The running user's home folder, POSIX only.

#include <filesystem>

namespace k52::settings {

// `home` (the value of HOME; null: unset) where it is an absolute path; else
// the home folder that the password database gives the effective user, where
// that is absolute; else empty.
std::filesystem::path HomeFolder(const char* home);

}  // namespace k52::settings
