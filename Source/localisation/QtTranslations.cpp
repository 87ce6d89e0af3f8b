/*
 * Maps an interface language file to a QLocale and keeps at most one QTranslator for the toolkit's
 * own texts installed in the application. apply() first removes any previous translator, then
 * installs a new one unless the locale is English or no catalogue loads.
 */
#include "localisation/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace orlavo {

QLocale localeForLanguageFile(const QString &nativeName, const QString &fileName) {
  const QString name = nativeName.trimmed();
  const QString stem = QFileInfo(fileName).completeBaseName();
  // In the first pass, the trimmed native name is compared without regard to case. With an empty
  // name nothing matches, and the second pass decides.
  for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
    const auto language = static_cast<QLocale::Language>(l);
    const QLocale locale(language);
    if (locale.language() != language)
      continue; // no data for it
    if (!name.isEmpty() && locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0)
      return locale;
  }
  // The second pass compares the English language name with the file name minus its last suffix;
  // for example, "german.lng" gives "german", which matches "German".
  for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
    const auto language = static_cast<QLocale::Language>(l);
    if (!stem.isEmpty() && QLocale::languageToString(language).compare(stem, Qt::CaseInsensitive) == 0)
      return QLocale(language);
  }
  return QLocale(QLocale::English);
}

QtTranslations::QtTranslations(QString folder)
    : m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

QtTranslations::~QtTranslations() {
  if (m_translator)
    QCoreApplication::removeTranslator(m_translator.get());
}

bool QtTranslations::apply(const QLocale &locale) {
  if (m_translator) {
    QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
  }
  // The locale is stored before loading, so current() reports the requested locale even when
  // apply() returns false.
  m_locale = locale;
  if (locale.language() == QLocale::English)
    return true; // the toolkit's own language
  auto translator = std::make_unique<QTranslator>();
  // "qt_" loads the catalogue of every toolkit module the system has translations for.
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), m_folder))
    return false;
  QCoreApplication::installTranslator(translator.get());
  m_translator = std::move(translator);
  return true;
}

} // namespace orlavo
