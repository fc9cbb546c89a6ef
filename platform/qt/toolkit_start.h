#pragma once
// Starting the toolkit on the desktop's window system without letting a
// missing display abort the process.

#include <QApplication>
#include <memory>

namespace k52::platform {

// The toolkit on the window system, given no argument of the user's, only
// `programName`.
// It starts on X where DISPLAY is set, else on Wayland (platform_choice.h).
// Where no window system can be reached it writes one line, headed by
// `programName`, to standard error and ends the process with status 1.
std::unique_ptr<QApplication> StartToolkit(const char* programName);

}  // namespace k52::platform
