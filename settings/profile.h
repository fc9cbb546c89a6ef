#pragma once
// The settings file "K52Shattle.ini" beside the executable, and the two
// profile operations on it. No Qt here.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// <windows.h>, included before this, makes GetProfileInt a macro for its own
// call of that name; Profile's member is meant here.
#undef GetProfileInt

#include "settings/folder_lock.h"
#include "settings/ini_edit.h"
#include "settings/settings_location.h"

namespace k52::settings {

inline constexpr char kSettingsFileName[] = "K52Shattle.ini";

// The folder of the running executable (RunningExecutable) followed by
// "K52Shattle.ini"; the executable's own name plays no part.
std::filesystem::path SettingsPathForRunningExecutable();
// The same rule for a given executable path.
std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable);

class Profile {
 public:
  explicit Profile(std::filesystem::path path) : m_location{std::move(path), {}, false} {}
  explicit Profile(SettingsLocation location) : m_location(std::move(location)) {}

  // The key's value in [section], or `defaultValue` where file, section or key
  // is missing or the value does not begin with a number. Inside a Batch,
  // the values written so far count.
  std::int32_t GetProfileInt(std::u16string_view section, std::u16string_view key, std::int32_t defaultValue) const;
  // Stores `value` as "%d"; false when the file could not be written (nothing
  // is then changed). Callers may ignore the result. A lock on the folder
  // held elsewhere delays a run of writes by about two seconds in all.
  // Inside a Batch the value is only noted, and the result says whether its
  // names can be written at all.
  bool WriteProfileInt(std::u16string_view section, std::u16string_view key, std::int32_t value);

  // While it lives, the profile's writes are gathered, in their order; when
  // it ends (or at Store) they are stored together, as one replacement of
  // the file: a reader, or a kill at any moment, finds the file as it was
  // before all of them or after all of them. The bytes are those that the
  // same writes made one by one would leave. A Batch made while another is
  // open adds to that one.
  class Batch {
   public:
    explicit Batch(Profile& profile);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Stores what was gathered; false when the file could not be written.
    bool Store();

   private:
    Profile& m_profile;
    bool m_bOwner;
  };

  const std::filesystem::path& Path() const { return m_location.file; }

 private:
  bool StoreValues(const std::vector<ProfileValue>& values);

  SettingsLocation m_location;
  LockPatience m_lockPatience;
  bool m_bBatching = false;
  std::vector<ProfileValue> m_pending;
};

}  // namespace k52::settings
