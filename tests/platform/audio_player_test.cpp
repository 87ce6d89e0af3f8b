#include "platform/AudioPlayer.h"

#include "SpeechTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace orlavo {
namespace {

using test::waitFor;

constexpr int kRate = 22050;

// Sound as the engines make it: stretches of digital silence and of a heard tone.
struct Stretch {
  int samples;
  bool heard;
};

std::vector<qint16> sound(const std::vector<Stretch> &stretches) {
  std::vector<qint16> pcm;
  for (const Stretch &s : stretches)
    for (int i = 0; i < s.samples; ++i)
      pcm.push_back(s.heard ? qint16(i % 20 < 10 ? 3000 : -3000) : qint16(0));
  return pcm;
}

// A stream given to the player in blocks (each the sound and the words that start in it);
// what comes out is where each word was reported.
struct OnsetCase {
  const char *name;
  std::vector<std::vector<Stretch>> blocks;
  std::vector<std::vector<qint64>> words; // per block, the engine's word samples
  std::vector<qint64> reported;           // where the player reports them
};

void PrintTo(const OnsetCase &c, std::ostream *os) {
  *os << c.name;
}

class WordOnsets : public ::testing::TestWithParam<OnsetCase> {};

TEST_P(WordOnsets, AWordIsReportedWhereItsSoundIsHeard) {
  const OnsetCase &c = GetParam();
  AudioPlayer player(kRate);
  std::vector<qint64> reported;
  bool ended = false;
  QObject::connect(&player, &AudioPlayer::word,
                   [&](int, qint64 sample, int, int) { reported.push_back(sample); });
  QObject::connect(&player, &AudioPlayer::streamEnded, [&](int, qint64) { ended = true; });
  int position = 0;
  for (std::size_t b = 0; b < c.blocks.size(); ++b) {
    SpeechBlock block;
    block.stream = 1;
    block.pcm = sound(c.blocks[b]);
    for (qint64 at : c.words[b])
      block.words.append({at, position++, 1});
    block.endOfStream = b + 1 == c.blocks.size();
    player.enqueue(std::move(block));
  }
  player.pump();
  ASSERT_TRUE(waitFor([&] { return ended; }));
  EXPECT_EQ(reported, c.reported);
}

// 1,000 samples of the engine's lead-in, 1,100 of a stop's closure (50 ms).
const OnsetCase kOnsetCases[] = {
    {"heard at once", {{{2000, true}}}, {{0, 1000}}, {0, 1000}},
    {"lead-in and closure before the burst",
     {{{3000, true}, {2100, false}, {2000, true}}},
     {{0, 3000}},
     {0, 5100}},
    {"silence goes on into the next block",
     {{{3000, true}, {1000, false}}, {{1100, false}, {2000, true}}},
     {{0, 3000}, {}},
     {0, 5100}},
    {"a word timed in a later block",
     {{{3000, true}, {1000, false}}, {{1100, false}, {2000, true}}},
     {{0}, {3000}},
     {0, 5100}},
    {"no word moves past the next",
     {{{2000, true}, {3000, false}, {2000, true}}},
     {{0, 2000, 3000}},
     {0, 2000, 5000}},
    {"a pause longer than any lead-in",
     {{{2000, true}, {11025, false}, {2000, true}}},
     {{0, 2000}},
     {0, 2000}},
    {"silence to the end", {{{2000, true}, {2000, false}}}, {{0, 2500}}, {0, 2500}},
};

INSTANTIATE_TEST_SUITE_P(Player, WordOnsets, ::testing::ValuesIn(kOnsetCases),
                         [](const ::testing::TestParamInfo<OnsetCase> &param) {
                           std::string name = param.param.name;
                           for (char &ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

} // namespace
} // namespace orlavo
