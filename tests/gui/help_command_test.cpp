// F1, the help command: the topic that a dialog asks for, the help file
// beside the executable, the desktop viewer it goes to, and the message box
// where help cannot be shown.

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "platform/common/app_names.h"
#include "platform/common/help.h"
#include "platform/qt/help.h"
#include "platform/win_app.h"
#include "tests/gui/about_rig.h"
#include "tests/gui/dialog_rig.h"

namespace k52::test {
namespace {

static_assert(platform::DialogHelpContext(res::IDD_K52SHUTTLE_DIALOG) == 0x20066);

// An application object whose help viewer only records what it is asked.
class RecordingApp final : public platform::CWinApp {
 public:
  struct Request {
    std::filesystem::path helpFile;
    std::uint32_t context;
  };
  bool WinHelp(const std::filesystem::path& helpFile, std::uint32_t context) override {
    requests.push_back({helpFile, context});
    return viewerShowsIt;
  }
  std::vector<Request> requests;
  bool viewerShowsIt = true;
};

// Stands in for the desktop's handler of file URLs.
class FileUrlRecorder final : public QObject {
  Q_OBJECT
 public:
  FileUrlRecorder() { QDesktopServices::setUrlHandler("file", this, "Open"); }
  ~FileUrlRecorder() override { QDesktopServices::unsetUrlHandler("file"); }
  Q_INVOKABLE void Open(const QUrl& url) { urls.push_back(url); }
  std::vector<QUrl> urls;
};

// The message boxes over `owner`, shown or on their way out.
std::vector<QMessageBox*> MessageBoxesOver(QWidget& owner) {
  std::vector<QMessageBox*> boxes;
  for (QMessageBox* box : owner.findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
    if (box->isVisible()) boxes.push_back(box);
  return boxes;
}

// Expects the one box that says help could not be launched, then closes it
// with its OK button.
void ExpectFailedToLaunchHelp(QWidget& owner, const QString& caption) {
  const std::vector<QMessageBox*> boxes = MessageBoxesOver(owner);
  ASSERT_EQ(boxes.size(), 1u);
  QMessageBox& box = *boxes.front();
  EXPECT_EQ(box.text(), "Failed to launch help.");
  EXPECT_EQ(box.icon(), QMessageBox::Warning) << "the exclamation icon";
  EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(box.windowTitle(), caption);
  EXPECT_EQ(box.windowModality(), Qt::WindowModal) << "blocks its owner";
  // Room for the whole caption in a bold title font, and for three or more
  // of the frame's buttons beside it.
  QFont title = QApplication::font();
  title.setBold(true);
  const QFontMetrics metrics(title);
  EXPECT_GE(box.width(), metrics.horizontalAdvance(caption) + 3 * metrics.height()) << box.width();
  QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
  ProcessPendingEvents();
  EXPECT_TRUE(MessageBoxesOver(owner).empty());
}

struct KeyCase {
  Qt::KeyboardModifiers modifiers;
  bool asksForHelp;
};

class HelpKeyTest : public DialogRig, public testing::WithParamInterface<KeyCase> {
 protected:
  RecordingApp app;
};

TEST_P(HelpKeyTest, F1WithoutShiftCtrlOrAltAsksForTheMainDialogsTopic) {
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    QTest::keyClick(&w, Qt::Key_F1, GetParam().modifiers);
    // From a control that has the focus as well.
    QWidget* list = w.Control(res::IDC_LIST_BOARD2);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F1, GetParam().modifiers);
    QTest::keyClick(list, Qt::Key_F2, GetParam().modifiers);
    ProcessPendingEvents();
    EXPECT_TRUE(MessageBoxesOver(w).empty()) << "the viewer showed it";
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  if (!GetParam().asksForHelp) {
    EXPECT_TRUE(app.requests.empty());
    return;
  }
  ASSERT_EQ(app.requests.size(), 2u);
  for (const RecordingApp::Request& request : app.requests) {
    EXPECT_EQ(request.context, 0x20066u);
    EXPECT_EQ(request.helpFile, app.m_strHelpFilePath);
  }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, HelpKeyTest,
                         testing::Values(KeyCase{Qt::NoModifier, true}, KeyCase{Qt::KeypadModifier, true},
                                         KeyCase{Qt::ShiftModifier, false}, KeyCase{Qt::ControlModifier, false},
                                         KeyCase{Qt::AltModifier, false},
                                         KeyCase{Qt::ShiftModifier | Qt::ControlModifier, false}));

class HelpCommandTest : public DialogRig {
 protected:
  // Presses F1 in the main dialog, which shows no box, and gives the URLs
  // that the desktop was handed.
  std::vector<QUrl> UrlsHandedToTheDesktopByF1() {
    const FileUrlRecorder desktop;
    CK52ShuttleDlg dialog(clock, profile);
    RunModal(dialog, [&] {
      platform::DialogWindow& w = Window(dialog);
      QTest::keyClick(&w, Qt::Key_F1);
      ProcessPendingEvents();
      EXPECT_TRUE(MessageBoxesOver(w).empty());
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    return desktop.urls;
  }
};

TEST_F(HelpCommandTest, WhereTheViewerCannotShowItAMessageBoxSaysSo) {
  RecordingApp app;
  app.viewerShowsIt = false;
  app.m_strAppName = u"K52ShuttleNavigate";
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    QTest::keyClick(&w, Qt::Key_F1);
    // Behind the box the clock runs on, and keys from the window system do
    // not reach the dialog.
    const QString shown = Edit(w, res::IDC_EDIT_CLOCK).text();
    clock.AdvanceMs(1000);
    // Timer 1 still runs, and its event reaches the disabled window.
    PostClockTimer(w);
    EXPECT_NE(Edit(w, res::IDC_EDIT_CLOCK).text(), shown);
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    ExpectFailedToLaunchHelp(w, "K52ShuttleNavigate");
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(app.requests.size(), 1u);
  EXPECT_EQ(FileLines(folder.SettingsFile()).size(), 4u);
}

TEST_F(HelpCommandTest, EndingTheDialogWhileTheBoxIsUpTakesTheBoxWithIt) {
  RecordingApp app;
  app.viewerShowsIt = false;
  CK52ShuttleDlg dialog(clock, profile);
  const int result = RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    QTest::keyClick(&w, Qt::Key_F1);
    ASSERT_EQ(MessageBoxesOver(w).size(), 1u);
    // As SIGTERM does.
    platform::CDialog::CancelRunningDialogs();
  });
  EXPECT_EQ(result, res::IDCANCEL);
  EXPECT_EQ(FileLines(folder.SettingsFile()).size(), 4u) << "the settings were written";
  ProcessPendingEvents();
  for (QWidget* widget : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<QMessageBox*>(widget), nullptr) << "no box is left";
}

TEST_F(HelpCommandTest, AMissingHelpFileBesideTheExecutableGivesTheBoxCaptionedWithItsName) {
  // The names come from this test program, as the program's come from it.
  platform::CWinApp app;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(app.m_strHelpFilePath, executable.string() + ".HLP");
  EXPECT_EQ(app.m_strAppName, u"k52_gui_tests");
  ASSERT_FALSE(std::filesystem::exists(app.m_strHelpFilePath));
  const FileUrlRecorder desktop;
  CK52ShuttleDlg dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& w = Window(dialog);
    QTest::keyClick(&w, Qt::Key_F1);
    ExpectFailedToLaunchHelp(w, "k52_gui_tests");
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_TRUE(desktop.urls.empty()) << "nothing was handed to the desktop";
}

TEST_F(HelpCommandTest, AnExistingHelpFileGoesToTheDesktopAsAFileUrl) {
  platform::CWinApp app;
  // Characters that a shell or a URL would take for syntax.
  app.m_strHelpFilePath = folder.Path() / "K52 Shuttle#1;$(x) 'a'.HLP";
  std::ofstream(app.m_strHelpFilePath) << "help";
  const std::vector<QUrl> urls = UrlsHandedToTheDesktopByF1();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_TRUE(urls[0].isLocalFile());
  EXPECT_EQ(urls[0].toLocalFile().toStdString(), app.m_strHelpFilePath.string());
}

TEST_F(HelpCommandTest, AHelpFileInAFolderNamedInBytesThatAreNotUtf8GoesToTheDesktopByThoseBytes) {
  platform::CWinApp app;
  const std::string folderName = "\xff\xfe ナビ \x80";
  std::filesystem::create_directory(folder.Path() / folderName);
  app.m_strHelpFilePath = folder.Path() / folderName / "K52ShuttleNavigate.HLP";
  std::ofstream(app.m_strHelpFilePath) << "help";
  const std::vector<QUrl> urls = UrlsHandedToTheDesktopByF1();
  ASSERT_EQ(urls.size(), 1u);
  const QUrl& url = urls[0];
  EXPECT_EQ(url.scheme(), "file");
  EXPECT_TRUE(url.host().isEmpty());
  // What the desktop's opener is given is the URL's encoded form.
  EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString(),
            app.m_strHelpFilePath.native());
}

TEST_F(HelpCommandTest, OnlyAnExistingFileIsHandedOn) {
  const FileUrlRecorder desktop;
  std::filesystem::create_directory(folder.Path() / "folder.HLP");
  for (const std::filesystem::path& path : {folder.Path() / "missing.HLP", folder.Path() / "folder.HLP",
                                            std::filesystem::path(), std::filesystem::path("relative.HLP")}) {
    EXPECT_FALSE(platform::OpenHelpFile(path)) << path;
  }
  EXPECT_TRUE(desktop.urls.empty());
}

TEST_F(HelpCommandTest, F1InTheAboutBoxAsksForItsOwnTopicAndTheBoxStaysOverIt) {
  RecordingApp app;
  app.viewerShowsIt = false;
  ProbedDialog dialog(clock, profile);
  RunModal(dialog, [&] {
    platform::DialogWindow& main = Window(dialog);
    const int shown = WhileAboutBoxShown([&] { dialog.OnSysCommand(IDM_ABOUTBOX, 0); },
                                         [&](platform::DialogWindow& box) {
                                           QTest::keyClick(&box, Qt::Key_F1);
                                           EXPECT_TRUE(MessageBoxesOver(main).empty());
                                           ExpectFailedToLaunchHelp(box, QString::fromStdU16String(app.m_strAppName));
                                           QTest::keyClick(&box, Qt::Key_Escape);
                                         });
    EXPECT_EQ(shown, 1);
    QTest::keyClick(&main, Qt::Key_Escape);
  });
  ASSERT_EQ(app.requests.size(), 1u);
  EXPECT_EQ(app.requests[0].context, 0x20064u);
}

TEST(AppNames, TitleAndHelpFileFollowTheExecutable) {
  struct Case {
    const char* executable;
    const char16_t* appName;
    const char* helpFile;
  } cases[] = {
      {"/home/u/.local/lib/k52shuttlenavigate/K52ShuttleNavigate", u"K52ShuttleNavigate",
       "/home/u/.local/lib/k52shuttlenavigate/K52ShuttleNavigate.HLP"},
      {"/opt/k52/K52ShuttleNavigate.exe", u"K52ShuttleNavigate", "/opt/k52/K52ShuttleNavigate.HLP"},
      {"/srv/v1.0/k52", u"k52", "/srv/v1.0/k52.HLP"},
      {"/tmp/ナビ", u"ナビ", "/tmp/ナビ.HLP"},
      {"", u"", ""},
  };
  for (const Case& c : cases) {
    const platform::AppNames names = platform::AppNamesFor(c.executable);
    EXPECT_EQ(names.appName, c.appName) << c.executable;
    EXPECT_EQ(names.helpFilePath, c.helpFile) << c.executable;
  }
}

}  // namespace
}  // namespace k52::test

#include "help_command_test.moc"
