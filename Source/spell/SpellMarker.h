#pragma once

#include <QLockFile>
#include <QString>

namespace orlavo {

// The system-wide sign that a spelling check runs: a lock file in the user's runtime
// folder that holds the owner's process id. A file left by a copy of the program that
// ended during a check is stale once that process is gone and counts as absent, so it
// cannot block checking until the next restart of the machine.
class SpellMarker {
public:
  // path: the lock file; by default defaultPath().
  explicit SpellMarker(const QString &path = defaultPath());
  // The runtime folder (XDG_RUNTIME_DIR, else the temporary folder) + the marker's name.
  static QString defaultPath();

  // Takes the marker; false when a running process (this one included) holds it.
  bool acquire();
  void release();
  bool held() const { return m_lock.isLocked(); }
  // Whether a live process holds the marker, without taking it.
  bool existsElsewhere() const;

private:
  QString m_path;
  QLockFile m_lock;
};

} // namespace orlavo
