/*
 * Appends lines to a log file named after the day in the user's short date format. WriteLog works
 * out that name again on each call, so a run that goes past midnight carries on in the next day's
 * file.
 */
#include "base/AppLog.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace orlavo {

QString AppLog::fileNameFor(const QDate &date, const QString &shortDateFormat) {
  QString d = date.toString(shortDateFormat);
  static const QString forbidden = QStringLiteral(".-/\\:*?\"<>| ");
  QString clean;
  clean.reserve(d.size());
  for (QChar c : d)
    if (!forbidden.contains(c) && c.unicode() >= 0x20)
      clean += c;
  return QStringLiteral("log_") + clean + QStringLiteral(".txt");
}

QString AppLog::currentFile() const {
  return m_dataFolder + "Logs/" +
         fileNameFor(QDate::currentDate(), QLocale().dateFormat(QLocale::ShortFormat));
}

bool AppLog::WriteLog(const QString &line) const {
  if (!m_enabled)
    return true;
  if (!QDir().mkpath(m_dataFolder + "Logs"))
    return false;
  QFile file(currentFile());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
    return false;
  // The line is written as UTF-8, and a write of fewer bytes than asked counts as a failure.
  const QByteArray bytes = line.toUtf8() + "\r\n";
  return file.write(bytes) == bytes.size();
}

} // namespace orlavo
