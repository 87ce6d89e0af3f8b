#include "SpeechTestSupport.h"

#include "platform/SpeechChunker.h"
#include "platform/SpeechMarkup.h"
#include "platform/WordAligner.h"
#include "platform/WordTokenizer.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

QStringList texts(const QString &text, const QList<TextWord> &words) {
  QStringList out;
  for (const TextWord &w : words)
    out.append(text.mid(w.start, w.length));
  return out;
}

// ---- Tokenizer

struct TokenCase {
  const char *name;
  QString text;
  QStringList words;
};

void PrintTo(const TokenCase &c, std::ostream *os) {
  *os << c.name;
}

class WordTokenizerTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(WordTokenizerTable, SplitsIntoWords) {
  const TokenCase &c = GetParam();
  EXPECT_EQ(texts(c.text, WordTokenizer::words(c.text)), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordTokenizerTable,
    ::testing::Values(
        TokenCase{"empty", "", {}}, TokenCase{"whitespace_only", " \t\r\n\u00A0 ", {}},
        TokenCase{"punctuation_stays_with_word", "Hello, world.", {"Hello,", "world."}},
        TokenCase{"engine_troublemakers",
                  "in the don't $5.50 3.5 e-mail U.S.A.",
                  {"in", "the", "don't", "$5.50", "3.5", "e-mail", "U.S.A."}},
        TokenCase{"emoji_alone_and_attached", "a 😀 b😀c 👍🏽", {"a", "😀", "b😀c", "👍🏽"}},
        TokenCase{"right_to_left", "שלום עולם, مرحبا بالعالم", {"שלום", "עולם,", "مرحبا", "بالعالم"}},
        TokenCase{"control_characters_separate",
                  QString::fromUtf8("a\x01"
                                    "b\x7F"
                                    "c\td\r\ne"),
                  {"a", "b", "c", "d", "e"}},
        TokenCase{"markup_like_text_is_words", "x <b> & y&amp;", {"x", "<b>", "&", "y&amp;"}},
        TokenCase{
            "joiners_keep_words_whole", "👨\u200D👩\u200D👧 ab\u00ADcd", {"👨\u200D👩\u200D👧", "ab\u00ADcd"}}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(WordTokenizer, OffsetShiftsPositions) {
  const QList<TextWord> words = WordTokenizer::words(u"ab cd", 7);
  ASSERT_EQ(words.size(), 2);
  EXPECT_EQ(words[0], (TextWord{7, 2}));
  EXPECT_EQ(words[1], (TextWord{10, 2}));
}

TEST(WordTokenizer, LongRunsAreCutWithoutSplittingSurrogates) {
  // A run of emoji without a space, two UTF-16 units each, 300 units in all.
  QString text;
  for (int i = 0; i < 150; ++i)
    text += QStringLiteral("😀");
  const QList<TextWord> words = WordTokenizer::words(text);
  ASSERT_GE(words.size(), 2);
  int covered = 0;
  for (const TextWord &w : words) {
    EXPECT_LE(w.length, WordTokenizer::MaxWordLength);
    EXPECT_EQ(w.start, covered);
    EXPECT_TRUE(text[w.start].isHighSurrogate()) << "word starts inside a surrogate pair at " << w.start;
    covered = w.end();
  }
  EXPECT_EQ(covered, text.size());
}

// ---- Markup

struct MarkupCase {
  const char *name;
  QString text;
  QString inner;
  int pitch;
};

void PrintTo(const MarkupCase &c, std::ostream *os) {
  *os << c.name;
}

class SpeechMarkupTable : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(SpeechMarkupTable, FindsPitchAndLiteralText) {
  const MarkupCase &c = GetParam();
  const SpeechMarkup m = SpeechMarkup::parse(c.text);
  EXPECT_EQ(c.text.mid(m.innerStart, m.innerLength), c.inner);
  EXPECT_EQ(m.pitch, c.pitch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechMarkupTable,
    ::testing::Values(
        MarkupCase{"plus_sign", "<pitch absmiddle=\"+2\">Hello</pitch>", "Hello", 2},
        MarkupCase{"negative", "<pitch absmiddle=\"-5\">a b</pitch>", "a b", -5},
        MarkupCase{"zero_empty", "<pitch absmiddle=\"0\"></pitch>", "", 0},
        MarkupCase{"clamped", "<pitch absmiddle=\"25\">x</pitch>", "x", 10},
        MarkupCase{"no_markup_is_all_text", "Hello <pitch absmiddle=\"5\">", "Hello <pitch absmiddle=\"5\">",
                   0},
        MarkupCase{"unclosed", "<pitch absmiddle=\"3\">tail", "tail", 3},
        MarkupCase{"inner_markup_is_text",
                   "<pitch absmiddle=\"1\"><pitch absmiddle=\"9\">x</pitch> &amp;</pitch>",
                   "<pitch absmiddle=\"9\">x</pitch> &amp;", 1},
        MarkupCase{"other_element_is_text", "<rate absspeed=\"5\">x</rate>", "<rate absspeed=\"5\">x</rate>",
                   0},
        MarkupCase{"single_quotes_and_white_space", "<pitch\t absmiddle \n= '-3' \r>x</pitch>", "x", -3},
        MarkupCase{"quotes_that_differ", "<pitch absmiddle=\"3'>x</pitch>", "<pitch absmiddle=\"3'>x</pitch>",
                   0},
        MarkupCase{"six_digits", "<pitch absmiddle=\"-000004\">x</pitch>", "x", -4},
        MarkupCase{"seven_digits", "<pitch absmiddle=\"0000004\">x</pitch>",
                   "<pitch absmiddle=\"0000004\">x</pitch>", 0},
        MarkupCase{"sign_without_digits", "<pitch absmiddle=\"+\">x</pitch>",
                   "<pitch absmiddle=\"+\">x</pitch>", 0},
        MarkupCase{"no_space_before_the_attribute", "<pitchabsmiddle=\"2\">x</pitch>",
                   "<pitchabsmiddle=\"2\">x</pitch>", 0},
        MarkupCase{"capitals", "<PITCH absmiddle=\"2\">x</pitch>", "<PITCH absmiddle=\"2\">x</pitch>", 0},
        MarkupCase{"unended_element", "<pitch absmiddle=\"2\"", "<pitch absmiddle=\"2\"", 0},
        MarkupCase{"element_beyond_the_head", "<pitch" + QString(80, u' ') + "absmiddle=\"2\">x</pitch>",
                   "<pitch" + QString(80, u' ') + "absmiddle=\"2\">x</pitch>", 0}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(SpeechMarkup, PitchSpreadsOverTheEnginesRange) {
  EXPECT_EQ(SpeechMarkup::espeakPitch(-10), 0);
  EXPECT_EQ(SpeechMarkup::espeakPitch(0), 50);
  EXPECT_EQ(SpeechMarkup::espeakPitch(10), 100);
  for (int p = -10; p < 10; ++p)
    EXPECT_LT(SpeechMarkup::espeakPitch(p), SpeechMarkup::espeakPitch(p + 1));
}

// ---- Chunker

TEST(SpeechChunker, CutsAtSentencesParagraphsAndLength) {
  struct Case {
    QString text;
    QStringList chunks;
  };
  QString longLine;
  for (int i = 0; i < 100; ++i)
    longLine += QStringLiteral("word ");
  const QList<Case> cases = {
      {"One. Two! Three? four.", {"One.", "Two!", "Three? four."}},
      {"He said \"Stop.\" Then left.", {"He said \"Stop.\"", "Then left."}},
      {"e.g. this stays whole", {"e.g. this stays whole"}},
      {"line one\nline two\n\nnew paragraph", {"line one\nline two", "new paragraph"}},
      {"", {}},
  };
  for (const Case &c : cases) {
    const QList<TextWord> words = WordTokenizer::words(c.text);
    QStringList got;
    for (const SpeechChunk &k : SpeechChunker::split(c.text, words))
      got.append(c.text.mid(k.start, k.end - k.start));
    EXPECT_EQ(got, c.chunks) << c.text.toStdString();
  }
  // A text without sentence ends is cut at a word, every piece within the limit, and
  // together the pieces hold every word once.
  const QList<TextWord> words = WordTokenizer::words(longLine);
  const QList<SpeechChunk> chunks = SpeechChunker::split(longLine, words);
  ASSERT_GT(chunks.size(), 1);
  int next = 0;
  for (const SpeechChunk &k : chunks) {
    EXPECT_EQ(k.firstWord, next);
    EXPECT_LE(k.end - k.start, SpeechChunker::MaxChunkLength);
    next += k.wordCount;
  }
  EXPECT_EQ(next, words.size());
}

// ---- Aligner

struct EngineEvent {
  int position; // 1-based, as the engine reports
  int length;
  qint64 sample;
};

struct AlignCase {
  const char *name;
  QString text;
  QList<EngineEvent> events; // as eSpeak NG reported them for this text
  qint64 endSample;
  QStringList ownEventWords; // words that must keep the sample of their own event
  struct Expected {
    QString word;
    qint64 earliest;
    qint64 latest;
  };
  QList<Expected> expectedTimes = {}; // where words without a usable event must land
};

// Half a code point's time at the aligner's default speed: a shorter highlight is not seen.
constexpr qint64 kMinShare = 750;

void PrintTo(const AlignCase &c, std::ostream *os) {
  *os << c.name;
}

class WordAlignerTable : public ::testing::TestWithParam<AlignCase> {};

TEST_P(WordAlignerTable, EveryWordOnceInOrder) {
  const AlignCase &c = GetParam();
  const QList<TextWord> words = WordTokenizer::words(c.text);
  WordAligner aligner(WordAligner::codePointSpans(c.text, 0, words, 0, int(words.size())));
  QList<WordAligner::Timed> timed;
  for (const EngineEvent &e : c.events)
    timed += aligner.addEvent(e.position - 1, e.length, e.sample);
  timed += aligner.finish(c.endSample);

  ASSERT_EQ(timed.size(), words.size());
  QStringList own;
  for (int i = 0; i < timed.size(); ++i) {
    EXPECT_EQ(timed[i].word, i);
    EXPECT_GE(timed[i].sample, 0);
    // Each word is highlighted for a while before the next one (or the next chunk,
    // which starts at endSample): a word sharing its time with a neighbour is never seen.
    const qint64 next = i + 1 < timed.size() ? timed[i + 1].sample : c.endSample;
    EXPECT_GE(next - timed[i].sample, kMinShare)
        << "word " << i << " at " << timed[i].sample << ", next at " << next;
    if (timed[i].ownEvent)
      own.append(c.text.mid(words[i].start, words[i].length));
  }
  EXPECT_EQ(own, c.ownEventWords);
  for (const auto &[word, earliest, latest] : c.expectedTimes) {
    const int i = int(texts(c.text, words).indexOf(word));
    ASSERT_GE(i, 0) << word.toStdString();
    EXPECT_GE(timed[i].sample, earliest) << word.toStdString();
    EXPECT_LE(timed[i].sample, latest) << word.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WordAlignerTable,
                         ::testing::Values(
                             // Recorded from eSpeak NG 1.51: "the" has no event, "$5.50" and "3.5" get
                             // several, "don't" reports 3 letters.
                             AlignCase{"joined_split_and_short",
                                       "Hello in the world, don't pay $5.50 for 3.5 e-mail U.S.A. now.",
                                       {{1, 5, 0},
                                        {7, 2, 6440},
                                        {14, 5, 11420},
                                        {21, 3, 24008},
                                        {27, 3, 30988},
                                        {31, 1, 35668},
                                        {32, 4, 40910},
                                        {33, 4, 47693},
                                        {33, 4, 54391},
                                        {33, 4, 61181},
                                        {37, 3, 68675},
                                        {41, 3, 72710},
                                        {42, 3, 77719},
                                        {42, 3, 84465},
                                        {45, 1, 91134},
                                        {52, 1, 98920},
                                        {59, 3, 107977}},
                                       115322,
                                       {"Hello", "in", "world,", "don't", "pay", "$5.50", "for", "3.5",
                                        "e-mail", "U.S.A.", "now."}},
                             // An emoji read as two words: the second event points at the space after it with
                             // a length, and must not move "smile" forward.
                             AlignCase{"emoji_read_as_two_words",
                                       "A 😀 smile done",
                                       {{1, 1, 0}, {3, 1, 1664}, {4, 1, 9072}, {5, 5, 15431}, {11, 4, 25653}},
                                       30000,
                                       {"A", "😀", "smile", "done"}},
                             // Announcements of the next word point at the space before it with length 0.
                             AlignCase{"zero_length_event_in_space",
                                       "price.  Our General",
                                       {{1, 5, 0}, {8, 0, 9000}, {13, 7, 14000}},
                                       20000,
                                       {"price.", "Our", "General"}},
                             // An event pointing back to an earlier word is dropped; the words after the last
                             // event are still timed.
                             AlignCase{"backwards_and_missing_tail",
                                       "one two three four five",
                                       {{1, 3, 0}, {5, 3, 4000}, {1, 3, 6000}, {9, 5, 8000}},
                                       20000,
                                       {"one", "two", "three"}},
                             // No event at all: every word still gets a time.
                             AlignCase{"no_events", "silent words here", {}, 9000, {}},
                             // Positions count code points: a non-BMP character before a word moves the
                             // engine's position by one, not two.
                             AlignCase{"non_bmp_counts_once",
                                       "𝒜𝒷 next 😀😀 last",
                                       {{1, 2, 0}, {4, 4, 5000}, {9, 2, 9000}, {12, 4, 13000}},
                                       16000,
                                       {"𝒜𝒷", "next", "😀😀", "last"}},
                             // Recorded from eSpeak NG 1.51, English at 450 words a minute: the event of
                             // "it." comes 71 samples before the one of "in". "it." is placed after "in" at
                             // the speed the chunk showed, before the end of the chunk.
                             AlignCase{"event_before_previous_word",
                                       "Sentence number 5 has a few plain words in it.",
                                       {{1, 8, 0},
                                        {10, 6, 5123},
                                        {17, 1, 7997},
                                        {19, 3, 10108},
                                        {23, 1, 12276},
                                        {25, 3, 13146},
                                        {29, 5, 15269},
                                        {35, 5, 18250},
                                        {41, 2, 21782},
                                        {44, 2, 21711}},
                                       24851,
                                       {"Sentence", "number", "5", "has", "a", "few", "plain", "words", "in"},
                                       {{"it.", 21782 + 750, 24851 - 750}}},
                             // Two words at one sample: the second shares the time up to the next event with
                             // the first, by their lengths.
                             AlignCase{"equal_samples",
                                       "one two three four",
                                       {{1, 3, 0}, {5, 3, 4000}, {9, 5, 4000}, {15, 4, 9000}},
                                       12000,
                                       {"one", "two", "four"},
                                       {{"three", 5500, 6500}}},
                             // The same at the start of a chunk and at its last word.
                             AlignCase{"equal_samples_first_and_last",
                                       "alpha beta gamma delta",
                                       {{1, 5, 0}, {7, 4, 0}, {12, 5, 6000}, {18, 5, 6000}},
                                       12000,
                                       {"alpha", "gamma"},
                                       {{"beta", 2500, 4000}, {"delta", 7000, 11250}}},
                             // An event just after the previous word's is as good as equal: the word would be
                             // lit for a moment.
                             AlignCase{"event_a_moment_after_previous",
                                       "first second third",
                                       {{1, 5, 0}, {7, 6, 8000}, {14, 5, 8005}},
                                       16000,
                                       {"first", "second"},
                                       {{"third", 8750, 15250}}},
                             // The engine says nothing after the start of a chunk and the end comes sooner
                             // than the default speed: the words share the chunk by length, the last one too.
                             AlignCase{"speed_beyond_end",
                                       "one two three four five six",
                                       {{1, 3, 0}},
                                       9000,
                                       {"one"},
                                       {{"six", 7500, 8250}}}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(WordAligner, InterpolatedWordsLieBetweenTheirNeighbours) {
  const QString text = QStringLiteral("in the world");
  const QList<TextWord> words = WordTokenizer::words(text);
  WordAligner aligner(WordAligner::codePointSpans(text, 0, words, 0, 3));
  auto timed = aligner.addEvent(0, 2, 1000);
  timed += aligner.addEvent(7, 5, 5000);
  ASSERT_EQ(timed.size(), 3);
  EXPECT_FALSE(timed[1].ownEvent);
  EXPECT_GT(timed[1].sample, 1000);
  EXPECT_LT(timed[1].sample, 5000);
}

TEST(WordAligner, CodePointSpansStartAtTheTextHandedToTheEngine) {
  // Markup before the spoken text and an emoji inside it: the engine sees "a 😀 b" and
  // counts the emoji as one character.
  const QString text = QStringLiteral("<pitch absmiddle=\"0\">a 😀 b</pitch>");
  const int start = int(text.indexOf(u'>')) + 1;
  const QList<TextWord> words = WordTokenizer::words(QStringView(text).sliced(start, 6), start);
  const QList<WordAligner::Span> spans = WordAligner::codePointSpans(text, start, words, 0, 3);
  ASSERT_EQ(spans.size(), 3);
  EXPECT_EQ(spans[0].start, 0);
  EXPECT_EQ(spans[1].start, 2);
  EXPECT_EQ(spans[1].end, 3);
  EXPECT_EQ(spans[2].start, 4);
}

} // namespace
