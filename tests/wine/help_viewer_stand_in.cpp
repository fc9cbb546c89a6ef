// Stands in for the help viewer that WinHelpW reaches: the window of class
// "MS_WINHELP" that it sends its request to (WM_COPYDATA, the WINHELP block),
// so that the real-window test sees which file and topic F1 asks for without
// any viewer opening the file. Writes "ready" to READY once its window is
// there, then, on the first request, the request to OUT, one field a line:
//   command <n>
//   data <hex>
//   file <path as given>
// and ends. Both paths are Windows paths.
//
//   help_viewer_stand_in.exe READY OUT

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const wchar_t* g_out = nullptr;

// The block that WinHelp sends; the file name is ANSI text at ofsFilename.
#pragma pack(push, 1)
struct WinHelpBlock {
  std::uint16_t size;
  std::uint16_t command;
  std::int32_t data;
  std::int32_t reserved;
  std::uint16_t ofsFilename;
  std::uint16_t ofsData;
};
#pragma pack(pop)

bool WriteWhole(const wchar_t* path, const std::string& text) {
  // Written aside, then put in place: the test never reads half a file.
  const std::wstring aside = std::wstring(path) + L".part";
  FILE* out = _wfopen(aside.c_str(), L"wb");
  if (!out) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && written && MoveFileExW(aside.c_str(), path, MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcW(hwnd, message, wParam, lParam);
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (copy->cbData < sizeof(WinHelpBlock)) return FALSE;
  WinHelpBlock block;
  std::memcpy(&block, copy->lpData, sizeof block);
  std::string file;
  if (block.ofsFilename >= sizeof block && block.ofsFilename < copy->cbData) {
    const char* name = static_cast<const char*>(copy->lpData) + block.ofsFilename;
    file.assign(name, strnlen(name, copy->cbData - block.ofsFilename));
  }
  char fields[64];
  std::snprintf(fields, sizeof fields, "command %u\ndata %#lx\n", block.command,
                static_cast<unsigned long>(static_cast<std::uint32_t>(block.data)));
  WriteWhole(g_out, fields + ("file " + file + "\n"));
  PostQuitMessage(0);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  g_out = argv[2];
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MS_WINHELP";
  if (!RegisterClassW(&windowClass)) return 1;
  // Hidden, but a top-level window, which FindWindow looks among.
  if (!CreateWindowExW(0, L"MS_WINHELP", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr))
    return 1;
  if (!WriteWhole(argv[1], "ready\n")) return 1;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
