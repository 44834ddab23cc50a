// `--selftest` on the carried model, as the program runs it with no display
// and no verbose switch. The test tightens by itself as capability bodies are
// built: a built body may never be unanswered or crash, and the run passes
// exactly when every body is built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop_main.h"
#include "data/model_index.h"
#include "procedures/capability_table.h"

namespace korvel::desktop {
namespace {

// The capability key of a detail line: "  crashed: industrial_engineering/ie_eoq",
// "  not answered: industrial_engineering/ie_eoq: INVALID_INPUT ...".
std::string key_of(std::string_view line) {
    const std::size_t slash = line.find('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view rest = line.substr(slash + 1);
    return std::string(rest.substr(0, rest.find(':')));
}

TEST(CarriedModelSelftest, ReportsEveryBuiltBodyAnsweredAndPassesWhenAllAre) {
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "KORVEL_SELFTEST_VERBOSE"}) {
        unsetenv(name);
    }
    std::ostringstream out;
    std::ostringstream err;
    const int code = desktop_main(std::vector<std::string>{"--selftest"}, out, err);

    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 5U) << out.str() << err.str();
    EXPECT_EQ(lines.front(),
              "KORVEL Industrial Engineering and Supply Chain 1.2.0 self-test: 1 models");

    bool every_body_built = true;
    for (const IndexModel& model : model_index()) {
        for (const IndexTopic& topic : model.topics) {
            for (const IndexCap& cap : topic.caps) {
                const ie::procedures::CapabilityEntry* entry =
                    ie::procedures::find_capability_entry(cap.key);
                if (entry == nullptr || entry->body == nullptr) every_body_built = false;
            }
        }
    }
    for (const std::string& line : lines) {
        if (!line.starts_with("  not answered: ") && !line.starts_with("  crashed: ")) continue;
        const ie::procedures::CapabilityEntry* entry =
            ie::procedures::find_capability_entry(key_of(line));
        EXPECT_TRUE(entry == nullptr || entry->body == nullptr) << "a built body: " << line;
    }
    EXPECT_EQ(lines.at(lines.size() - 2),
              "MATH formulas=94 typeset=94 (100.00%) shown_as_text=0 conditions=250 "
              "conditions_with_typeset_math=126 failed=0");
    const std::string& summary = lines.back();
    EXPECT_TRUE(summary.starts_with("SUMMARY models=1 capabilities=94 ")) << summary;
    // Every worked example draws at least one figure, and none fails to draw.
    EXPECT_NE(summary.find(" (capabilities with figures 94) figures_not_drawn=0 "),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.ends_with("=> PASS"), every_body_built) << summary;
    EXPECT_EQ(code == 0, every_body_built);
    EXPECT_EQ(code == 0, summary.ends_with("=> PASS"));
}

}  // namespace
}  // namespace korvel::desktop
