/*
 * Reduces an executable's path to its file name without the last extension.
 */
#include "platform/common/app_names.h"

namespace k52::platform {

std::u16string StemText(const std::filesystem::path& executable) { return executable.stem().u16string(); }

}  // namespace k52::platform
