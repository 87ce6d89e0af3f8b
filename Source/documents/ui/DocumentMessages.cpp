/*
 * Provides the built-in answers used until the window's messages replace them: the fallback
 * message dialog, and English message and language texts looked up by number.
 */
#include "documents/ui/DocumentMessages.h"

#include "localisation/MessageList.h"
#include "localisation/TextNumbers.h"
#include "widgets/FallbackMessageDialog.h"

namespace orlavo {

int DocumentMessages::MessageDialog(QWidget *parent, const QString &text, int icon, const QString &caption,
                                    int buttons) {
  return fallbackMessageDialog(parent, text, icon, caption, buttons);
}

QString DocumentMessages::message(int n) const {
  // Numbers outside 0 to kCount − 1, for example -1 or kCount itself, give an empty string instead
  // of reaching the built-in list.
  return n >= 0 && n < MessageList::kCount ? MessageList::builtInText(n) : QString();
}

QString DocumentMessages::Lng(int n) const {
  // Only the numbers listed here have an English default; any other n gives an empty string. A
  // number missing both here and in the language file therefore shows as empty text.
  switch (n) {
  case kLngOpenDialogTitle:
    return QStringLiteral("Open file");
  case kLngSaveDialogTitle:
    return QStringLiteral("Save file");
  case 23:
    // %TEXT% is a placeholder; the caller replaces it with the search text before showing the
    // message.
    return QStringLiteral("Cannot find \"%TEXT%\".");
  case 2016:
    return QStringLiteral("The document could not be opened.");
  case 2017:
    return QStringLiteral(
        "Documents of this type cannot be saved. Please use \"Save As...\" and choose a text "
        "or RTF file.");
  case 2018:
    return QStringLiteral(
        "This document can be opened only with the document converter plug-in, which is not "
        "installed. Do you want to install it now?");
  case kLngConvertPassword:
    return QStringLiteral("The document is protected by a password.");
  case kLngConvertNoText:
    return QStringLiteral("The document holds no text: it may be a scanned image.");
  case kLngConvertDamaged:
    return QStringLiteral("The file is damaged, or it is not the kind of document its name says.");
  case kLngConvertUnsupported:
    return QStringLiteral("Documents of this type cannot be converted.");
  case kLngConvertStopped:
    return QStringLiteral(
        "The converter could not turn the document into text: it failed, crashed or took too long.");
  default:
    return {};
  }
}

} // namespace orlavo
