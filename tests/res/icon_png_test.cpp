// The hicolor PNGs drawn beside the icon file: one per size, where the icon
// theme looks for them, each a valid RGBA PNG of that size.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "png_reader.h"
#include "tests/support/files.h"

namespace k52::res::testing {
namespace {

constexpr int kSizes[] = {K52_ICON_PNG_SIZES};

std::filesystem::path PngPath(int size) {
  const auto folder = std::to_string(size) + "x" + std::to_string(size);
  return std::filesystem::path(K52_ICON_HICOLOR) / folder / "apps" / (std::string(K52_ICON_NAME) + ".png");
}

class HicolorPng : public ::testing::TestWithParam<int> {};

TEST_P(HicolorPng, IsAnRgbaImageOfItsSize) {
  const int size = GetParam();
  const auto bytes = test::ReadByteVector(PngPath(size));
  ASSERT_FALSE(bytes.empty()) << PngPath(size);
  const auto header = ReadPngHeader(bytes);
  EXPECT_EQ(header.error, "");
  EXPECT_EQ(header.width, static_cast<std::uint32_t>(size));
  EXPECT_EQ(header.height, static_cast<std::uint32_t>(size));
  EXPECT_EQ(header.bit_depth, 8);
  EXPECT_EQ(header.colour_type, 6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HicolorPng, ::testing::ValuesIn(kSizes));

// The script and the install rules agree on the sizes: nothing is drawn
// that is not installed, nor the reverse.
TEST(HicolorTheme, HoldsExactlyTheInstalledSizes) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(K52_ICON_HICOLOR))
    if (entry.is_regular_file()) found.insert(entry.path().string());
  std::set<std::string> expected;
  for (int size : kSizes) expected.insert(PngPath(size).string());
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace k52::res::testing
