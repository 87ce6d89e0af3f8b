#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

class TProfileIni;

// The output formats of the record dialog, in the order of its format box.
enum class RecordFormat { Wav = 0, Mp3 = 1, Wma = 2 };

// The format box index as a format: 1 MP3, 2 WMA, anything else WAV.
RecordFormat recordFormatFromIndex(int index);
QString recordFormatExtension(RecordFormat format); // "wav", "mp3", "wma"
QString recordFormatName(RecordFormat format);      // "WAV", "MP3", "WMA"
// The format a file name asks for by its extension (letter case ignored); WAV for
// anything else.
RecordFormat recordFormatOfFile(const QString &fileName);

// The file name with its extension (the text after the last "." of the name part)
// replaced by the format's; a name without one gets it appended.
QString withRecordExtension(const QString &fileName, RecordFormat format);
// The WAV the engine writes: the target itself for WAV, else the target as ".wav".
QString recordWavFile(const QString &targetFile, RecordFormat format);
// The name proposed for a recording: the folder, then the document's name without its
// folder (or untitledName for a document without a name), with the format's extension.
QString proposedRecordFile(const QString &lastSavePath, const QString &docFileName,
                           const QString &untitledName, RecordFormat format);

// The 36 WAV formats: index i = 4 x rate + 2 x bits + channels over 8 ... 48 kHz, 8/16
// bit, mono/stereo; the stream's format type is 4 + i.
inline constexpr int kWavFormatCount = 36;
inline constexpr int wavFormatType(int index) {
  return 4 + index;
}
// "%d %s; %d %s; %s": "44 kHz; 16 Bit; Stereo" with the given unit words.
QString wavFormatText(int index, const QString &kHz, const QString &bit, const QString &mono,
                      const QString &stereo);

// The texts of the MP3 and WMA bitrate boxes and of the MP3 frequency box.
const QStringList &recordBitrates();
const QStringList &mp3Frequencies();

// The text split as the recording speaks it: pieces up to and including the first
// space at or after the 250th character; a remainder without such a space is one piece.
QStringList recordChunks(const QString &text);
// The text in groups of whole sentences, for engines that speak a sentence at a time:
// each group ends at the first sentence end (".", "!" or "?" before white space, or a
// line break) at or after minLength characters, with the white space that follows; a
// remainder without one is one group. The groups put together are the text.
QStringList sentenceGroups(const QString &text, qsizetype minLength);
// The progress after chunk k of n: k x 90 / n rounded (halves to even).
int chunkProgress(int k, int n);

// Which text is recorded.
enum class RecordSource { AllText = 1, Selection = 2, FromCaret = 3, Clipboard = 4 };

// The section "Record" of the options file.
struct RecordOptions {
  QString LastSavePath;
  RecordSource RecordText = RecordSource::AllText;
  int FileFormat = 0;
  bool RecSpeed = true;
  int WAVFileFormat = 31;
  int MP3Bitrate = 192;
  double MP3Freq = 44.1;
  bool MP3Stereo = true;
  bool ID3 = true;
  QString WMAAudioCodec; // empty: the first codec of the list
  int WMABitrate = 192;

  // The folder proposed before anything was recorded: "My Speech Records" in the home
  // folder.
  static QString defaultSavePath();
  // Reads never fail: a missing or bad value gives its default (a text choice
  // outside 1 ... 4 gives the whole document).
  static RecordOptions read(const TProfileIni &ini);
  void write(TProfileIni &ini) const;
};

// The frequency box text that stands for a stored frequency: the number written back as
// text ("44.1", "8"); it selects the entry with the same text, if any.
QString mp3FrequencyEntry(double kHz);

} // namespace orlavo
