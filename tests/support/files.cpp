/*
 * Reads and writes whole files and lists folders, turning failures into exceptions that name the
 * path. WriteBytes and ReadBytes clear errno before they open, so that Fail does not report a
 * cause left by an earlier call. ReadByteVector and FileLines build on ReadBytes and pass its
 * exceptions on.
 */
#include "tests/support/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace k52::test {
namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
  // The streams keep no cause of their own; errno holds the last one.
  throw std::runtime_error(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) Fail("cannot open", path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings a write error to light; the stream's destructor would swallow it.
  if (!out.flush()) Fail("cannot write", path);
}

std::string ReadBytes(const std::filesystem::path& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot open", path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) Fail("cannot read", path);
  return std::move(bytes).str();
}

std::vector<unsigned char> ReadByteVector(const std::filesystem::path& path) {
  const std::string bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::error_code error;
  // When the check itself fails, the path goes on to ReadBytes and is not taken for a missing
  // file.
  if (!std::filesystem::exists(path, error) && !error) return {};
  std::istringstream in(ReadBytes(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ListFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::string> names;
  // On failure these overloads turn the iterator into the end, so the loop stops and `error` tells
  // a failed listing from a finished one.
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) throw std::runtime_error("cannot list " + folder.string() + ": " + error.message());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace k52::test
