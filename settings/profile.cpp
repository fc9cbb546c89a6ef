#include "settings/profile.h"

#include <string>

#include "settings/file_read.h"
#include "settings/ini_edit.h"
#include "settings/ini_read.h"
#include "settings/profile_names.h"
#include "settings/settings_update.h"

namespace k52::settings {

std::int32_t Profile::GetProfileInt(std::u16string_view section, std::u16string_view key,
                                    std::int32_t defaultValue) const {
  const std::optional<std::string> sectionName = FileName(section, NameKind::kSection);
  const std::optional<std::string> keyName = FileName(key, NameKind::kKey);
  if (!sectionName || !keyName) return defaultValue;
  const FileContents file = ReadSettingsAt(m_location);
  if (file.state != FileState::kRead) return defaultValue;
  return FindProfileInt(file.bytes, *sectionName, *keyName).value_or(defaultValue);
}

bool Profile::WriteProfileInt(std::u16string_view section, std::u16string_view key,
                              std::int32_t value) {
  const std::optional<std::string> sectionName = FileName(section, NameKind::kSection);
  const std::optional<std::string> keyName = FileName(key, NameKind::kKey);
  if (!sectionName || !keyName) return false;
  const std::string text = std::to_string(value);
  if (!MakeSettingsFolder(m_location)) return false;
  return UpdateSettingsFile(
      m_location.file,
      [&](const std::string* current) {
        const std::string start = current ? std::string() : StartingContents(m_location);
        return WithProfileValue(current ? *current : start, *sectionName, *keyName, text);
      },
      m_lockPatience);
}

}  // namespace k52::settings
