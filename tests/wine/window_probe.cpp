// Lists the dialogs, menus and message boxes on the Wine desktop with their
// controls, for the real-window test to find what it clicks and to read what
// they show. One line per window, fields separated by tabs, texts in UTF-8:
//   window <hwnd> <class> <left> <top> <right> <bottom> <visible> <enabled> <owner> <title>
//   control <parent> <id> <class> <left> <top> <right> <bottom> <visible> <text>
//   tray <hwnd> <class> <visible> <title>   Wine's own notification area (where
//       the desktop has none) and the balloons shown, titled with their text
//   foreground <hwnd>
// Rectangles are in screen pixels.

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace {

// wchar_t is UTF-16 on Windows; a text cut inside a pair prints as the
// replacement character.
std::string Utf8(const std::wstring& text) {
  std::string out = k52::base::ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()))
                        .value_or("\xEF\xBF\xBD");
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// WM_GETTEXT crosses processes for every window class.
std::wstring TextOf(HWND hwnd) {
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
  return std::wstring(text, static_cast<std::size_t>(copied));
}

void PrintRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  std::printf("\t%ld\t%ld\t%ld\t%ld", r.left, r.top, r.right, r.bottom);
}

BOOL CALLBACK PrintControl(HWND hwnd, LPARAM parent) {
  std::printf("control\t%llu\t%d\t%s", static_cast<unsigned long long>(parent), GetDlgCtrlID(hwnd),
              Utf8(ClassOf(hwnd)).c_str());
  PrintRect(hwnd);
  std::printf("\t%d\t%s\n", IsWindowVisible(hwnd) ? 1 : 0, Utf8(TextOf(hwnd)).c_str());
  return TRUE;
}

BOOL CALLBACK PrintWindow(HWND hwnd, LPARAM) {
  const std::wstring kind = ClassOf(hwnd);
  if (kind == L"__winex11_standalone_tray" || (kind == L"tooltips_class32" && IsWindowVisible(hwnd))) {
    std::printf("tray\t%llu\t%s\t%d\t%s\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)),
                Utf8(kind).c_str(), IsWindowVisible(hwnd) ? 1 : 0, Utf8(TextOf(hwnd)).c_str());
    return TRUE;
  }
  if (kind != L"#32770" && kind != L"#32768") return TRUE;
  std::printf("window\t%llu\t%s", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)),
              Utf8(kind).c_str());
  PrintRect(hwnd);
  std::printf("\t%d\t%d\t%llu\t%s\n", IsWindowVisible(hwnd) ? 1 : 0, IsWindowEnabled(hwnd) ? 1 : 0,
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(hwnd, GW_OWNER))),
              Utf8(TextOf(hwnd)).c_str());
  if (kind == L"#32770") EnumChildWindows(hwnd, PrintControl, static_cast<LPARAM>(reinterpret_cast<UINT_PTR>(hwnd)));
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(PrintWindow, 0);
  std::printf("foreground\t%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetForegroundWindow())));
  return 0;
}
