#include "app/CloseRequest.h"

#include "base/MessageDialogApi.h"

namespace orlavo {

bool runCloseRequest(CloseRequestHost &host) {
  if (host.fileAttached())
    host.storeDocumentMemory();
  host.saveOptions();
  if (host.spellCheckRunning()) {
    host.warnSpellCheckRunning();
    return false;
  }
  // A converted text that the user changed is asked about like any other: its
  // changes exist nowhere else (Save then asks for a new name).
  if (!host.docModified())
    return true;
  switch (host.askToSave()) {
  case message_result::Yes:
    host.save();
    return !host.saveCancelled();
  case message_result::No:
    if (host.isReading())
      host.stopReading();
    return true;
  case message_result::Cancel:
    host.focusEditor();
    return false;
  default: // closed by the dialog's close box
    return false;
  }
}

} // namespace orlavo
