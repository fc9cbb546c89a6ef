#include "platform/win32/text_fit.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/common/text_fit.h"
#include "platform/win32/dialog_window.h"
#include "platform/win32/native_window.h"
#include "res/dialogs/window_styles.h"

namespace k52::platform {

namespace {

// An edit field with the sunken edge of WS_BORDER keeps a pixel on each side
// between the edge and its margins.
constexpr int kEditEdgeGap = 2;

std::wstring ClassOf(HWND window) {
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  return name;
}

std::wstring TextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length == 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

// A memory device context for measuring, made once: a window's own would
// cost the window system a round trip each time the clock's text changes.
HDC MeasuringDC() {
  static HDC dc = ::CreateCompatibleDC(nullptr);
  return dc;
}

int TextWidth(HGDIOBJ font, std::wstring_view text, bool noPrefix) {
  if (text.empty()) return 0;
  HDC dc = MeasuringDC();
  HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(SYSTEM_FONT));
  RECT r{};
  ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0u));
  ::SelectObject(dc, old);
  return r.right - r.left;
}

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

// A label's outer width that shows its whole text; 0 for icons and frames,
// which have no text to fit: only left-aligned texts grow.
int LabelWidth(HWND label) {
  const LONG style = ::GetWindowLongW(label, GWL_STYLE);
  if ((style & res::SS_TYPEMASK) != res::SS_LEFT) return 0;
  return TextWidth(FontOf(label), TextOf(label), (style & res::SS_NOPREFIX) != 0) + 1;
}

// Grows `label` to the right, to `width`; it keeps its left and top, and
// what stands beside it stays where it is.
void Widen(HWND label, int width) {
  RECT r{};
  ::GetWindowRect(label, &r);
  if (width <= r.right - r.left) return;
  ::SetWindowPos(label, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The room for text inside an edit field, in pixels: its client area less
// its margins.
int TextRoom(HWND field) {
  RECT client{};
  ::GetClientRect(field, &client);
  const auto margins = static_cast<DWORD>(::SendMessageW(field, EM_GETMARGINS, 0, 0));
  return (client.right - client.left) - LOWORD(margins) - HIWORD(margins) - kEditEdgeGap;
}

// What `field` is sized for: its own text, or, where it is the buddy that an
// up-down writes its position into, the longer of the up-down's bounds
// (while the up-down has a range of its own).
std::u16string WidestText(HWND field) {
  for (HWND sibling = ::GetWindow(::GetParent(field), GW_CHILD); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (ClassOf(sibling) != UPDOWN_CLASSW) continue;
    if ((::GetWindowLongW(sibling, GWL_STYLE) & res::UDS_SETBUDDYINT) == 0) continue;
    if (reinterpret_cast<HWND>(::SendMessageW(sibling, UDM_GETBUDDY, 0, 0)) != field) continue;
    int lower = 0, upper = 0;
    ::SendMessageW(sibling, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    if (lower == kOpenRangeLower && upper == kOpenRangeUpper) break;
    const std::wstring low = std::to_wstring(lower), high = std::to_wstring(upper);
    return ToU16(low.size() > high.size() ? low : high);
  }
  return ToU16(TextOf(field));
}

}  // namespace

TextFit::~TextFit() {
  for (const auto& [key, font] : m_fonts) ::DeleteObject(font);
}

HFONT TextFit::FontOfHeight(HFONT dialogFont, int pixels) {
  LOGFONTW look{};
  ::GetObjectW(dialogFont, sizeof look, &look);
  if (pixels == std::abs(look.lfHeight)) return dialogFont;
  HFONT& font = m_fonts[{dialogFont, pixels}];
  if (!font) {
    // The same face, weight and character set; the height as the dialog
    // font gives its own, as character or as cell height.
    look.lfHeight = look.lfHeight < 0 ? -pixels : pixels;
    look.lfWidth = 0;
    font = ::CreateFontIndirectW(&look);
  }
  return font ? font : dialogFont;
}

void TextFit::FitField(HWND field) {
  HFONT dialogFont = FontOf(::GetParent(field));
  if (!dialogFont) return;
  const std::u16string text = WidestText(field);
  const int room = TextRoom(field);
  std::u16string shape = WithDigitsAs(text, u'0');
  Chosen& chosen = m_chosen[field];
  if (chosen.dialogFont != dialogFont || chosen.room != room || chosen.shape != shape) {
    LOGFONTW look{};
    ::GetObjectW(dialogFont, sizeof look, &look);
    chosen.height = LargestFittingSize(std::abs(look.lfHeight), 1, room, [&](int pixels) {
      HFONT font = FontOfHeight(dialogFont, pixels);
      const char16_t digit = WidestDigit([&](char16_t d) { return TextWidth(font, std::wstring(1, d), true); });
      return TextWidth(font, ToWide(WithDigitsAs(text, digit)), true);
    });
    chosen.dialogFont = dialogFont;
    chosen.room = room;
    chosen.shape = std::move(shape);
  }
  HFONT wanted = FontOfHeight(dialogFont, chosen.height);
  if (FontOf(field) == wanted) return;
  // A new font brings the field new margins; it keeps those of the dialog's
  // font, and with them the room its text was fitted to.
  const auto margins = static_cast<DWORD>(::SendMessageW(field, EM_GETMARGINS, 0, 0));
  ::SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(wanted), TRUE);
  ::SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, static_cast<LPARAM>(margins));
}

void TextFit::FitControl(HWND control) {
  const std::wstring kind = ClassOf(control);
  if (kind == L"Static") Widen(control, LabelWidth(control));
  if (kind == L"Edit") FitField(control);
}

void TextFit::FitDialog(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) FitControl(child);
}

void FitListColumn(HWND list, int column, std::u16string_view text) {
  // Measured as LVM_GETSTRINGWIDTH measures, in the list's font, without the
  // window's own device context that it takes each time.
  const std::wstring copy = ToWide(text);
  HDC dc = MeasuringDC();
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0));
  HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, copy.c_str(), static_cast<int>(copy.size()), &extent);
  ::SelectObject(dc, old);
  const int needed = static_cast<int>(extent.cx) + kListCellPadding;
  const int width = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  if (needed <= width) return;
  // A column widens only into room that the list has to spare, so that
  // fitting never brings up a horizontal scroll bar over the last row.
  HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  int total = 0;
  for (int c = 0; c < columns; ++c)
    total += static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  RECT client{};
  ::GetClientRect(list, &client);
  // Room for the vertical scroll bar is kept while it is not yet shown.
  const bool scrolls = (::GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0;
  // Read once: Wine asks its registry afresh on every call.
  static const int scrollBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  const int room = (client.right - client.left) - (scrolls ? 0 : scrollBarWidth);
  const int spare = room - total;
  const int wanted = std::min(needed, width + spare);
  if (wanted > width) ::SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(wanted, 0));
}

}  // namespace k52::platform
