/*
 * Finds a string resource by number and returns an owned copy.
 */
#include "platform/resources.h"

#include "res/dialogs/resource_table.h"

namespace k52::platform {

std::u16string LoadString(int id) { return std::u16string(res::FindString(id)); }

}  // namespace k52::platform
