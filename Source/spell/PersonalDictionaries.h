#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

namespace orlavo {

// The user's own words: the personal word list that "Add to dictionary" extends, and
// the custom word-list files the user added in the preferences. Both live in the
// user's data folder ("spelling/personal.dic", "spelling/custom.lst").
class PersonalDictionaries {
public:
  explicit PersonalDictionaries(const QString &dataFolder);

  // Appends the word to the personal word list.
  Status addWord(const QString &word);
  // Adds a word-list file (one word a line; a leading count line and "/flags" after a
  // word, as dictionaries carry them, are allowed) to the custom dictionaries.
  Status addCustomDictionary(const QString &path);
  QStringList customDictionaries() const;
  // Every word of the personal list and of the custom dictionaries still readable.
  // Files that cannot be read are named in problems (when given).
  QStringList words(QStringList *problems = nullptr) const;

  QString personalFile() const { return m_folder + QStringLiteral("personal.dic"); }
  QString customListFile() const { return m_folder + QStringLiteral("custom.lst"); }

private:
  Status appendLine(const QString &file, const QString &line);
  QString m_folder;
};

// The words of a word-list file's content.
QStringList parseWordList(const QByteArray &content);

} // namespace orlavo
