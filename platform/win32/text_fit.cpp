#include "platform/win32/text_fit.h"

#include <algorithm>
#include <string>

#include "platform/win32/native_window.h"
#include "res/dialogs/window_styles.h"

namespace k52::platform {

namespace {

// Space a neighbour keeps from a control that grew into it, at most.
constexpr int kNeighbourGap = 3;
// A list view cell's text margins, both sides together.
constexpr int kCellPadding = 12;

std::wstring ClassOf(HWND window) {
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  return name;
}

RECT ClientRectInParent(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A memory device context for measuring, made once: a window's own would
// cost the window system a round trip each time the clock's text changes.
HDC MeasuringDC() {
  static HDC dc = ::CreateCompatibleDC(nullptr);
  return dc;
}

int TextWidth(HWND control, bool noPrefix) {
  const int length = ::GetWindowTextLengthW(control);
  if (length == 0) return 0;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), length + 1)));
  HDC dc = MeasuringDC();
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(SYSTEM_FONT));
  RECT r{};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0u));
  ::SelectObject(dc, old);
  return r.right - r.left;
}

// The outer width that shows the control's whole text; 0 for controls that
// show no text of their own.
int NeededWidth(HWND control) {
  const std::wstring kind = ClassOf(control);
  const LONG style = ::GetWindowLongW(control, GWL_STYLE);
  if (kind == L"Static") {
    // Icons and frames have no text to fit; only left-aligned texts grow.
    if ((style & res::SS_TYPEMASK) != res::SS_LEFT) return 0;
    return TextWidth(control, (style & res::SS_NOPREFIX) != 0) + 1;
  }
  if (kind == L"Edit") {
    RECT window{}, client{};
    ::GetWindowRect(control, &window);
    ::GetClientRect(control, &client);
    const auto margins = static_cast<DWORD>(::SendMessageW(control, EM_GETMARGINS, 0, 0));
    const int frame = (window.right - window.left) - (client.right - client.left);
    return TextWidth(control, true) + LOWORD(margins) + HIWORD(margins) + frame + 2;
  }
  return 0;
}

bool SameRow(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

void Grow(HWND control, int width);

// Moves the siblings that stand right of `grown` on its row out of its way,
// each keeping up to its old gap.
void PushNeighbours(HWND grown, const RECT& before, const RECT& after) {
  for (HWND sibling = ::GetWindow(::GetParent(grown), GW_CHILD); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == grown) continue;
    const RECT r = ClientRectInParent(sibling);
    // An up-down control overlaps the border of the buddy it is aligned to
    // and moves with the buddy's right edge.
    const bool attached = ClassOf(sibling) == UPDOWN_CLASSW &&
                          reinterpret_cast<HWND>(::SendMessageW(sibling, UDM_GETBUDDY, 0, 0)) == grown;
    if (!SameRow(before, r) || (!attached && r.left < before.right)) continue;
    const int gap = attached ? static_cast<int>(r.left - before.right)
                             : std::min(static_cast<int>(r.left - before.right), kNeighbourGap);
    const int shift = after.right + gap - r.left;
    if (shift <= 0) continue;
    ::SetWindowPos(sibling, nullptr, r.left + shift, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PushNeighbours(sibling, r, {r.left + shift, r.top, r.right + shift, r.bottom});
  }
}

void Grow(HWND control, int width) {
  const RECT before = ClientRectInParent(control);
  if (width <= before.right - before.left) return;
  ::SetWindowPos(control, nullptr, 0, 0, width, before.bottom - before.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PushNeighbours(control, before, {before.left, before.top, before.left + width, before.bottom});
}

}  // namespace

void FitControlText(HWND control) { Grow(control, NeededWidth(control)); }

void FitDialogTexts(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    FitControlText(child);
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
  const int needed = static_cast<int>(extent.cx) + kCellPadding;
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
