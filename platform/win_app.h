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
  // context: shows the topic from the help file, or says "Failed to launch
  // help." in a message box over `owner`.
  void OnHelp(std::uint32_t context, CWnd& owner);

  // The main dialog while it runs.
  CWnd* m_pMainWnd = nullptr;
  // The executable's file name without extension: the message boxes' caption.
  std::u16string m_strAppName;
  // The executable's path with its extension replaced by ".HLP".
  std::filesystem::path m_strHelpFilePath;

 protected:
  // Shows topic `context` of `helpFile`; false when it cannot be shown.
  virtual bool WinHelp(const std::filesystem::path& helpFile, std::uint32_t context);
};

CWinApp* AfxGetApp();

// Starts the toolkit on the desktop's window system, handing it no argument
// but `programName`; makes SIGINT, SIGTERM and SIGHUP end the running dialogs
// as Esc does; runs InitInstance and returns ExitInstance's status. Without a
// window system it writes one line to standard error and returns 1.
int AfxWinMain(const char* programName);

}  // namespace k52::platform
