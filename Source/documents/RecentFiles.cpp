#include "documents/RecentFiles.h"

#include "base/ProfileIni.h"

#include <QFileInfo>

namespace orlavo {

namespace {

const QString kSection = QStringLiteral("Recent");

void padToPlaces(QStringList &list) {
  while (list.size() < RecentFiles::kPlaces)
    list.append(QString());
  while (list.size() > RecentFiles::kPlaces)
    list.removeLast();
}

} // namespace

RecentFiles::RecentFiles() {
  padToPlaces(m_names);
  padToPlaces(m_paths);
}

void RecentFiles::ReadRecentList(const QString &recentFile) {
  m_names.clear();
  m_paths.clear();
  TProfileIni ini(recentFile);
  for (int i = 0; i < kPlaces; ++i) {
    m_names.append(ini.ReadString(kSection, QStringLiteral("Name%1").arg(i), QString()));
    m_paths.append(ini.ReadString(kSection, QStringLiteral("File%1").arg(i), QString()));
  }
}

void RecentFiles::WriteRecentList(const QString &recentFile) const {
  TProfileIni ini(recentFile);
  for (int i = 0; i < kPlaces; ++i) {
    ini.WriteString(kSection, QStringLiteral("Name%1").arg(i), m_names.value(i));
    ini.WriteString(kSection, QStringLiteral("File%1").arg(i), m_paths.value(i));
  }
  // The recent list is a convenience; failing to store it must not disturb the user.
  logIgnoredSettingsFailure(ini.UpdateFile());
}

void RecentFiles::AddToRecentList(const QString &path) {
  if (path.isEmpty() || !QFileInfo(path).isFile())
    return;
  const qsizetype at = m_paths.indexOf(path);
  if (at >= 0) {
    m_paths.removeAt(at);
    m_names.removeAt(at);
  }
  m_paths.prepend(path);
  m_names.prepend(QFileInfo(path).fileName());
  // Free places stay at the end: drop the first empty one, else the sixth place.
  padToPlaces(m_names);
  padToPlaces(m_paths);
}

QString RecentFiles::shortenedName(const QString &name) {
  if (name.size() <= kMaxNameLength)
    return name;
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString base = dot >= 0 ? name.left(dot) : name;
  const QString ext = dot >= 0 ? name.mid(dot) : QString();
  const QString shortened = base.left(kMaxNameLength) + QStringLiteral("...") + ext;
  // Only a shorter result replaces the name: a short base with a long extension would
  // otherwise grow at every update, and a shortened name stays as it is.
  return shortened.size() < name.size() ? shortened : name;
}

RecentFiles::MenuState RecentFiles::UpdateRecentList() {
  MenuState state;
  state.separatorVisible = !m_names.value(0).isEmpty();
  for (int k = 0; k < kPlaces; ++k) {
    QString name = m_names.value(k);
    if (!name.isEmpty()) {
      name = shortenedName(name);
      m_names[k] = name;
    }
    state.captions.append(name);
  }
  return state;
}

QString RecentFiles::pathAt(int place) const {
  if (place < 1 || place > kPlaces)
    return {};
  return m_paths.value(place - 1);
}

} // namespace orlavo
