/*
 * Checks how a search hit gets its display texts and how hits are ranked. A hit is built from a
 * model id, a key and the engine's own texts; where the model index lists that key for that model,
 * the index's name and topic replace the engine's. The ranking tests then compare hand-made hits
 * that need no index.
 */
#include "search/capability_hit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/model_index.h"

namespace korvel::desktop {
namespace {

TEST(MakeCapabilityHit, IndexNamesWinOverTheEngines) {
    // Takes the last topic so that a lookup stopping at the first one would fail. The calls to
    // front() and back() need an index with a model, a topic and a capability.
    const IndexModel& model = model_index().front();
    const IndexTopic& topic = model.topics.back();
    const IndexCap& cap = topic.caps.front();
    const CapabilityHit hit = make_capability_hit("industrial_engineering", cap.key, "engine name", 1.5F, "engine topic");
    EXPECT_EQ(hit.key, cap.key);
    EXPECT_EQ(hit.name, cap.name);
    EXPECT_EQ(hit.topic, topic.name);
    EXPECT_EQ(hit.model_display, "Industrial Engineering and Supply Chain");
    EXPECT_EQ(hit.model_id, "industrial_engineering");
    EXPECT_EQ(hit.score, 1.5F);
}

TEST(MakeCapabilityHit, KeysTheIndexDoesNotListKeepTheEnginesTexts) {
    struct Case {
        const char* model_id;
        const char* name;
        const char* topic;
        const char* want_name;
        const char* want_display;
    };
    // The name falls back in two steps, to the engine's name and then to the key. The display name
    // depends on the model id alone and falls back to that id, while an empty topic stays empty.
    const Case cases[] = {
        {"industrial_engineering", "Engine name", "Engine topic", "Engine name", "Industrial Engineering and Supply Chain"},
        {"industrial_engineering", "", "", "ie_not_listed", "Industrial Engineering and Supply Chain"},
        {"other_model", "", "Its topic", "ie_not_listed", "other_model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model_id) + " / " + c.name);
        const CapabilityHit hit = make_capability_hit(c.model_id, "ie_not_listed", c.name, 0.0F, c.topic);
        EXPECT_EQ(hit.name, c.want_name);
        EXPECT_EQ(hit.topic, c.topic);
        EXPECT_EQ(hit.model_display, c.want_display);
        EXPECT_EQ(hit.model_id, c.model_id);
    }
}

// The key is a listed one, but under a different model id. Getting the bare key back as the name
// shows that the lookup must match the model first.
TEST(MakeCapabilityHit, AnotherModelsKeyIsNotLookedUpInThisOne) {
    const IndexCap& cap = model_index().front().topics.front().caps.front();
    const CapabilityHit hit = make_capability_hit("other_model", cap.key, "", 0.0F, "");
    EXPECT_EQ(hit.name, cap.key);
    EXPECT_EQ(hit.topic, "");
}

// Higher scores come first, then the smaller model id, then the smaller key. Key "b" of model "n"
// precedes key "a" of model "o", so the model outranks the key; model "a" with score -1 still
// comes last, so the score outranks both.
TEST(HitBefore, IsAStrictOrderOnScoreModelAndKey) {
    const CapabilityHit hits[] = {
        {.key = "b", .name = "", .topic = "", .model_display = "", .model_id = "m", .score = 2.0F},
        {.key = "a", .name = "", .topic = "", .model_display = "", .model_id = "n", .score = 1.0F},
        {.key = "b", .name = "", .topic = "", .model_display = "", .model_id = "n", .score = 1.0F},
        {.key = "a", .name = "", .topic = "", .model_display = "", .model_id = "o", .score = 1.0F},
        {.key = "a", .name = "", .topic = "", .model_display = "", .model_id = "a", .score = -1.0F},
    };
    // Listed best first: each is before every later one and after none.
    for (std::size_t i = 0; i < std::size(hits); ++i) {
        // A hit must not come before itself, or the comparison would be invalid for std::sort.
        EXPECT_FALSE(hit_before(hits[i], hits[i])) << i;
        for (std::size_t j = i + 1; j < std::size(hits); ++j) {
            EXPECT_TRUE(hit_before(hits[i], hits[j])) << i << " " << j;
            EXPECT_FALSE(hit_before(hits[j], hits[i])) << j << " " << i;
        }
    }
}

}  // namespace
}  // namespace korvel::desktop
