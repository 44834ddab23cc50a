// SipHash-1-3 with both keys zero: one compression round per message word and
// three finalisation rounds. The index cache fingerprints the model data with it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ko::ask {

// A streaming hasher: bytes written in any pieces hash as their concatenation.
class SipHash13 {
  public:
    void write(std::string_view bytes);
    void write_byte(std::uint8_t b);
    // An unsigned 64-bit count, little-endian.
    void write_u64(std::uint64_t n);
    [[nodiscard]] std::uint64_t finish() const;

  private:
    void compress(std::uint64_t m);

    std::uint64_t v0_ = 0x736f6d6570736575ULL;
    std::uint64_t v1_ = 0x646f72616e646f6dULL;
    std::uint64_t v2_ = 0x6c7967656e657261ULL;
    std::uint64_t v3_ = 0x7465646279746573ULL;
    std::uint64_t tail_ = 0;   // bytes not yet compressed, little-endian
    std::uint64_t length_ = 0;  // bytes written
};

}  // namespace ko::ask
