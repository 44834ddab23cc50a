// The planner's order over the outcomes of its turns: which kinds are asked,
// with how many values, in which order, and where the build ends.
#include "figures/figure_turns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ko::figures {
namespace {

struct Case {
    const char* about;
    std::size_t live_axes;
    // Stays the same throughout a case, since the scripted sweeps spend nothing. With 100 the
    // first sweep is asked for 40 values and a further one for 29, so the smaller count does not
    // come from runs already used.
    std::uint64_t runs_left;
    // Entries match the whole note, counts included: "sweep 0 40" draws only if axis 0 is asked
    // for exactly 40 values. A turn listed here but absent from `asked`, such as "prefix" in the
    // first case, would have drawn and so shows that it was held back.
    std::set<std::string> drawing;  // the turns that return a draft
    std::vector<std::string> asked;
    // Titles in list order. They can include "shape 2", which is never asked by that name because
    // it comes with "shapes".
    std::vector<std::string> kept;
};

// Each turn notes itself when asked and draws, titled by its note, when the
// case lists it; "shapes" draws three drafts, of which two are kept.
struct ScriptedTurns {
    // A reference, and the callbacks from turns() capture `this`, so both the case and this object
    // must outlive the FigureTurns built here.
    const Case& c;
    std::vector<std::string> asked;

    std::optional<FigureDraft> turn(const std::string& name) {
        // Noted before the drawing check, so turns that return nothing are still part of the
        // expected order.
        asked.push_back(name);
        if (!c.drawing.contains(name)) return std::nullopt;
        return FigureDraft{name, "", ""};
    }

