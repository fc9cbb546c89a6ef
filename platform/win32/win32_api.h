#pragma once
// The Win32 API for the Windows back end's sources. The API's headers define
// as macros many names that the platform interface also uses (window styles,
// IDOK, SetWindowText, LoadIcon, ...); they are undefined here, so that each
// name means the interface's own and the API is called by its wide (W) name.
// The interface's constants carry the API's values.

#include <windows.h>
#include <commctrl.h>

#undef AppendMenu
#undef BS_DEFPUSHBUTTON
#undef BS_GROUPBOX
#undef BS_PUSHBUTTON
#undef BS_TYPEMASK
#undef DS_ABSALIGN
#undef DS_CENTER
#undef DS_CENTERMOUSE
#undef DS_MODALFRAME
#undef DS_SETFONT
#undef ES_AUTOHSCROLL
#undef ES_NUMBER
#undef ES_READONLY
#undef ES_RIGHT
#undef GetProfileInt
#undef GetWindowText
#undef IDCANCEL
#undef IDOK
#undef LVCFMT_LEFT
#undef LVS_NOSORTHEADER
#undef LVS_REPORT
#undef LVS_SORTASCENDING
#undef LoadIcon
#undef LoadString
#undef MB_ICONEXCLAMATION
#undef MB_OK
#undef MF_CHECKED
#undef MF_ENABLED
#undef MF_GRAYED
#undef MF_POPUP
#undef MF_SEPARATOR
#undef MF_STRING
#undef MF_UNCHECKED
#undef SM_CXICON
#undef SM_CYICON
#undef SS_ICON
#undef SS_LEFT
#undef SS_NOPREFIX
#undef SS_TYPEMASK
#undef SetWindowText
#undef UDS_ALIGNLEFT
#undef UDS_ALIGNRIGHT
#undef UDS_ARROWKEYS
#undef UDS_AUTOBUDDY
#undef UDS_NOTHOUSANDS
#undef UDS_SETBUDDYINT
#undef UDS_WRAP
#undef WS_BORDER
#undef WS_CAPTION
#undef WS_CHILD
#undef WS_DLGFRAME
#undef WS_EX_APPWINDOW
#undef WS_EX_RIGHT
#undef WS_GROUP
#undef WS_POPUP
#undef WS_SYSMENU
#undef WS_TABSTOP
#undef WS_THICKFRAME
#undef WS_VISIBLE
#undef WinHelp
