// The Windows resource script, compiled by MinGW's windres: icon group 128
// with the nine images of the icon file, the manifest with nothing but the
// common-controls 6 dependency, and the version block, all in Japanese (1041).

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "ico_reader.h"
#include "res/icon/program_icon.h"
#include "res_reader.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

namespace k52::res::testing {
namespace {

constexpr std::uint16_t kRtIcon = 3, kRtGroupIcon = 14, kRtVersion = 16, kRtManifest = 24;

// One windres run serves the whole suite: SetUpTestSuite fills s_compile and s_res, and the tests
// only read them.
class WindowsResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_scratch = new test::TempFolder("k52-res");
    const auto res = (s_scratch->Path() / "K52ShuttleNavigate.res").string();
    s_compile = test::Run({K52_WINDRES, std::string("--preprocessor=") + K52_CPP, "-I", K52_RC_DIR, "-I", K52_ICON_DIR,
                           "-I", K52_VERSION_DIR, "-i", K52_RC_DIR "/K52ShuttleNavigate.rc", "-O", "res", "-o", res},
                          test::ToolEnvironment());
    // After a failed compile s_res stays empty, and SetUp reports the failure for each test.
    if (s_compile.failure.empty()) s_res = ReadRes(test::ReadByteVector(res));
  }
  static void TearDownTestSuite() {
    delete s_scratch;
    s_scratch = nullptr;
  }
  // A fatal failure here keeps the test body from running, so the bodies can use s_res without
  // checking it again.
  void SetUp() override {
    ASSERT_EQ(s_compile.failure, "");
    ASSERT_EQ(s_res.error, "");
  }
  // Fails the test but still returns something to refer to, an empty resource, because ASSERT
  // macros cannot be used in a function that returns a value. Having no match and having several
  // are treated alike.
  static const Resource& Only(std::uint16_t type, std::uint16_t id) {
    static const Resource kNone;
    const Resource* found = FindResource(s_res, type, id);
    if (!found) ADD_FAILURE() << "no single resource of type " << type << ", id " << id;
    return found ? *found : kNone;
  }
  static VersionInfo Version() {
    std::string error;
    auto info = ReadVersionInfo(Only(kRtVersion, 1).data, error);
    if (!info) ADD_FAILURE() << error;
    // After a failure the caller gets an all-zero block with no tables, so its own checks run
    // without touching an empty optional.
    return info.value_or(VersionInfo{});
  }

  // Held by pointer so that the folder object ends with the suite and not at program exit.
  static inline test::TempFolder* s_scratch = nullptr;
  static inline test::RunResult s_compile;
  static inline ResFile s_res;
};

// SetUp has already required success; this also catches warnings from a run that succeeded.
TEST_F(WindowsResources, CompileWithoutComplaint) { EXPECT_EQ(s_compile.output, ""); }

TEST_F(WindowsResources, HoldTheIconTheManifestAndTheVersionBlockInJapanese) {
  std::map<std::uint16_t, int> count_by_type;
  for (const auto& resource : s_res.resources) {
    ++count_by_type[resource.type];
    EXPECT_EQ(resource.language, 0x0411) << "type " << resource.type << ", id " << resource.id;
  }
  // Comparing whole maps makes an unexpected extra type fail as surely as a missing one. The nine
  // are the images that the one group refers to.
  const std::map<std::uint16_t, int> expected{{kRtIcon, 9}, {kRtGroupIcon, 1}, {kRtVersion, 1}, {kRtManifest, 1}};
  EXPECT_EQ(count_by_type, expected);
}

TEST_F(WindowsResources, IconGroup128IsTheProgramIcon) {
  const auto group = ReadGroupIcon(Only(kRtGroupIcon, 128).data);
  ASSERT_TRUE(group.has_value());
  const auto icon = ReadIco(ProgramIconIco());
  ASSERT_EQ(icon.error, "");
  // Fatal, because the loop indexes both lists by the same position. Images are matched by order,
  // not by size.
  ASSERT_EQ(group->size(), icon.images.size());
  for (std::size_t i = 0; i < group->size(); ++i) {
    SCOPED_TRACE(i);
    const auto& entry = (*group)[i];
    const auto& image = icon.images[i];
    EXPECT_EQ(entry.width, image.width);
    EXPECT_EQ(entry.height, image.height);
    EXPECT_EQ(entry.colour_count, image.colour_count);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bits, image.bits);
    EXPECT_EQ(entry.bytes, image.data.size());
    // Follows the entry's id to the separate resource that holds the image, which must equal the
    // icon file's image byte for byte.
    const auto& stored = Only(kRtIcon, entry.icon_id).data;
    // The four-iterator form also returns false when the lengths differ.
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), image.data.begin(), image.data.end()));
  }
}

