/*
 * Wraps an icon resource of the executable in a shared handle; an id that does not load gives an
 * empty IconHandle.
 */
#include "platform/icon.h"

#include "platform/win32/icon_data.h"

namespace k52::platform {

IconHandle LoadIcon(int resourceId) {
  HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId));
  return icon ? IconHandle(std::make_shared<const IconData>(icon)) : IconHandle();
}

}  // namespace k52::platform
