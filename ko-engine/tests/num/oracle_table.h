// Reading the expected-value tables under data/ (written once from CPython by
// data/make_oracle_tables.py): one row per line, "<id> <fields...> -> <results...>".
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ko::num::testing {

struct OracleRow {
    std::string id;
    std::vector<std::string> inputs;
    std::vector<std::string> results;
};

// The rows of a data file; fails the test when the file is missing or empty.
inline std::vector<OracleRow> read_oracle_table(const std::string& name) {
    std::vector<OracleRow> rows;
    std::ifstream in(std::string(KO_TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << "missing test data " << name;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        std::istringstream words(line);
        OracleRow row;
        words >> row.id;
        bool after_arrow = false;
        for (std::string w; words >> w;) {
            if (w == "->") {
                after_arrow = true;
            } else {
                (after_arrow ? row.results : row.inputs).push_back(w);
            }
        }
        rows.push_back(std::move(row));
    }
    EXPECT_FALSE(rows.empty()) << name;
    return rows;
}

// A double from its float.hex text ("0x1.8p+1", "-0x0.0p+0", "inf", "nan").
inline double hex_double(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace ko::num::testing
