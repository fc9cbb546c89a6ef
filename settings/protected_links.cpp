/*
 * Resolves a path by walking its parts from the root, keeping the link-free result so far apart
 * from a queue of parts still to walk. A link's target goes to the front of that queue, so links
 * inside targets are met and checked by the same loop.
 */
#include "settings/protected_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <system_error>

namespace k52::settings {
namespace {

constexpr int kMaxLinks = 40;

// The kernel's rule for a link in `folder`.
bool MayFollow(const struct stat& link, const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return false;
  constexpr mode_t kOpenToAll = S_ISVTX | S_IWOTH;
  // Only both bits together bring the owner check: mode 1777 does, 0777 and 1755 do not.
  if ((st.st_mode & kOpenToAll) != kOpenToAll) return true;
  return link.st_uid == st.st_uid || link.st_uid == ::geteuid();
}

// Puts the parts of the relative `path` before those still to be walked.
void PushFront(std::deque<std::filesystem::path>& parts, const std::filesystem::path& path) {
  std::deque<std::filesystem::path> front;
  for (const std::filesystem::path& part : path) {
    if (!part.empty()) front.push_back(part);
  }
  parts.insert(parts.begin(), front.begin(), front.end());
}

}  // namespace

std::optional<std::filesystem::path> FollowProtectedLinks(const std::filesystem::path& path) {
  if (path.empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::nullopt;

  std::deque<std::filesystem::path> parts;
  PushFront(parts, absolute.relative_path());
  std::filesystem::path resolved = absolute.root_path();
  int links = 0;
  while (!parts.empty()) {
    const std::filesystem::path part = parts.front();
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // The links before this part are already followed, so this is the parent of a link's target,
      // not of the link.
      resolved = resolved.parent_path();
      continue;
    }
    const std::filesystem::path next = resolved / part;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) {
      // Nothing further can be a link; opening what is missing fails later.
      resolved = next;
      for (const std::filesystem::path& rest : parts) resolved /= rest;
      return resolved;
    }
    if (!S_ISLNK(st.st_mode)) {
      resolved = next;
      continue;
    }
    // The count spans the whole walk, so a link that leads to itself ends it at the 41st.
    if (++links > kMaxLinks || !MayFollow(st, resolved)) return std::nullopt;
    const std::filesystem::path target = std::filesystem::read_symlink(next, error);
    if (error || target.empty()) return std::nullopt;
    // A relative target goes on from the link's own folder, since resolved has not moved on to the
    // link.
    if (target.is_absolute()) resolved = target.root_path();
    PushFront(parts, target.relative_path());
  }
  return resolved;
}

}  // namespace k52::settings
