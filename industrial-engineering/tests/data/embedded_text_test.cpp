// The program carries the very bytes the build left in generated/model_data.json.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lib/model_data.h"

namespace {

// Binary mode keeps line endings unconverted, so the comparison is byte for byte. A path that
// cannot be opened yields an empty string, not an error.
std::string read_file(const char* path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(EmbeddedModelData, EqualsTheGeneratedDocument) {
    const std::string file = read_file(IE_MODEL_DATA_JSON);
    // Stops here on a missing file; otherwise an empty read could equal an empty carried text and
    // pass.
    ASSERT_FALSE(file.empty()) << IE_MODEL_DATA_JSON;
    EXPECT_TRUE(ie::model_data_text() == file);
}

TEST(EmbeddedModelData, IsOneJsonObjectOnOneLine) {
    const std::string_view text = ie::model_data_text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find('\n'), std::string_view::npos);
    EXPECT_EQ(text.find('\0'), std::string_view::npos);
}

}  // namespace
