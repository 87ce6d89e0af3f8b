#pragma once

#include "base/Result.h"

#include <QString>

#include <gtest/gtest.h>

namespace orlavo::test {

// EXPECT_TRUE(succeeded(outcome)): a failure shows the outcome's error message.
template <class Outcome>::testing::AssertionResult succeeded(const Outcome &outcome) {
  if (outcome.ok())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << outcome.errorMessage().toStdString();
}

// The message of a failed outcome; empty for a success.
template <class Outcome> QString errorOf(const Outcome &outcome) {
  return outcome.ok() ? QString() : outcome.errorMessage();
}

} // namespace orlavo::test
