#pragma once
// One route slot: a shuttle route from a board's spaceport, and the two
// counters with which the engine tracks what it has listed.

#include <cstdint>
#include <string>
#include <string_view>

namespace k52 {

class CShuttle {
 public:
  // Configures the slot: destination, restriction, interval and the extra
  // integer; the last listed minute becomes -2, which matches no minute.
  // m_nAhead keeps its value. Validates nothing.
  void Set(std::int32_t interval, std::int32_t extra, std::u16string_view destination, std::u16string_view limit) {
    m_strLimit = limit;
    m_nExtra = extra;
    m_strDestination = destination;
    m_nInterval = interval;
    m_nLastMinute = -2;
    m_bEnabled = true;
  }

  std::u16string m_strDestination;
  std::u16string m_strLimit;
  std::int32_t m_nInterval = 0;  // minutes between departures
  bool m_bEnabled = false;
  std::int32_t m_nExtra = 0;        // carried with the route; nothing reads it
  std::int32_t m_nLastMinute = -2;  // local minute of the last listing; -2 before the first
  std::int32_t m_nAhead = 0;        // departures listed so far, held at 3
};

}  // namespace k52
