#pragma once
// String resources of the program, by number.

#include <string>

namespace k52::platform {

// The string with this id; empty when there is none.
std::u16string LoadString(int id);

}  // namespace k52::platform
