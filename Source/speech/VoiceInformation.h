#pragma once

#include "base/Result.h"
#include "platform/SpVoice.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orlavo {

struct TMSpeechEngineInfo;

// A stable identifier in brace form for a name ("engine/flite", "espeak-ng/voice/en"):
// the same name gives the same identifier on every machine and run.
QString stableGuid(const QString &name);

// What the voice-information dialog shows of a voice, box by box, with the two
// identifiers its saved file names.
struct VoiceInformation {
  QString title; // the speaker, or the voice's description
  QString name, language, style, gender, product, manufacturer, age;
  QString modeId, engineId;
  bool operator==(const VoiceInformation &) const = default;
};

// A voice-object voice: its attributes; Style and Product stay empty. Its identifiers
// are made from the eSpeak NG voice's own identifier, as a mode's are from its name.
VoiceInformation voiceInformationOf(const SpVoiceToken &token);
// A generation-4 mode: the component's description of it, the age as a number.
VoiceInformation voiceInformationOf(const TMSpeechEngineInfo &info);

// The labels of the saved file, in the current language.
struct VoiceInfoFileLabels {
  QString caption; // the dialog's caption
  QString speaker; // message 23, "Speaker:"
  // The box labels in the file's order: Name, Language, Style, Gender, Age, Product,
  // Manufacturer.
  QStringList fields;
  QString modeId;   // message 24
  QString engineId; // message 25
};

// The 16 lines of the saved voice information.
QStringList voiceInfoFileLines(const VoiceInformation &info, const VoiceInfoFileLabels &labels,
                               const QString &programVersion, const QDateTime &now,
                               const QLocale &locale = QLocale());

// Writes the lines with CR LF line ends in the locale's encoding (UTF-8), atomically.
Status saveVoiceInfoFile(const QString &fileName, const QStringList &lines);

} // namespace orlavo
