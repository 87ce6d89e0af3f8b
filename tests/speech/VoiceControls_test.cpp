/*
 * Tests VoiceControls, which rebuilds the voice list held in SpeechState, applies the chosen entry
 * to the voice or to a generation-4 mode, and saves and restores that choice. The fixture shares
 * one SpeechState between a ReadingController and the controls and gives both the same FakeVoice.
 * The controls also get Modes, two fixed modes with fixed ranges. NullView fills the reading view
 * with a fixed text and setters that do nothing. With three voices and two modes the list holds
 * five entries.
 */
#include "FakeVoice.h"
#include "speech/ReadingController.h"
#include "speech/ReadingText.h"
#include "speech/VoiceControls.h"

#include <gtest/gtest.h>

namespace orlavo {
namespace {

// Generation-4 modes with fixed ranges.
class Modes : public Sapi4ModeSource {
public:
  QStringList modeNames() const override { return {QStringLiteral("Old One"), QStringLiteral("Old Two")}; }
  void selectEngine(const QString &m) override { selected = m; }
  QString speakerName() const override { return selected; }
  // Read as speed minimum, maximum and current, then pitch minimum, maximum and current, so
  // sliders run 0 to 100 with the pitch at 90 - 50 = 40.
  std::optional<Sapi4Ranges> ranges() const override { return Sapi4Ranges{0, 100, 40, 50, 150, 90}; }
  QString selected;
};

// The controller needs a view; these tests only look at the voice and the state.
class NullView : public ReadingView {
public:
  QString editorText() const override { return QStringLiteral("some words to read"); }
  QString documentFormText(QStringView before, QStringView after) const override {
    return toCrLf(editorText(), before, after);
  }
  QChar editorCharacter(int position) const override { return editorText().at(position); }
  int editorLength() const override { return static_cast<int>(editorText().size()); }
  int caretPosition() const override { return 0; }
  int selectionStart() const override { return 0; }
  int selectionLength() const override { return 0; }
  void setCaretPosition(int) override {}
  void showSpokenWord(int, int) override {}
  void setEditorReadOnly(bool) override {}
  void focusEditor() override {}
  void setVoiceBoxBusy(bool) override {}
  void setReadCaption(const QString &) override {}
  QString statusText() const override { return {}; }
  void setStatusText(const QString &) override {}
  void setProgress(int) override {}
  void activateSpeechControls(bool) override {}
  QString clipboardText() const override { return {}; }
  void editorSelectionChanged() override {}
  void closeAfterReading(bool) override {}
};

class VoiceControlsTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so view, state and voice exist before reading and
  // controls take references to them.
  VoiceControlsTest()
      : voice({QStringLiteral("Zed"), QStringLiteral("Amy"), QStringLiteral("Kim")}), reading(view, state),
        controls(state, reading) {
    reading.setVoice(&voice);
    controls.setVoice(&voice);
    controls.setSapi4Source(&modes);
  }
  NullView view;
  SpeechState state;
  test::FakeVoice voice;
  Modes modes;
  ReadingController reading;
  VoiceControls controls;
};

// Building without restoring leaves selectedVoice at -1, and selecting with nothing chosen does
// nothing and returns false.
TEST_F(VoiceControlsTest, BuildingWithoutRestoreSelectsNothing) {
  EXPECT_FALSE(controls.UpdateVoicesList(false));
  EXPECT_EQ(state.VoiceCatalogue.size(), 5);
  EXPECT_EQ(state.VoiceCatalogue.first().Name, QStringLiteral("Zed (eSpeak NG)"));
  EXPECT_EQ(state.selectedVoice, -1);
  EXPECT_FALSE(controls.EnginesComboBoxSelect(VoiceControls::Sender::VoiceBox))
      << "nothing selected: nothing done";
}

// Rate 7 and volume 30 are set first to show selection overwrites them. Position 8 gives rate 8 -
// 10 = -2 and box 15 * 8 + 30 = 150, pitch position 5 gives 105, and the pitch markup set earlier
// is kept.
TEST_F(VoiceControlsTest, ChoosingAVoiceObjectVoicePreparesTheVoice) {
  controls.UpdateVoicesList(false);
  state.toolbar.PitchMarkup = pitchMarkupFor(15);
  voice.setRate(7);
  voice.setVolume(30);
  state.selectedVoice = 2; // Kim
  EXPECT_FALSE(controls.EnginesComboBoxSelect(VoiceControls::Sender::VoiceBox));
  EXPECT_EQ(voice.voice(), 2);
  EXPECT_EQ(voice.rate(), -2);
  EXPECT_EQ(voice.volume(), 100);
  EXPECT_TRUE(state.toolbar.Sapi5Selected);
  EXPECT_EQ(state.toolbar.speed.edit, QStringLiteral("150"));
  EXPECT_EQ(state.toolbar.pitch.edit, QStringLiteral("105"));
  EXPECT_EQ(state.toolbar.PitchMarkup, pitchMarkupFor(15));
}

// Amy has token 1. Alphabetical order moves it to position 0 and the voice keeps token 1.
// Modes-first order puts the two modes ahead of Zed, so Amy lands at 3.
TEST_F(VoiceControlsTest, RebuildKeepsTheSameVoiceWhereverItMoves) {
  controls.UpdateVoicesList(false);
  state.selectedVoice = 1; // Amy, token 1
  controls.EnginesComboBoxSelect(VoiceControls::Sender::VoiceBox);

  EXPECT_FALSE(controls.setOrder(kOrderAlphabetical));
  ASSERT_GE(state.selectedVoice, 0);
  EXPECT_EQ(state.selectedEntry()->Name, QStringLiteral("Amy (eSpeak NG)"));
  EXPECT_EQ(state.selectedVoice, 0);
  EXPECT_EQ(voice.voice(), 1);

  controls.setOrder(kOrderSapi4First);
  EXPECT_EQ(state.selectedEntry()->Name, QStringLiteral("Amy (eSpeak NG)"));
  EXPECT_EQ(state.selectedVoice, 3);

  // The voice leaves the list: the first entry, a generation-4 mode, with its warning.
  EXPECT_TRUE(controls.setFilter(kFilterSapi4Only));
  EXPECT_EQ(state.selectedVoice, 0);
  EXPECT_FALSE(state.toolbar.Sapi5Selected);
  EXPECT_EQ(modes.selected, QStringLiteral("Old One"));
  EXPECT_EQ(state.toolbar.speed.maximum, 100);
  EXPECT_EQ(state.toolbar.pitch.position, 40);

  EXPECT_FALSE(controls.setFilter(kFilterSapi5Only));
  EXPECT_EQ(state.VoiceCatalogue.size(), 3);
}

// Modes first makes entry 1 "Old Two", and selecting it returns true for the warning. Answering
// (false, false) keeps the mode. Answering (true, true) moves to entry 2, the first voice-object
// voice with token 0, and clears SAPI4SelConf. After that, choosing a mode from the voice box
// returns false.
TEST_F(VoiceControlsTest, Sapi4WarningAnswers) {
  state.VoiceOrder = kOrderSapi4First;
  controls.UpdateVoicesList(false);
  state.selectedVoice = 1; // Old Two
  ASSERT_TRUE(controls.EnginesComboBoxSelect(VoiceControls::Sender::VoiceBox));
  controls.sapi4WarningAnswered(false, false);
  EXPECT_EQ(state.selectedVoice, 1) << "No keeps the mode";
  EXPECT_FALSE(state.toolbar.Sapi5Selected);
  EXPECT_TRUE(state.SAPI4SelConf);

  ASSERT_TRUE(controls.EnginesComboBoxSelect(VoiceControls::Sender::None));
  controls.sapi4WarningAnswered(true, true);
  EXPECT_EQ(state.selectedVoice, 2) << "Yes takes the first voice-object voice";
  EXPECT_TRUE(state.toolbar.Sapi5Selected);
  EXPECT_EQ(voice.voice(), 0);
  EXPECT_FALSE(state.SAPI4SelConf);

  state.selectedVoice = 0;
  EXPECT_FALSE(controls.EnginesComboBoxSelect(VoiceControls::Sender::VoiceBox)) << "not shown again";
}

// A reading is started and advanced by one step and one word; rebuilding with true must stop it
// and leave the fake voice idle.
TEST_F(VoiceControlsTest, RebuildStopsAReadingFirst) {
  controls.UpdateVoicesList(false);
  state.selectedVoice = 0;
  controls.EnginesComboBoxSelect(VoiceControls::Sender::VoiceBox);
  reading.StartReading_ButtonClick();
  voice.step();
  voice.stepWord();
  ASSERT_TRUE(reading.IsReading());
  controls.UpdateVoicesList(true);
  EXPECT_FALSE(reading.IsReading());
  EXPECT_TRUE(voice.idle()) << "the reading's speech was dropped";
}

// Saved values are kind, name, speed and pitch. Speed 195 gives position (195 - 30) / 15 = 11 and
// rate 1. Speed 1000 clamps to position 20, box 330, rate 10. The pitch box shows the saved text,
// such as 152 or -5, while the markup follows the clamped position. A name prefix picks the first
// match, and an unknown name picks the first entry.
TEST_F(VoiceControlsTest, RestoringSavedVoices) {
  const struct {
    const char *name;
    SavedVoice saved;
    QString selected;
    QString speedBox, pitchBox;
    int rate;
    QString markup;
    bool warning;
  } rows[] = {
      {"empty options file",
       {},
       QStringLiteral("Zed (eSpeak NG)"),
       QStringLiteral("150"),
       QStringLiteral("150"),
       -2,
       QStringLiteral("<pitch absmiddle=\"-2\">"),
       false},
      {"saved voice and values",
       {5, QStringLiteral("Kim"), 195, 152},
       QStringLiteral("Kim (eSpeak NG)"),
       QStringLiteral("195"),
       QStringLiteral("152"),
       1,
       QStringLiteral("<pitch absmiddle=\"-2\">"),
       false},
      {"name beginning selects the first such voice",
       {5, QStringLiteral("Z"), 30, 330},
       QStringLiteral("Zed (eSpeak NG)"),
       QStringLiteral("30"),
       QStringLiteral("330"),
       -10,
       QStringLiteral("<pitch absmiddle=\"10\">"),
       false},
      {"unknown voice: the first",
       {5, QStringLiteral("Nobody"), 1000, -5},
       QStringLiteral("Zed (eSpeak NG)"),
       QStringLiteral("330"),
       QStringLiteral("-5"),
       10,
       QStringLiteral("<pitch absmiddle=\"-10\">"),
       false},
      {"generation-4 mode by mode name",
       {4, QStringLiteral("Old T"), 60, 100},
       QStringLiteral("Old Two (Flite)"),
       QStringLiteral("60"),
       QStringLiteral("100"),
       0,
       QString(),
       true},
  };
  for (const auto &r : rows) {
    SpeechState fresh;
    fresh.Sapi5Available = true;
    // The state is assigned rather than rebuilt because the controls hold a reference to this
    // member.
    state = fresh;
    voice.setRate(0);
    controls.UpdateVoicesList(false);
    EXPECT_EQ(controls.restoreSavedVoice(r.saved), r.warning) << r.name;
    ASSERT_NE(state.selectedEntry(), nullptr) << r.name;
    EXPECT_EQ(state.selectedEntry()->Name, r.selected) << r.name;
    EXPECT_EQ(state.toolbar.speed.edit, r.speedBox) << r.name;
    EXPECT_EQ(state.toolbar.pitch.edit, r.pitchBox) << r.name;
    // Rate and markup only apply to voice-object voices; the generation-4 row expects an empty
    // markup and is not checked here.
    if (state.toolbar.Sapi5Selected) {
      EXPECT_EQ(voice.rate(), r.rate) << r.name;
      EXPECT_EQ(state.toolbar.PitchMarkup, r.markup) << r.name;
    }
  }
}

// Speed position 12 saves 15 * 12 + 30 = 210 and pitch position 3 saves 75, under kind 5 and the
// name without its suffix. After a reset, restoring gives back the same record. With nothing
// selected, savedVoice is empty.
TEST_F(VoiceControlsTest, SavedValuesComeBackAfterARestart) {
  state.Sapi5Available = true;
  controls.UpdateVoicesList(false);
  state.selectedVoice = 2;
  controls.EnginesComboBoxSelect(VoiceControls::Sender::VoiceBox);
  state.toolbar.speed.setPosition(12);
  state.toolbar.pitch.setPosition(3);
  const auto saved = controls.savedVoice();
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (SavedVoice{5, QStringLiteral("Kim"), 210, 75}));

  state = SpeechState{};
  state.Sapi5Available = true;
  controls.UpdateVoicesList(false);
  controls.restoreSavedVoice(*saved);
  EXPECT_EQ(controls.savedVoice(), saved);

  state.selectedVoice = -1;
  EXPECT_FALSE(controls.savedVoice());
}

} // namespace
} // namespace orlavo
