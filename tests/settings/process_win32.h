#pragma once
// Starting a copy of a helper program on Windows and collecting what it
// printed: the settings tests run the program under other names, from other
// folders, and two at once.

#include <windows.h>

#include <filesystem>
#include <string>

namespace k52::settings::testing {

class RunningProgram {
 public:
  // Starts `program` (by its full path, not looked up) with `arguments`;
  // `Wait` tells what became of it.
  RunningProgram(const std::filesystem::path& program, const std::wstring& arguments);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Waits (at most two minutes) for the end; the output of a program that
  // exited with status 0, else a text starting with "failed".
  std::string Wait();

 private:
  PROCESS_INFORMATION m_process{};
  HANDLE m_hOutput = nullptr;
  std::string m_error;
};

}  // namespace k52::settings::testing
