/*
 * Derives both names from one path: dir/Foo.exe gives the help file dir/Foo.HLP.
 */
#include "platform/common/app_names.h"

namespace k52::platform {

AppNames AppNamesFor(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  std::filesystem::path helpFile = executable;
  helpFile.replace_extension(".HLP");
  return {StemText(executable), std::move(helpFile)};
}

}  // namespace k52::platform
