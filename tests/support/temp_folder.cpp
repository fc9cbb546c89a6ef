#include "tests/support/temp_folder.h"

#include <random>
#include <stdexcept>
#include <system_error>

#include "tests/support/files.h"

namespace k52::test {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

std::string RandomSuffix(std::mt19937_64& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(8, ' ');
  for (char& c : suffix) c = kLetters[pick(random)];
  return suffix;
}

}  // namespace

TempFolder::TempFolder(std::string_view prefix) {
  std::error_code error;
  const fs::path parent = fs::temp_directory_path(error);
  if (error) throw std::runtime_error("no temporary folder: " + error.message());
  std::mt19937_64 random(std::random_device{}());
  // create_directory fails on a name that exists, so a folder another test
  // made is never shared; a few tries outlast any collision.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = parent / (std::string(prefix) + "-" + RandomSuffix(random));
    if (fs::create_directory(candidate, error)) {
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
      if (error) {
        fs::remove(candidate, error);
        throw std::runtime_error("cannot restrict " + candidate.string() + ": " + error.message());
      }
      m_path = candidate;
      return;
    }
    if (error) throw std::runtime_error("cannot make " + candidate.string() + ": " + error.message());
  }
  throw std::runtime_error("cannot make a fresh folder in " + parent.string() + ": every name tried exists");
}

TempFolder::~TempFolder() {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(m_path, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // A folder before the iterator descends into it; on Windows a read-only
    // file cannot be deleted either.
    std::error_code ignored;
    if (kWindows || it->is_directory(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(m_path, error);
}

void TempFolder::Write(std::string_view text) const { WriteBytes(SettingsFile(), text); }

}  // namespace k52::test
