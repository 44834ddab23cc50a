#include <gtest/gtest.h>

#include "shell/window_runner.h"

namespace korvel::desktop {
namespace {

// While only the spinner turns, a frame begins every SPINNER_FRAME_MS at most:
// the loop waits out the rest of the frame, whole milliseconds rounded up.
TEST(SpinnerWait, TheRestOfTheFrame) {
    const struct {
        double elapsed_ms;
        int wait_ms;
    } cases[] = {
        {0.0, 16}, {0.4, 16}, {5.0, 11}, {15.2, 1}, {16.0, 0}, {40.0, 0}, {-3.0, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spinner_wait_ms(c.elapsed_ms), c.wait_ms) << c.elapsed_ms;
}

}  // namespace
}  // namespace korvel::desktop
