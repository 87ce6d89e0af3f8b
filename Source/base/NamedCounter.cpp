#include "base/NamedCounter.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace orlavo {

namespace {

int readCount(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  bool ok = false;
  const int n = f.readAll().trimmed().toInt(&ok);
  return ok && n > 0 ? n : 0;
}

bool writeCount(const QString &path, int n) {
  if (n <= 0)
    return QFile::remove(path) || !QFile::exists(path);
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  f.write(QByteArray::number(n));
  return f.commit();
}

} // namespace

NamedCounter::NamedCounter(QString name, QString folder)
    : m_name(std::move(name)), m_folder(std::move(folder)) {
  if (m_folder.isEmpty())
    m_folder = defaultFolder();
}

QString NamedCounter::defaultFolder() {
  // A separate set of counters for programs started together (the tests).
  if (const QString own = qEnvironmentVariable("ORLAVO_ATOM_FOLDER"); !own.isEmpty())
    return own;
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty())
    runtime = QDir::tempPath();
  return runtime + QStringLiteral("/orlavo-atoms");
}

QString NamedCounter::path() const {
  return m_folder + u'/' + m_name;
}

bool NamedCounter::add() {
  if (!QDir().mkpath(m_folder))
    return false;
  QLockFile lock(path() + QStringLiteral(".lock"));
  if (!lock.tryLock(2000))
    return false;
  return writeCount(path(), readCount(path()) + 1);
}

bool NamedCounter::remove() {
  QLockFile lock(path() + QStringLiteral(".lock"));
  if (!lock.tryLock(2000))
    return false;
  const int n = readCount(path());
  if (n == 0)
    return false;
  return writeCount(path(), n - 1);
}

int NamedCounter::count() const {
  return readCount(path());
}

QString converterFinalizedAtom(const QString &handle) {
  QString name = QString::fromLatin1(kConverterFinalizedAtom);
  QString own;
  for (const QChar c : handle)
    if (c.isLetterOrNumber() || c == u'-' || c == u'_')
      own += c;
  if (!own.isEmpty())
    name += u'.' + own;
  return name;
}

} // namespace orlavo
