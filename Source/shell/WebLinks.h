#pragma once

#include <QString>

namespace orlavo {

// The URL table urls.olf in the program folder: every address the program opens, so that
// addresses change without rebuilding. A missing file, section or key gives "".
class UrlTable {
public:
  explicit UrlTable(QString fileName) : m_fileName(std::move(fileName)) {}
  static QString fileIn(const QString &programFolder) { return programFolder + QStringLiteral("urls.olf"); }

  QString address(const QString &section, const QString &key) const;

private:
  QString m_fileName;
};

// The address OpenWebLink opens: with lookUp set, nameOrAddress is a key of the section
// in the table; otherwise it is the address itself, unchanged.
QString resolveWebLink(const UrlTable &table, const QString &nameOrAddress, bool lookUp,
                       const QString &section = QStringLiteral("URLs"));

// Hands the address to the desktop's default handler (browser, mail program) as one
// argument, never through a command interpreter. The outcome is not reported.
void openAddress(const QString &address);

// Resolves and opens.
void OpenWebLink(const UrlTable &table, const QString &nameOrAddress, bool lookUp,
                 const QString &section = QStringLiteral("URLs"));

} // namespace orlavo
