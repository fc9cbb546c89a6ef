#pragma once
// Running another program from a test.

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

}  // namespace k52::res::testing
