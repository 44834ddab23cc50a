/*
 * Checks the reader of the model index, a JSON list of models with their topics and capability
 * rows, from which only the models named by the caller are kept. Small documents made by model()
 * cover the filtering and the errors. The last test reads the bundled index and compares it row by
 * row with the display data from pack_data, so the two must be changed together.
 */
#include "data/model_index.h"

#include <gtest/gtest.h>

#include <string>

#include "data/pack_data.h"

namespace korvel::desktop {
namespace {

// The views point at a string literal, which lives as long as the program, so they can't dangle.
const std::vector<std::string_view> kCarried{"industrial_engineering"};

// Pastes its arguments into the JSON unescaped: id must hold no quote or backslash, and topics
// must itself be a JSON list. Each row in caps is key, name, kind.
std::string model(const std::string& id, const std::string& topics = R"([{"name":"T","caps":[["k","K","procedure"]]}])") {
    return R"({"id":")" + id + R"(","display":"D )" + id + R"(","field":"F","summary":"S","version":"1.0.0","topics":)" +
           topics + "}";
}

TEST(ReadModelIndex, KeepsOnlyCarriedModelsInDocumentOrder) {
    auto alone = read_model_index("[" + model("industrial_engineering") + "]", kCarried);
    // The carried model stands between two others, so a result of one entry shows that models
    // before and after it are dropped.
    auto among = read_model_index(
        "[" + model("a") + "," + model("industrial_engineering") + "," + model("b", "[]") + "]", kCarried);
    ASSERT_TRUE(alone.has_value()) << alone.error();
    ASSERT_TRUE(among.has_value()) << among.error();
    ASSERT_EQ(among->size(), 1u);
    const IndexModel& kept = (*among)[0];
    EXPECT_EQ(kept.id, "industrial_engineering");
    EXPECT_EQ(kept.display, "D industrial_engineering");
    ASSERT_EQ(kept.topics.size(), 1u);
    EXPECT_EQ(kept.topics[0].caps[0].name, "K");
    EXPECT_EQ(alone->size(), 1u);
    EXPECT_EQ((*alone)[0].topics[0].caps[0].kind, (*among)[0].topics[0].caps[0].kind);

    // Finding no carried model is a success with an empty list, not an error.
    auto absent = read_model_index("[" + model("a") + "]", kCarried);
    ASSERT_TRUE(absent.has_value()) << absent.error();
    EXPECT_TRUE(absent->empty());
}

// Filtering doesn't excuse faults: several cases break only model "x", which would be dropped
// anyway, and still the whole document must fail.
TEST(ReadModelIndex, EveryFaultInAnyModelFailsTheDocument) {
    const std::string good = model("industrial_engineering");
    struct Case {
        const char* what;
        std::string text;
        const char* error_part;
    };
    std::string no_summary = good;
    // The comma goes with the member, so the text stays valid JSON and the missing field is the
    // only fault. The literal must match what model() writes; if it were not found, erase would
    // throw.
    no_summary.erase(no_summary.find(R"("summary":"S",)"), std::string(R"("summary":"S",)").size());
    const Case cases[] = {
        {"a model without summary", "[" + no_summary + "]", "missing field `summary` in struct IndexModel"},
        {"an uncarried model without topics", R"([{"id":"x","display":"","field":"","summary":"","version":""},)" + good + "]",
         "missing field `topics`"},
        {"a row of two", "[" + model("x", R"([{"name":"T","caps":[["k","K"]]}])") + "]", "struct IndexTopic"},
        {"a row of four", "[" + model("x", R"([{"name":"T","caps":[["k","K","procedure","x"]]}])") + "]",
         "struct IndexTopic"},
        {"a row with a number", "[" + model("x", R"([{"name":"T","caps":[["k",1,"procedure"]]}])") + "]",
         "struct IndexTopic"},
        {"a topic without caps", "[" + model("x", R"([{"name":"T"}])") + "]", "missing field `caps` in struct IndexTopic"},
        {"a topic key twice", "[" + model("x", R"([{"name":"T","name":"U","caps":[]}])") + "]",
         "duplicate field `name` in struct IndexTopic"},
        {"a model of the wrong type", "[" + good + ",3]", "struct IndexModel"},
        {"text after the document", "[" + good + "] x", ""},
        {"an object, not a list", good, "struct IndexModel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = read_model_index(c.text, kCarried);
        ASSERT_FALSE(read.has_value());
        // An empty error_part is found at position 0 in any message, so such a case checks only
        // that reading fails.
        EXPECT_NE(read.error().find(c.error_part), std::string::npos) << read.error();
    }
}

// The counts and names here are those of the bundled document and must follow when it changes.
TEST(ModelIndex, BundledIndexHoldsTheCarriedModelInDisplayOrder) {
    const ModelIndex& index = model_index();
    ASSERT_EQ(index.size(), 1u);
    const IndexModel& carried = index[0];
    EXPECT_EQ(carried.id, "industrial_engineering");
    EXPECT_EQ(carried.display, "Industrial Engineering and Supply Chain");
    EXPECT_EQ(carried.field, "Engineering");
    EXPECT_EQ(carried.version, "1.0.0");
    ASSERT_EQ(carried.topics.size(), 11u);
    EXPECT_EQ(carried.topics.front().name, "Break-even analysis");
    EXPECT_EQ(carried.topics.back().name, "Work measurement");
    const IndexTopic& inventory = carried.topics[3];
    // "(" sorts before "A" in byte order, which is why this name comes ahead of the ABC one.
    EXPECT_EQ(inventory.caps[0].name, "(R, Q) reorder point for a target fill rate");
    EXPECT_EQ(inventory.caps[1].name, "ABC inventory classification");

    // Every row agrees with the display data.
    const PackData* pack = pack_data(carried.id);
    ASSERT_NE(pack, nullptr);
    std::size_t rows = 0;
    for (const IndexTopic& topic : carried.topics)
        for (const IndexCap& cap : topic.caps) {
            ++rows;
            // Checked with ASSERT because at() on the next line throws for a key that is absent.
            ASSERT_TRUE(pack->caps.contains(cap.key)) << cap.key;
            EXPECT_EQ(pack->caps.at(cap.key).name, cap.name);
            EXPECT_EQ(cap.kind, "procedure");
        }
    EXPECT_EQ(rows, 94u);
    // A second call must return the same object, so callers may keep references into the index.
    EXPECT_EQ(&model_index(), &index);
}

}  // namespace
}  // namespace korvel::desktop
