/*
 * Describes the main window as compile-time data: the style sets feed the control table, the table
 * feeds the dialog template, and static assertions check styles, ids and counts during the build.
 * A board is tied to its port label and planet box only by where they stand, which is what
 * LabelAbove and GroupTitleAround go by, so moving a rectangle can change the names they find.
 */
#pragma once
// Dialog template 102: the main window with its clock field, offset spinner,
// close button and the seven departure boards in five planet group boxes.

#include <array>

#include "res/dialogs/dialog_template.h"

namespace k52::res {

inline constexpr int IDD_K52SHUTTLE_DIALOG = 102;

inline constexpr int IDC_EDIT_CLOCK = 1000;
inline constexpr int IDC_SPIN_OFFSET = 1001;
// The board ids have gaps, and 1009 belongs to the offset field, so a board's id cannot be
// computed from its number; kBoardListIds gives the mapping.
inline constexpr int IDC_LIST_BOARD0 = 1007;
inline constexpr int IDC_LIST_BOARD1 = 1008;
inline constexpr int IDC_EDIT_OFFSET = 1009;
inline constexpr int IDC_LIST_BOARD2 = 1010;
inline constexpr int IDC_LIST_BOARD3 = 1011;
inline constexpr int IDC_LIST_BOARD4 = 1012;
inline constexpr int IDC_LIST_BOARD5 = 1014;
inline constexpr int IDC_LIST_BOARD6 = 1017;

// Boards 0 to 6 in board order.
inline constexpr std::array<int, 7> kBoardListIds = {IDC_LIST_BOARD0, IDC_LIST_BOARD1, IDC_LIST_BOARD2, IDC_LIST_BOARD3,
                                                     IDC_LIST_BOARD4, IDC_LIST_BOARD5, IDC_LIST_BOARD6};

namespace main_dialog {

inline constexpr StyleBits kClockEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY | ES_RIGHT;
// UDS_AUTOBUDDY is absent, so the spinner does not pick a buddy by itself. The control created
// just before it is the clock field, not the offset field, so the buddy has to be set by a call.
inline constexpr StyleBits kSpinner = WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT;
inline constexpr StyleBits kGroupBox = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
inline constexpr StyleBits kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// With LVS_SORTASCENDING the list places items by their text, so an inserted row may land at
// another index than the one asked for.
inline constexpr StyleBits kBoard =
    WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SORTASCENDING | LVS_NOSORTHEADER;
inline constexpr StyleBits kOffsetEdit =
    WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER | ES_READONLY | ES_AUTOHSCROLL | ES_RIGHT;
inline constexpr StyleBits kCloseButton = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;

// Pins the combined bits to their Win32 values. For kSpinner, child 0x40000000, visible
// 0x10000000, buddy integer 2 and right alignment 4 add up to 0x50000006.
static_assert(kClockEdit == 0x50800802 && kSpinner == 0x50000006 && kGroupBox == 0x50000007 && kLabel == 0x50020000 &&
              kBoard == 0x50808011 && kOffsetEdit == 0x50802882 && kCloseButton == 0x50000000);

using enum ControlClass;

// Board 5 at {125, 250, 105, 75} shows how position gives the names: three labels end above it and
// share its columns, at y 30, 135 and 240, and the lowest, ルボノス宇宙港, is taken. Of the group boxes
// only デゴ, spanning 120 to 235 across and 230 to 330 down, contains it.
inline constexpr std::array<ControlTemplate, 23> kControls = {{
    {kEdit, IDC_EDIT_CLOCK, u"", {5, 5, 30, 12}, kClockEdit, WS_EX_RIGHT},
    {kUpDown, IDC_SPIN_OFFSET, u"", {65, 5, 10, 10}, kSpinner},
    {kButton, IDC_STATIC, u"ポイーン", {5, 20, 230, 100}, kGroupBox},
    {kStatic, IDC_STATIC, u"ポインドラ宇宙港", {10, 30, 47, 8}, kLabel},
    {kStatic, IDC_STATIC, u"ポンジャバ宇宙港", {125, 30, 48, 8}, kLabel},
    {kListView, IDC_LIST_BOARD0, u"", {10, 40, 105, 75}, kBoard},
    {kEdit, IDC_EDIT_OFFSET, u"", {40, 5, 25, 12}, kOffsetEdit},
    {kButton, IDOK, u"終了", {195, 5, 40, 15}, kCloseButton},
    {kListView, IDC_LIST_BOARD1, u"", {125, 40, 105, 75}, kBoard},
    {kButton, IDC_STATIC, u"ゲルニア", {5, 125, 230, 100}, kGroupBox},
    {kStatic, IDC_STATIC, u"ソロネッツ宇宙港", {10, 135, 47, 8}, kLabel},
    {kStatic, IDC_STATIC, u"アクリル宇宙港", {125, 135, 41, 8}, kLabel},
    {kListView, IDC_LIST_BOARD2, u"", {10, 145, 105, 75}, kBoard},
    {kListView, IDC_LIST_BOARD3, u"", {125, 145, 105, 75}, kBoard},
    {kButton, IDC_STATIC, u"ガルド", {5, 230, 115, 100}, kGroupBox},
    {kStatic, IDC_STATIC, u"クロゴケ宇宙港", {5, 240, 42, 8}, kLabel},
    {kListView, IDC_LIST_BOARD4, u"", {10, 250, 105, 75}, kBoard},
    {kButton, IDC_STATIC, u"デゴ", {120, 230, 115, 100}, kGroupBox},
    {kStatic, IDC_STATIC, u"ルボノス宇宙港", {125, 240, 43, 8}, kLabel},
    {kListView, IDC_LIST_BOARD5, u"", {125, 250, 105, 75}, kBoard},
    {kButton, IDC_STATIC, u"ベネブ", {5, 335, 115, 100}, kGroupBox},
    {kStatic, IDC_STATIC, u"ヤースル宇宙港", {10, 345, 44, 8}, kLabel},
    {kListView, IDC_LIST_BOARD6, u"", {10, 355, 105, 75}, kBoard},
}};

static_assert(HasUniqueIds(kControls));
static_assert(AllChildrenVisible(kControls));
static_assert(CountStyle(kControls, WS_TABSTOP) == 0, "no control is a tab stop");
// Only the list views carry all of kBoard's bits, so the build stops when a board is added to the
// table without an entry in kBoardListIds.
static_assert(CountStyle(kControls, kBoard) == kBoardListIds.size());

}  // namespace main_dialog

// Caption only: no system menu, no frame to resize, no minimize or maximize
// box, no centring style; its own taskbar button.
inline constexpr DialogTemplate kMainDialogTemplate = {
    IDD_K52SHUTTLE_DIALOG,  WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,        {0, 0, 239, 438},
    u"K52ShuttleNavigate",  {u"MS UI Gothic", 9},
    main_dialog::kControls,
};

// WS_VISIBLE supplies the 0x10000000 in this value, so the window is marked as shown in the
// template itself.
static_assert(kMainDialogTemplate.style == 0x90C000C0);
static_assert(kMainDialogTemplate.exStyle == 0x00040000);

}  // namespace k52::res
