#pragma once
// A driver script run from a text, with what it printed and its status.

#include <sstream>
#include <string>

#include "tools/sim/script.h"

namespace k52::sim {

struct Outcome {
  int status;
  std::string out, err;
};

inline Outcome RunText(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = RunScript(in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace k52::sim
