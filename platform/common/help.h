#pragma once
// Help for the program's dialogs: the topic each dialog asks for, and whether
// there is a help file to hand to a viewer at all.

#include <cstdint>
#include <filesystem>

namespace k52::platform {

// A dialog's help topic is this base plus its template id.
inline constexpr std::uint32_t HID_BASE_RESOURCE = 0x00020000;

constexpr std::uint32_t DialogHelpContext(int templateId) {
  return HID_BASE_RESOURCE + static_cast<std::uint32_t>(templateId);
}

// True when `helpFile` is an absolute path to an existing regular file: what
// both back ends ask before any viewer is started, so that a missing file is
// this program's failure box and never a viewer's own complaint.
bool HelpFileIsThere(const std::filesystem::path& helpFile);

}  // namespace k52::platform
