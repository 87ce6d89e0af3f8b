/*
 * Tests the plain rules behind recording: splitting text into chunks and sentence groups, progress
 * per chunk, file names and extensions per format, the WAV format table, and RecordOptions read
 * from and written to an ini file.
 */
#include "recording/RecordSettings.h"

#include "base/ProfileIni.h"
#include "platform/SpFileStream.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

TEST(RecordChunks, SplitsAfterTheFirstSpaceFromThe250thCharacter) {
  // A space at every second character: 250, 250, 100, with progress 30, 60, 90.
  QString text;
  // 300 times "a " gives 600 characters.
  for (int i = 0; i < 300; ++i)
    text += QStringLiteral("a ");
  const QStringList chunks = recordChunks(text);
  ASSERT_EQ(chunks.size(), 3);
  EXPECT_EQ(chunks[0].size(), 250);
  EXPECT_EQ(chunks[1].size(), 250);
  EXPECT_EQ(chunks[2].size(), 100);
  EXPECT_EQ(chunks.join(QString()), text);
  // Progress is the chunk's share of 90: 1 × 90 / 3 = 30.
  EXPECT_EQ(chunkProgress(1, 3), 30);
  EXPECT_EQ(chunkProgress(2, 3), 60);
  EXPECT_EQ(chunkProgress(3, 3), 90);
}

TEST(RecordChunks, KeepsLongWordsAndShortTextsWhole) {
  const QString word(700, u'x');
  // A 700-character word has no space to split at and stays one chunk; a text under 250 characters
  // stays whole, and an empty one gives no chunks.
  EXPECT_EQ(recordChunks(word), QStringList{word});
  EXPECT_EQ(recordChunks(QStringLiteral("short text")), QStringList{QStringLiteral("short text")});
  EXPECT_TRUE(recordChunks(QString()).isEmpty());
  // The space may lie well after the 250th character: the chunk runs up to it.
  const QString late = QString(260, u'y') + u' ' + QStringLiteral("tail");
  EXPECT_EQ(recordChunks(late), (QStringList{QString(260, u'y') + u' ', QStringLiteral("tail")}));
  // Halves go to the even neighbour: 1 x 90 / 4 = 22.5 -> 22, 3 x 90 / 4 = 67.5 -> 68.
  EXPECT_EQ(chunkProgress(1, 4), 22);
  EXPECT_EQ(chunkProgress(3, 4), 68);
}

TEST(SentenceGroups, EndAfterTheFirstSentenceEndFromTheMinimumWithItsSpace) {
  struct Case {
    const char *text;
    qsizetype minLength;
    QStringList groups;
  };
  // Worked case with minimum 6: the end of "One." lies at index 3, before the minimum, so the
  // group runs to "Two." and its two spaces. "Three!" with its tab then forms the next group, and
  // "Four" has no end and is the rest.
  const Case cases[] = {
      {"One. Two. Three.", 1, {"One. ", "Two. ", "Three."}},
      // The end must lie at or after the minimum; the white space after it goes along.
      {"One. Two.  Three!\tFour", 6, {"One. Two.  ", "Three!\t", "Four"}},
      // A full stop inside a word or number ends nothing; a line break does.
      {"Version 2.5 is out\nnext line? yes", 5, {"Version 2.5 is out\n", "next line? ", "yes"}},
      {"no sentence end at all", 3, {"no sentence end at all"}},
      {"Ends here.", 100, {"Ends here."}},
      {"", 5, {}},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const QStringList groups = sentenceGroups(text, c.minLength);
    EXPECT_EQ(groups, c.groups) << c.text;
    // Joining the groups must give the text back, so no character is lost or doubled.
    EXPECT_EQ(groups.join(QString()), text) << c.text;
  }
}

