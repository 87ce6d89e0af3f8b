/*
 * Turns either kind of voice description into the dialog's VoiceInformation, formats that as the
 * saved file's lines and writes them. Voice-object identifiers are name-based version-5 UUIDs
 * under one fixed namespace, so they repeat across machines and runs. Generation-4 identifiers are
 * copied from the component's description.
 */
#include "speech/VoiceInformation.h"

#include "base/FileIo.h"
#include "speech/TMSpeech.h"

#include <QUuid>

namespace orlavo {

namespace {

// The namespace of this program's mode and engine identifiers.
const QUuid kIdentifierNamespace(QStringLiteral("{5b1c8f0e-3a61-4d4e-9a0b-6f2f6d1c7e21}"));

QString dashes() {
  return QString(40, u'-');
}

} // namespace

QString stableGuid(const QString &name) {
  return QUuid::createUuidV5(kIdentifierNamespace, name).toString(QUuid::WithBraces);
}

VoiceInformation voiceInformationOf(const SpVoiceToken &token) {
  VoiceInformation v;
  v.title = token.GetDescription();
  v.name = token.GetAttribute(QStringLiteral("Name"));
  v.language = token.GetAttribute(QStringLiteral("Language"));
  v.gender = token.GetAttribute(QStringLiteral("Gender"));
  v.manufacturer = token.GetAttribute(QStringLiteral("Vendor"));
  v.age = token.GetAttribute(QStringLiteral("Age"));
  // The token id is prefixed, so a voice's identifier comes from a different name than the
  // engine's.
  v.modeId = stableGuid(QStringLiteral("espeak-ng/voice/") + token.id);
  v.engineId = stableGuid(QStringLiteral("engine/espeak-ng"));
  return v;
}

VoiceInformation voiceInformationOf(const TMSpeechEngineInfo &info) {
  VoiceInformation v;
  v.title = info.Speaker;
  v.name = info.ModeName;
  v.language = info.Dialect;
  v.style = info.Style;
  v.gender = info.Gender;
  v.product = info.ProductName;
  v.manufacturer = info.MfgName;
  v.age = QString::number(info.Age);
  v.modeId = info.ModeID;
  v.engineId = info.EngineID;
  return v;
}

QStringList voiceInfoFileLines(const VoiceInformation &info, const VoiceInfoFileLabels &labels,
                               const QString &programVersion, const QDateTime &now, const QLocale &locale) {
  // The order must match labels.fields; a missing label gives an empty string via value(), leaving
  // a leading space.
  const QString boxes[] = {info.name, info.language, info.style,       info.gender,
                           info.age,  info.product,  info.manufacturer};
  QStringList lines;
  // Three header lines, the speaker, seven boxes, two identifiers, dashes, date and time, and
  // dashes make sixteen lines.
  lines << QStringLiteral("*** Orlavo v") + programVersion + QStringLiteral(" ***") << labels.caption
        << dashes();
  lines << labels.speaker + u' ' + info.title;
  for (int i = 0; i < 7; ++i)
    lines << labels.fields.value(i) + u' ' + boxes[i];
  lines << labels.modeId + u' ' + info.modeId << labels.engineId + u' ' + info.engineId << dashes();
  lines << locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
               locale.toString(now.time(), QLocale::LongFormat);
  lines << dashes();
  return lines;
}

Status saveVoiceInfoFile(const QString &fileName, const QStringList &lines) {
  QString text;
  // Every line, the last one too, ends with CR LF before the whole text is encoded once as UTF-8.
  for (const QString &line : lines)
    text += line + QStringLiteral("\r\n");
  return writeFileAtomically(fileName, text.toUtf8());
}

} // namespace orlavo
