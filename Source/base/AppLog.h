#pragma once

#include <QDate>
#include <QString>

namespace orlavo {

// The day's log file in DataFolder/Logs/. Writes only while logging is on (the
// "/LOGGING" switch); a line that cannot be written is dropped without notice.
class AppLog {
public:
  explicit AppLog(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

  void setEnabled(bool on) { m_enabled = on; }
  bool enabled() const { return m_enabled; }

  // Appends the line and CR LF. True when logging is off or the line was written.
  bool WriteLog(const QString &line) const;

  // "log_" + the date in the user's short date format + ".txt", with every character
  // removed that cannot stand in a file name ("." and "-" too, so 15.12.2010 gives
  // log_15122010.txt and 12/16/26 gives log_121626.txt).
  static QString fileNameFor(const QDate &date, const QString &shortDateFormat);
  QString currentFile() const;

private:
  QString m_dataFolder;
  bool m_enabled = false;
};

} // namespace orlavo
