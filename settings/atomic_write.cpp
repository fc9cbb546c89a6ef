#include "settings/atomic_write.h"

#include <algorithm>
#include <string>

namespace k52::settings {
namespace {

WriteStepHook g_writeStepHook = nullptr;

void Reached(WriteStep step) {
  if (g_writeStepHook) g_writeStepHook(step);
}

PlaceResult ReplaceViaTemporary(SettingsFolder& folder, std::string_view bytes, bool likeExisting) {
  NewTemporary temp = folder.CreateTemporary(likeExisting);
  if (!temp.file) return temp.failure;
  if (!temp.file->WriteAt(bytes, 0) || !temp.file->Flush()) return PlaceResult::kFailed;
  Reached(WriteStep::kTemporaryWritten);
  return temp.file->TakePlace();
}

// `text` followed by blanks up to `size`. Blanks at the end of the file read
// as nothing: they trail the last line, or make a blank line of their own.
std::string WithBlanksTo(std::string_view text, std::size_t size) {
  std::string out(text);
  if (out.size() < size) out.append(size - out.size(), ' ');
  return out;
}

// The file never holds anything but the old text or the new one, each
// followed by blanks: first grown with blanks (which is also where a full
// disk fails, before anything is overwritten), then overwritten with the new
// text padded to the old length, then cut to the new length.
bool RewriteInPlace(OpenFile& file, std::string_view oldBytes, std::string_view bytes) {
  const std::size_t oldSize = oldBytes.size();
  const std::size_t fullSize = std::max(oldSize, bytes.size());
  if (bytes.size() > oldSize) {
    if (!file.WriteAt(std::string(bytes.size() - oldSize, ' '), oldSize)) {
      file.SetSize(oldSize);
      return false;
    }
    Reached(WriteStep::kInPlaceGrown);
  }
  if (file.WriteAt(WithBlanksTo(bytes, fullSize), 0)) {
    Reached(WriteStep::kInPlaceWritten);
    if (file.SetSize(bytes.size()) && file.Flush()) return true;
  }
  // Puts the old text back; it fits, since the file held it a moment ago.
  file.WriteAt(WithBlanksTo(oldBytes, fullSize), 0);
  file.SetSize(oldSize);
  file.Flush();
  return false;
}

}  // namespace

void SetWriteStepHook(WriteStepHook hook) { g_writeStepHook = hook; }

bool ReplaceFileContents(SettingsFolder& folder, std::string_view bytes, OpenFile* existing,
                         std::string_view oldBytes) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    switch (ReplaceViaTemporary(folder, bytes, existing != nullptr)) {
      case PlaceResult::kDone:
        return true;
      case PlaceResult::kUseInPlace:
        return existing != nullptr && RewriteInPlace(*existing, oldBytes, bytes);
      case PlaceResult::kFailed:
        return false;
      case PlaceResult::kAgain:
        break;
    }
  }
  return false;
}

}  // namespace k52::settings
