#pragma once
// Icons: a shared handle to one icon resource, decoded when first drawn.

#include <memory>

namespace k52::platform {

class IconData;

class IconHandle {
 public:
  IconHandle() = default;
  explicit IconHandle(std::shared_ptr<const IconData> data) : m_data(std::move(data)) {}
  bool IsNull() const { return m_data == nullptr; }
  const IconData* Data() const { return m_data.get(); }
  friend bool operator==(const IconHandle& a, const IconHandle& b) { return a.m_data == b.m_data; }

 private:
  std::shared_ptr<const IconData> m_data;
};

// The icon resource with this number; a null handle where there is none.
IconHandle LoadIcon(int resourceId);

}  // namespace k52::platform
