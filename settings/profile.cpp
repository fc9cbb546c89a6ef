/*
 * Reads and writes integer settings by section and key, either one at a time or gathered in a
 * batch. A write outside a batch goes through StoreValues at once; inside one it waits in
 * m_pending until the outermost Batch stores the whole list in a single file update. Reads lay the
 * pending values over the file's contents in memory, so a caller sees its own writes before they
 * are stored.
 */
#include "settings/profile.h"

#include <optional>
#include <string>

#include "settings/file_read.h"
#include "settings/ini_read.h"
#include "settings/profile_names.h"
#include "settings/settings_update.h"

namespace k52::settings {
namespace {

std::optional<ProfileValue> ValueToStore(std::u16string_view section, std::u16string_view key, std::int32_t value) {
  std::optional<std::string> sectionName = FileName(section, NameKind::kSection);
  std::optional<std::string> keyName = FileName(key, NameKind::kKey);
  if (!sectionName || !keyName) return std::nullopt;
  return ProfileValue{std::move(*sectionName), std::move(*keyName), std::to_string(value)};
}

}  // namespace

std::int32_t Profile::GetProfileInt(std::u16string_view section, std::u16string_view key,
                                    std::int32_t defaultValue) const {
  const std::optional<std::string> sectionName = FileName(section, NameKind::kSection);
  const std::optional<std::string> keyName = FileName(key, NameKind::kKey);
  if (!sectionName || !keyName) return defaultValue;
  FileContents file = ReadSettingsAt(m_location);
  if (file.state == FileState::kUnusable) return defaultValue;
  if (!m_pending.empty()) {
    // Goes through the same edit as the real store, so the order of the pending values counts the
    // same way: the last write to a key wins.
    std::optional<std::string> written = WithProfileValues(file.bytes, m_pending);
    if (!written) return defaultValue;
    file.bytes = std::move(*written);
  }
  return FindProfileInt(file.bytes, *sectionName, *keyName).value_or(defaultValue);
}

bool Profile::WriteProfileInt(std::u16string_view section, std::u16string_view key, std::int32_t value) {
  std::optional<ProfileValue> toStore = ValueToStore(section, key, value);
  if (!toStore) return false;
  if (m_bBatching) {
    m_pending.push_back(std::move(*toStore));
    return true;
  }
  // True here means the file was updated, whereas true inside a batch means only that the value
  // was queued.
  return StoreValues({std::move(*toStore)});
}

bool Profile::StoreValues(const std::vector<ProfileValue>& values) {
  if (!MakeSettingsFolder(m_location)) return false;
  return UpdateSettingsFile(
      m_location.file,
      [&](const std::string* current) {
        return WithProfileValues(current ? *current : StartingContents(m_location), values);
      },
      m_lockPatience);
}

// Only the batch that finds none open becomes the owner; one nested inside it adds to the same
// list and stores nothing itself.
Profile::Batch::Batch(Profile& profile) : m_profile(profile), m_bOwner(!profile.m_bBatching) {
  m_profile.m_bBatching = true;
}

// The result is dropped here, so a caller that needs to know calls Store first; the destructor
// then finds the batching over and does nothing more.
Profile::Batch::~Batch() { Store(); }

bool Profile::Batch::Store() {
  if (!m_bOwner || !m_profile.m_bBatching) return true;
  m_profile.m_bBatching = false;
  std::vector<ProfileValue> values;
  values.swap(m_profile.m_pending);
  return values.empty() || m_profile.StoreValues(values);
}

}  // namespace k52::settings
