// The reader index of the carried model: its capabilities, frequencies and forms.
#include <gtest/gtest.h>

#include <cmath>

#include "ask/index_cache.h"
#include "ask/reader_index.h"
#include "lib/engine_pack.h"

namespace ko::ask {
namespace {

TEST(CarriedIndex, CapabilitiesFrequenciesAndForms) {
    const std::shared_ptr<const ReaderIndex> index = reader_index(ie::engine_pack());
    ASSERT_EQ(index->capabilities.size(), 94u);
    EXPECT_EQ(index->forms.size(), 456u);
    EXPECT_EQ(index->capabilities.front().key, ie::engine_pack().procedures.front().key);
    // A term of one capability, a term of all of them ("ie", from every key),
    // and terms found in exactly 15, where the distinctive-word threshold lies.
    EXPECT_EQ(index->idf.at("ie"), std::log(2.0f));
    for (const char* term : {"limit", "p"})
        EXPECT_EQ(index->idf.at(term), inverse_frequency(94.0f, 15.0f)) << term;
    std::size_t single = 0;
    for (const auto& [term, idf] : index->idf)
        single += idf == std::log(95.0f);
    EXPECT_GT(single, 100u);
    EXPECT_EQ(reader_index(ie::engine_pack()), index);
}

}  // namespace
}  // namespace ko::ask
