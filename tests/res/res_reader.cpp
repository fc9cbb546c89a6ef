/*
 * Splits a .res file into its resources and decodes the data of two kinds of them, the version
 * block and the icon group. ReadRes copies each resource's data out; a caller picks one with
 * FindResource and passes its data to ReadVersionInfo or ReadGroupIcon. A version block is first
 * read as a tree of nodes, then flattened into tables. ReadRes reports failure as text beside the
 * resources read so far, the two decoders by returning nothing.
 */
#include "res_reader.h"

#include <algorithm>

#include "byte_reader.h"

namespace k52::res::testing {
namespace {

// A resource type or name: 0xFFFF and a number, or a UTF-16 string. Only
// numbers are expected here; a string reads as nothing.
std::optional<std::uint16_t> ReadOrdinal(ByteReader& in) {
  const auto first = in.U16();
  if (first == 0xFFFF) return in.U16();
  // The string is still read through to its closing zero, so that the fields after it are found in
  // the right place.
  for (auto c = first; in.Ok() && c != 0;) c = in.U16();
  return std::nullopt;
}

std::u16string ReadWideString(ByteReader& in) {
  std::u16string text;
  for (auto c = in.U16(); in.Ok() && c != 0; c = in.U16()) text.push_back(static_cast<char16_t>(c));
  return text;
}

// One node of a version block: wLength, wValueLength, wType, szKey, padding,
// the value, padding, then child nodes up to wLength.
struct VersionNode {
  std::u16string key;
  std::uint16_t type = 0;
  // A view, not a copy: the bytes given to ReadNode must outlive the tree.
  std::span<const unsigned char> value;
  std::vector<VersionNode> children;
};

std::optional<VersionNode> ReadNode(std::span<const unsigned char> bytes, std::size_t at) {
  ByteReader head(bytes, at);
  const auto length = head.U16();
  // Six bytes are the three 16-bit fields that open a node. The minimum also makes the parent's
  // loop move forward with every child.
  if (!head.Ok() || length < 6 || length > bytes.size() - at) return std::nullopt;
  // Only the end is cut off. Positions stay counted from the start of the block, so in.At() can be
  // handed to the recursive call, and a child cannot reach past its parent.
  auto node_bytes = bytes.subspan(0, at + length);
  ByteReader in(node_bytes, at);
  in.Skip(2);
  const auto value_length = in.U16();
  VersionNode node;
  node.type = in.U16();
  node.key = ReadWideString(in);
  in.AlignTo4();
  // Type 1 counts the value in UTF-16 units, other types in bytes: "1.0" with its zero has length
  // 4 and takes 8 bytes. The next line caps the value at the node's end.
  const std::size_t value_bytes = node.type == 1 ? value_length * 2u : value_length;
  node.value = in.Bytes(std::min(value_bytes, in.Left()));
  in.AlignTo4();
  while (in.Ok() && in.Left() >= 6) {
    auto child = ReadNode(node_bytes, in.At());
    if (!child) return std::nullopt;
    // ReadNode does not return the size it covered, so the child's length is read again to step
    // over it.
    ByteReader child_head(node_bytes, in.At());
    in.Skip(child_head.U16());
    in.AlignTo4();
    node.children.push_back(std::move(*child));
  }
  if (!in.Ok()) return std::nullopt;
  return node;
}

std::u16string TextValue(std::span<const unsigned char> value) {
  std::u16string text;
  // Low byte first; an odd last byte is ignored. Closing zeros are dropped afterwards, so 31 00 00
  // 00 gives "1".
  for (std::size_t i = 0; i + 1 < value.size(); i += 2)
    text.push_back(static_cast<char16_t>(value[i] | value[i + 1] << 8));
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

}  // namespace

ResFile ReadRes(std::span<const unsigned char> bytes) {
  ResFile file;
  ByteReader in(bytes);
  while (in.Ok() && in.Left() > 0) {
    const std::size_t start = in.At();
    const auto data_size = in.U32();
    const auto header_size = in.U32();
    const auto type = ReadOrdinal(in);
    const auto id = ReadOrdinal(in);
    in.AlignTo4();
    in.Skip(4 + 2);  // DataVersion, MemoryFlags
    Resource resource;
    resource.language = in.U16();
    in.Skip(4 + 4);  // Version, Characteristics
    // The fields must end exactly where the header says. With a numbered type and name that is 16
    // bytes up to the name, 6 skipped, 2 of language and 8 skipped: 32.
    if (!in.Ok() || in.At() - start != header_size) {
      file.error = "malformed resource header at byte " + std::to_string(start);
      return file;
    }
    auto data = in.Bytes(data_size);
    in.AlignTo4();
    if (!in.Ok()) {
      file.error = "resource data past the end of the file at byte " + std::to_string(start);
      return file;
    }
    if (!type || !id) {
      file.error = "resource with a named type or name at byte " + std::to_string(start);
      return file;
    }
    if (*type == 0 && data_size == 0) continue;  // the empty entry that opens every .res file
    resource.type = *type;
    resource.id = *id;
    resource.data.assign(data.begin(), data.end());
    file.resources.push_back(std::move(resource));
  }
  return file;
}

// The result points into file.resources and holds only while that vector is left unchanged.
const Resource* FindResource(const ResFile& file, std::uint16_t type, std::uint16_t id) {
  const Resource* found = nullptr;
  for (const auto& resource : file.resources) {
    if (resource.type != type || resource.id != id) continue;
    if (found) return nullptr;
    found = &resource;
  }
  return found;
}

std::optional<VersionInfo> ReadVersionInfo(std::span<const unsigned char> bytes, std::string& error) {
  auto root = ReadNode(bytes, 0);
  if (!root || root->key != u"VS_VERSION_INFO") {
    error = "no VS_VERSION_INFO block";
    return std::nullopt;
  }
  ByteReader fixed(root->value);
  const auto signature = fixed.U32();
  fixed.U32();  // dwStrucVersion
  VersionInfo info;
  info.file_version_ms = fixed.U32();
  info.file_version_ls = fixed.U32();
  info.product_version_ms = fixed.U32();
  info.product_version_ls = fixed.U32();
  info.flags_mask = fixed.U32();
  info.flags = fixed.U32();
  info.os = fixed.U32();
  info.type = fixed.U32();
  info.subtype = fixed.U32();
  // One check covers the whole run of reads above, so a value too short for these fields ends here
  // too.
  if (!fixed.Ok() || signature != 0xFEEF04BD) {
    error = "no VS_FIXEDFILEINFO";
    return std::nullopt;
  }
  for (const auto& block : root->children) {
    if (block.key == u"StringFileInfo") {
      for (const auto& table : block.children) {
        // The table is created even if it has no entries, and a repeated key keeps its last value.
        auto& strings = info.string_tables[table.key];
        for (const auto& entry : table.children) strings[entry.key] = TextValue(entry.value);
      }
    } else if (block.key == u"VarFileInfo") {
      for (const auto& var : block.children) {
        if (var.key != u"Translation") continue;
        ByteReader pairs(var.value);
        while (pairs.Left() >= 4) {
          // Read into a local first: the order in which a call's arguments are evaluated is not
          // fixed, and the pair could come out swapped.
          const auto language = pairs.U16();
          info.translations.emplace_back(language, pairs.U16());
        }
      }
    }
  }
  return info;
}

std::optional<std::vector<GroupIconEntry>> ReadGroupIcon(std::span<const unsigned char> bytes) {
  ByteReader in(bytes);
  const auto reserved = in.U16();
  const auto type = in.U16();
  const auto count = in.U16();
  std::vector<GroupIconEntry> entries;
  for (int i = 0; i < count && in.Ok(); ++i) {
    GroupIconEntry entry;
    entry.width = in.U8();
    entry.height = in.U8();
    entry.colour_count = in.U8();
    in.U8();
    entry.planes = in.U16();
    entry.bits = in.U16();
    entry.bytes = in.U32();
    entry.icon_id = in.U16();
    entries.push_back(entry);
  }
  // The entries must fill the data exactly. Each takes 14 bytes after the 6 of the header, so nine
  // images make 6 + 9 * 14 = 132.
  if (!in.Ok() || reserved != 0 || type != 1 || in.Left() != 0) return std::nullopt;
  return entries;
}

}  // namespace k52::res::testing
