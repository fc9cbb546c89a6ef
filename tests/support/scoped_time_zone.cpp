#include "tests/support/scoped_time_zone.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace k52::test {
namespace {

#ifndef _WIN32
// Sets or, for nullopt, removes TZ and rereads the zone; 0 or the errno.
int SetZone(const std::optional<std::string>& zone) {
  const int failed = (zone ? ::setenv("TZ", zone->c_str(), 1) : ::unsetenv("TZ")) != 0 ? errno : 0;
  ::tzset();
  return failed;
}

// Why the C library would read a zone name as UTC without a word, or empty.
std::string MissingRules(const std::string& zone) {
  if (zone.find('/') == std::string::npos) return {};
  const char* folder = std::getenv("TZDIR");
  const std::filesystem::path rules = std::filesystem::path(folder ? folder : "/usr/share/zoneinfo") / zone;
  std::error_code error;
  if (std::filesystem::is_regular_file(rules, error)) return {};
  return "no rules for TZ=" + zone + " at " + rules.string() + " (is tzdata installed?)";
}
#endif

}  // namespace

#ifdef _WIN32
ScopedTimeZone::ScopedTimeZone(const char* zone) {
  const char* current = std::getenv("TZ");
  m_bActive = current != nullptr && std::string(current) == zone;
}

ScopedTimeZone::~ScopedTimeZone() = default;
#else
ScopedTimeZone::ScopedTimeZone(const char* zone) {
  if (const std::string missing = MissingRules(zone); !missing.empty()) throw std::runtime_error(missing);
  if (const char* old = std::getenv("TZ")) m_old = old;
  if (const int failed = SetZone(std::string(zone)); failed != 0) {
    throw std::runtime_error("cannot set TZ=" + std::string(zone) + ": " + std::strerror(failed));
  }
  m_bActive = true;
}

// A destructor has no one to tell; the zone it restores was set before.
ScopedTimeZone::~ScopedTimeZone() { SetZone(m_old); }
#endif

TimeValue LocalTimeValue(int year, int month, int day, int hour, int minute, int second, int isDst) {
  const auto value = LocalTimeToValue(year, month, day, hour, minute, second, isDst);
  if (!value) {
    throw std::invalid_argument("no such local time: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                std::to_string(second));
  }
  return *value;
}

}  // namespace k52::test
