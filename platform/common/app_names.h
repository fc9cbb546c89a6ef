#pragma once
// The names the application object takes from its executable: the title,
// which is the file name without extension, and the help file, which is the
// executable's path with its extension replaced by ".HLP".

#include <filesystem>
#include <string>

namespace k52::platform {

struct AppNames {
  std::u16string appName;
  std::filesystem::path helpFilePath;
};

// Both names of `executable`; both empty when it is empty.
AppNames AppNamesFor(const std::filesystem::path& executable);

// The file name of `executable` without extension, as text. Each back end
// gives it: file names are bytes in the locale's encoding on Linux, which Qt
// decodes, and UTF-16 already on Windows.
std::u16string StemText(const std::filesystem::path& executable);

}  // namespace k52::platform
