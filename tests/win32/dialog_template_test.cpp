// The in-memory templates as the dialog manager reads them: each control of
// both templates comes out with its id, window class, styles, text and the
// template's rectangle in the dialog manager's own dialog units.

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_api.h"
#include "platform/paint_dc.h"
#include "platform/win32/dialog_template_bytes.h"
#include "res/dialogs/about_dialog_template.h"
#include "res/dialogs/main_dialog_template.h"

namespace k52::platform {
namespace {

INT_PTR CALLBACK NoHandler(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::wstring ClassName(HWND hwnd) {
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring ExpectedClass(res::ControlClass kind) {
  switch (kind) {
    case res::ControlClass::kButton:
      return L"Button";
    case res::ControlClass::kEdit:
      return L"Edit";
    case res::ControlClass::kStatic:
      return L"Static";
    case res::ControlClass::kListView:
      return L"SysListView32";
    case res::ControlClass::kUpDown:
      return L"msctls_updown32";
  }
  return {};
}

std::wstring TextOf(HWND hwnd) {
  wchar_t text[256] = {};
  ::GetWindowTextW(hwnd, text, 256);
  return text;
}

class DialogTemplateTest : public ::testing::TestWithParam<const res::DialogTemplate*> {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
  }
};

TEST_P(DialogTemplateTest, TheDialogManagerCreatesEveryControlAsTheTemplateSays) {
  const res::DialogTemplate& tmpl = *GetParam();
  const std::vector<std::uint16_t> bytes = BuildDialogTemplate(tmpl, tmpl.font.face);
  HWND dialog = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                             reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, &NoHandler, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), std::wstring(tmpl.caption.begin(), tmpl.caption.end()));
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(dialog, GWL_EXSTYLE)) & tmpl.exStyle, tmpl.exStyle);

  RECT client{};
  ::GetClientRect(dialog, &client);
  RECT size{0, 0, tmpl.rect.cx, tmpl.rect.cy};
  ::MapDialogRect(dialog, &size);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);

  HWND child = ::GetWindow(dialog, GW_CHILD);
  for (const res::ControlTemplate& control : tmpl.controls) {
    // Controls without their own window class (the header inside a list
    // view) are not the template's: the walk is over the dialog's children.
    ASSERT_NE(child, nullptr) << "fewer controls than the template has";
    SCOPED_TRACE(::testing::Message() << "control " << control.id << " at " << control.rect.x << "," << control.rect.y);
    EXPECT_EQ(::GetDlgCtrlID(child), control.id);
    EXPECT_EQ(ClassName(child), ExpectedClass(control.kind));
    const auto style = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongW(child, GWL_EXSTYLE));
    // The dialog manager draws a control's WS_BORDER as the sunken client
    // edge of its three-dimensional look.
    const bool bordered = (style & res::WS_BORDER) != 0 || (exStyle & WS_EX_CLIENTEDGE) != 0;
    EXPECT_EQ((style | res::WS_BORDER) & control.style, control.style);
    EXPECT_EQ(bordered, (control.style & res::WS_BORDER) != 0);
    EXPECT_EQ(exStyle & control.exStyle, control.exStyle);
    if (control.resource == 0 && control.kind != res::ControlClass::kUpDown) {
      EXPECT_EQ(TextOf(child), std::wstring(control.text.begin(), control.text.end()));
    }
    if (control.resource != 0) {
      EXPECT_NE(::SendMessageW(child, STM_GETICON, 0, 0), 0) << "the icon static shows no icon";
    }
    // Place and size are converted each on its own, as the dialog manager does.
    RECT place{control.rect.x, control.rect.y, control.rect.cx, control.rect.cy};
    ::MapDialogRect(dialog, &place);
    const RECT expected{place.left, place.top, place.left + place.right, place.top + place.bottom};
    RECT actual{};
    ::GetWindowRect(child, &actual);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
    // An up-down control sizes itself to the arrows' own width; an icon
    // static shows the icon at its own size, whatever the template's.
    if (control.resource != 0) {
      EXPECT_EQ(actual.left, expected.left);
      EXPECT_EQ(actual.top, expected.top);
      EXPECT_EQ(actual.right - actual.left, ::GetSystemMetrics(SM_CXICON));
      EXPECT_EQ(actual.bottom - actual.top, ::GetSystemMetrics(SM_CYICON));
    } else if (control.kind != res::ControlClass::kUpDown) {
      EXPECT_EQ(actual.left, expected.left);
      EXPECT_EQ(actual.top, expected.top);
      EXPECT_EQ(actual.right, expected.right);
      EXPECT_EQ(actual.bottom, expected.bottom);
    }
    child = ::GetWindow(child, GW_HWNDNEXT);
  }
  EXPECT_EQ(child, nullptr) << "more controls than the template has";
  ::DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(BothTemplates, DialogTemplateTest,
                         ::testing::Values(&res::kMainDialogTemplate, &res::kAboutDialogTemplate),
                         [](const auto& info) { return info.param->id == res::IDD_ABOUTBOX ? "About" : "Main"; });

// The layout the dialog manager reads: every item starts on a four-byte
// boundary, whatever the lengths of the texts before it.
TEST(DialogTemplateBytes, EveryItemStartsOnADwordBoundary) {
  for (std::u16string_view caption : {u"", u"a", u"ab", u"abc"}) {
    for (std::u16string_view text : {u"", u"x", u"xy"}) {
      const res::ControlTemplate controls[] = {
          {res::ControlClass::kStatic, 7, text, {1, 2, 3, 4}, res::WS_CHILD},
          {res::ControlClass::kButton, 8, text, {5, 6, 7, 8}, res::WS_CHILD},
      };
      const res::DialogTemplate tmpl{1, res::WS_POPUP, 0, {0, 0, 10, 10}, caption, {u"F", 9}, controls};
      const std::vector<std::uint16_t> words = BuildDialogTemplate(tmpl, tmpl.font.face);
      // Header: 13 words, the empty menu and class, the caption and the font.
      std::size_t at = 13 + 2 + caption.size() + 1 + 3 + 2;
      for (const res::ControlTemplate& control : controls) {
        at += at % 2;
        SCOPED_TRACE(::testing::Message() << "caption " << caption.size() << " text " << text.size());
        EXPECT_EQ(words.at(at + 10), control.id);    // the id's low word, after help id and styles
        EXPECT_EQ(words.at(at + 12), 0xFFFF);        // the class by number
        at += 12 + 2 + control.text.size() + 1 + 1;  // fixed part, class, text, no creation data
      }
      EXPECT_EQ(words.size(), at);
    }
  }
}

}  // namespace
}  // namespace k52::platform
