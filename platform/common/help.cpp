/*
 * Tests a help path without throwing: a failed file system lookup counts as no file.
 */
#include "platform/common/help.h"

#include <system_error>

namespace k52::platform {

bool HelpFileIsThere(const std::filesystem::path& helpFile) {
  std::error_code error;
  return helpFile.is_absolute() && std::filesystem::is_regular_file(helpFile, error);
}

}  // namespace k52::platform
