/*
 * Table-driven tests of runCloseRequest: a fake host answers each query from its fields and logs
 * each action in order. Each case sets those fields, then checks both the returned decision and
 * the exact call sequence. The cases show memory stored only with an attached file and options
 * saved in every case. A running spell check refuses after storing. Among the prompted cases, only
 * Yes with an uncancelled save, or No, lets a modified document close.
 */
#include "app/CloseRequest.h"
#include "base/MessageDialogApi.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Records every call in order and answers from its settings.
class FakeCloseHost : public CloseRequestHost {
public:
  // The defaults describe an untitled, unmodified document with no spell check or reading,
  // answering Yes.
  bool attached = false, spell = false, modified = false, cancelSave = false, reading = false;
  int answer = message_result::Yes;
  mutable QStringList calls;

  bool fileAttached() const override { return attached; }
  void storeDocumentMemory() override { calls << "memory"; }
  void saveOptions() override { calls << "options"; }
  bool spellCheckRunning() const override { return spell; }
  void warnSpellCheckRunning() override { calls << "spell-warning"; }
  bool docModified() const override { return modified; }
  int askToSave() override {
    calls << "ask";
    return answer;
  }
  void save() override { calls << "save"; }
  bool saveCancelled() const override { return cancelSave; }
  bool isReading() const override { return reading; }
  void stopReading() override { calls << "stop-reading"; }
  void focusEditor() override { calls << "focus"; }
};

// One row: the test name, how to set up the host, the expected decision and the expected calls.
struct Case {
  const char *name;
  std::function<void(FakeCloseHost &)> setup;
  bool allowed;
  QStringList calls;
};

class CloseRequestTable : public ::testing::TestWithParam<Case> {};

TEST_P(CloseRequestTable, DecidesAndActsInOrder) {
  FakeCloseHost host;
  GetParam().setup(host);
  EXPECT_EQ(runCloseRequest(host), GetParam().allowed);
  // Comparing whole lists checks order as well, and any extra or missing call fails the case.
  EXPECT_EQ(host.calls, GetParam().calls);
}

const Case kCases[] = {
    {"UnchangedClosesButStoresEverything",
     [](FakeCloseHost &h) { h.attached = true; },
     true,
     {"memory", "options"}},
    {"UntitledStoresNoMemory", [](FakeCloseHost &) {}, true, {"options"}},
    {"SpellCheckRefusesAfterStoring",
     [](FakeCloseHost &h) {
       h.attached = true;
       h.spell = true;
       // The document is modified, yet "ask" is absent from the expected calls, so the spell-check
       // refusal comes before any save prompt.
       h.modified = true;
     },
     false,
     {"memory", "options", "spell-warning"}},
    {"YesSavesAndCloses",
     [](FakeCloseHost &h) {
       h.modified = true;
       h.answer = message_result::Yes;
     },
     true,
     {"options", "ask", "save"}},
    {"YesWithCancelledSaveAsStaysOpen",
     [](FakeCloseHost &h) {
       h.modified = true;
       h.answer = message_result::Yes;
       h.cancelSave = true;
     },
     false,
     {"options", "ask", "save"}},
    {"NoClosesWithoutSaving",
     [](FakeCloseHost &h) {
       h.modified = true;
       h.answer = message_result::No;
     },
     true,
     {"options", "ask"}},
    {"NoWhileReadingStopsTheReading",
     [](FakeCloseHost &h) {
       h.modified = true;
       // With No while reading, the reading is stopped after the prompt. With Cancel below, the
       // editor is focused and the reading is left running.
       h.reading = true;
       h.answer = message_result::No;
     },
     true,
     {"options", "ask", "stop-reading"}},
    {"CancelStaysOpenWithFocusInTheEditor",
     [](FakeCloseHost &h) {
       h.modified = true;
       h.reading = true;
       h.answer = message_result::Cancel;
     },
     false,
     {"options", "ask", "focus"}},
    {"CloseBoxStaysOpen",
     [](FakeCloseHost &h) {
       h.modified = true;
       h.answer = message_result::ClosedByBox;
     },
     false,
     {"options", "ask"}},
    {"UnknownAnswerStaysOpen",
     [](FakeCloseHost &h) {
       h.modified = true;
       // Ok is not one of the answers handled, so the document stays open.
       h.answer = message_result::Ok;
     },
     false,
     {"options", "ask"}},
};

// Each case's name becomes its test suffix, so the names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CloseRequestTable, ::testing::ValuesIn(kCases),
                         [](const auto &tp) { return std::string(tp.param.name); });

} // namespace
