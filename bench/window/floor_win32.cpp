// The floor the Windows program is measured against under Wine: the plainest
// Win32 window with the same controls (a clock field, an offset field with
// its up-down control, the close button, five group boxes, seven labels and
// seven report list views of 11 rows and three columns) and a 100 ms timer
// that sets the clock field's HH:MM:SS text when it changes. It reads no
// settings, converts no time zones and runs no engine. Built by
// bench/wine-window-cost.sh:
//
//   x86_64-w64-mingw32-g++ -O2 -static -municode floor_win32.cpp -lcomctl32 -lgdi32

#include <windows.h>
#include <commctrl.h>

#include <cwchar>

namespace {

// As right and bottom carry sizes, these rectangles suit Child but not Win32 calls that expect
// edges.
struct Box {
  const wchar_t* planet;
  RECT rect;  // left, top, width, height in pixels
};
struct Board {
  const wchar_t* spaceport;
  POINT label;
  RECT list;
};

// The main window's places in pixels of a 7 x 13 dialog font, as the Qt floor has them.
constexpr Box kBoxes[] = {{L"ポイーン", {9, 33, 402, 162}},
                          {L"ゲルニア", {9, 203, 402, 163}},
                          {L"ガルド", {9, 374, 201, 162}},
                          {L"デゴ", {210, 374, 201, 162}},
                          {L"ベネブ", {9, 544, 201, 163}}};
constexpr Board kBoards[] = {
    {L"ポインドラ宇宙港", {18, 49}, {18, 65, 183, 122}},   {L"ポンジャバ宇宙港", {219, 49}, {219, 65, 183, 122}},
    {L"ソロネッツ宇宙港", {18, 219}, {18, 236, 183, 121}}, {L"アクリル宇宙港", {219, 219}, {219, 236, 183, 121}},
    {L"クロゴケ宇宙港", {9, 390}, {18, 406, 183, 122}},    {L"ルボノス宇宙港", {219, 390}, {219, 406, 183, 122}},
    {L"ヤースル宇宙港", {18, 561}, {18, 577, 183, 121}}};
constexpr const wchar_t* kHeadings[] = {L"時刻", L"行先", L"制限"};
constexpr int kWidths[] = {40, 65, 55};
constexpr UINT_PTR kTimer = 1;

// Set by Build, which must therefore run before the first ShowClock.
HWND g_clock = nullptr;
// Made in wWinMain before the window, because Build hands it to the controls while the window is
// being created.
HFONT g_font = nullptr;

// Creates a visible child and gives it the shared font in place of the system's default. The
// control only refers to the font and does not own it, so g_font must outlive the control.
HWND Child(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int w, int h,
           DWORD exStyle = 0) {
  HWND child = CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  return child;
}

void Build(HWND window) {
  g_clock = Child(window, L"Edit", L"", ES_READONLY | ES_RIGHT | WS_BORDER, 9, 8, 59, 20);
  HWND offset = Child(window, L"Edit", L"0", ES_READONLY | ES_RIGHT | ES_NUMBER | WS_BORDER, 70, 8, 61, 20);
  // The zero size does not matter: UDS_ALIGNRIGHT fits the control to its buddy's right edge, and
  // UDS_SETBUDDYINT makes it write its position into the buddy's text.
  HWND upDown = Child(window, UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 0, 0);
  SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(offset), 0);
  SendMessageW(upDown, UDM_SETRANGE32, 0, 500);
  Child(window, L"Button", L"終了", BS_PUSHBUTTON, 341, 8, 70, 25);
  for (const Box& box : kBoxes)
    Child(window, L"Button", box.planet, BS_GROUPBOX, box.rect.left, box.rect.top, box.rect.right, box.rect.bottom);
  for (const Board& board : kBoards) {
    Child(window, L"Static", board.spaceport, SS_LEFT, board.label.x, board.label.y, 90, 14);
    // The list sorts by item text, which is the time; two-digit minutes make that order the order
    // of time.
    HWND list = Child(window, WC_LISTVIEWW, L"", LVS_REPORT | LVS_SORTASCENDING | LVS_NOSORTHEADER | WS_BORDER,
                      board.list.left, board.list.top, board.list.right, board.list.bottom);
    for (int c = 0; c < 3; ++c) {
      LVCOLUMNW column{};
      column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
      column.fmt = LVCFMT_LEFT;
      column.cx = kWidths[c];
      // The field is not const because the same structure also serves for reading; inserting does
      // not write to the text.
      column.pszText = const_cast<wchar_t*>(kHeadings[c]);
      SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    for (int row = 0; row < 11; ++row) {
      // "12:50" takes five characters and a terminator. The list keeps its own copy, so the buffer
      // may end with each row.
      wchar_t time[8];
      std::swprintf(time, 8, L"12:%02d", row * 5);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.pszText = time;
      // A sorted list chooses the place itself, so the cells must use the returned index and not
      // `row`.
      const auto place = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      const wchar_t* cells[] = {L"ゲルニア", L"ルーキー"};
      // Column 0 is the item's own text; the further columns are subitems from 1, hence cells[c -
      // 1].
      for (int c = 1; c < 3; ++c) {
        LVITEMW cell{};
        cell.iSubItem = c;
        cell.pszText = const_cast<wchar_t*>(cells[c - 1]);
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(place), reinterpret_cast<LPARAM>(&cell));
      }
    }
  }
}

// Compares with the text on show and sets it only when it differs, so most of the ten ticks in a
// second cause no repaint.
void ShowClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t text[16], shown[16];
  std::swprintf(text, 16, L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  GetWindowTextW(g_clock, shown, 16);
  if (std::wcscmp(text, shown) != 0) SetWindowTextW(g_clock, text);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The clock field must exist before ShowClock fills it, and the first text is set at once
      // instead of after the first 100 ms.
      Build(window);
      ShowClock();
      SetTimer(window, kTimer, 100, nullptr);
      return 0;
    case WM_TIMER:
      if (wParam == kTimer) ShowClock();
      return 0;
    case WM_COMMAND:
      // The controls are made without ids, so the notification code alone decides; the close
      // button sends BN_CLICKED, while the edit fields send EN_ codes.
      if (HIWORD(wParam) == BN_CLICKED) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // Puts WM_QUIT in the queue, which ends the message loop in wWinMain; without it the process
      // would outlive its window.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Registers the list view and up-down classes, which must be done before Build creates such
  // controls.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  HDC screen = GetDC(nullptr);
  // A negative height asks for the character height without internal leading: 9 points at 96 dots
  // per inch give -12 pixels.
  g_font = CreateFontW(-MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       L"MS UI Gothic");
  ReleaseDC(nullptr, screen);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  // Windows takes a system colour in place of a brush when one is added to its index, which keeps
  // index 0 distinct from null.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"K52WindowFloor";
  RegisterClassW(&windowClass);
  RECT frame{0, 0, 418, 712};
  // Widens the 418 by 712 client area by the caption and borders; left and top may turn negative,
  // so the window's size is taken from the differences.
  AdjustWindowRectEx(&frame, WS_CAPTION, FALSE, WS_EX_APPWINDOW);
  // WM_CREATE is handled before this call returns, so the font and the control classes have to be
  // ready by now.
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"K52WindowFloor", L"k52-window-floor", WS_POPUP | WS_CAPTION,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  MSG msg;
  // The test ends the loop on WM_QUIT, which gives 0, and also on an error, which gives -1.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
