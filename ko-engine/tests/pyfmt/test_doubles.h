// The seeded double sequence shared with data/make_expected_texts.py: the data
// files hold only expected texts, and these functions rebuild the inputs.
// Any change here must be mirrored there (and the files regenerated).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ko::pyfmt::testing {

inline constexpr std::uint64_t REPR_SEED = 0x4B4F5256454C0001;
inline constexpr std::uint64_t SIG_SEED = 0x4B4F5256454C0002;
inline constexpr std::uint64_t FIXED_SEED = 0x4B4F5256454C0003;
inline constexpr std::uint64_t EXP_SEED = 0x4B4F5256454C0004;

class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t state_;
};

// 10^j for j <= 22 is exact in a double, so products and quotients of exact
// integers round once, as in Python.
inline double exact_power_of_ten(unsigned j) {
    double p = 1.0;
    for (unsigned i = 0; i < j; ++i)
        p *= 10.0;
    return p;
}

inline double next_double(SplitMix64& rng, bool moderate = false) {
    const std::uint64_t kind = rng.next() % (moderate ? 4 : 5);
    const std::uint64_t b = rng.next();
    const std::uint64_t negative = b >> 63;
    constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
    double x = 0.0;
    switch (kind) {
        case 0: {
            const std::uint64_t e = 1023 + (b >> 52) % 91 - 30;
            return std::bit_cast<double>((negative << 63) | (e << 52) | (b & kMantissa));
        }
        case 1:
            x = static_cast<double>(b % 1000000) /
                exact_power_of_ten(static_cast<unsigned>((b >> 32) % 9));
            break;
        case 2:
            x = static_cast<double>(b % 1000000) *
                exact_power_of_ten(static_cast<unsigned>((b >> 32) % 23));
            break;
        case 3:
            x = static_cast<double>(b % 100000) /
                static_cast<double>(std::uint64_t{1} << ((b >> 32) % 4));
            break;
        default: {
            std::uint64_t bits = b;
            if (((bits >> 52) & 0x7FF) == 0x7FF) bits &= ~(std::uint64_t{1} << 62);
            return std::bit_cast<double>(bits);
        }
    }
    return negative ? -x : x;
}

// The lines of a data file; fails the test when the file is missing.
inline std::vector<std::string> read_lines(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(std::string(KO_TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << "missing test data " << name;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace ko::pyfmt::testing
