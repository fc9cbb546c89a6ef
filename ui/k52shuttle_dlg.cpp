/*
 * Runs the main window from start to end. OnInitDialog builds the window menu, restores the saved
 * settings, loads the route table, fills the boards and sets the clock timer. A clock tick takes
 * one reading, corrects it by the spinner's offset and passes the result to the clock field, the
 * boards and the marks, in that order. OnDestroy writes the settings back, two of them only under
 * flags that OnInitDialog or a menu choice has set.
 */
#include "ui/k52shuttle_dlg.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/paint_dc.h"
#include "platform/resources.h"
#include "res/dialogs/main_dialog_template.h"
#include "res/dialogs/string_table.h"
#include "res/icon/program_icon.h"
#include "timetable/time_text.h"
#include "ui/about_dlg.h"
#include "ui/dialog_clock.h"

namespace k52 {

namespace {

constexpr char16_t kSection[] = u"SETTING";
constexpr char16_t kKeyPosX[] = u"POSX";
constexpr char16_t kKeyPosY[] = u"POSY";
constexpr char16_t kKeySpinPos[] = u"SPINPOS";
constexpr char16_t kKeyTopMost[] = u"TOPMOST";
constexpr char16_t kKeyAlertLead[] = u"ALERTLEAD";
// What a missing "ALERTLEAD" reads as; any other value out of 0 to 600 is
// hostile too, and both mean the default lead.
constexpr int kAlertLeadMissing = -1;
// What a missing "TOPMOST" reads as: neither 0 nor 1.
constexpr int kTopMostMissing = -1;

constexpr int kOffsetLower = 0;
constexpr int kOffsetUpper = 500;

struct BoardColumn {
  std::u16string_view heading;
  int width;  // pixels
};

constexpr std::array<BoardColumn, 3> kBoardColumns = {{
    {u"時刻", 40},
    {u"行先", 65},
    {u"制限", 55},
}};

// Board b is the list control kBoardListIds[b]: the label over it names the
// route table's spaceport b and the group box around it that spaceport's planet.
constexpr bool TemplateNamesTheRouteTablesBoards() {
  // The index b alone ties a list control to its route table entry, so two swapped ids would show
  // departures under the wrong spaceport. Being constexpr, the check runs in the build.
  for (std::size_t b = 0; b < kBoardCount; ++b) {
    const int id = res::kBoardListIds[b];
    if (res::LabelAbove(res::main_dialog::kControls, id) != kBoards[b].spaceport) return false;
    if (res::GroupTitleAround(res::main_dialog::kControls, id) != kBoards[b].planet) return false;
  }
  return true;
}
static_assert(TemplateNamesTheRouteTablesBoards(),
              "the main dialog's template and the route table name the boards alike");

template <std::size_t... I>
std::array<ListBoard, kBoardCount> MakeBoards(std::array<platform::CListCtrl, kBoardCount>& lists,
                                              std::index_sequence<I...>) {
  return {ListBoard(lists[I])...};
}

}  // namespace

// The members are built in the order of their declaration, not of this list: m_listBoard must stay
// declared before m_boards, and m_boards before m_marked, which keeps pointers to its elements.
CK52ShuttleDlg::CK52ShuttleDlg(Clock& clock, settings::Profile& profile)
    : CDialog(res::IDD_K52SHUTTLE_DIALOG),
      m_clock(clock),
      m_profile(profile),
      m_boards(MakeBoards(m_listBoard, std::make_index_sequence<kBoardCount>())),
      m_marked(m_shuttle, m_listBoard, m_boards, *this) {
  for (std::size_t b = 0; b < kBoardCount; ++b) m_boardPointers[b] = &m_boards[b];
  m_hIcon = platform::LoadIcon(res::IDR_MAINFRAME);
}

CK52ShuttleDlg::~CK52ShuttleDlg() = default;

void CK52ShuttleDlg::DoDataExchange(platform::CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (std::size_t b = 0; b < kBoardCount; ++b) DDX_Control(pDX, res::kBoardListIds[b], m_listBoard[b]);
  DDX_Control(pDX, res::IDC_EDIT_CLOCK, m_editClock);
  DDX_Control(pDX, res::IDC_SPIN_OFFSET, m_spinOffset);
  DDX_Control(pDX, res::IDC_EDIT_OFFSET, m_editOffset);
}

bool CK52ShuttleDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  if (platform::CMenu* pSysMenu = GetSystemMenu(false)) {
    // An entry whose text loads empty is left out of the menu. For the two settings below, their
    // key is then neither read nor written.
    const std::u16string strAboutMenu = platform::LoadString(res::IDS_ABOUTBOX);
    if (!strAboutMenu.empty()) {
      pSysMenu->AppendMenu(platform::MF_SEPARATOR);
      pSysMenu->AppendMenu(platform::MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
    const std::u16string strTopMost = platform::LoadString(res::IDS_TOPMOST);
    if (!strTopMost.empty()) {
      const bool canTopMost = CanSetTopMost();
      // Where the window system cannot keep a window on top, the key is
      // neither read nor written: the file keeps what another session chose.
      const int saved = canTopMost ? m_profile.GetProfileInt(kSection, kKeyTopMost, kTopMostMissing) : kTopMostMissing;
      // A saved 0 means off but is still written back at the end; a saved 5 counts as on and is
      // written back as 1.
      m_bSaveTopMost = saved != kTopMostMissing;
      m_bTopMost = m_bSaveTopMost && saved != 0;
      pSysMenu->AppendMenu(platform::MF_STRING | (m_bTopMost ? platform::MF_CHECKED : platform::MF_UNCHECKED) |
                               (canTopMost ? platform::MF_ENABLED : platform::MF_GRAYED),
                           IDM_TOPMOST, strTopMost);
      if (m_bTopMost) SetTopMost(true);
    }
    const std::u16string strAlertLead = platform::LoadString(res::IDS_ALERTLEAD);
    if (!strAlertLead.empty()) {
      const int saved = m_profile.GetProfileInt(kSection, kKeyAlertLead, kAlertLeadMissing);
      m_bSaveAlertLead = saved != kAlertLeadMissing;
      // The lead is set before the submenu is built, since the submenu checks the entry of
      // m_marked.Lead().
      m_marked.SetLead(SaneAlertLead(saved));
      pSysMenu->AppendMenu(platform::MF_POPUP, AlertLeadMenu(m_marked.Lead()), strAlertLead);
    }
  }

  SetIcon(m_hIcon, true);
  SetIcon(m_hIcon, false);

  const int x = m_profile.GetProfileInt(kSection, kKeyPosX, 0);
  const int y = m_profile.GetProfileInt(kSection, kKeyPosY, 0);
  const platform::CRect rect = GetWindowRect();
  // Only the position is restored; the size stays as the window was created. Without saved keys
  // the window goes to 0, 0.
  MoveWindow(x, y, rect.Width(), rect.Height(), true);

  for (platform::CListCtrl& list : m_listBoard) {
    for (std::size_t c = 0; c < kBoardColumns.size(); ++c) {
      list.InsertColumn(static_cast<int>(c), kBoardColumns[c].heading, platform::LVCFMT_LEFT, kBoardColumns[c].width,
                        -1);
    }
  }

  LoadRouteTable(m_shuttle);

  // The saved offset goes in as its low 16 bits, taken as signed; the range
  // that follows brings it into 0 to 500.
  const int savedOffset = m_profile.GetProfileInt(kSection, kKeySpinPos, 0);
  m_spinOffset.SetBuddy(&m_editOffset);
  // For example, 65836 is 0x1012C, whose low 16 bits give 300; 40000 becomes -25536, which the
  // range then brings up to 0.
  m_spinOffset.SetPos(static_cast<std::int16_t>(static_cast<std::uint32_t>(savedOffset) & 0xFFFFu));
  m_spinOffset.SetRange(kOffsetLower, kOffsetUpper);

  // The fill reads the time through this wrapper, so that m_timeNow holds its last reading when
  // ShowClock needs it below.
  RecordingClock clock(m_clock, m_timeNow);
  SpinnerOffset offset(m_spinOffset);
  FillBoards(m_shuttle, m_boardPointers, clock, offset);

  ShowClock(CorrectedClock(m_timeNow, m_spinOffset.GetPos()));
  SetTimer(kClockTimer, kClockTimerMs);
  return true;
}

void CK52ShuttleDlg::ShowClock(TimeValue corrected) {
  // The flag is needed because m_shownClock starts at 0, which could equal a real reading; without
  // it such a first text would never be written.
  if (m_bClockShown && corrected == m_shownClock) return;
  m_editClock.SetWindowText(FormatLocalTime(corrected, kClockPattern));
  m_shownClock = corrected;
  m_bClockShown = true;
}

void CK52ShuttleDlg::OnTimer(std::uintptr_t nIDEvent) {
  if (nIDEvent == kClockTimer) {
    m_timeNow = m_clock.Now();
    // One corrected value serves the clock field, the boards and the alerts, so that they agree
    // within a tick.
    const TimeValue corrected = CorrectedClock(m_timeNow, m_spinOffset.GetPos());
    ShowClock(corrected);
    SetTimer(kClockTimer, kClockTimerMs);
    UpdateBoards(m_shuttle, m_boardPointers, corrected);
    // This has to follow UpdateBoards: the marks read the rows back from the list controls and
    // would otherwise work on the rows of the tick before.
    m_marked.AfterTick(corrected);
  }
  CDialog::OnTimer(nIDEvent);
}

void CK52ShuttleDlg::OnItemDoubleClick(int nIDCtrl, int nItem) {
  const auto board = std::find(res::kBoardListIds.begin(), res::kBoardListIds.end(), nIDCtrl);
  if (board == res::kBoardListIds.end()) return;
  // The position in kBoardListIds is the board number, so the third id gives board 2. The clock is
  // read afresh, as m_timeNow may be a tick old.
  m_marked.Toggle(static_cast<std::size_t>(board - res::kBoardListIds.begin()), nItem,
                  CorrectedClock(m_clock.Now(), m_spinOffset.GetPos()));
}

void CK52ShuttleDlg::OnSysCommand(unsigned nID, std::intptr_t lParam) {
  // The system may use the low four bits of a system command itself, so they are masked off before
  // comparing: 0x0013 still matches 0x0010. The base class gets nID unmasked.
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else if ((nID & 0xFFF0) == IDM_TOPMOST) {
    ToggleTopMost();
  } else if (const std::optional<int> lead = AlertLeadOfCommand(nID & 0xFFF0)) {
    // Marks already set follow the new lead from the next tick on; nothing is told here.
    m_marked.SetLead(*lead);
    m_bSaveAlertLead = true;
    if (platform::CMenu* pSysMenu = GetSystemMenu(false)) CheckAlertLead(*pSysMenu, *lead);
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

void CK52ShuttleDlg::ToggleTopMost() {
  // The state, the save flag and the check mark change only once the window has really switched,
  // so a refused request leaves all three as they were.
  if (!SetTopMost(!m_bTopMost)) return;
  m_bTopMost = !m_bTopMost;
  m_bSaveTopMost = true;
  if (platform::CMenu* pSysMenu = GetSystemMenu(false))
    pSysMenu->CheckMenuItem(IDM_TOPMOST, m_bTopMost ? platform::MF_CHECKED : platform::MF_UNCHECKED);
}

void CK52ShuttleDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  platform::CPaintDC dc(*this);
  dc.EraseIconBackground();
  const int cxIcon = platform::GetSystemMetrics(platform::SM_CXICON);
  const int cyIcon = platform::GetSystemMetrics(platform::SM_CYICON);
  const platform::CRect rect = GetClientRect();
  // The added 1 rounds an odd gap up: a width of 37 with a 32 pixel icon gives (37 - 32 + 1) / 2 =
  // 3.
  const int x = (rect.Width() - cxIcon + 1) / 2;
  const int y = (rect.Height() - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

void CK52ShuttleDlg::OnDestroy() {
  CDialog::OnDestroy();
  // The writes below land together, as one replacement of the file, when it ends.
  const settings::Profile::Batch oneReplacement(m_profile);
  m_marked.Close();
  // The spinner's own position is saved, so an out-of-range value from the file is replaced by the
  // one brought into range.
  m_profile.WriteProfileInt(kSection, kKeySpinPos, m_spinOffset.GetPos());
  const platform::CRect rect = GetWindowRect();
  m_profile.WriteProfileInt(kSection, kKeyPosX, rect.left);
  m_profile.WriteProfileInt(kSection, kKeyPosY, rect.top);
  // A key that was absent and whose entry was never used stays absent.
  if (m_bSaveTopMost && CanSetTopMost()) m_profile.WriteProfileInt(kSection, kKeyTopMost, m_bTopMost ? 1 : 0);
  // The lead time, by the same rule as TOPMOST: once in the file or chosen.
  if (m_bSaveAlertLead) m_profile.WriteProfileInt(kSection, kKeyAlertLead, m_marked.Lead());
}

}  // namespace k52
