#pragma once

#include "base/MessageDialogApi.h"

#include <QString>

class QWidget;

namespace orlavo {

// How the documents' windows ask and tell the user, and where their texts come from.
// The main window points these at its styled message dialog and its language texts;
// until then the defaults below stand in (the platform's message box, English texts).
class DocumentMessages {
public:
  virtual ~DocumentMessages() = default;
  virtual int MessageDialog(QWidget *parent, const QString &text, int icon, const QString &caption,
                            int buttons);
  // Message text n of the main window's message list (English defaults).
  virtual QString message(int n) const;
  // Language text n of the current language file (English defaults).
  virtual QString Lng(int n) const;
};

// The caption of messages unless one is given.
inline QString applicationCaption() {
  return QStringLiteral("Orlavo");
}

} // namespace orlavo
