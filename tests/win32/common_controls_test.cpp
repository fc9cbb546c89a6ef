// The list and up-down wrappers over the common controls themselves: the
// sorted report view puts a row in its place whatever index is asked for,
// and the spinner keeps a position given before its range until the range
// brings it in.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/edit.h"
#include "platform/list_ctrl.h"
#include "platform/spin_button_ctrl.h"
#include "platform/win32/native_window.h"
#include "res/dialogs/window_styles.h"

namespace k52::platform {
namespace {

class CommonControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    m_parent = ::CreateWindowExW(0, L"Static", L"", res::WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
  }
  void TearDown() override { ::DestroyWindow(m_parent); }

  HWND Child(const wchar_t* windowClass, DWORD style) {
    return ::CreateWindowExW(0, windowClass, L"", res::WS_CHILD | res::WS_VISIBLE | style, 10, 10, 160, 100, m_parent,
                             nullptr, nullptr, nullptr);
  }

  std::vector<std::u16string> Column0(const CListCtrl& list) {
    std::vector<std::u16string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, 0));
    return rows;
  }

  HWND m_parent = nullptr;
};

TEST_F(CommonControlsTest, ASortedBoardPutsEachRowInItsPlaceAndAnswersWithIt) {
  CListCtrl list;
  NativeWindow::Bind(list, Child(WC_LISTVIEWW, res::LVS_REPORT | res::LVS_SORTASCENDING | res::LVS_NOSORTHEADER));
  for (int c = 0; c < 3; ++c) ASSERT_EQ(list.InsertColumn(c, u"h", LVCFMT_LEFT, 40), c);

  struct Insert {
    std::u16string text;
    int place;
  };
  const Insert inserts[] = {{u"12:05", 0}, {u"12:01", 0}, {u"12:10", 2}, {u"12:03", 1}, {u"23:59", 4}, {u"00:00", 0}};
  for (const Insert& insert : inserts) {
    EXPECT_EQ(list.InsertItem(0, insert.text), insert.place) << std::string(insert.text.begin(), insert.text.end());
  }
  EXPECT_EQ(Column0(list), (std::vector<std::u16string>{u"00:00", u"12:01", u"12:03", u"12:05", u"12:10", u"23:59"}));

  // A cell's text is set where the row went; the row stays there.
  EXPECT_TRUE(list.SetItemText(2, 1, u"ポイーン"));
  EXPECT_TRUE(list.SetItemText(2, 2, u"ルーキー"));
  EXPECT_EQ(list.GetItemText(2, 0), u"12:03");
  EXPECT_EQ(list.GetItemText(2, 1), u"ポイーン");
  EXPECT_EQ(list.GetItemText(2, 2), u"ルーキー");
}

TEST_F(CommonControlsTest, CellsThatAreNotThereReadEmptyAndChangeNothing) {
  CListCtrl list;
  NativeWindow::Bind(list, Child(WC_LISTVIEWW, res::LVS_REPORT | res::LVS_SORTASCENDING));
  ASSERT_EQ(list.InsertColumn(0, u"時刻", LVCFMT_LEFT, 40), 0);
  ASSERT_EQ(list.InsertColumn(1, u"行先", LVCFMT_LEFT, 65), 1);

  EXPECT_EQ(list.GetItemText(0, 0), u"");
  EXPECT_FALSE(list.DeleteItem(0));
  ASSERT_EQ(list.InsertItem(0, u"12:00"), 0);
  EXPECT_FALSE(list.SetItemText(1, 0, u"x"));
  EXPECT_FALSE(list.SetItemText(0, 2, u"x"));
  EXPECT_EQ(list.GetItemText(0, 2), u"");
  EXPECT_EQ(list.GetItemText(-1, 0), u"");
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 0);

  CListCtrl unbound;
  EXPECT_EQ(unbound.InsertItem(0, u"12:00"), -1);
  EXPECT_EQ(unbound.GetItemText(0, 0), u"");
}

TEST_F(CommonControlsTest, ALongCellTextComesBackWhole) {
  CListCtrl list;
  NativeWindow::Bind(list, Child(WC_LISTVIEWW, res::LVS_REPORT));
  ASSERT_EQ(list.InsertColumn(0, u"h", LVCFMT_LEFT, 40), 0);
  const std::u16string text(300, u'あ');
  ASSERT_EQ(list.InsertItem(0, text), 0);
  EXPECT_EQ(list.GetItemText(0, 0), text);
}

// The spinner as the main window sets it up: buddy, saved position, range.
TEST_F(CommonControlsTest, TheSavedOffsetSurvivesTheRangeThatFollowsIt) {
  struct Case {
    int saved;
    int pos;
    const char16_t* shown;
  };
  const Case cases[] = {{0, 0, u"0"},      {250, 250, u"250"}, {500, 500, u"500"},  {-1, 0, u"0"},
                        {-32768, 0, u"0"}, {501, 500, u"500"}, {32767, 500, u"500"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    CEdit buddy;
    NativeWindow::Bind(buddy, Child(L"Edit", res::ES_NUMBER | res::ES_READONLY | res::ES_RIGHT));
    CSpinButtonCtrl spinner;
    HWND upDown = Child(UPDOWN_CLASSW, res::UDS_SETBUDDYINT | res::UDS_ALIGNRIGHT);
    // A dialog gives its up-down controls the open range before its
    // initialisation (CDialog); the bare control here gets the same.
    ::SendMessageW(upDown, UDM_SETRANGE32, static_cast<WPARAM>(-INT_MAX), INT_MAX);
    NativeWindow::Bind(spinner, upDown);

    EXPECT_EQ(spinner.SetBuddy(&buddy), nullptr);
    spinner.SetPos(c.saved);
    spinner.SetRange(0, 500);
    EXPECT_EQ(spinner.GetPos(), c.pos);
    EXPECT_EQ(buddy.GetWindowText(), c.shown);
    int lower = -1, upper = -1;
    spinner.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 500);
  }
}

}  // namespace
}  // namespace k52::platform
