/*
 * Keeps one engine's voice list in a binary QDataStream file. The file holds a magic and a format
 * number, the engine string, the folders' stamp as bytes, a count, and then each voice's id,
 * description and attributes. load gives nothing at the first mismatch, at any read error, when
 * the stamp says the folders changed, or when bytes are left over. save writes through QSaveFile,
 * so the old file stays until commit.
 */
#include "platform/VoiceListCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace orlavo {

namespace {

constexpr quint32 kMagic = 0x4f564c43; // "OVLC"
constexpr quint32 kFormat = 1;
// A fixed stream version gives the same encoding whichever Qt version writes or reads the file.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

} // namespace

QString VoiceListCache::defaultPath(const QString &engineName) {
  const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  // With no writable cache folder the path is empty; load then returns nothing and save returns
  // false.
  if (root.isEmpty())
    return {};
  return root + QStringLiteral("/orlavo/voices-") + engineName + QStringLiteral(".cache");
}

std::optional<VoiceListCache::Saved> VoiceListCache::load(const QString &engine) const {
  if (m_filePath.isEmpty())
    return std::nullopt;
  QFile file(m_filePath);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  QDataStream in(&file);
  in.setVersion(kStreamVersion);
  quint32 magic = 0;
  quint32 format = 0;
  QString savedEngine;
  QByteArray stamp;
  qint32 count = 0;
  in >> magic >> format;
  if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
    return std::nullopt;
  in >> savedEngine >> stamp >> count;
  // A voice takes at least a few bytes: a count beyond the file's size is not a list's.
  if (in.status() != QDataStream::Ok || savedEngine != engine || count < 0 || count > file.size())
    return std::nullopt;
  Saved saved;
  saved.stamp = FolderTreeStamp::fromBytes(stamp);
  // Unchanged folders are what make the list good; a stamp that is not one never is.
  if (!saved.stamp.stillCurrent())
    return std::nullopt;
  for (qint32 i = 0; i < count; ++i) {
    SpVoiceToken token;
    in >> token.id >> token.description >> token.attributes;
    saved.voices.append(std::move(token));
  }
  // Bytes left after the counted voices mean the file does not hold exactly this list.
  if (in.status() != QDataStream::Ok || !in.atEnd())
    return std::nullopt;
  return saved;
}

bool VoiceListCache::save(const QString &engine, const Saved &saved) const {
  if (m_filePath.isEmpty() || !QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
    return false;
  QSaveFile file(m_filePath);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QDataStream out(&file);
  out.setVersion(kStreamVersion);
  out << kMagic << kFormat << engine << saved.stamp.toBytes() << qint32(saved.voices.size());
  for (const SpVoiceToken &token : saved.voices)
    out << token.id << token.description << token.attributes;
  // commit is reached only when every write succeeded. Otherwise the QSaveFile is dropped
  // uncommitted and the previous file stays in place.
  return out.status() == QDataStream::Ok && file.commit();
}

} // namespace orlavo
