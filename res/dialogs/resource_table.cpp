/*
 * Two stateless switches turn resource numbers into the dialog templates and strings built into
 * the program, handing out pointers and views rather than copies.
 */
#include "res/dialogs/resource_table.h"

#include "res/dialogs/about_dialog_template.h"
#include "res/dialogs/main_dialog_template.h"
#include "res/dialogs/string_table.h"

namespace k52::res {

const DialogTemplate* FindDialogTemplate(int id) {
  switch (id) {
    case IDD_K52SHUTTLE_DIALOG:
      return &kMainDialogTemplate;
    case IDD_ABOUTBOX:
      return &kAboutDialogTemplate;
    default:
      return nullptr;
  }
}

std::u16string_view FindString(int id) {
  switch (id) {
    case IDS_ABOUTBOX:
      return kAboutBoxEntry;
    case IDS_TOPMOST:
      return kTopMostEntry;
    case IDS_ALERTLEAD:
      return kAlertLeadMenu;
    case IDS_ALERTLEAD_30:
      // The view's length is counted up to the terminating null, here 5 characters.
      return kAlertLead30;
    case IDS_ALERTLEAD_60:
      return kAlertLead60;
    case IDS_ALERTLEAD_120:
      return kAlertLead120;
    case IDS_ALERTLEAD_300:
      return kAlertLead300;
    default:
      // This view's data() is null, unlike that of a found string.
      return {};
  }
}

}  // namespace k52::res
