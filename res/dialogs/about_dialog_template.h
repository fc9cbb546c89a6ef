#pragma once
// Dialog template 100: the about box with the program icon, the product name
// and version, a notice line and the default OK button.

#include <array>

#include "res/dialogs/dialog_template.h"
#include "res/icon/program_icon.h"
#include "res/version/version.h"

namespace k52::res {

inline constexpr int IDD_ABOUTBOX = 100;

namespace about_dialog {

inline constexpr StyleBits kIcon = WS_CHILD | WS_VISIBLE | SS_ICON;
inline constexpr StyleBits kName = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX | SS_LEFT;
inline constexpr StyleBits kNotice = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
inline constexpr StyleBits kOk = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;

static_assert(kIcon == 0x50000003 && kName == 0x50020080 && kNotice == 0x50020000 && kOk == 0x50030001);

using enum ControlClass;

inline constexpr std::array<ControlTemplate, 4> kControls = {{
    {kStatic, IDC_STATIC, u"", {11, 17, 20, 20}, kIcon, 0, IDR_MAINFRAME},
    {kStatic, IDC_STATIC, u"K52ShuttleNavigate Version " K52_VERSION_TEXT, {40, 10, 119, 8}, kName},
    {kStatic, IDC_STATIC, u"Copyright (C) 2008", {40, 25, 119, 8}, kNotice},
    {kButton, IDOK, u"OK", {178, 7, 50, 16}, kOk},
}};

static_assert(HasUniqueIds(kControls));
static_assert(AllChildrenVisible(kControls));
static_assert(CountStyle(kControls, WS_TABSTOP) == 1, "the OK button is the only tab stop");

}  // namespace about_dialog

// A system menu with its close button; shown by the modal run, not visible
// in the template.
inline constexpr DialogTemplate kAboutDialogTemplate = {
    IDD_ABOUTBOX,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    {0, 0, 235, 55},
    u"バージョン情報 K52ShuttleNavigate",
    {u"MS UI Gothic", 9},
    about_dialog::kControls,
};

static_assert(kAboutDialogTemplate.style == 0x80C800C0);

}  // namespace k52::res
