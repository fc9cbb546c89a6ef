#pragma once
// Reads a compiled Windows resource file (.res, as windres -O res writes it)
// and the two resources the tests look into: the version block and the icon
// group.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace k52::res::testing {

struct Resource {
  std::uint16_t type = 0;  // numbered types only: RT_ICON 3, RT_GROUP_ICON 14, RT_VERSION 16, RT_MANIFEST 24
  std::uint16_t id = 0;
  std::uint16_t language = 0;
  std::vector<unsigned char> data;
};

struct ResFile {
  std::vector<Resource> resources;
  std::string error;
};

ResFile ReadRes(std::span<const unsigned char> bytes);
// The one resource of that type and id, or nothing where there are none or several.
const Resource* FindResource(const ResFile& file, std::uint16_t type, std::uint16_t id);

struct VersionInfo {
  // VS_FIXEDFILEINFO, from dwFileVersionMS on.
  std::uint32_t file_version_ms = 0, file_version_ls = 0;
  std::uint32_t product_version_ms = 0, product_version_ls = 0;
  std::uint32_t flags_mask = 0, flags = 0, os = 0, type = 0, subtype = 0;
  // StringFileInfo: table name ("041103a4") to its keys and values.
  std::map<std::u16string, std::map<std::u16string, std::u16string>> string_tables;
  // VarFileInfo's Translation: (language, code page) pairs.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;
};

std::optional<VersionInfo> ReadVersionInfo(std::span<const unsigned char> bytes, std::string& error);

struct GroupIconEntry {
  int width = 0, height = 0, colour_count = 0, planes = 0, bits = 0;
  std::uint32_t bytes = 0;
  std::uint16_t icon_id = 0;  // the RT_ICON resource holding the image
};

std::optional<std::vector<GroupIconEntry>> ReadGroupIcon(std::span<const unsigned char> bytes);

}  // namespace k52::res::testing
