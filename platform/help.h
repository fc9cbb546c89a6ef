#pragma once
// Help for the program's dialogs: the topic each dialog asks for, and the
// desktop's viewer for the help file.

#include <cstdint>
#include <filesystem>

namespace k52::platform {

// A dialog's help topic is this base plus its template id.
inline constexpr std::uint32_t HID_BASE_RESOURCE = 0x00020000;

constexpr std::uint32_t DialogHelpContext(int templateId) {
  return HID_BASE_RESOURCE + static_cast<std::uint32_t>(templateId);
}

// Hands `helpFile` to the desktop's default application for its type, as a
// file URL holding the path's bytes as they are, and through no shell. False
// when it is not an existing file, cannot be put into a URL whole, or the
// desktop takes no document; an application that starts and then fails is
// not seen here.
bool OpenHelpFile(const std::filesystem::path& helpFile);

}  // namespace k52::platform
