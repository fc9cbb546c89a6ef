#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and
// the few file operations the settings tests need.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace k52::settings::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);
// The names in the folder, sorted: to see that nothing was left behind.
std::vector<std::string> ListFolder(const std::filesystem::path& folder);
// Linux only.
struct stat StatOf(const std::filesystem::path& path);

}  // namespace k52::settings::testing
