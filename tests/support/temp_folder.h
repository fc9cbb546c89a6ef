#pragma once
// A fresh folder for one test under the system's temporary folder, removed
// with everything in it when the object goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace k52::test {

class TempFolder {
 public:
  // Throws std::runtime_error naming the folder and the cause when none can
  // be made. Only the owner may enter it (0700 where that means anything).
  explicit TempFolder(std::string_view prefix = "k52");
  // Folders that a test made read-only are made writable again to be emptied.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(std::string_view name) const { return m_path / name; }
  // Where the program looks for its settings when it runs from this folder.
  std::filesystem::path SettingsFile() const { return m_path / "K52Shattle.ini"; }
  // Replaces the settings file's contents.
  void Write(std::string_view text) const;

 private:
  std::filesystem::path m_path;
};

}  // namespace k52::test
