// The capability table agrees with the model data the program carries.
#include "procedures/capability_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "expr/expr_reader.h"
#include "lib/model_data.h"
#include "pack/pack_loader.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;

TEST(CapabilityTable, EveryKeyOnceAndFoundExactly) {
    const std::span<const CapabilityEntry> table = capability_table();
    ASSERT_EQ(table.size(), CAPABILITY_COUNT);
    std::set<std::string_view> keys;
    for (const CapabilityEntry& entry : table) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(keys.insert(entry.key).second);
        EXPECT_EQ(find_capability_entry(entry.key), &entry);
    }
    EXPECT_EQ(find_capability_entry("ie_zzz"), nullptr);
    EXPECT_EQ(find_capability_entry("ie_a"), nullptr);
}

TEST(CapabilityTable, InputsAsTheModelDataDeclaresThem) {
    const auto pack = ko::pack::load_pack(ie::model_data_text(), &ko::expr::expr_from_json);
    ASSERT_TRUE(pack) << pack.error();
    ASSERT_EQ(pack->procedures.size(), CAPABILITY_COUNT);
    for (const ko::pack::ProcedureSpec& spec : pack->procedures) {
        SCOPED_TRACE(spec.key);
        const CapabilityEntry* entry = find_capability_entry(spec.key);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->inputs().size(), spec.inputs.size());
        for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
            EXPECT_EQ(entry->inputs()[i].name, spec.inputs[i].symbol);
            EXPECT_EQ(entry->inputs()[i].required(), spec.inputs[i].required);
        }
    }
}

TEST(CapabilityTable, CountsOfInputsAndDefaults) {
    std::size_t inputs = 0;
    std::size_t optional = 0;
    std::size_t with_optional = 0;
    std::set<std::string_view> built;
    for (const CapabilityEntry& entry : capability_table()) {
        inputs += entry.inputs().size();
        std::size_t here = 0;
        for (const InputSlot& slot : entry.inputs())
            here += slot.required() ? 0 : 1;
        optional += here;
        with_optional += here > 0 ? 1 : 0;
        if (entry.body) built.insert(entry.key);
    }
    EXPECT_EQ(inputs, 291u);
    EXPECT_EQ(optional, 34u);
    EXPECT_EQ(with_optional, 29u);
    EXPECT_EQ(built, (std::set<std::string_view>{"ie_eoq", "ie_eoq_backorders", "ie_epq",
                                                 "ie_inventory_total_cost", "ie_mm1_queue"}));
}

TEST(CapabilityTable, DefaultsKeepTheirKind) {
    const struct {
        const char* key;
        std::size_t input;
        ko::py::RuntimeValue want;
    } rows[] = {
        {"ie_inventory_turnover", 2, I(365)},
        {"ie_queue_server_cost", 4, I(50)},
        {"ie_standby_redundancy", 2, I(2)},
        {"ie_tracking_signal", 2, F(4.0)},
        {"ie_availability", 2, F(8760.0)},
        {"ie_reorder_point", 2, F(0.0)},
        {"ie_takt_time", 2, N()},
        {"ie_mtbf_confidence", 3, S("time")},
        {"ie_arl_shewhart", 1, I(1)},
        {"ie_arl_shewhart", 2, F(3.0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const CapabilityEntry* entry = find_capability_entry(row.key);
        ASSERT_NE(entry, nullptr);
        const InputSlot& slot = entry->inputs()[row.input];
        ASSERT_FALSE(slot.required());
        EXPECT_TRUE(same_value(default_value(slot), row.want));
    }
    // The text default is a new str each time.
    const InputSlot& test = find_capability_entry("ie_mtbf_confidence")->inputs()[3];
    EXPECT_NE(default_value(test).box(), default_value(test).box());
}

}  // namespace
}  // namespace ie::procedures
