#pragma once
// Replacing a file's contents so that a reader sees either the old bytes or
// the new ones, never a mixture, and a failure leaves the old file as it was.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace k52::settings {

// The file being replaced: opened for writing (proof that it may be written,
// and the way in when the folder allows no new file), its status and bytes.
struct ExistingFile {
  int writeFd;
  struct stat status;
  std::string_view bytes;
};

// Writes `bytes` to a new file beside `name` in the open folder `dirFd`,
// flushes it and renames it over `name`, keeping the old file's permission
// bits and owner. Where the folder allows no new file (or the owner cannot be
// kept) the existing file is rewritten in place instead, with its new size
// reserved first so that a full disk fails before anything is overwritten.
// `existing` is null when there is no file yet.
bool ReplaceFileContents(int dirFd, const std::string& name, std::string_view bytes,
                         const ExistingFile* existing);

}  // namespace k52::settings
