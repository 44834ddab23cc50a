// The reader fits the slot the model-data loader declares for it, and its trees
// are the records' shared trees, without conversion.
#include <gtest/gtest.h>

#include <type_traits>

#include "expr/expr_reader.h"
#include "pack/pack_expr.h"

namespace ko::expr {
namespace {

static_assert(std::is_same_v<pack::PackExprRef, PackExprPtr>);

TEST(EngineFit, ReaderFitsTheLoadersSlot) {
    const pack::ExprReader reader = &expr_from_json;
    std::expected<pack::PackExprRef, std::string> tree = reader(json::Value());
    ASSERT_FALSE(tree.has_value());
    EXPECT_EQ(tree.error(), "an expression node must be an object");
}

}  // namespace
}  // namespace ko::expr
