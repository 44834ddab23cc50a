// RuntimeValue: the one dynamic value type every procedure computes on.
//
// This header is the light core that every runtime unit includes: the kinds,
// the shared box header and the tagged value itself. The boxes behind the
// boxed kinds are defined one per kind in <kind>_value.h (str_value.h,
// list_value.h, big_int_value.h ...), so big-number and regex headers stay out
// of here. Results and exceptions are in exception.h.
//
// Invariants:
// - None, bool, int, float and complex are held inline; every other kind holds
//   exactly one strong reference to a shared box (copying adds one, destroying
//   removes one; the last reference frees the box and its contents).
// - A big int never holds a value of the signed 64-bit range (those are ints).
// - list, set and dict boxes are mutable and seen through every reference;
//   every other box is immutable once made.
// - Counts are plain integers: a value never leaves the thread that made it.
#pragma once

#include <cstdint>
#include <utility>

namespace ko::py {

// The kinds, in their fixed order and numbering.
enum class Kind : std::uint8_t {
    None = 0,
    Bool = 1,
    Int = 2,     // signed 64-bit
    BigInt = 3,  // BigIntBox, never in the 64-bit range
    Float = 4,
    Complex = 5,   // two doubles, real then imaginary
    Fraction = 6,  // FractionBox: reduced, positive denominator
    Str = 7,       // StrBox: UTF-8 bytes
    List = 8,      // ListBox
    Tuple = 9,     // TupleBox
    Dict = 10,     // DictBox
    Set = 11,      // ListBox whose items are pairwise unequal
    Function = 12,
    Pattern = 13,  // re.Pattern
    Match = 14,    // re.Match
    Sym = 15,      // symbolic expression
    Poly = 16,
    Mpf = 17,
};

inline constexpr int KIND_COUNT = 18;

// True for the kinds that hold a shared box.
[[nodiscard]] constexpr bool is_boxed(Kind k) {
    // One bit per kind: every copy, move and destruction of a value asks this.
    constexpr std::uint32_t boxed = [] {
        std::uint32_t bits = 1u << static_cast<unsigned>(Kind::BigInt);
        for (int k = static_cast<int>(Kind::Fraction); k < KIND_COUNT; ++k)
            bits |= 1u << k;
        return bits;
    }();
    return (boxed >> static_cast<unsigned>(k)) & 1u;
}

// The header every box starts with. The weak count is kept for the layout's
// sake; no weak reference is ever taken.
struct Box {
    std::uint64_t strong = 1;
    std::uint64_t weak = 1;
};

struct Complex {
    double re;
    double im;
};

class RuntimeValue {
  public:
    RuntimeValue() noexcept : kind_(Kind::None) { payload_.words[0] = payload_.words[1] = 0; }
    RuntimeValue(const RuntimeValue& other) noexcept
        : payload_(other.payload_), kind_(other.kind_) {
        if (is_boxed(kind_)) ++payload_.box->strong;
    }
    RuntimeValue(RuntimeValue&& other) noexcept : payload_(other.payload_), kind_(other.kind_) {
        other.kind_ = Kind::None;
    }
    RuntimeValue& operator=(const RuntimeValue& other) noexcept {
        RuntimeValue copy(other);
        swap(copy);
        return *this;
    }
    RuntimeValue& operator=(RuntimeValue&& other) noexcept {
        RuntimeValue taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~RuntimeValue() {
        if (is_boxed(kind_) && --payload_.box->strong == 0) release_box(kind_, payload_.box);
    }

    void swap(RuntimeValue& other) noexcept {
        std::swap(payload_, other.payload_);
        std::swap(kind_, other.kind_);
    }

    static RuntimeValue of_bool(bool b) noexcept {
        RuntimeValue v(Kind::Bool);
        v.payload_.b = b;
        return v;
    }
    static RuntimeValue of_int(std::int64_t i) noexcept {
        RuntimeValue v(Kind::Int);
        v.payload_.i = i;
        return v;
    }
    static RuntimeValue of_float(double f) noexcept {
        RuntimeValue v(Kind::Float);
        v.payload_.f = f;
        return v;
    }
    static RuntimeValue of_complex(double re, double im) noexcept {
        RuntimeValue v(Kind::Complex);
        v.payload_.c = {re, im};
        return v;
    }
    // Takes over the one reference of a freshly made box of the given kind.
    static RuntimeValue adopt_box(Kind kind, Box* box) noexcept {
        RuntimeValue v(kind);
        v.payload_.box = box;
        return v;
    }

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    [[nodiscard]] bool is(Kind k) const noexcept { return kind_ == k; }
    [[nodiscard]] bool as_bool() const noexcept { return payload_.b; }         // kind Bool
    [[nodiscard]] std::int64_t as_int() const noexcept { return payload_.i; }  // kind Int
    [[nodiscard]] double as_float() const noexcept { return payload_.f; }      // kind Float
    [[nodiscard]] Complex as_complex() const noexcept { return payload_.c; }   // kind Complex
    [[nodiscard]] Box* box() const noexcept { return payload_.box; }           // boxed kinds
    // How many values share this value's box (0 for the inline kinds).
    [[nodiscard]] std::uint64_t ref_count() const noexcept {
        return is_boxed(kind_) ? payload_.box->strong : 0;
    }

  private:
    explicit RuntimeValue(Kind kind) noexcept : kind_(kind) {
        payload_.words[0] = payload_.words[1] = 0;
    }
    // Frees a box whose last reference went away, with its contents.
    static void release_box(Kind kind, Box* box) noexcept;

    union Payload {
        bool b;
        std::int64_t i;
        double f;
        Complex c;
        Box* box;
        std::uint64_t words[2];
    } payload_;
    Kind kind_;
};

static_assert(sizeof(RuntimeValue) == 24, "RuntimeValue is on every hot path: keep it small");

[[nodiscard]] inline RuntimeValue none_value() {
    return RuntimeValue();
}
[[nodiscard]] inline RuntimeValue bool_value(bool b) {
    return RuntimeValue::of_bool(b);
}
[[nodiscard]] inline RuntimeValue int_value(std::int64_t i) {
    return RuntimeValue::of_int(i);
}
[[nodiscard]] inline RuntimeValue float_value(double f) {
    return RuntimeValue::of_float(f);
}
[[nodiscard]] inline RuntimeValue complex_value(double re, double im) {
    return RuntimeValue::of_complex(re, im);
}

// A new reference to the same value (inline kinds are copied). Never fails.
[[nodiscard]] inline RuntimeValue value_clone(const RuntimeValue& v) {
    return v;
}

// Releases one reference; the last one frees the box and what it holds.
inline void drop_value(RuntimeValue&& v) {
    RuntimeValue gone(std::move(v));
}

// Value truth as Python's bool(). Never fails.
[[nodiscard]] bool value_truth(const RuntimeValue& v);

}  // namespace ko::py
