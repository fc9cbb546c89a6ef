#pragma once
// The window-style bits that the dialog templates carry, with the values the
// templates were written in. The platform layer turns each into the toolkit's
// nearest behaviour.

#include <cstdint>

namespace k52::res {

using StyleBits = std::uint32_t;

// Window styles.
inline constexpr StyleBits WS_POPUP = 0x80000000;
inline constexpr StyleBits WS_CHILD = 0x40000000;
inline constexpr StyleBits WS_VISIBLE = 0x10000000;
inline constexpr StyleBits WS_BORDER = 0x00800000;
inline constexpr StyleBits WS_DLGFRAME = 0x00400000;
inline constexpr StyleBits WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr StyleBits WS_SYSMENU = 0x00080000;
inline constexpr StyleBits WS_THICKFRAME = 0x00040000;
inline constexpr StyleBits WS_GROUP = 0x00020000;
inline constexpr StyleBits WS_TABSTOP = 0x00010000;

// Extended window styles.
inline constexpr StyleBits WS_EX_RIGHT = 0x00001000;
inline constexpr StyleBits WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
inline constexpr StyleBits DS_ABSALIGN = 0x0001;
inline constexpr StyleBits DS_SETFONT = 0x0040;
inline constexpr StyleBits DS_MODALFRAME = 0x0080;
inline constexpr StyleBits DS_CENTER = 0x0800;
inline constexpr StyleBits DS_CENTERMOUSE = 0x1000;

// Edit styles.
inline constexpr StyleBits ES_RIGHT = 0x0002;
inline constexpr StyleBits ES_AUTOHSCROLL = 0x0080;
inline constexpr StyleBits ES_READONLY = 0x0800;
inline constexpr StyleBits ES_NUMBER = 0x2000;

// Button styles.
inline constexpr StyleBits BS_PUSHBUTTON = 0x0000;
inline constexpr StyleBits BS_DEFPUSHBUTTON = 0x0001;
inline constexpr StyleBits BS_GROUPBOX = 0x0007;
inline constexpr StyleBits BS_TYPEMASK = 0x000F;

// Static styles.
inline constexpr StyleBits SS_LEFT = 0x0000;
inline constexpr StyleBits SS_ICON = 0x0003;
inline constexpr StyleBits SS_NOPREFIX = 0x0080;
inline constexpr StyleBits SS_TYPEMASK = 0x001F;

// Up-down styles.
inline constexpr StyleBits UDS_WRAP = 0x0001;
inline constexpr StyleBits UDS_SETBUDDYINT = 0x0002;
inline constexpr StyleBits UDS_ALIGNRIGHT = 0x0004;
inline constexpr StyleBits UDS_ALIGNLEFT = 0x0008;
inline constexpr StyleBits UDS_AUTOBUDDY = 0x0010;
inline constexpr StyleBits UDS_ARROWKEYS = 0x0020;
inline constexpr StyleBits UDS_NOTHOUSANDS = 0x0080;

// List-view styles.
inline constexpr StyleBits LVS_REPORT = 0x0001;
inline constexpr StyleBits LVS_SORTASCENDING = 0x0010;
inline constexpr StyleBits LVS_NOSORTHEADER = 0x8000;

}  // namespace k52::res