TEST(RecordFileNames, ExtensionFollowsTheFormat) {
  struct Case {
    const char *name;
    RecordFormat format;
    const char *expected;
  };
  // Only the last extension of the file name is replaced, a dot in a folder name is not one, and
  // an upper-case ".WAV" becomes ".mp3".
  const Case cases[] = {
      {"/r/speech.txt", RecordFormat::Mp3, "/r/speech.mp3"},
      {"/r/speech", RecordFormat::Wma, "/r/speech.wma"},
      {"/r.d/speech", RecordFormat::Wav, "/r.d/speech.wav"},
      {"/r/a.b.mp3", RecordFormat::Wav, "/r/a.b.wav"},
      {"/r/Ünïcode name; $(x).WAV", RecordFormat::Mp3, "/r/Ünïcode name; $(x).mp3"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(withRecordExtension(QString::fromUtf8(c.name), c.format), QString::fromUtf8(c.expected))
        << c.name;
  EXPECT_EQ(recordWavFile(QStringLiteral("/r/x.mp3"), RecordFormat::Mp3), QStringLiteral("/r/x.wav"));
  // The WAV made before encoding lies beside the target; for WAV itself it is the target.
  EXPECT_EQ(recordWavFile(QStringLiteral("/r/x.wav"), RecordFormat::Wav), QStringLiteral("/r/x.wav"));
  EXPECT_EQ(recordFormatOfFile(QStringLiteral("/a.b/OUT.Mp3")), RecordFormat::Mp3);
  // The format comes from the extension in any case; a name without one, even in a ".wma" folder,
  // is WAV.
  EXPECT_EQ(recordFormatOfFile(QStringLiteral("/a.wma/out")), RecordFormat::Wav);
}

TEST(RecordFileNames, ProposedNameUsesTheDocumentOrUntitled) {
  // The folder may end in "/" or not. The document's base name takes the format's extension, and
  // with no document the given untitled text is used.
  EXPECT_EQ(proposedRecordFile(QStringLiteral("/rec/"), QStringLiteral("/docs/letter.txt"),
                               QStringLiteral("Untitled"), RecordFormat::Mp3),
            QStringLiteral("/rec/letter.mp3"));
  EXPECT_EQ(
      proposedRecordFile(QStringLiteral("/rec"), QString(), QStringLiteral("Untitled"), RecordFormat::Wav),
      QStringLiteral("/rec/Untitled.wav"));
}

TEST(WavFormats, TextsAndStreamTypesAgree) {
  // Every entry names the format the stream writes for its type.
  for (int i = 0; i < kWavFormatCount; ++i) {
    // Each WAV entry's type must be one the stream knows.
    const auto format = SpFileStream::formatOf(wavFormatType(i));
    ASSERT_TRUE(format) << i;
    const QStringList parts = wavFormatText(i, QStringLiteral("kHz"), QStringLiteral("Bit"),
                                            QStringLiteral("Mono"), QStringLiteral("Stereo"))
                                  .split(QStringLiteral("; "));
    ASSERT_EQ(parts.size(), 3) << i;
    // The rate is shown in whole kHz, so 44100 Hz becomes "44".
    EXPECT_EQ(parts[0], QStringLiteral("%1 kHz").arg(format->sampleRate / 1000)) << i;
    EXPECT_EQ(parts[1], QStringLiteral("%1 Bit").arg(format->bitsPerSample)) << i;
    EXPECT_EQ(parts[2], format->channels == 2 ? QStringLiteral("Stereo") : QStringLiteral("Mono")) << i;
  }
  // Entry 31: 44.1 kHz shown as "44", 16 bits, two channels.
  EXPECT_EQ(wavFormatText(31, QStringLiteral("kHz"), QStringLiteral("Bit"), QStringLiteral("Mono"),
                          QStringLiteral("Stereo")),
            QStringLiteral("44 kHz; 16 Bit; Stereo"));
}

TEST(RecordOptionsFile, DefaultsRoundTripAndBadValues) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("options.ini"));
  {
    TProfileIni ini(file);
    // Reading an empty ini gives the defaults checked below.
    const RecordOptions d = RecordOptions::read(ini);
    EXPECT_EQ(d.LastSavePath, QDir::homePath() + QStringLiteral("/My Speech Records/"));
    EXPECT_EQ(d.RecordText, RecordSource::AllText);
    EXPECT_EQ(d.WAVFileFormat, 31);
    EXPECT_EQ(d.MP3Bitrate, 192);
    EXPECT_DOUBLE_EQ(d.MP3Freq, 44.1);
    EXPECT_TRUE(d.RecSpeed && d.MP3Stereo && d.ID3);

    RecordOptions o;
    o.LastSavePath = QStringLiteral("/tmp/x y/");
    o.RecordText = RecordSource::Clipboard;
    o.FileFormat = 2;
    o.RecSpeed = false;
    o.WAVFileFormat = 4;
    o.MP3Bitrate = 64;
    o.MP3Freq = 22.05;
    o.MP3Stereo = false;
    o.ID3 = false;
    o.WMAAudioCodec = QStringLiteral("Windows Media Audio 1");
    o.WMABitrate = 96;
    o.write(ini);
    // UpdateFile writes the values to disk; the block then ends, and the file is read again
    // through a new TProfileIni.
    ASSERT_TRUE(ini.UpdateFile().ok());
  }
  TProfileIni again(file);
  const RecordOptions r = RecordOptions::read(again);
  EXPECT_EQ(r.LastSavePath, QStringLiteral("/tmp/x y/"));
  EXPECT_EQ(r.RecordText, RecordSource::Clipboard);
  EXPECT_EQ(r.FileFormat, 2);
  EXPECT_FALSE(r.RecSpeed || r.MP3Stereo || r.ID3);
  EXPECT_EQ(r.WAVFileFormat, 4);
  EXPECT_EQ(r.MP3Bitrate, 64);
  // The frequency is checked through its list entry, which gives "22.05", unlike mp3FrequencyText,
  // which gives "22".
  EXPECT_EQ(mp3FrequencyEntry(r.MP3Freq), QStringLiteral("22.05"));
  EXPECT_EQ(r.WMAAudioCodec, QStringLiteral("Windows Media Audio 1"));
  EXPECT_EQ(r.WMABitrate, 96);
  EXPECT_EQ(mp3FrequencyEntry(44.1), QStringLiteral("44.1"));
  EXPECT_EQ(mp3FrequencyEntry(8), QStringLiteral("8"));

  again.WriteInteger(QStringLiteral("Record"), QStringLiteral("RecordText"), 7);
  // A stored source of 7 is out of range and reads back as the whole text.
  EXPECT_EQ(RecordOptions::read(again).RecordText, RecordSource::AllText);
}

} // namespace
} // namespace orlavo
