#pragma once
// The new files that a write makes beside the settings file before renaming
// one into its place, ".<name>.<8 lowercase hex digits>", and the clearing
// away of those that a killed write left behind.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace k52::settings {

std::string TemporaryName(std::string_view name, std::uint32_t random);
bool IsTemporaryName(std::string_view entry, std::string_view name);

// Removes from the open folder `dirFd` the regular files with a temporary
// name of `name` that belong to the running user or to `fileOwner` (the
// settings file's owner, whom a write hands its new file to). Only safe while
// the folder's lock is held, when no other write of ours is under way.
void RemoveLeftoverTemporaries(int dirFd, std::string_view name, uid_t fileOwner);

}  // namespace k52::settings
