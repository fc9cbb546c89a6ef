#pragma once
// Running another program from a test and a scratch folder for its files.

#include <filesystem>
#include <string>
#include <vector>

namespace k52::res::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when it could not be started or did not exit normally
  std::string output;  // standard output and standard error together
};

// Runs argv[0] (found on PATH when it has no slash) with the given arguments,
// adding or replacing the "NAME=value" entries of `environment`, and waits.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {});

// A new empty folder under the system's temporary folder, removed with its
// contents when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path);

}  // namespace k52::res::testing
