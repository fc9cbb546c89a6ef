// The Linux entry: starts the toolkit and runs the application object, which
// is already built. The command line is not read.

#include "platform/win_app.h"

int main() { return k52::platform::AfxWinMain("K52ShuttleNavigate"); }
