/*
 * Tests converting a generation-4 mode's engine information and a voice-object token into one
 * VoiceInformation record, then laying it out as a labelled text file and saving it. englishLabels
 * supplies the caption and the labels that voiceInfoFileLines puts before each value. The saved
 * file is checked byte by byte for CR LF line ends and UTF-8 text.
 */
#include "speech/TMSpeech.h"
#include "speech/VoiceInformation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Seven field labels, in the order their lines appear between the speaker line and the
// identifiers.
VoiceInfoFileLabels englishLabels() {
  VoiceInfoFileLabels l;
  l.caption = QStringLiteral("Information about voice");
  l.speaker = QStringLiteral("Speaker:");
  l.fields = {"Name:", "Language:", "Style:", "Gender:", "Age:", "Product:", "Manufacturer:"};
  l.modeId = QStringLiteral("ModeID:");
  l.engineId = QStringLiteral("EngineID:");
  return l;
}

// For a mode the speaker becomes the title, the mode name goes under Name and the numeric age
// becomes text. For a token the description is the title and attributes fill fields by key, with
// missing keys left empty. Token identifiers come from the token id: the same id gives the same
// modeId and another id a different one. All tokens share an engineId unlike the mode's.
TEST(VoiceInformation, ModeAndVoiceShowWhatTheirEnginesTell) {
  TMSpeechEngineInfo mode;
  mode.ModeName = QStringLiteral("Flite slt");
  mode.Speaker = QStringLiteral("Sally");
  mode.Dialect = QStringLiteral("US English");
  mode.Style = QStringLiteral("Normal");
  mode.Gender = QStringLiteral("FEMALE");
  mode.ProductName = QStringLiteral("Flite");
  mode.MfgName = QStringLiteral("Carnegie Mellon University");
  mode.Age = 30;
  mode.ModeID = stableGuid(QStringLiteral("mode/slt"));
  mode.EngineID = stableGuid(QStringLiteral("engine/flite"));
  const VoiceInformation m = voiceInformationOf(mode);
  EXPECT_EQ(m.title, QStringLiteral("Sally")); // the speaker as the title, the mode under Name
  EXPECT_EQ(m.name, QStringLiteral("Flite slt"));
  EXPECT_EQ(m.age, QStringLiteral("30"));
  EXPECT_EQ(m.style, QStringLiteral("Normal"));
  EXPECT_EQ(m.modeId, mode.ModeID);

  SpVoiceToken token;
  token.id = QStringLiteral("gmw/en-US");
  token.description = QStringLiteral("English (America)");
  token.attributes = {
      {"Name", "English (America)"}, {"Language", "en-us"}, {"Gender", "Male"}, {"Age", "adult"}};
  const VoiceInformation v = voiceInformationOf(token);
  EXPECT_EQ(v.title, token.description);
  EXPECT_EQ(v.language, QStringLiteral("en-us"));
  EXPECT_EQ(v.age, QStringLiteral("adult")); // the token's own text
  EXPECT_TRUE(v.style.isEmpty());
  EXPECT_TRUE(v.product.isEmpty());
  EXPECT_TRUE(v.manufacturer.isEmpty()); // an attribute the voice does not define
  // The eSpeak NG voice's identifiers: stable, different per voice, one engine.
  EXPECT_EQ(v.modeId, voiceInformationOf(token).modeId);
  token.id = QStringLiteral("roa/fr");
  EXPECT_NE(voiceInformationOf(token).modeId, v.modeId);
  EXPECT_EQ(voiceInformationOf(token).engineId, v.engineId);
  EXPECT_NE(v.engineId, m.engineId);
}

TEST(VoiceInformation, SavedFileHasItsSixteenLinesInOrder) {
  VoiceInformation info;
  info.title = QStringLiteral("Zoë");
  info.name = QStringLiteral("Flite slt");
  info.language = QStringLiteral("US English");
  info.style = QStringLiteral("Normal");
  info.gender = QStringLiteral("FEMALE");
  info.age = QStringLiteral("30");
  info.product = QStringLiteral("Flite");
  info.manufacturer = QStringLiteral("CMU");
  info.modeId = QStringLiteral("{m}");
  info.engineId = QStringLiteral("{e}");
  // The date line is built with the same locale calls in the expected list, so the check does not
  // depend on how German formats dates.
  const QDateTime when(QDate(2026, 12, 17), QTime(9, 5, 7));
  const QLocale locale(QLocale::German, QLocale::Germany);
  const QStringList lines =
      voiceInfoFileLines(info, englishLabels(), QStringLiteral("5.0.0.1"), when, locale);
  const QString dashes(40, u'-');
  // Sixteen lines: version header, caption, dashes, speaker, seven fields, two identifiers,
  // dashes, date and time, dashes.
  const QStringList expected = {"*** Orlavo v5.0.0.1 ***",
                                "Information about voice",
                                dashes,
                                "Speaker: Zoë",
                                "Name: Flite slt",
                                "Language: US English",
                                "Style: Normal",
                                "Gender: FEMALE",
                                "Age: 30",
                                "Product: Flite",
                                "Manufacturer: CMU",
                                "ModeID: {m}",
                                "EngineID: {e}",
                                dashes,
                                locale.toString(when.date(), QLocale::ShortFormat) + ' ' +
                                    locale.toString(when.time(), QLocale::LongFormat),
                                dashes};
  EXPECT_EQ(lines, expected);

  QTemporaryDir dir;
  const QString file = dir.filePath("voice.txt");
  ASSERT_TRUE(saveVoiceInfoFile(file, lines));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Sixteen CR LF pairs and sixteen line feeds mean every line, the last included, ends with CR
  // LF.
  EXPECT_EQ(bytes.count("\r\n"), 16);
  EXPECT_EQ(bytes.count('\n'), 16); // no bare line feeds
  // The title is written as UTF-8, two bytes for the accented letter.
  EXPECT_TRUE(bytes.contains("Speaker: Zo\xc3\xab\r\n"));
  // A folder that does not exist: the error names the file.
  const Status failed = saveVoiceInfoFile(dir.filePath("no/such/voice.txt"), lines);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.errorMessage().contains("voice.txt"));
}

} // namespace
