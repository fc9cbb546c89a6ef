#pragma once
// What lstat says of a path, for the tests that check a write kept the file's
// identity and mode; Linux only.

#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace k52::settings::testing {

inline struct stat StatOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    throw std::runtime_error("cannot stat " + path.string() + ": " + std::strerror(errno));
  }
  return st;
}

}  // namespace k52::settings::testing

#endif
