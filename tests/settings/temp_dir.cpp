/*
 * Gives a test a fresh folder that lasts as long as its TempDir object, with helpers to write,
 * read, list and stat what is in it. The constructor sets m_path only to a folder it has made
 * itself, which is what lets the destructor delete everything under it. The constructor and
 * helpers throw on failure, while the destructor passes over errors.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace k52::settings::testing {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

#ifdef _WIN32
TempDir::TempDir() {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() /
                           ("k52-settings-" + std::to_string(entropy()));
    // create_directory returns false for a folder that already exists, so a name in use leads to
    // another attempt and is never adopted.
    if (std::filesystem::create_directory(candidate)) m_path = candidate;
  }
  if (m_path.empty()) throw std::runtime_error("no fresh folder");
}
#else
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "k52-settings-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}
#endif

TempDir::~TempDir() {
  std::error_code error;
  // Folders made read-only by a test must become writable again to be emptied.
  for (std::filesystem::recursive_directory_iterator entry(m_path, error), end;
       !error && entry != end; entry.increment(error)) {
    // On Windows a read-only file cannot be deleted either.
    if (entry->is_directory(error) || kWindows) {
      // Done before the iterator advances, because only then does it enter this folder. A failure
      // here does not end the walk: increment sets error anew.
      std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
  }
  std::filesystem::remove_all(m_path, error);
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first brings out a write error that buffering would hide until the stream closes.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ListFolder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting makes the result comparable with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

#ifndef _WIN32
struct stat StatOf(const std::filesystem::path& path) {
  struct stat st {};
  // lstat describes a symbolic link itself, not its target.
  if (::lstat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path.string());
  return st;
}

#endif

}  // namespace k52::settings::testing
