// The engine's loader reads the carried model data as the model describes it.
#include <gtest/gtest.h>

#include <expected>
#include <string>

#include "lib/model_data.h"
#include "pack/pack_loader.h"

namespace {

// The carried model has no expression fields to read: every output's "expr"
// is null and no record has conditions or equations.
std::expected<ko::pack::PackExprRef, std::string> no_expression(const ko::json::Value&) {
    // Answers with an error whatever value it is given, so an expression handed to it can never
    // turn into an invented one. Both tests pass it to the loader as the expression reader.
    return std::unexpected(std::string("the model data holds no expressions"));
}

// The sizes are exact, so adding or removing a kind, procedure, label or form in the model means
// changing the matching number here.
TEST(EngineLoadsModelData, CountsOfTheCarriedModel) {
    const auto pack = ko::pack::load_pack(ie::model_data_text(), no_expression);
    // Must be an ASSERT: the lines below dereference the result, which is undefined when it holds
    // an error.
    ASSERT_TRUE(pack.has_value()) << pack.error();
    EXPECT_EQ(pack->model, "industrial_engineering");
    EXPECT_EQ(pack->distribution, "industrial-engineering-korvel");
    EXPECT_EQ(pack->version, "1.0.0");
    EXPECT_EQ(pack->kinds.size(), 51u);
    EXPECT_EQ(pack->relations.size(), 0u);
    EXPECT_EQ(pack->procedures.size(), 94u);
    EXPECT_EQ(pack->labels.size(), 317u);
    EXPECT_EQ(pack->forms.size(), 456u);
    EXPECT_TRUE(pack->kinds.at("temperature_difference").difference);
    // The fourth dimension slot is compared as a ratio, -2 over 1. The Coulomb constant, in
    // N·m²/C², carries the ampere to the power -2.
    EXPECT_EQ(pack->kinds.at("coulomb_constant").dim[3], (ko::units::Ratio{-2, 1}));
}

TEST(EngineLoadsModelData, ARecordReadsBack) {
    const auto pack = ko::pack::load_pack(ie::model_data_text(), no_expression);
    ASSERT_TRUE(pack.has_value()) << pack.error();
    // Reads by position, so a procedure placed ahead of this one in the model breaks the checks
    // below even if the record itself is unchanged.
    const ko::pack::ProcedureSpec& first = pack->procedures.front();
    EXPECT_EQ(first.key, "ie_abc_classification");
    EXPECT_EQ(first.name, "ABC inventory classification");
    EXPECT_EQ(first.primary, "share_a");
    EXPECT_TRUE(first.native);
    // Guards the indexing that follows; with fewer inputs those reads would run past the end.
    ASSERT_EQ(first.inputs.size(), 3u);
    EXPECT_TRUE(first.inputs[0].required);
    EXPECT_FALSE(first.inputs[1].required);
    EXPECT_EQ(first.inputs[0].type, "vector");
    EXPECT_EQ(first.templates.size(), 1u);
    EXPECT_EQ(first.questions.size(), 4u);
    const auto kind = pack->kinds.find("temperature_difference");
    ASSERT_NE(kind, pack->kinds.end());
    EXPECT_TRUE(kind->second.difference);
    EXPECT_EQ(kind->second.unit, "K");
    const auto label = pack->labels.find("acceleration due to gravity");
    ASSERT_NE(label, pack->labels.end());
    EXPECT_EQ(label->second.kind, "acceleration");
    EXPECT_EQ(label->second.role, "gravity");
}

}  // namespace
