#pragma once

#include <QLocale>
#include <QString>

#include <memory>

class QTranslator;

namespace orlavo {

// The locale of an interface language file, for the toolkit's own texts (the standard
// open, save, print, colour and font dialogs, the input dialogs' buttons): found by the
// file's language name in that language ("Deutsch", "Français"), else by its file name
// in English ("german.lng"). English when neither names a language.
QLocale localeForLanguageFile(const QString &nativeName, const QString &fileName);

// Installs the toolkit's translations for the interface language in the application,
// replacing those of the language before.
class QtTranslations {
public:
  // folder: where the toolkit's .qm files are; empty for the toolkit's own folder.
  explicit QtTranslations(QString folder = {});
  ~QtTranslations();
  QtTranslations(const QtTranslations &) = delete;
  QtTranslations &operator=(const QtTranslations &) = delete;

  // False when the toolkit has no translations for the locale (its texts stay English).
  bool apply(const QLocale &locale);
  QLocale current() const { return m_locale; }

private:
  QString m_folder;
  std::unique_ptr<QTranslator> m_translator;
  QLocale m_locale{QLocale::English};
};

} // namespace orlavo