TEST_F(WindowsResources, VersionBlockFixedPart) {
  const auto v = Version();
  // Each word holds two 16-bit numbers, the higher first: 0x0001 and 0x0000 are 1 and 0.
  EXPECT_EQ(v.file_version_ms, 0x00010000u);  // 1.0
  EXPECT_EQ(v.file_version_ls, 0u);           // .0.0
  EXPECT_EQ(v.product_version_ms, 0x00010000u);
  EXPECT_EQ(v.product_version_ls, 0u);
  EXPECT_EQ(v.flags_mask, 0x3Fu);
  EXPECT_EQ(v.flags, 0u);
  EXPECT_EQ(v.os, 4u);    // VOS__WINDOWS32
  EXPECT_EQ(v.type, 1u);  // VFT_APP
  EXPECT_EQ(v.subtype, 0u);
}

TEST_F(WindowsResources, VersionBlockStrings) {
  auto v = Version();
  ASSERT_EQ(v.string_tables.size(), 1u);
  // The table's name is the language and code page in hexadecimal, 0x0411 and 0x03A4 (1041 and
  // 932), the same pair that the Translation test expects as numbers.
  ASSERT_EQ(v.string_tables.begin()->first, u"041103a4");
  auto strings = v.string_tables.begin()->second;
  // Our own wording, with the year.
  ASSERT_TRUE(strings.count(u"LegalCopyright"));
  EXPECT_NE(strings[u"LegalCopyright"].find(u"2008"), std::u16string::npos);
  // Checked above only for its year, this entry is taken out so that the others can be compared as
  // a complete map, where an added or missing string fails.
  strings.erase(u"LegalCopyright");
  const std::map<std::u16string, std::u16string> expected{
      {u"Comments", u"K52のシャトルの運航表"},
      {u"FileDescription", u"K52ShuttleNavigate"},
      {u"FileVersion", u"1.0"},
      {u"InternalName", u"K52ShuttleNavigate.exe"},
      {u"OriginalFilename", u"K52ShuttleNavigate.exe"},
      {u"ProductName", u"K52ShuttleNavigate"},
      {u"ProductVersion", u"1.0"},
  };
  EXPECT_EQ(strings, expected);
}

TEST_F(WindowsResources, VersionBlockTranslation) {
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected{{0x0411, 0x03A4}};
  EXPECT_EQ(Version().translations, expected);
}

// The manifest's elements, in order, each with its attributes.
std::vector<std::pair<std::string, std::map<std::string, std::string>>> Elements(const std::string& xml) {
  // A name must start with a letter, so the XML declaration, closing tags and comment openings do
  // not match. A self-closing tag does, and its slash lands in the attribute text, where
  // kAttribute passes over it.
  static const std::regex kTag(R"(<([A-Za-z][\w.:-]*)([^>]*)>)");
  static const std::regex kAttribute(R"re(([\w.:-]+)\s*=\s*"([^"]*)")re");
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> out;
  for (std::sregex_iterator tag(xml.begin(), xml.end(), kTag), end; tag != end; ++tag) {
    std::map<std::string, std::string> attributes;
    // This needs to be a named string: the attribute iterator keeps pointing into it for the whole
    // inner loop.
    const std::string body = (*tag)[2];
    for (std::sregex_iterator a(body.begin(), body.end(), kAttribute); a != end; ++a) attributes[(*a)[1]] = (*a)[2];
    out.emplace_back((*tag)[1], std::move(attributes));
  }
  return out;
}

TEST_F(WindowsResources, ManifestDependsOnCommonControls6Only) {
  const auto& data = Only(kRtManifest, 1).data;
  const std::string xml(data.begin(), data.end());
  // rfind with position 0 can match only at the very start, so anything before the declaration,
  // even a byte order mark, fails.
  EXPECT_EQ(xml.rfind(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", 0), 0u) << xml;
  const auto elements = Elements(xml);
  std::vector<std::string> names;
  for (const auto& element : elements) names.push_back(element.first);
  const std::vector<std::string> expected_names{"assembly", "dependency", "dependentAssembly", "assemblyIdentity"};
  // Fatal, since elements 0 and 3 are indexed below. The exact list is also what rules out further
  // elements, such as a trustInfo request.
  ASSERT_EQ(names, expected_names) << xml;
  const std::map<std::string, std::string> assembly{{"xmlns", "urn:schemas-microsoft-com:asm.v1"},
                                                    {"manifestVersion", "1.0"}};
  // The namespace appears among the attributes because Elements treats xmlns like any other name.
  EXPECT_EQ(elements[0].second, assembly);
  const std::map<std::string, std::string> identity{{"type", "win32"},
                                                    {"name", "Microsoft.Windows.Common-Controls"},
                                                    {"version", "6.0.0.0"},
                                                    {"processorArchitecture", "amd64"},
                                                    {"publicKeyToken", "6595b64144ccf1df"},
                                                    {"language", "*"}};
  // The complete map is compared, so an extra attribute fails too.
  EXPECT_EQ(elements[3].second, identity);
}

}  // namespace
}  // namespace k52::res::testing
