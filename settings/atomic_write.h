#pragma once
// Replacing a settings file's contents. A failure leaves the old file as it
// was. What a reader, or a write killed at any point, may see:
//
// - The usual way writes a new file beside the old one and renames it over
//   it: a reader sees the old file or the new one, whole, and so does
//   everyone after a kill or a crash of the machine (the new file is flushed
//   before the rename). A kill may leave the new file behind under its
//   temporary name; the next write removes it (temporary_files.h).
// - Where the folder allows no new file, the file is rewritten in place. A
//   kill at any point leaves it holding the old text or the new one,
//   followed by nothing but blanks, which read as nothing: so it reads as
//   the old values or the new ones. This holds for a file of up to 4 KiB
//   (every file this program writes is far smaller), since Linux carries out
//   a write within one page whole or not at all when the writer is killed;
//   a kill in the middle of a longer write may leave a mixture. A reader
//   during the rewrite, or a crash of the machine, may see a mixture too.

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
// kept) the existing file is rewritten in place instead, grown to its new
// size first so that a full disk fails before anything is overwritten.
// `existing` is null when there is no file yet.
bool ReplaceFileContents(int dirFd, const std::string& name, std::string_view bytes,
                         const ExistingFile* existing);

// The moments between the steps of a replacement, where a test stops the
// process as a kill there would.
enum class WriteStep {
  kTemporaryWritten,  // the new file is whole and flushed, not yet renamed
  kInPlaceGrown,      // in place: the file has its new length, the old text
  kInPlaceWritten,    // in place: the new text is written, not yet cut to length
};
using WriteStepHook = void (*)(WriteStep);
// Called at each step; null (the default) calls nothing.
void SetWriteStepHook(WriteStepHook hook);

}  // namespace k52::settings
