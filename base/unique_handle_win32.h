#pragma once
// A Win32 handle closed when it goes out of scope. CreateFileW reports a
// failure as INVALID_HANDLE_VALUE and CreateMutexW as null; both are held as
// null, so that one test tells whether there is a handle.

#include <windows.h>

#include <memory>

namespace k52::base {

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};

class UniqueHandle : public std::unique_ptr<void, HandleCloser> {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : unique_ptr(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}

  HANDLE Get() const { return get(); }
  bool Valid() const { return get() != nullptr; }
  // Closes the handle and reports whether the close succeeded.
  bool Close() { return ::CloseHandle(release()) != 0; }
};

}  // namespace k52::base
