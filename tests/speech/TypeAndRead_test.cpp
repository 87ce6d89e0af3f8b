/*
 * Checks the type-and-read buffer, which collects keys typed into the editor and returns text to
 * speak once a word or sentence is complete. It also checks the helper that adds or removes a
 * marker on the status text. A table of cases feeds each key string through one buffer using
 * utterancesFor. Each case then compares the ordered list of non-empty utterances and the text
 * still held at the end. A second table checks that the marker is appended at most once and is cut
 * when the feature is switched off.
 */
#include "speech/TypeAndRead.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

// Keys as the editor reports them: "\b" is Backspace, "\r" is Enter.
QStringList utterancesFor(const QString &keys, int mode, QString *rest = nullptr) {
  TypeAndReadBuffer buffer;
  QStringList spoken;
  for (const QChar ch : keys) {
    const QString u = buffer.keyPress(ch, mode);
    if (!u.isEmpty())
      spoken.append(u);
  }
  // rest is optional: callers that only compare utterances can leave it null and the held text is
  // then not read.
  if (rest)
    *rest = buffer.TypedBuffer();
  return spoken;
}

// One table row: the keys typed, the speaking mode, the utterances expected in order and the text
// expected to remain in the buffer.
struct TypedCase {
  const char *name;
  QString keys;
  int mode;
  QStringList spoken;
  QString rest;
};

class TypeAndReadBufferTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypeAndReadBufferTest, SpeaksCompletedWordsAndSentences) {
  const TypedCase &c = GetParam();
  QString rest;
  EXPECT_EQ(utterancesFor(c.keys, c.mode, &rest), c.spoken) << c.name;
  EXPECT_EQ(rest, c.rest) << c.name;
}

// In word mode a space or Enter ends a word and is spoken with it, and Enter on an empty buffer
// yields nothing. Backspace removes the last character, the whole surrogate pair for the emoji,
// and does nothing when empty. In sentence mode only '.', '?' and '!' end an utterance, so " How
// are you?" keeps the space typed after "Hi.". Test names use the row index because the
// descriptive names contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, TypeAndReadBufferTest,
    ::testing::Values(
        TypedCase{"words",
                  QStringLiteral("Hello world "),
                  kSpeakEachWord,
                  {QStringLiteral("Hello "), QStringLiteral("world ")},
                  {}},
        TypedCase{"unfinished word stays",
                  QStringLiteral("Hello wor"),
                  kSpeakEachWord,
                  {QStringLiteral("Hello ")},
                  QStringLiteral("wor")},
        TypedCase{"sentences",
                  QStringLiteral("Hi. How are you?"),
                  kSpeakEachSentence,
                  {QStringLiteral("Hi."), QStringLiteral(" How are you?")},
                  {}},
        TypedCase{"exclamation ends a sentence",
                  QStringLiteral("Wow! ok"),
                  kSpeakEachSentence,
                  {QStringLiteral("Wow!")},
                  QStringLiteral(" ok")},
        TypedCase{"backspace erases from the buffer",
                  QStringLiteral("Helo\blo "),
                  kSpeakEachWord,
                  {QStringLiteral("Hello ")},
                  {}},
        TypedCase{"backspace on empty buffer",
                  QStringLiteral("\b\bab "),
                  kSpeakEachWord,
                  {QStringLiteral("ab ")},
                  {}},
        TypedCase{"backspace erases a whole emoji",
                  QStringLiteral("a\U0001F600\bb "),
                  kSpeakEachWord,
                  {QStringLiteral("ab ")},
                  {}},
        TypedCase{
            "enter ends a word", QStringLiteral("Hello\r"), kSpeakEachWord, {QStringLiteral("Hello\r")}, {}},
        TypedCase{"enter on an empty buffer says nothing", QStringLiteral("\r\r"), kSpeakEachWord, {}, {}},
        TypedCase{"a lone space is spoken", QStringLiteral(" "), kSpeakEachWord, {QStringLiteral(" ")}, {}},
        TypedCase{"space does not end a sentence",
                  QStringLiteral("a b\rc"),
                  kSpeakEachSentence,
                  {},
                  QStringLiteral("a b\rc")}),
    [](const ::testing::TestParamInfo<TypedCase> &p) { return "case" + std::to_string(p.index); });

// The rows show that switching on leaves an already marked status alone, and that switching off
// removes the marker and everything after it, so "A (Type and Read) tail" becomes "A".
TEST(TypeAndReadStatus, MarkerAppendedOnceAndCutWhenSwitchedOff) {
  const QString m = QStringLiteral(" (Type and Read)");
  const struct {
    QString status;
    bool on;
    QString result;
  } rows[] = {
      {QStringLiteral("Editor"), true, QStringLiteral("Editor (Type and Read)")},
      {QStringLiteral("Editor (Type and Read)"), true, QStringLiteral("Editor (Type and Read)")},
      {QStringLiteral("Reading (Type and Read)"), false, QStringLiteral("Reading")},
      {QStringLiteral("Editor"), false, QStringLiteral("Editor")}, // no marker: unchanged
      {QStringLiteral("A (Type and Read) tail"), false, QStringLiteral("A")},
  };
  for (const auto &r : rows)
    EXPECT_EQ(typeAndReadToggledStatus(r.status, r.on, m), r.result) << r.status.toStdString();
}

} // namespace
} // namespace orlavo
