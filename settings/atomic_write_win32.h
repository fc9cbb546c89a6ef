#pragma once
// Replacing a settings file's contents on Windows so that a reader sees
// either the old bytes or the new ones, and a failure leaves the old file as
// it was.

#include <windows.h>

#include <filesystem>
#include <string_view>

namespace k52::settings::win32 {

// The file being replaced: open for writing (the way in when the folder
// allows no new file), its attributes and bytes.
struct ExistingFile {
  HANDLE hWrite;
  DWORD attributes;
  std::string_view bytes;
};

// Writes `bytes` to a new file beside `target`, flushes it, gives it the old
// file's attributes and moves it over `target` (MoveFileExW, replacing,
// written through). Where the folder allows no new file, or the old file
// cannot be replaced (another program has it open without sharing its
// deletion), the existing file is rewritten in place instead, its new size
// set first so that a full disk fails before anything is overwritten.
// `existing` is null when there is no file yet.
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                         const ExistingFile* existing);

}  // namespace k52::settings::win32