    FigureTurns turns() {
        FigureTurns t;
        t.live_axes = c.live_axes;
        t.runs_left = [this] { return c.runs_left; };
        t.sweep = [this](std::size_t axis, std::uint64_t n) {
            return turn("sweep " + std::to_string(axis) + " " + std::to_string(n));
        };
        t.choice_bars = [this] { return turn("bars"); };
        t.truth_table = [this] { return turn("truth"); };
        t.genotypes = [this] {
            std::vector<FigureDraft> drafts;
            if (auto draft = turn("genotypes")) drafts.push_back(*draft);
            return drafts;
        };
        // The empty second entry checks that a missing draft is skipped without using up one of
        // the two places: "shapes" and "shape 2" are kept, "shape 3" is not.
        t.shapes = [this] {
            std::vector<std::optional<FigureDraft>> drafts;
            drafts.push_back(turn("shapes"));
            if (drafts.back()) {
                drafts.push_back(std::nullopt);
                drafts.push_back(FigureDraft{"shape 2", "", ""});
                drafts.push_back(FigureDraft{"shape 3", "", ""});
            }
            return drafts;
        };
        t.two_input_grid = [this] { return turn("grid"); };
        t.prefix = [this] { return turn("prefix"); };
        t.answer_values = [this](std::size_t m) { return turn("values " + std::to_string(m)); };
        t.answer_chart = [this](std::size_t m) { return turn("chart " + std::to_string(m)); };
        return t;
    }
};

// Every case expects all five, in this order, even once enough figures are kept. In the last case
// the first sweep, bars, truth and genotypes already make four, yet shapes and grid are still
// asked and the shapes drafts are dropped.
const std::vector<std::string> KINDS = {"bars", "truth", "genotypes", "shapes", "grid"};

// Puts the five kinds between the first sweep (`head`, empty when there is no live axis) and
// whatever follows them (`tail`). An empty tail means that the build ended right after the kinds.
std::vector<std::string> asked(std::vector<std::string> head,
                               const std::vector<std::string>& tail = {}) {
    head.insert(head.end(), KINDS.begin(), KINDS.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The tail depends on how many figures exist after the kinds. Three end the build; with fewer, a
// further sweep is tried if an axis is live and at least five runs are left. Then the prefix is
// asked if there are still fewer than two, and "values 2" if there are still fewer than two after
// that. "chart 1" and "values 1" follow only while nothing at all is drawn. So with "truth" alone
// drawn, the asking stops at "values 2" although "chart 1" would draw.
TEST(FigureTurns, FollowTheirOrderAndEndWhereTheFigureCountSays) {
    const Case cases[] = {
        {"two sweeps make two figures: no prefix figure",
         2,
         100,
         {"sweep 0 40", "sweep 1 29", "prefix"},
         asked({"sweep 0 40"}, {"sweep 1 29"}),
         {"sweep 0 40", "sweep 1 29"}},
        {"one sweep and the prefix figure, then nothing more",
         1,
         100,
         {"sweep 0 40", "prefix", "values 2"},
         asked({"sweep 0 40"}, {"prefix"}),
         {"sweep 0 40", "prefix"}},
        {"three figures before the further sweeps end the build",
         2,
         100,
         {"sweep 0 40", "bars", "truth", "prefix"},
         asked({"sweep 0 40"}),
         {"sweep 0 40", "bars", "truth"}},
        {"two figures and more axes: a further sweep, then the end",
         3,
         100,
         {"sweep 0 40", "bars", "sweep 1 29", "prefix"},
         asked({"sweep 0 40"}, {"sweep 1 29"}),
         {"sweep 0 40", "bars", "sweep 1 29"}},
        {"two shape drafts kept of three; sweep #1's axis tried again",
         1,
         100,
         {"shapes", "prefix"},
         asked({"sweep 0 40"}, {"sweep 0 29"}),
         {"shapes", "shape 2"}},
        {"sweep #1 drew nothing: the first axis again, then the next",
         2,
         100,
         {"sweep 1 29"},
         asked({"sweep 0 40"}, {"sweep 0 29", "sweep 1 29", "prefix", "values 2"}),
         {"sweep 1 29"}},
        {"the further sweep is tried on two axes at most",
         3,
         100,
         {"sweep 0 40"},
         asked({"sweep 0 40"}, {"sweep 1 29", "sweep 2 29", "prefix", "values 2"}),
         {"sweep 0 40"}},
        {"too few runs for a further sweep",
         2,
         4,
         {"sweep 0 4", "sweep 1 4", "prefix"},
         asked({"sweep 0 4"}, {"prefix"}),
         {"sweep 0 4", "prefix"}},
        {"few runs still give a further sweep of five",
         2,
         5,
         {"sweep 0 5", "sweep 1 5"},
         asked({"sweep 0 5"}, {"sweep 1 5"}),
         {"sweep 0 5", "sweep 1 5"}},
        {"no axis and nothing drawn: every fallback",
         0,
         100,
         {},
         asked({}, {"prefix", "values 2", "chart 1", "values 1"}),
         {}},
        {"one figure: only the values of two outputs fill in",
         0,
         100,
         {"truth", "chart 1"},
         asked({}, {"prefix", "values 2"}),
         {"truth"}},
        {"the answer chart fills in when the values do not",
         0,
         100,
         {"chart 1", "values 1"},
         asked({}, {"prefix", "values 2", "chart 1"}),
         {"chart 1"}},
        {"the first sweep gets at most 41 values",
         1,
         400,
         {"sweep 0 41", "grid"},
         asked({"sweep 0 41"}),
         {"sweep 0 41", "grid"}},
        {"at most four figures are kept",
         1,
         100,
         {"sweep 0 40", "bars", "truth", "genotypes", "shapes"},
         asked({"sweep 0 40"}),
         {"sweep 0 40", "bars", "truth", "genotypes"}},
    };
    for (const Case& c : cases) {
        // Made anew for each case so that no notes carry over, and named so that it is still alive
        // while take_figure_turns calls back into it.
        ScriptedTurns scripted{c, {}};
        FigureList list{"k", "", {}};
        take_figure_turns(scripted.turns(), list);
        std::vector<std::string> kept;
        for (const Figure& figure : list.figures)
            kept.push_back(figure.title);
        // The order asked and the figures kept are compared separately, because a turn can be
        // asked and draw without its draft being kept.
        EXPECT_EQ(scripted.asked, c.asked) << c.about;
        EXPECT_EQ(kept, c.kept) << c.about;
    }
}

}  // namespace
}  // namespace ko::figures
