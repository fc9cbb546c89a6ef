#include "settings/ini_text.h"

namespace k52::settings {

bool IsUsableText(std::string_view bytes) {
  if (bytes.size() > kMaxSettingsFileSize) return false;
  if (bytes.find('\0') != std::string_view::npos) return false;
  // A UTF-16 mark without any NUL can only be a tiny file, but it is still
  // not text that this reader can interpret.
  return !bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF");
}

MarkedText SplitBom(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) {
    return {bytes.substr(0, kUtf8Bom.size()), bytes.substr(kUtf8Bom.size())};
  }
  return {{}, bytes};
}

}  // namespace k52::settings
