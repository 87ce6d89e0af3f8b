#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

// The five documents opened or saved last, newest first: the names the File menu
// shows and the full paths, as two parallel lists of exactly five texts (a free place
// is empty in both). Kept in recent.ini, section Recent, keys Name0..4 and File0..4.
class RecentFiles {
public:
  static constexpr int kPlaces = 5;
  static constexpr int kMaxNameLength = 50;

  RecentFiles();

  void ReadRecentList(const QString &recentFile);
  // Writes both lists; errors are logged and otherwise ignored.
  void WriteRecentList(const QString &recentFile) const;

  // Puts an existing file at the top. Paths are compared exactly: on Linux two paths
  // that differ only in letter case are two files.
  void AddToRecentList(const QString &path);

  // What the menu shows after UpdateRecentList: long names are shortened in the list
  // itself (and so written shortened to recent.ini).
  struct MenuState {
    bool separatorVisible = false;
    QStringList captions; // kPlaces entries; empty = item hidden
  };
  MenuState UpdateRecentList();

  const QStringList &names() const { return m_names; }
  const QStringList &paths() const { return m_paths; }
  // Path of place 1..5, empty when the place is free or out of range.
  QString pathAt(int place) const;

  // A file name longer than 50 characters: the first 50 characters of the name without
  // its extension, "..." and the extension with its dot, when that is shorter than the
  // name (otherwise the name stays). Shortening a shortened name gives it back unchanged.
  static QString shortenedName(const QString &name);

private:
  QStringList m_names;
  QStringList m_paths;
};

} // namespace orlavo
