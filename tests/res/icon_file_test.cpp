// The program icon as embedded in the executable: nine classic images that
// all show the same picture, exactly as tools/make_icon.py draws it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ico_reader.h"
#include "res/icon/program_icon.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::res::testing {
namespace {

struct Expected {
  int size, bits, colour_count;
};
constexpr Expected kImages[] = {{48, 4, 16}, {48, 8, 0},  {48, 24, 0}, {32, 4, 16}, {32, 8, 0},
                                {32, 24, 0}, {16, 4, 16}, {16, 8, 0},  {16, 24, 0}};

class ProgramIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    m_file = ReadIco(ProgramIconIco());
    ASSERT_EQ(m_file.error, "");
    ASSERT_EQ(m_file.images.size(), std::size(kImages));
  }
  const IcoImage& Image(int size, int bits) const {
    for (const auto& image : m_file.images)
      if (image.width == size && image.bits == bits) return image;
    ADD_FAILURE() << "no " << size << " px " << bits << "-bit image";
    return m_file.images.front();
  }
  IcoFile m_file;
};

TEST_F(ProgramIcon, HoldsTheNineImagesInOrder) {
  for (std::size_t i = 0; i < std::size(kImages); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_file.images[i].width, kImages[i].size);
    EXPECT_EQ(m_file.images[i].height, kImages[i].size);
    EXPECT_EQ(m_file.images[i].bits, kImages[i].bits);
    EXPECT_EQ(m_file.images[i].colour_count, kImages[i].colour_count);
  }
}

// The palette images must keep the outline of the 24-bit image and stay
// close to its colours; rows out of place or a wrong palette break both.
TEST_F(ProgramIcon, EveryDepthShowsTheSamePicture) {
  struct Tolerance {
    int bits;
    double mean_difference;  // per channel, over the opaque pixels
  };
  for (int size : {48, 32, 16}) {
    const auto& truth = Image(size, 24);
    for (auto [bits, limit] : {Tolerance{8, 16.0}, Tolerance{4, 40.0}}) {
      SCOPED_TRACE(::testing::Message() << size << " px, " << bits << " bits");
      const auto& image = Image(size, bits);
      EXPECT_EQ(image.transparent, truth.transparent);
      double difference = 0;
      int opaque = 0;
      for (std::size_t i = 0; i < truth.colours.size(); ++i) {
        if (truth.transparent[i]) continue;
        ++opaque;
        for (int c = 0; c < 3; ++c) difference += std::abs(image.colours[i][c] - truth.colours[i][c]);
      }
      ASSERT_GT(opaque, 0);
      EXPECT_LT(difference / (3.0 * opaque), limit);
    }
  }
}

// Under a set AND bit the colour must be black, or Windows inverts the
// background there instead of leaving it.
TEST_F(ProgramIcon, TransparentPixelsAreBlack) {
  for (const auto& image : m_file.images) {
    SCOPED_TRACE(::testing::Message() << image.width << " px, " << image.bits << " bits");
    for (std::size_t i = 0; i < image.colours.size(); ++i) {
      if (!image.transparent[i]) continue;
      ASSERT_EQ(image.colours[i], (Rgb{0, 0, 0})) << "pixel " << i;
    }
  }
}

// A picture with a shape: opaque in the middle, with a transparent outline
// around it, neither empty nor a filled square.
TEST_F(ProgramIcon, PictureHasAShapeOnATransparentGround) {
  for (const auto& image : m_file.images) {
    SCOPED_TRACE(::testing::Message() << image.width << " px, " << image.bits << " bits");
    const auto opaque = std::count(image.transparent.begin(), image.transparent.end(), false);
    const double share = static_cast<double>(opaque) / static_cast<double>(image.transparent.size());
    EXPECT_GT(share, 0.3);
    EXPECT_LT(share, 0.9);
    const std::size_t middle = image.width / 2 * image.width + image.width / 2;
    EXPECT_FALSE(image.transparent[middle]);
  }
}

// The build embeds what the drawing script gives now, and the script gives
// the same bytes on every run.
TEST(ProgramIconSource, EmbeddedBytesAreTheScriptsOutput) {
  test::TempFolder scratch("k52-res");
  const auto ico = scratch.Path() / "drawn.ico";
  const auto run = test::Run({K52_PYTHON, K52_ICON_SCRIPT, "--ico", ico.string()}, test::ToolEnvironment());
  ASSERT_EQ(run.failure, "");
  const auto drawn = test::ReadByteVector(ico);
  const auto embedded = ProgramIconIco();
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), embedded.begin(), embedded.end()))
      << drawn.size() << " bytes drawn, " << embedded.size() << " embedded";
}

}  // namespace
}  // namespace k52::res::testing
