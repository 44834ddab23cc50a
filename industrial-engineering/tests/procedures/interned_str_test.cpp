// The per-thread strs of constant names: one box per text address, kept
// through the table's growth.
#include "procedures/interned_str.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "py/str_value.h"

namespace ie::procedures {
namespace {

using ko::py::RuntimeValue;

// Texts in static storage, more than the first table holds, so lookups meet
// collisions and the table grows between the first and the second round.
const std::array<std::string, 300>& names() {
    static const std::array<std::string, 300> texts = [] {
        std::array<std::string, 300> t;
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = "output_name_" + std::to_string(i);
        return t;
    }();
    return texts;
}

TEST(InternedStr, OneBoxPerTextThroughGrowth) {
    std::array<RuntimeValue, 300> first;
    for (std::size_t i = 0; i < names().size(); ++i)
        first[i] = interned_str(names()[i]);
    std::set<const ko::py::Box*> boxes;
    for (std::size_t i = 0; i < names().size(); ++i) {
        SCOPED_TRACE(names()[i]);
        const RuntimeValue again = interned_str(names()[i]);
        ASSERT_TRUE(again.is(ko::py::Kind::Str));
        EXPECT_EQ(again.box(), first[i].box());
        EXPECT_EQ(ko::py::str_bytes(again), names()[i]);
        boxes.insert(again.box());
    }
    EXPECT_EQ(boxes.size(), names().size());
}

TEST(InternedStr, TextsAreToldApartByAddress) {
    static constexpr std::string_view literal = "Q";
    static const std::string copy = "Q";
    EXPECT_EQ(interned_str(literal).box(), interned_str(literal).box());
    EXPECT_NE(interned_str(literal).box(), interned_str(copy).box());
    EXPECT_EQ(ko::py::str_bytes(interned_str(copy)), "Q");
    // A view without an address is never kept.
    const RuntimeValue empty = interned_str(std::string_view());
    EXPECT_EQ(ko::py::str_bytes(empty), "");
    EXPECT_NE(empty.box(), interned_str(std::string_view()).box());
}

TEST(InternedStr, EachThreadHasItsOwnBoxes) {
    static constexpr std::string_view literal = "holding_cost_per_year";
    const RuntimeValue here = interned_str(literal);
    const ko::py::Box* there = nullptr;
    std::thread([&] { there = interned_str(literal).box(); }).join();
    EXPECT_NE(there, here.box());
    EXPECT_EQ(interned_str(literal).box(), here.box());
}

}  // namespace
}  // namespace ie::procedures
