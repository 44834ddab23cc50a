/*
 * Feeds the key presses of one frame to the shortcut handler and checks what they set off: a
 * computation, seen in the request counter, or a jump to the search field. Ctrl+K works
 * everywhere, Ctrl+Enter on an open page even while a field has the focus, and plain Enter on a
 * page when nothing had it.
 */
#include "operations/frame_keys.h"

#include <gtest/gtest.h>

#include "operations/open_capability.h"
#include "worker_fixtures.h"

namespace korvel::desktop {
namespace {

struct ShortcutCase {
    const char* name;
    bool on_page;
    // Enter is a count and the others are flags; two presses in one frame still make one
    // computation.
    FrameKeys keys;
    bool widget_had_focus;
    std::uint64_t computations;
    bool focus_search;
};

TEST(Shortcuts, Table) {
    const ShortcutCase cases[] = {
        {"ctrl+k anywhere", false, {.ctrl_k = true}, false, 0, true},
        {"ctrl+k on a page", true, {.ctrl_k = true}, true, 0, true},
        {"ctrl+enter on the overview", false, {.ctrl_enter = true}, false, 0, false},
        {"ctrl+enter in a field", true, {.ctrl_enter = true}, true, 1, false},
        {"enter with nothing focused", true, {.enter = 1}, false, 1, false},
        {"enter twice is one computation", true, {.enter = 2}, false, 1, false},
        {"enter in a focused box", true, {.enter = 1}, true, 0, false},
        {"enter on the overview", false, {.enter = 1}, false, 0, false},
        {"ctrl+enter and enter together", true, {.enter = 1, .ctrl_enter = true}, false, 1, false},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::CountedApp counted;
        DesktopApp& app = counted.app;
        // Opened without computing, so the counter starts at 0 and shows just what the keys did.
        if (c.on_page) open_capability(app, "industrial_engineering", "ie_eoq", false);
        handle_shortcuts(app, c.keys, c.widget_had_focus);
        EXPECT_EQ(app.request_counter, c.computations);
        EXPECT_EQ(app.focus_search, c.focus_search);
        EXPECT_TRUE(counted.wait_for_workers(static_cast<int>(c.computations)));
    }
}

// Opening has already started request 1, and a busy page does not block Enter, so the counter
// reaches 2 and both workers run to their end.
TEST(Shortcuts, EnterComputesAgainWhileAComputationRuns) {
    testing::CountedApp counted;
    open_capability(counted.app, "industrial_engineering", "ie_eoq", true);
    handle_shortcuts(counted.app, FrameKeys{.enter = 1}, false);
    EXPECT_EQ(counted.app.request_counter, 2U);
    EXPECT_TRUE(counted.wait_for_workers(2));
}

}  // namespace
}  // namespace korvel::desktop
