/*
 * Checks that a timer given a negative period reads back as zero and stops ticking, so a label's
 * caption survives pumped messages.
 */
#include "support/window_test_support.h"

namespace quorvel::testing {
namespace {

using TimerKind = LoadedWindowTest;

TEST_F(TimerKind, NegativePeriodReadsZeroAndStopsTicks) {
  // A positive period first, so the test covers stopping a running timer.
  form().时钟1.SetPeriod(20);
  form().时钟1.SetPeriod(-5);
  EXPECT_EQ(form().时钟1.Period(), 0);
  const std::string before = WindowText(form().标签11.Handle());
  form().标签11.SetCaption("marker");
  PumpMessagesFor(150);
  EXPECT_EQ(WindowText(form().标签11.Handle()), "marker");
  (void)before;
}

}  // namespace
}  // namespace quorvel::testing
