// The dialogs' font: which face is chosen among those installed, and, in a
// real modal run of each template, the face the dialog manager gave the
// window (read back with WM_GETFONT) at 9 points, with the labels drawn in
// glyphs rather than squares. Run in the tests' prefix, where "MS UI Gothic"
// stands for IPA P Gothic, and in a plain one, where it is missing.

#include "platform/win32/dialog_font.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/win32/native_window.h"
#include "res/dialogs/about_dialog_template.h"
#include "res/dialogs/main_dialog_template.h"
#include "res/dialogs/resource_table.h"
#include "res/dialogs/window_styles.h"
#include "tests/win32/glyph_shapes.h"

namespace k52::platform {
namespace {

struct ChoiceCase {
  const char* name;
  std::set<std::u16string> installed;
  std::u16string anyJapanese;
  std::u16string chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class DialogFaceChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DialogFaceChoiceTest, TakesTheFirstInstalledFaceInOrder) {
  const ChoiceCase& c = GetParam();
  std::vector<std::u16string> asked;
  const auto installed = [&](std::u16string_view face) {
    asked.emplace_back(face);
    return c.installed.count(std::u16string(face)) != 0;
  };
  EXPECT_EQ(ChooseDialogFace(u"MS UI Gothic", installed, [&] { return c.anyJapanese; }), c.chosen);
  // Each face is asked about once at most.
  EXPECT_EQ(std::set<std::u16string>(asked.begin(), asked.end()).size(), asked.size());
}

INSTANTIATE_TEST_SUITE_P(
    Installed, DialogFaceChoiceTest,
    ::testing::Values(
        ChoiceCase{"TheTemplatesFace", {u"MS UI Gothic", u"Yu Gothic UI", u"MS Gothic"}, u"IPAGothic", u"MS UI Gothic"},
        ChoiceCase{"YuGothicUiBeforeMeiryoUi", {u"Meiryo UI", u"Yu Gothic UI", u"MS Gothic"}, u"", u"Yu Gothic UI"},
        ChoiceCase{"MeiryoUiBeforeMsGothic", {u"MS Gothic", u"Meiryo UI"}, u"IPAGothic", u"Meiryo UI"},
        ChoiceCase{"MsGothicLast", {u"MS Gothic", u"Arial"}, u"IPAGothic", u"MS Gothic"},
        ChoiceCase{"AnyFaceWithJapanese", {u"Arial"}, u"IPAGothic", u"IPAGothic"},
        ChoiceCase{"NoJapaneseAtAll", {u"Arial"}, u"", u"MS UI Gothic"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Whether the fonts installed here have `face` with Japanese.
bool HasJapanese(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
        *reinterpret_cast<bool*>(seen) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

struct Label {
  std::wstring text;
  test::GlyphShapes shapes;
};

// A modal run of a template that reads its own window once the dialog
// manager and the back end are done with it, then ends.
class ReadingDialog : public CDialog {
 public:
  explicit ReadingDialog(int id) : CDialog(id) {}

  LOGFONTW font{};
  int pointHeight = 0;
  std::vector<Label> labels;

 protected:
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(kReadTimer, 1);
    return true;
  }

  void OnTimer(std::uintptr_t id) override {
    if (id != kReadTimer) return;
    KillTimer(kReadTimer);
    HWND dialog = HwndOf(*this);
    const auto handle = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
    ::GetObjectW(handle, sizeof font, &font);
    HDC screen = ::GetDC(nullptr);
    pointHeight = -::MulDiv(9, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[16] = {}, text[64] = {};
      ::GetClassNameW(child, kind, 16);
      ::GetWindowTextW(child, text, 64);
      // The labels with a text, not the icon.
      const bool icon = (::GetWindowLongW(child, GWL_STYLE) & res::SS_TYPEMASK) == res::SS_ICON;
      if (std::wstring(kind) != L"Static" || icon || text[0] == 0) continue;
      labels.push_back({text, test::ShapesOf(child)});
    }
    EndDialog(1);
  }

 private:
  static constexpr std::uintptr_t kReadTimer = 7;
};

class DialogFontTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
  }
};

TEST_P(DialogFontTest, TheWindowHasAJapaneseFaceAtNinePointsAndItsLabelsAreGlyphs) {
  ReadingDialog dialog(GetParam());
  ASSERT_EQ(dialog.DoModal(), 1);
  const std::wstring face = dialog.font.lfFaceName;
  const std::u16string_view templateFace = res::FindDialogTemplate(GetParam())->font.face;
  EXPECT_EQ(face, ToWide(DialogFace(templateFace)));
  EXPECT_TRUE(HasJapanese(face)) << "the dialog's face has no Japanese here";
  // The template's face wherever it is installed; elsewhere a stand-in.
  if (HasJapanese(ToWide(templateFace))) {
    EXPECT_EQ(face, ToWide(templateFace));
  }
  EXPECT_EQ(dialog.font.lfHeight, dialog.pointHeight);

  ASSERT_FALSE(dialog.labels.empty());
  for (const Label& label : dialog.labels) {
    SCOPED_TRACE(::testing::Message() << "label of " << label.text.size() << " characters, " << label.shapes.glyphs
                                      << " glyphs");
    // Squares are all one shape; glyphs of different characters differ.
    EXPECT_GE(label.shapes.glyphs, 3);
    EXPECT_GE(2 * label.shapes.distinct, static_cast<int>(label.text.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(BothTemplates, DialogFontTest,
                         ::testing::Values(res::IDD_K52SHUTTLE_DIALOG, res::IDD_ABOUTBOX),
                         [](const auto& info) { return info.param == res::IDD_ABOUTBOX ? "About" : "Main"; });

}  // namespace
}  // namespace k52::platform
