// Texts fitted as on the other back end, in real modal runs of the templates:
// no control leaves its template place. A field whose text is too wide keeps
// its rectangle and is drawn in a smaller size of the dialog's font, made once
// and deleted with the dialog; a field whose text fits keeps the dialog's own
// font; a label grows to the right over its neighbours, which stay put. Run
// in the tests' prefix, where "MS UI Gothic" is IPA P Gothic, whose digits
// and kana are wider than the template's font's.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/dialog.h"
#include "platform/win32/native_window.h"
#include "res/dialogs/main_dialog_template.h"
#include "res/dialogs/window_styles.h"
#include "tests/support/temp_folder.h"
#include "timetable/simulated_clock.h"
#include "ui/k52shuttle_dlg.h"

namespace k52::platform {
namespace {

using Step = std::function<void(HWND dialog)>;

// A modal run of `Dialog` that calls `prepare` at the end of its
// initialisation (before the texts are fitted), and `read` once the dialog
// manager and the back end are done with the window; then it ends.
template <class Dialog>
class Reading : public Dialog {
 public:
  template <class... Args>
  Reading(Step prepare, Step read, Args&&... args)
      : Dialog(std::forward<Args>(args)...), m_prepare(std::move(prepare)), m_read(std::move(read)) {}

 protected:
  bool OnInitDialog() override {
    const bool focus = Dialog::OnInitDialog();
    if (m_prepare) m_prepare(HwndOf(*this));
    this->SetTimer(kReadTimer, 1);
    return focus;
  }

  void OnTimer(std::uintptr_t id) override {
    if (id != kReadTimer) return Dialog::OnTimer(id);
    this->KillTimer(kReadTimer);
    m_read(HwndOf(*this));
    this->EndDialog(1);
  }

