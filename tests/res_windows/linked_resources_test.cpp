// The resources as Windows itself finds them in an executable that links the
// compiled script (k52::res_windows): icon group 128 with the nine images of
// the program icon, the version block through the version API, and the
// manifest taking effect, so that the common controls 6 are the ones loaded.

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "res/icon/program_icon.h"
#include "tests/res/ico_reader.h"

namespace k52::res::testing {
namespace {

// LANG_JAPANESE with SUBLANG_DEFAULT makes 0x0411, the same id that the version block test expects
// as the first word of the translation.
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// A copy of the resource's bytes, or an empty vector when it is not found. LockResource gives a
// pointer into the loaded module, so nothing has to be freed here.
std::vector<unsigned char> ResourceBytes(LPCWSTR type, WORD id) {
  HRSRC found = FindResourceExW(nullptr, type, MAKEINTRESOURCEW(id), kJapanese);
  if (found == nullptr) return {};
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
  return {data, data + SizeofResource(nullptr, found)};
}

// GetModuleFileNameW returns the buffer's size when the path does not fit, so only a smaller
// result is the whole path; otherwise the buffer doubles, from 260 to 520 and so on. A null module
// means the executable itself, and a failing call, which returns 0, gives an empty path.
std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) return path.substr(0, n);
    path.resize(path.size() * 2);
  }
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

#pragma pack(push, 2)
// Copied straight from the resource, so the size must be exactly 14 bytes. At the default
// alignment the DWORD would round it up to 16, and the size check and entry offsets below would no
// longer fit the data.
struct GroupEntry {
  BYTE width, height, colourCount, reserved;
  WORD planes, bits;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(LinkedResources, IconGroup128HoldsTheNineImagesOfTheProgramIcon) {
  const auto group = ResourceBytes(RT_GROUP_ICON, 128);
  ASSERT_GE(group.size(), 6u);
  // The count is the little-endian word at offset 4 of the six-byte header; nine images make a
  // group of 6 + 9 * 14 = 132 bytes.
  const auto count = static_cast<std::size_t>(group[4] | group[5] << 8);
  ASSERT_EQ(group.size(), 6 + count * sizeof(GroupEntry));
  const auto icon = ReadIco(ProgramIconIco());
  ASSERT_EQ(icon.error, "");
  ASSERT_EQ(count, icon.images.size());
  ASSERT_EQ(count, 9u);
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    GroupEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, icon.images[i].width);
    EXPECT_EQ(entry.bits, icon.images[i].bits);
    const auto image = ResourceBytes(RT_ICON, entry.id);
    // The form with four iterators compares the lengths too, so a missing image, read as empty,
    // does not match an icon image that has data.
    EXPECT_TRUE(std::equal(image.begin(), image.end(), icon.images[i].data.begin(), icon.images[i].data.end()));
  }
}

TEST(LinkedResources, VersionBlockReadsThroughTheVersionApi) {
  const std::wstring self = ModulePath(nullptr);
  DWORD ignored = 0;
  std::vector<unsigned char> block(GetFileVersionInfoSizeW(self.c_str(), &ignored));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(self.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
  void* value = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &size));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // The high word is the major number and the low word the minor one, so this is 1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &size));
  ASSERT_EQ(size, 4u);
  EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0411);
  EXPECT_EQ(static_cast<const WORD*>(value)[1], 0x03A4);
  const struct {
    const wchar_t* key;
    const wchar_t* text;
  } strings[] = {{L"Comments", L"K52のシャトルの運航表"},
                 {L"ProductName", L"K52ShuttleNavigate"},
                 {L"OriginalFilename", L"K52ShuttleNavigate.exe"},
                 {L"FileVersion", L"1.0"}};
  for (const auto& s : strings) {
    // The string table is named by the translation pair in hex: language 0x0411, code page 0x03A4
    // (932).
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041103a4\\") + s.key;
    ASSERT_TRUE(VerQueryValueW(block.data(), path.c_str(), &value, &size)) << s.key;
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), s.text) << s.key;
  }
}

// A manifest naming another processor's assembly is ignored (Wine) or stops
// the program from starting (Windows); either way no common controls 6.
TEST(LinkedResources, ManifestBringsTheCommonControls6) {
  // Loading by bare name lets the manifest's activation context choose the assembly, so the path
  // of the loaded module shows which version won.
  HMODULE comctl = LoadLibraryW(L"comctl32.dll");
  ASSERT_NE(comctl, nullptr);
  const std::wstring path = Lower(ModulePath(comctl));
  EXPECT_NE(path.find(L"\\winsxs\\"), std::wstring::npos) << "loaded from the system folder";
  EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."), std::wstring::npos);
  FreeLibrary(comctl);
}

}  // namespace
}  // namespace k52::res::testing
