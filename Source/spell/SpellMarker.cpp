#include "spell/SpellMarker.h"

#include <QDir>
#include <QStandardPaths>

namespace orlavo {

SpellMarker::SpellMarker(const QString &path) : m_path(path), m_lock(path) {
  // Only a dead owner makes the marker stale, never its age: a check may last hours.
  m_lock.setStaleLockTime(0);
}

QString SpellMarker::defaultPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty())
    folder = QDir::tempPath();
  return folder + QStringLiteral("/ORLAVO_SPELL_CHECKER_RUNNING.lock");
}

bool SpellMarker::acquire() {
  if (m_lock.isLocked())
    return false;
  return m_lock.tryLock(0);
}

void SpellMarker::release() {
  if (m_lock.isLocked())
    m_lock.unlock();
}

bool SpellMarker::existsElsewhere() const {
  if (m_lock.isLocked())
    return true;
  QLockFile probe(m_path);
  probe.setStaleLockTime(0);
  if (!probe.tryLock(0))
    return probe.error() == QLockFile::LockFailedError;
  probe.unlock();
  return false;
}

} // namespace orlavo
