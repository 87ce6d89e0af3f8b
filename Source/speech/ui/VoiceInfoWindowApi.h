#pragma once

#include "speech/VoiceInformation.h"

#include <QString>

namespace orlavo {

// What the voice-information dialog asks of the main window.
class VoiceInfoWindowApi {
public:
  virtual ~VoiceInfoWindowApi() = default;
  // The voice selected in the voice box, as its engine describes it; nothing when no
  // voice is selected.
  virtual std::optional<VoiceInformation> selectedVoiceInformation() = 0;
  // Message text n of the main window's message list, in the current language.
  virtual QString MessageText(int n) const = 0;
  virtual QString programVersion() const = 0;
  // The program's message dialog (information icon, OK button).
  virtual void showInformation(const QString &text, const QString &caption) = 0;
  // The general error handler: the message is logged and shown.
  virtual void ApplicationEventsException(const QString &message) = 0;
};

} // namespace orlavo
