// Reading then writing keeps member order and number texts byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "json/reader.h"
#include "json/writer.h"

namespace ko::json {
namespace {

TEST(RoundTrip, KeepsOrderAndNumberTexts) {
    const std::string text = R"({"b":1,"a":[1.50,-0,1e400,9223372036854775808,"x\u00e9"]})";
    std::expected<Value, std::string> value = parse(text);
    ASSERT_TRUE(value.has_value()) << value.error();
    // The default charset writes the decoded é as its two UTF-8 bytes, so this output differs from
    // the input in that one place.
    EXPECT_EQ(write_compact(*value),
              "{\"b\":1,\"a\":[1.50,-0,1e400,9223372036854775808,\"x\xc3\xa9\"]}");
    EXPECT_EQ(write_compact(*value, Charset::Ascii), text);
}

TEST(RoundTrip, WrittenTextReadsBackEqual) {
    // The third text repeats the key "a", so a writer or reader that merged members would fail the
    // comparison.
    const char* texts[] = {
        R"(null)",
        R"([true,false,null,0,-0.0,1E+2,"",[],{}])",
        R"({"z":{"y":{"x":[[[]]]}},"a":"\u0000\u001f\"\\","a":2})",
        R"(["\ud83d\ude00","\u2028","tab\there"])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::expected<Value, std::string> value = parse(text);
        ASSERT_TRUE(value.has_value()) << value.error();
        for (const std::string& written :
             {write_compact(*value), write_compact(*value, Charset::Ascii), write_pretty(*value)}) {
            std::expected<Value, std::string> again = parse(written);
            ASSERT_TRUE(again.has_value()) << again.error();
            // Equality covers number texts and member order, so 1E+2 coming back as 100 would
            // fail.
            EXPECT_EQ(*again, *value);
        }
    }
}

// Holds only because the text has no optional white space and uses the short escape \n, which is
// the writer's own form.
TEST(RoundTrip, CompactTextOfAsciiDocumentIsUnchanged) {
    // A document already written compactly in ASCII comes back unchanged.
    const char* text = R"({"id":"m","n":[1,2.5,-3e-7],"t":{"k":"v\n"},"e":null})";
    EXPECT_EQ(write_compact(*parse(text), Charset::Ascii), text);
}

}  // namespace
}  // namespace ko::json
