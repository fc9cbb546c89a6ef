#pragma once
// The dialogs whose modal run is on the stack, outermost first: kept by each
// back end's DoModal, read by the parts of CDialog that both back ends share.

#include <vector>

namespace k52::platform {

class CDialog;

std::vector<CDialog*>& RunningDialogs();
// Takes `dialog` off the list once its run is over.
void LeaveRunningDialogs(CDialog& dialog);

}  // namespace k52::platform
