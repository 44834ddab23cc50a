/*
 * Bytes gather in an eight-byte tail, each full tail is mixed into four state words, and finishing
 * folds in the remainder and the length.
 */
#include "ask/siphash.h"

#include <bit>

namespace ko::ask {

namespace {

void sip_round(std::uint64_t& v0, std::uint64_t& v1, std::uint64_t& v2, std::uint64_t& v3) {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
}

}  // namespace

void SipHash13::compress(std::uint64_t m) {
    v3_ ^= m;
    sip_round(v0_, v1_, v2_, v3_);
    v0_ ^= m;
}

void SipHash13::write_byte(std::uint8_t b) {
    // With length_ at 9 the byte is shifted by 8 bits; OR needs that slot zero, hence the reset
    // after each full word.
    tail_ |= static_cast<std::uint64_t>(b) << (8 * (length_ % 8));
    ++length_;
    if (length_ % 8 == 0) {
        compress(tail_);
        tail_ = 0;
    }
}

void SipHash13::write(std::string_view bytes) {
    for (char c : bytes)
        write_byte(static_cast<std::uint8_t>(c));
}

void SipHash13::write_u64(std::uint64_t n) {
    for (int i = 0; i < 8; ++i)
        write_byte(static_cast<std::uint8_t>(n >> (8 * i)));
}

std::uint64_t SipHash13::finish() const {
    // Works on copies, so writing may go on after a hash is taken.
    std::uint64_t v0 = v0_, v1 = v1_, v2 = v2_, v3 = v3_;
    // At most seven bytes are pending, which leaves the top byte free for the length modulo 256.
    const std::uint64_t last = tail_ | (length_ << 56);
    v3 ^= last;
    sip_round(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    for (int i = 0; i < 3; ++i)
        sip_round(v0, v1, v2, v3);
    return v0 ^ v1 ^ v2 ^ v3;
}

}  // namespace ko::ask
