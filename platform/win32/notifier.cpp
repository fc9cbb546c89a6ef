/*
 * Shows notifications through a notification area icon that belongs to one window at a time.
 * Notify adds the icon if needed, sounds the beep and then modifies the icon to carry the balloon.
 * The state is set only once the shell has accepted the icon, and removing or destroying the
 * notifier deletes it.
 */
#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/win32/win32_api.h"
#include "platform/icon.h"
#include "platform/notification.h"
#include "platform/win32/icon_data.h"
#include "platform/win32/native_window.h"
#include "res/icon/program_icon.h"

namespace k52::platform {

namespace {

constexpr UINT kIconId = 1;
constexpr wchar_t kTip[] = L"K52ShuttleNavigate";

// Cuts a text to the N - 1 characters that leave room for the closing NUL: an array of 64 takes at
// most 63.
template <std::size_t N>
void CopyText(wchar_t (&into)[N], std::u16string_view text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), n, into);
  into[n] = L'\0';
}

}  // namespace

// The notification area's icon of one window: Windows 10 and 11 show its
// balloon (NIF_INFO) as a toast.
struct CNotifier::State {
  HWND hwnd = nullptr;

  // The shell knows the icon by its window and id together, so adding, modifying and deleting all
  // start from this same pair.
  NOTIFYICONDATAW Data() const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = hwnd;
    data.uID = kIconId;
    return data;
  }
};

CNotifier::CNotifier() = default;

CNotifier::~CNotifier() { Remove(); }

void CNotifier::Add(CWnd& window) {
  HWND hwnd = HwndOf(window);
  // The same window again changes nothing; for another window the old icon is removed first.
  if (!hwnd || (m_state && m_state->hwnd == hwnd)) return;
  Remove();
  auto state = std::make_unique<State>();
  state->hwnd = hwnd;
  NOTIFYICONDATAW data = state->Data();
  data.uFlags = NIF_ICON | NIF_TIP;
  const IconHandle icon = LoadIcon(res::IDR_MAINFRAME);
  data.hIcon = icon.Data() ? icon.Data()->Icon() : nullptr;
  CopyText(data.szTip, std::u16string_view(reinterpret_cast<const char16_t*>(kTip)));
  // After a refusal the state stays empty, so the next Notify tries to add the icon again.
  if (!::Shell_NotifyIconW(NIM_ADD, &data)) return;
  // The version applies to an icon that already exists, so it is set after NIM_ADD.
  data.uVersion = NOTIFYICON_VERSION_4;
  ::Shell_NotifyIconW(NIM_SETVERSION, &data);
  m_state = std::move(state);
}

void CNotifier::Remove() {
  if (!m_state) return;
  NOTIFYICONDATAW data = m_state->Data();
  ::Shell_NotifyIconW(NIM_DELETE, &data);
  m_state.reset();
}

bool CNotifier::IsAdded() const { return m_state != nullptr; }

void CNotifier::Notify(CWnd& window, std::u16string_view title, std::u16string_view body) {
  Add(window);
  // The sound is the beep's alone, once, whether or not the balloon shows.
  ::MessageBeep(MB_ICONASTERISK);
  if (!m_state) return;
  NOTIFYICONDATAW data = m_state->Data();
  data.uFlags = NIF_INFO;
  CopyText(data.szInfoTitle, title);
  CopyText(data.szInfo, body);
  data.dwInfoFlags = NIIF_INFO | NIIF_NOSOUND;
  ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

}  // namespace k52::platform
