/*
 * Holds the recording choices that need no voice and no widgets: the mapping between format box
 * indices, file extensions and names; how the target and the intermediate WAV file are named; the
 * texts of the WAV, bitrate and frequency boxes; the two ways of cutting a text into spoken
 * pieces; and the recording progress value. RecordOptions reads and writes the same keys under one
 * options-file section, and each key falls back to the same default as the struct member.
 */
#include "recording/RecordSettings.h"

#include "base/ProfileIni.h"
#include "base/Rounding.h"

#include <QDir>

#include <algorithm>

namespace orlavo {

namespace {

// Every key that RecordOptions reads and writes is under this section.
const QString kSection = QStringLiteral("Record");

// The name part of a path: after the last "/".
qsizetype namePartStart(const QString &path) {
  // Gives the position just past the last "/", or 0 when there is none (lastIndexOf gives -1).
  // Only "/" counts, so callers must pass paths with "/" separators.
  return path.lastIndexOf(u'/') + 1;
}

} // namespace

RecordFormat recordFormatFromIndex(int index) {
  switch (index) {
  case 1:
    return RecordFormat::Mp3;
  case 2:
    return RecordFormat::Wma;
  default:
    return RecordFormat::Wav;
  }
}

QString recordFormatExtension(RecordFormat format) {
  switch (format) {
  case RecordFormat::Mp3:
    return QStringLiteral("mp3");
  case RecordFormat::Wma:
    return QStringLiteral("wma");
  case RecordFormat::Wav:
    break;
  }
  // Reached for WAV and for any value outside the enum, so a text is always returned.
  return QStringLiteral("wav");
}

QString recordFormatName(RecordFormat format) {
  return recordFormatExtension(format).toUpper();
}

RecordFormat recordFormatOfFile(const QString &fileName) {
  // Only the name part is searched, so for "a.b/file" the folder's dot is ignored, the name has no
  // extension, and the result is WAV.
  const QString name = fileName.mid(namePartStart(fileName));
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
  if (ext == QStringLiteral("mp3"))
    return RecordFormat::Mp3;
  if (ext == QStringLiteral("wma"))
    return RecordFormat::Wma;
  return RecordFormat::Wav;
}

QString withRecordExtension(const QString &fileName, RecordFormat format) {
  const qsizetype nameStart = namePartStart(fileName);
  const qsizetype dot = fileName.lastIndexOf(u'.');
  // A dot counts only inside the name part. "x.y/song" becomes "x.y/song.mp3", "song.txt" becomes
  // "song.mp3", "song." becomes "song.wav", and ".tmp" becomes ".wav".
  const QString stem = dot >= nameStart ? fileName.left(dot) : fileName;
  return stem + u'.' + recordFormatExtension(format);
}

QString recordWavFile(const QString &targetFile, RecordFormat format) {
  // For MP3 or WMA the speech first goes to a WAV next to the target: "a/b.mp3" is spoken into
  // "a/b.wav", which the encoder then converts.
  return format == RecordFormat::Wav ? targetFile : withRecordExtension(targetFile, RecordFormat::Wav);
}

QString proposedRecordFile(const QString &lastSavePath, const QString &docFileName,
                           const QString &untitledName, RecordFormat format) {
  QString folder = lastSavePath;
  // An empty folder stays empty, so the result is a bare file name.
  if (!folder.isEmpty() && !folder.endsWith(u'/'))
    folder += u'/';
  const QString name = docFileName.isEmpty() ? untitledName : docFileName.mid(namePartStart(docFileName));
  return withRecordExtension(folder + name, format);
}

QString wavFormatText(int index, const QString &kHz, const QString &bit, const QString &mono,
                      const QString &stereo) {
  static const int rates[] = {8, 11, 12, 16, 22, 24, 32, 44, 48};
  if (index < 0 || index >= kWavFormatCount)
    return {};
  // Index 31 gives rate 31 / 4 = 7, which is 44; bits (31 / 2) % 2 = 1, which is 16; channels 31 %
  // 2 = 1, which is stereo. The text is "44 kHz; 16 Bit; Stereo". An index out of range gave an
  // empty text above.
  const int rate = rates[index / 4];
  const int bits = (index / 2) % 2 ? 16 : 8;
  const bool isStereo = index % 2 == 1;
  return QStringLiteral("%1 %2; %3 %4; %5").arg(rate).arg(kHz).arg(bits).arg(bit, isStereo ? stereo : mono);
}

const QStringList &recordBitrates() {
  static const QStringList list = {QStringLiteral("8"),   QStringLiteral("16"),  QStringLiteral("24"),
                                   QStringLiteral("32"),  QStringLiteral("40"),  QStringLiteral("48"),
                                   QStringLiteral("56"),  QStringLiteral("64"),  QStringLiteral("80"),
                                   QStringLiteral("96"),  QStringLiteral("112"), QStringLiteral("128"),
                                   QStringLiteral("160"), QStringLiteral("192"), QStringLiteral("224"),
                                   QStringLiteral("256"), QStringLiteral("320")};
  return list;
}

const QStringList &mp3Frequencies() {
  static const QStringList list = {QStringLiteral("8"),  QStringLiteral("11.025"), QStringLiteral("12"),
                                   QStringLiteral("16"), QStringLiteral("22.05"),  QStringLiteral("24"),
                                   QStringLiteral("32"), QStringLiteral("44.1"),   QStringLiteral("48")};
  return list;
}

QStringList recordChunks(const QString &text) {
  constexpr qsizetype kMinChunk = 250;
  QStringList chunks;
  qsizetype from = 0;
  while (from < text.size()) {
    // The search starts at the piece's 250th character, so every piece except the last has at
    // least 250 characters. For 600 characters with spaces at 260 and 520, the pieces are 0 ...
    // 260, 261 ... 520 and 521 ... 599; the last has no space at or after 770.
    const qsizetype space = text.indexOf(u' ', from + kMinChunk - 1);
    const qsizetype end = space < 0 ? text.size() : space + 1;
    chunks.append(text.mid(from, end - from));
    from = end;
  }
  return chunks;
}

QStringList sentenceGroups(const QString &text, qsizetype minLength) {
  const auto endsSentence = [&text](qsizetype i) {
    const QChar c = text.at(i);
    if (c == u'\n')
      return true;
    return (c == u'.' || c == u'!' || c == u'?') && (i + 1 == text.size() || text.at(i + 1).isSpace());
  };
  QStringList groups;
  qsizetype from = 0;
  while (from < text.size()) {
    qsizetype end = text.size();
    // The first possible end is the minLength-th character. A minLength below 1 counts as 1, so
    // the scan can start at from itself and each pass always moves on.
    for (qsizetype i = from + std::max<qsizetype>(1, minLength) - 1; i < text.size(); ++i) {
      if (endsSentence(i)) {
        end = i + 1;
        // The white space after a sentence end stays in this group, so the next group starts on
        // text.
        while (end < text.size() && text.at(end).isSpace())
          ++end;
        break;
      }
    }
    groups.append(text.mid(from, end - from));
    from = end;
  }
  return groups;
}

int chunkProgress(int k, int n) {
  // qint64 keeps k x 90 from overflowing, and n of 0 or less gives 0. For k 1 of 4 the value is
  // 22.5, which rounds to 22; for k 3 of 4 it is 67.5, which rounds to 68.
  return n <= 0 ? 0 : int(roundHalfEvenRatio(qint64(k) * 90, n));
}

QString RecordOptions::defaultSavePath() {
  return QDir::homePath() + QStringLiteral("/My Speech Records/");
}

RecordOptions RecordOptions::read(const TProfileIni &ini) {
  RecordOptions o;
  o.LastSavePath = ini.ReadString(kSection, QStringLiteral("LastSavePath"), defaultSavePath());
  const int source = ini.ReadInteger(kSection, QStringLiteral("RecordText"), 0);
  o.RecordText = source >= 1 && source <= 4 ? RecordSource(source) : RecordSource::AllText;
  o.FileFormat = ini.ReadInteger(kSection, QStringLiteral("FileFormat"), 0);
  o.RecSpeed = ini.ReadBool(kSection, QStringLiteral("RecSpeed"), true);
  // These defaults match the RecordOptions member defaults; keep the two in step.
  o.WAVFileFormat = ini.ReadInteger(kSection, QStringLiteral("WAVFileFormat"), 31);
  o.MP3Bitrate = ini.ReadInteger(kSection, QStringLiteral("MP3Bitrate"), 192);
  o.MP3Freq = ini.ReadFloat(kSection, QStringLiteral("MP3Freq"), 44.1);
  o.MP3Stereo = ini.ReadBool(kSection, QStringLiteral("MP3Stereo"), true);
  o.ID3 = ini.ReadBool(kSection, QStringLiteral("ID3"), true);
  o.WMAAudioCodec = ini.ReadString(kSection, QStringLiteral("WMAAudioCodec"), QString());
  o.WMABitrate = ini.ReadInteger(kSection, QStringLiteral("WMABitrate"), 192);
  return o;
}

void RecordOptions::write(TProfileIni &ini) const {
  ini.WriteString(kSection, QStringLiteral("LastSavePath"), LastSavePath);
  ini.WriteInteger(kSection, QStringLiteral("RecordText"), int(RecordText));
  ini.WriteInteger(kSection, QStringLiteral("FileFormat"), FileFormat);
  ini.WriteBool(kSection, QStringLiteral("RecSpeed"), RecSpeed);
  ini.WriteInteger(kSection, QStringLiteral("WAVFileFormat"), WAVFileFormat);
  ini.WriteInteger(kSection, QStringLiteral("MP3Bitrate"), MP3Bitrate);
  ini.WriteFloat(kSection, QStringLiteral("MP3Freq"), MP3Freq);
  ini.WriteBool(kSection, QStringLiteral("MP3Stereo"), MP3Stereo);
  ini.WriteBool(kSection, QStringLiteral("ID3"), ID3);
  ini.WriteString(kSection, QStringLiteral("WMAAudioCodec"), WMAAudioCodec);
  ini.WriteInteger(kSection, QStringLiteral("WMABitrate"), WMABitrate);
}

QString mp3FrequencyEntry(double kHz) {
  // Ten significant digits with 'g' print 44.1 as "44.1", 11.025 as "11.025" and 8.0 as "8", the
  // same texts as the frequency box entries.
  return QString::number(kHz, 'g', 10);
}

} // namespace orlavo
