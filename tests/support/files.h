#pragma once
// Whole-file reads and writes for tests. Each throws std::runtime_error with
// the path and the cause when the file cannot be opened, read or written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace k52::test {

// Replaces the file's contents with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);
// The same bytes, for the readers of binary formats.
std::vector<unsigned char> ReadByteVector(const std::filesystem::path& path);
// The lines of a text file, "\n" or "\r\n" removed; empty when the file does
// not exist, so that a test can see that nothing was written.
std::vector<std::string> FileLines(const std::filesystem::path& path);
// The names in a folder, sorted: to see that nothing was left behind.
std::vector<std::string> ListFolder(const std::filesystem::path& folder);

}  // namespace k52::test
