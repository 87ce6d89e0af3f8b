#pragma once

#include "platform/SpVoice.h"

#include "base/FolderTreeStamp.h"

#include <QList>
#include <QString>

#include <optional>

namespace orlavo {

// The voices an engine listed the last time, kept between runs in one file. Listing reads
// every voice file of the engine, which the start would otherwise wait for; the list kept
// is taken while the folders it was read from are unchanged and the engine is the same.
class VoiceListCache {
public:
  struct Saved {
    QList<SpVoiceToken> voices;
    FolderTreeStamp stamp; // the voice folders when the list was read
  };

  explicit VoiceListCache(QString filePath) : m_filePath(std::move(filePath)) {}

  // The file for an engine in the user's cache folder.
  static QString defaultPath(const QString &engineName);

  // The list saved by the same engine (its name and version: `engine`) from folders that
  // have not changed since; nothing when there is none, or the file is not one.
  std::optional<Saved> load(const QString &engine) const;
  // Replaces the file at once (never half written); false when it cannot be written.
  bool save(const QString &engine, const Saved &saved) const;

private:
  QString m_filePath;
};

} // namespace orlavo
