// The list views' notifications to their dialog: a double-click on a row,
// and the custom draw that gives a marked row its bold font.

#include <map>

#include "platform/win32/win32_api.h"
#include "platform/win32/dialog_window.h"
#include "platform/win32/text_fit.h"

namespace k52::platform {

namespace {

// One bold copy of each list font, made when first needed and kept for the
// process's life (the dialogs share their font).
class BoldFonts {
 public:
  ~BoldFonts() {
    for (const auto& [normal, bold] : m_fonts) ::DeleteObject(bold);
  }
  HFONT Of(HFONT normal) {
    const auto found = m_fonts.find(normal);
    if (found != m_fonts.end()) return found->second;
    LOGFONTW font{};
    if (!normal || ::GetObjectW(normal, sizeof(font), &font) == 0) return nullptr;
    font.lfWeight = FW_BOLD;
    HFONT bold = ::CreateFontIndirectW(&font);
    if (bold) m_fonts.emplace(normal, bold);
    return bold;
  }

 private:
  std::map<HFONT, HFONT> m_fonts;
};

BoldFonts& Bold() {
  static BoldFonts fonts;
  return fonts;
}

bool BoldFits(HWND list, HDC dc, HFONT bold, int item, int column) {
  wchar_t text[128] = {};
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = text;
  cell.cchTextMax = 128;
  const int length = static_cast<int>(
      ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
  HGDIOBJ previous = ::SelectObject(dc, bold);
  SIZE extent{};
  const bool measured = ::GetTextExtentPoint32W(dc, text, length, &extent) != FALSE;
  ::SelectObject(dc, previous);
  const int width = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  return measured && extent.cx + kListCellPadding <= width;
}

// The row's mark, its item data: not every list view passes it with a
// cell's custom draw.
bool Marked(HWND list, int item) {
  LVITEMW row{};
  row.mask = LVIF_PARAM;
  row.iItem = item;
  return ::SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&row)) && row.lParam == 1;
}

bool IsListView(HWND hwnd) {
  wchar_t name[32] = {};
  return ::GetClassNameW(hwnd, name, 32) > 0 && lstrcmpiW(name, WC_LISTVIEWW) == 0;
}

}  // namespace

INT_PTR DialogWindow::OnNotify(const NMHDR& header) {
  if (!IsListView(header.hwndFrom)) return FALSE;
  if (header.code == NM_DBLCLK) {
    const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
    if (activate.iItem >= 0) m_dialog.OnItemDoubleClick(static_cast<int>(header.idFrom), activate.iItem);
    return FALSE;
  }
  if (header.code != NM_CUSTOMDRAW) return FALSE;
  const auto& draw = reinterpret_cast<const NMLVCUSTOMDRAW&>(header);
  LRESULT result = CDRF_DODEFAULT;
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
    result = CDRF_NOTIFYITEMDRAW;
  } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw.nmcd.lItemlParam == 1) {
    result = CDRF_NOTIFYSUBITEMDRAW;
  } else if (draw.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) &&
             Marked(header.hwndFrom, static_cast<int>(draw.nmcd.dwItemSpec))) {
    HFONT normal = reinterpret_cast<HFONT>(::SendMessageW(header.hwndFrom, WM_GETFONT, 0, 0));
    HFONT bold = Bold().Of(normal);
    // Each cell in bold where bold fits its column; the columns keep their
    // widths, and a cell that bold would cut off stays readable in the
    // list's own font.
    const bool fits =
        bold && BoldFits(header.hwndFrom, draw.nmcd.hdc, bold, static_cast<int>(draw.nmcd.dwItemSpec), draw.iSubItem);
    ::SelectObject(draw.nmcd.hdc, fits ? bold : normal);
    result = CDRF_NEWFONT;
  }
  ::SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace k52::platform