 private:
  static constexpr std::uintptr_t kReadTimer = 7;
  Step m_prepare, m_read;
};

class MainTemplate : public CDialog {
 public:
  MainTemplate() : CDialog(res::IDD_K52SHUTTLE_DIALOG) {}
};

RECT RectInDialog(HWND control, HWND dialog) {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The template's rectangle in pixels, each of place and size converted on its
// own, as the dialog manager does.
RECT TemplateRect(HWND dialog, const res::DialogRect& rect) {
  RECT place{rect.x, rect.y, rect.cx, rect.cy};
  ::MapDialogRect(dialog, &place);
  return {place.left, place.top, place.left + place.right, place.top + place.bottom};
}

const res::ControlTemplate& TemplateOf(int id) {
  for (const res::ControlTemplate& control : res::main_dialog::kControls)
    if (control.id == id) return control;
  throw std::logic_error("no control " + std::to_string(id) + " in the main template");
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

int HeightOf(HFONT font) {
  LOGFONTW look{};
  ::GetObjectW(font, sizeof look, &look);
  return std::abs(look.lfHeight);
}

// `look` at `pixels`, for measuring a size the field was not given.
struct ScopedFont {
  ScopedFont(HFONT like, int pixels) {
    LOGFONTW look{};
    ::GetObjectW(like, sizeof look, &look);
    look.lfHeight = look.lfHeight < 0 ? -pixels : pixels;
    font = ::CreateFontIndirectW(&look);
  }
  ~ScopedFont() { ::DeleteObject(font); }
  HFONT font;
};

int TextWidth(HFONT font, const std::wstring& text) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return extent.cx;
}

// The field's own room for text: the rectangle it formats its text in.
int FormatWidth(HWND field) {
  RECT r{};
  ::SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r.right - r.left;
}

std::wstring WithDigit(std::wstring shape, wchar_t digit) {
  for (wchar_t& c : shape)
    if (c >= L'0' && c <= L'9') c = digit;
  return shape;
}

// The digits whose strings of `shape` are wider than `field`'s room in `font`.
std::wstring CutDigits(HWND field, HFONT font, const std::wstring& shape) {
  std::wstring cut;
  for (wchar_t d = L'0'; d <= L'9'; ++d)
    if (TextWidth(font, WithDigit(shape, d)) > FormatWidth(field)) cut += d;
  return cut;
}

// Whether the field shows the whole of its text: its first character stands
// inside the rectangle, not scrolled out of it.
bool ShowsFirstCharacter(HWND field) {
  RECT r{};
  ::SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  const auto at = static_cast<DWORD>(::SendMessageW(field, EM_POSFROMCHAR, 0, 0));
  return static_cast<short>(LOWORD(at)) >= r.left;
}

class TextFitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
  }
};

// Every control of the main dialog against its template rectangle: labels
// may have grown to the right; an attached spinner stands at the right end of
// the offset field, which narrows for it, and one that is not keeps its
// corner (it sizes itself to its arrows); the rest is exactly the template's.
// `grown` is the label (by child index) that must have grown.
void ExpectTemplatePlaces(HWND dialog, int grown = -1) {
  int index = 0;
  HWND child = ::GetWindow(dialog, GW_CHILD);
  HWND spinner = ::GetDlgItem(dialog, res::IDC_SPIN_OFFSET);
  const bool attached = ::SendMessageW(spinner, UDM_GETBUDDY, 0, 0) != 0;
  const RECT offset = TemplateRect(dialog, TemplateOf(res::IDC_EDIT_OFFSET).rect);
  for (const res::ControlTemplate& control : res::main_dialog::kControls) {
    ASSERT_NE(child, nullptr);
    const RECT expected = TemplateRect(dialog, control.rect), actual = RectInDialog(child, dialog);
    SCOPED_TRACE(::testing::Message() << "control " << index << " (id " << control.id << ") at " << Describe(actual)
                                      << ", template " << Describe(expected));
    const bool keepsCorner = control.kind == res::ControlClass::kStatic ||
                             (control.kind == res::ControlClass::kUpDown && !attached) ||
                             (control.id == res::IDC_EDIT_OFFSET && attached);
    if (keepsCorner) {
      EXPECT_EQ(actual.left, expected.left);
      EXPECT_EQ(actual.top, expected.top);
    }
    if (control.kind == res::ControlClass::kStatic) {
      EXPECT_EQ(actual.bottom, expected.bottom);
      if (index == grown) {
        EXPECT_GT(actual.right, expected.right) << "the label grew";
      } else {
        EXPECT_GE(actual.right, expected.right);
      }
    } else if (control.kind == res::ControlClass::kUpDown) {
      // Inside the right end of the field's template rectangle, over the
      // border of the narrowed field.
      if (attached) {
        const RECT field = RectInDialog(::GetDlgItem(dialog, res::IDC_EDIT_OFFSET), dialog);
        EXPECT_LE(actual.right, offset.right);
        EXPECT_GE(actual.right, field.right);
        EXPECT_LE(actual.left, field.right);
        EXPECT_EQ(actual.top, offset.top);
        EXPECT_EQ(actual.bottom, offset.bottom);
      }
    } else if (control.id == res::IDC_EDIT_OFFSET && attached) {
      EXPECT_EQ(actual.bottom, expected.bottom);
      EXPECT_LT(actual.right, expected.right) << "narrowed for the spinner";
    } else {
      EXPECT_TRUE(actual == expected);
    }
    child = ::GetWindow(child, GW_HWNDNEXT);
    ++index;
  }
}

// The program's own main dialog with its real texts: the clock at wide
// digits, the saved offset, the boards' columns.
TEST_F(TextFitTest, TheMainDialogsControlsStayInTheirTemplatePlaces) {
  test::TempFolder folder("k52-fit");
  folder.Write("[SETTING]\r\nSPINPOS=0\r\n");
  SimulatedClock clock;
  clock.SetTime(1700000430 + 6 * 3600 + 59 * 60 + 58);  // 2023-11-15 05:20:28 UTC
  settings::Profile profile(folder.SettingsFile());
  Reading<CK52ShuttleDlg> dialog(
      nullptr,
      [&](HWND hwnd) {
        ExpectTemplatePlaces(hwnd);
        HWND field = ::GetDlgItem(hwnd, res::IDC_EDIT_CLOCK), offset = ::GetDlgItem(hwnd, res::IDC_EDIT_OFFSET);
        const HFONT clockFont = FontOf(field);
        const HFONT offsetAt0 = FontOf(offset);
        std::printf("dialog font %d px; clock field %d px (room %d), offset field %d px (room %d)\n",
                    HeightOf(FontOf(hwnd)), HeightOf(clockFont), FormatWidth(field), HeightOf(offsetAt0),
                    FormatWidth(offset));
        EXPECT_TRUE(ShowsFirstCharacter(field));
        EXPECT_EQ(CutDigits(field, clockFont, L"00:00:00"), L"") << "every clock text fits";
        // The offset field is sized for the range's widest bound, whatever the
        // position: it shows 500 in the font it had for 0.
        ::SendDlgItemMessageW(hwnd, res::IDC_SPIN_OFFSET, UDM_SETPOS32, 0, 500);
        EXPECT_EQ(FontOf(offset), offsetAt0);
        EXPECT_EQ(CutDigits(offset, offsetAt0, L"000"), L"");
        EXPECT_TRUE(ShowsFirstCharacter(offset));
      },
      clock, profile);
  ASSERT_EQ(dialog.DoModal(), 1);
}

struct FieldCase {
  const char* name;
  int id;
  std::wstring shape;  // the text's digits: each digit in turn
  bool tooWide;        // for the dialog's font, in the template's field
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldFitTest : public TextFitTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldFitTest, AFieldKeepsItsRectangleAndShowsItsWholeText) {
  const FieldCase& c = GetParam();
  HFONT chosen = nullptr;
  Reading<MainTemplate> dialog(nullptr, [&](HWND hwnd) {
    HWND field = ::GetDlgItem(hwnd, c.id);
    const HFONT dialogFont = FontOf(hwnd);
    const RECT place = RectInDialog(field, hwnd);
    // Every text of the shape: the field's font stays the same handle, made
    // once for them all.
    ::SetWindowTextW(field, WithDigit(c.shape, L'1').c_str());
    chosen = FontOf(field);
    for (wchar_t d = L'0'; d <= L'9'; ++d) {
      ::SetWindowTextW(field, WithDigit(c.shape, d).c_str());
      SCOPED_TRACE(WithDigit(c.shape, d).size());
      EXPECT_EQ(FontOf(field), chosen);
      EXPECT_TRUE(ShowsFirstCharacter(field));
    }
    EXPECT_TRUE(RectInDialog(field, hwnd) == place)
        << Describe(RectInDialog(field, hwnd)) << " from " << Describe(place);
    EXPECT_TRUE(place == TemplateRect(hwnd, TemplateOf(c.id).rect));
    EXPECT_EQ(CutDigits(field, chosen, c.shape), L"") << "every text of the shape fits";
    if (!c.tooWide) {
      EXPECT_EQ(chosen, dialogFont) << "a text that fits keeps the dialog's own font";
      return;
    }
    ASSERT_NE(CutDigits(field, dialogFont, c.shape), L"") << "the case's text must be too wide for the dialog's font";
    EXPECT_LT(HeightOf(chosen), HeightOf(dialogFont));
    const ScopedFont larger(dialogFont, HeightOf(chosen) + 1);
    EXPECT_NE(CutDigits(field, larger.font, c.shape), L"") << "the largest size that fits: one pixel more cuts some";
    std::printf("%s: %d px of %d in a room of %d\n", c.name, HeightOf(chosen), HeightOf(dialogFont),
                FormatWidth(field));
  });
  ASSERT_EQ(dialog.DoModal(), 1);
  if (c.tooWide) {
    EXPECT_EQ(::GetObjectType(chosen), 0u) << "the smaller font went with the dialog";
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldFitTest,
                         ::testing::Values(FieldCase{"WideClock", res::IDC_EDIT_CLOCK, L"00:00:00:00", true},
                                           FieldCase{"ClockThatFits", res::IDC_EDIT_CLOCK, L"0:0", false},
                                           FieldCase{"WideOffset", res::IDC_EDIT_OFFSET, L"00000000", true},
                                           FieldCase{"OffsetThatFits", res::IDC_EDIT_OFFSET, L"0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A label given a text far longer than its template's grows over the label
// beside it; neither that label nor anything else moves.
TEST_F(TextFitTest, AGrowingLabelKeepsItsCornerAndMovesNoNeighbour) {
  constexpr int kFirstLabel = 3;  // "ポインドラ宇宙港", left of "ポンジャバ宇宙港"
  Reading<MainTemplate> dialog(
      [](HWND hwnd) {
        HWND label = ::GetWindow(hwnd, GW_CHILD);
        for (int i = 0; i < kFirstLabel; ++i) label = ::GetWindow(label, GW_HWNDNEXT);
        ::SetWindowTextW(label, L"ポインドラ宇宙港ポインドラ宇宙港ポインドラ");
      },
      [](HWND hwnd) {
        ExpectTemplatePlaces(hwnd, kFirstLabel);
        HWND label = ::GetWindow(hwnd, GW_CHILD);
        for (int i = 0; i < kFirstLabel; ++i) label = ::GetWindow(label, GW_HWNDNEXT);
        const RECT neighbour = RectInDialog(::GetWindow(label, GW_HWNDNEXT), hwnd);
        EXPECT_GT(RectInDialog(label, hwnd).right, neighbour.left) << "grown over its neighbour";
      });
  ASSERT_EQ(dialog.DoModal(), 1);
}

}  // namespace
}  // namespace k52::platform
