#include "platform/app_names.h"

#include "platform/win32/module_path.h"

namespace k52::platform {

AppNames AppNamesFor(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  std::filesystem::path helpFile = executable;
  helpFile.replace_extension(".HLP");
  return {executable.stem().u16string(), std::move(helpFile)};
}

std::filesystem::path RunningExecutable() { return ModulePath(); }

}  // namespace k52::platform
