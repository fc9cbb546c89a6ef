#pragma once
// Replacing a settings file's contents, the same steps on every system over
// the file calls of file_ops.h. A failure leaves the old file as it was.
// What a reader, or a write killed at any point, may see:
//
// - The usual way writes a new file beside the old one and moves it over
//   it: a reader sees the old file or the new one, whole, and so does
//   everyone after a kill or a crash of the machine (the new file is flushed
//   before the move). A kill may leave the new file behind under its
//   temporary name; the next write removes it (SettingsFolder::RemoveLeftovers).
// - Where the folder allows no new file (or the file cannot be replaced), the
//   file is rewritten in place. A kill at any point leaves it holding the
//   old text or the new one, followed by nothing but blanks, which read as
//   nothing: so it reads as the old values or the new ones. This holds for
//   a file of up to 4 KiB (every file this program writes is far smaller),
//   since a write within one page is carried out whole or not at all when
//   the writer is killed; a kill in the middle of a longer write may leave a
//   mixture. A reader during the rewrite, or a crash of the machine, may see
//   a mixture too.

#include <string_view>

#include "settings/file_ops.h"

namespace k52::settings {

// Writes `bytes` to a new file in `folder`, flushes it and moves it over the
// settings file, keeping the old file's owner and permissions (attributes on
// Windows). Where the folder allows no new file, or the old file cannot be
// replaced, `existing` (the old file open for writing, holding `oldBytes`)
// is rewritten in place instead, grown to its new size first so that a full
// disk fails before anything is overwritten. `existing` is null when there
// is no file yet.
bool ReplaceFileContents(SettingsFolder& folder, std::string_view bytes, OpenFile* existing, std::string_view oldBytes);

// The moments between the steps of a replacement, where a test stops the
// process as a kill there would.
enum class WriteStep {
  kTemporaryWritten,  // the new file is whole and flushed, not yet moved
  kInPlaceGrown,      // in place: the file has its new length, the old text
  kInPlaceWritten,    // in place: the new text is written, not yet cut to length
};
using WriteStepHook = void (*)(WriteStep);
// Called at each step; null (the default) calls nothing.
void SetWriteStepHook(WriteStepHook hook);

}  // namespace k52::settings
