#pragma once
// Following the symbolic links on the way to the settings file as the
// kernel does under fs.protected_symlinks, whatever that setting says: in a
// folder that is sticky and writable by all (such as /tmp), a link is
// followed only when it belongs to the folder's owner or to the running
// user. A link that anyone else planted there is not followed.

#include <filesystem>
#include <optional>

namespace k52::settings {

// `path` made absolute, with every symbolic link in it followed; from the
// first missing part on, the rest is kept as it stands. nullopt where a link
// may not be followed or cannot be read, or after 40 links.
std::optional<std::filesystem::path> FollowProtectedLinks(const std::filesystem::path& path);

}  // namespace k52::settings
