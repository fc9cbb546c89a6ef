#pragma once
// The settings file "K52Shattle.ini" beside the executable, and the two
// profile operations on it. No Qt here.

#include <cstdint>
#include <filesystem>
#include <string_view>

// <windows.h>, included before this, makes GetProfileInt a macro for its own
// call of that name; Profile's member is meant here.
#undef GetProfileInt

#include "settings/folder_lock.h"
#include "settings/settings_location.h"

namespace k52::settings {

inline constexpr char kSettingsFileName[] = "K52Shattle.ini";

// The folder of the running executable (from /proc/self/exe) followed by
// "K52Shattle.ini"; the executable's own name plays no part.
std::filesystem::path SettingsPathForRunningExecutable();
// The same rule for a given executable path.
std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable);

class Profile {
 public:
  explicit Profile(std::filesystem::path path) : m_location{std::move(path), {}, false} {}
  explicit Profile(SettingsLocation location) : m_location(std::move(location)) {}

  // The key's value in [section], or `defaultValue` where file, section or key
  // is missing or the value does not begin with a number.
  std::int32_t GetProfileInt(std::u16string_view section, std::u16string_view key,
                             std::int32_t defaultValue) const;
  // Stores `value` as "%d"; false when the file could not be written (nothing
  // is then changed). Callers may ignore the result. A lock on the folder
  // held elsewhere delays a run of writes by about two seconds in all.
  bool WriteProfileInt(std::u16string_view section, std::u16string_view key,
                       std::int32_t value);

  const std::filesystem::path& Path() const { return m_location.file; }

 private:
  SettingsLocation m_location;
  LockPatience m_lockPatience;
};

}  // namespace k52::settings
