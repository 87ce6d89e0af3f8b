/*
 * Brings the voice whose Language attribute matches the locale to the front, trying the region,
 * then the language, then English, and leaves the other voices in their order.
 */
#include "platform/DefaultVoice.h"

namespace orlavo {

namespace {

// Index of the first voice whose Language equals the tag, ignoring case; -1 when none does.
qsizetype findLanguage(const QList<SpVoiceToken> &voices, const QString &language) {
  for (qsizetype i = 0; i < voices.size(); ++i)
    if (voices[i].GetAttribute(QStringLiteral("Language")).compare(language, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

} // namespace

void moveDefaultVoiceFirst(QList<SpVoiceToken> &voices, const QString &localeName) {
  // Codeset and modifier are cut off and case folded: "en_US.UTF-8@euro" gives "en_us", then
  // "en-us", and the language "en".
  QString region = localeName.section(u'.', 0, 0).section(u'@', 0, 0).toLower();
  region.replace(u'_', u'-');
  const QString language = region.section(u'-', 0, 0);
  for (const QString &candidate : {region, language, QStringLiteral("en"), QStringLiteral("en-gb")}) {
    // "C" and "POSIX" locales name no language.
    if (candidate.isEmpty() || candidate == QStringLiteral("c") || candidate == QStringLiteral("posix"))
      continue;
    const qsizetype at = findLanguage(voices, candidate);
    if (at >= 0) {
      voices.move(at, 0);
      return;
    }
  }
}

} // namespace orlavo
