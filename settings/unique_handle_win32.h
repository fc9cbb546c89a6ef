#pragma once
// A Win32 file or kernel-object handle closed when it goes out of scope.

#include <windows.h>

#include <utility>

namespace k52::settings {

class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : m_h(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : m_h(std::exchange(other.m_h, INVALID_HANDLE_VALUE)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.m_h, INVALID_HANDLE_VALUE));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  HANDLE Get() const { return m_h; }
  // CreateFileW fails with INVALID_HANDLE_VALUE, CreateMutexW with null.
  bool Valid() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
  // Closes the handle and reports whether the close succeeded.
  bool Close() { return ::CloseHandle(std::exchange(m_h, INVALID_HANDLE_VALUE)) != 0; }
  void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (Valid()) ::CloseHandle(m_h);
    m_h = handle;
  }

 private:
  HANDLE m_h = INVALID_HANDLE_VALUE;
};

}  // namespace k52::settings
