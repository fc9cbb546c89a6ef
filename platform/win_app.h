#pragma once
// CWinApp: the process's one application object, constructed before main.
// AfxWinMain starts the toolkit and runs the object's start-up.

#include <cstdint>
#include <filesystem>
#include <string>

namespace k52::platform {

class CWnd;

class CWinApp {
 public:
  // Becomes the process's application object; takes its names from the
  // running executable.
  CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  // The start-up. True runs the toolkit's event loop afterwards; false ends
  // the process's run at once.
  virtual bool InitInstance() { return true; }
  // The exit status.
  virtual int ExitInstance() { return 0; }

  // The help command, F1 in a running dialog, given that dialog's help
  // context: shows the help file, or says "Failed to launch help." in a
  // message box over `owner`.
  void OnHelp(std::uint32_t context, CWnd& owner);

  // The main dialog while it runs.
  CWnd* m_pMainWnd = nullptr;
  // The executable's file name without extension: the message boxes' caption.
  std::u16string m_strAppName;
  // The executable's path with its extension replaced by ".HLP".
  std::filesystem::path m_strHelpFilePath;

 protected:
  // Shows `helpFile`, false when it cannot be shown: on Windows at topic
  // `context` (WinHelpW), on Linux whole in the desktop's viewer, since no
  // viewer there knows topics.
  virtual bool WinHelp(const std::filesystem::path& helpFile, std::uint32_t context);
};

CWinApp* AfxGetApp();

// Starts the toolkit, makes the process's requests to stop end the running
// dialogs as Esc does (SIGINT, SIGTERM and SIGHUP on Linux; the console's
// events on Windows, where the end of the session reaches the dialogs
// itself), runs InitInstance and returns ExitInstance's status.
// `programName` is read by the Qt back end alone: it is the one argument Qt
// is handed; Windows names the program after its executable. Without a
// window system (Qt) it writes one line to standard error and returns 1.
int AfxWinMain(const char* programName);

}  // namespace k52::platform
