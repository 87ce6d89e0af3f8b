#include "platform/DeviceClock.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

constexpr int kRate = 22050;
constexpr qint64 kMs = 1'000'000; // nanoseconds
// Bytes of 16-bit mono sound lasting ms milliseconds.
constexpr qint64 bytesFor(qint64 ms) {
  return qint64(kRate) * 2 * ms / 1000;
}

// A session with a second of sound accepted and written, the stream's free space then 100.
DeviceClock startedSession(qint64 t0) {
  DeviceClock clock(kRate);
  clock.restart(t0);
  clock.accepted(bytesFor(1000));
  clock.wroteToStream(100);
  return clock;
}

} // namespace

TEST(DeviceClock, HoldsUntilTheServerTakesSoundThenRunsWithTheWallClockUpToWhatWasWritten) {
  DeviceClock clock = startedSession(0);
  // The server fills its prebuffer: its free space does not grow, the position stays.
  clock.looked(100, 50'000, 50 * kMs);
  EXPECT_TRUE(clock.held());
  EXPECT_EQ(clock.processedUSecs(60 * kMs), 0);

  // It has taken 20 ms of sound when seen at 70 ms: the position starts there.
  clock.looked(100 + bytesFor(20), -1, 70 * kMs);
  EXPECT_FALSE(clock.held());
  EXPECT_EQ(clock.processedUSecs(70 * kMs), 20'000);
  EXPECT_EQ(clock.processedUSecs(170 * kMs), 120'000);

  // Never past the sound written: there it holds again, and says so.
  EXPECT_EQ(clock.processedUSecs(5000 * kMs), 1'000'000);
  EXPECT_TRUE(clock.held());
  EXPECT_EQ(clock.processedUSecs(6000 * kMs), 1'000'000);
}

TEST(DeviceClock, AServerThatNeverStartsHoldsTheClockForTwoSecondsAtMost) {
  DeviceClock clock = startedSession(0);
  clock.looked(100, -1, DeviceClock::kLongestHoldNs - kMs);
  EXPECT_TRUE(clock.held());
  clock.looked(100, -1, DeviceClock::kLongestHoldNs);
  EXPECT_FALSE(clock.held());
  EXPECT_EQ(clock.processedUSecs(DeviceClock::kLongestHoldNs + 10 * kMs), 10'000);
}

TEST(DeviceClock, TheStreamsOwnClockKeepsThePositionFromRunningAheadOfALateServer) {
  DeviceClock clock = startedSession(0);
  clock.looked(100 + bytesFor(10), -1, 10 * kMs); // starts at 10 ms, 10 ms in
  // Seen at 110 ms, the stream says it has played 60 ms, not 100.
  clock.looked(100, 60'000, 110 * kMs);
  EXPECT_EQ(clock.processedUSecs(110 * kMs), 60'000);
  EXPECT_EQ(clock.processedUSecs(150 * kMs), 100'000);
  // The position never goes back, whatever the stream says later.
  clock.looked(100, 10'000, 160 * kMs);
  EXPECT_EQ(clock.processedUSecs(160 * kMs), 100'000);
}

TEST(DeviceClock, PausingStopsThePositionAtOnceAndResumingGoesOnFromThere) {
  DeviceClock clock = startedSession(0);
  clock.looked(100 + bytesFor(10), -1, 0);
  clock.suspend(100 * kMs);
  EXPECT_EQ(clock.processedUSecs(900 * kMs), 110'000);
  // What the stream's clock said while corked does not hold the position back after.
  clock.looked(100, 100'000, 500 * kMs);
  clock.resume(1000 * kMs);
  EXPECT_EQ(clock.processedUSecs(1050 * kMs), 160'000);
}

TEST(DeviceClock, AfterRunningDryTheClockWaitsForTheServerToTakeTheNextSound) {
  DeviceClock clock = startedSession(0);
  clock.looked(100 + bytesFor(10), -1, 0);
  EXPECT_EQ(clock.processedUSecs(2000 * kMs), 1'000'000);
  ASSERT_TRUE(clock.held());
  // More sound: nothing is heard of it until the server takes some, counted from the
  // first look after the hold (the stream's space grew as it played out the rest).
  clock.accepted(bytesFor(500));
  clock.looked(8820, -1, 2100 * kMs);
  EXPECT_TRUE(clock.held());
  EXPECT_EQ(clock.processedUSecs(2200 * kMs), 1'000'000);
  clock.looked(8820 + bytesFor(10), -1, 2200 * kMs);
  EXPECT_FALSE(clock.held());
  EXPECT_EQ(clock.processedUSecs(2300 * kMs), 1'110'000);
}
