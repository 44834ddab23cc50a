// A value stated as a share of another one the question states: "holding
// cost is 20% of the $30 unit cost". The base names what the share is of,
// never the input the share is: that input takes the share times the base,
// and the reading shows the product it computed.
#pragma once

#include "ask/reader_index.h"
#include "ask/reader_state.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Places, on each open input that a name written before "p% of [the] b"
// names and that is no share itself, p × b / 100, and notes the product.
// An input that is a share, or a share naming no input, is left to the
// readers of stated numbers.
void read_shares_of_bases(ReaderState& state, const ReaderIndex& index,
                          const pack::ProcedureSpec& spec);

// "holding cost = 20%, unit price = $20": a share written for an input that
// holds money, whose base the question states apart by the worth of one of
// the things the input counts per ("unit price", "unit cost", "price"). The
// input takes the share times that base, the reading shows the product, and
// the base fills nothing itself; with no such base, or more than one, both
// are left to the readers of stated numbers, the base kept off the input.
void read_shares_of_bases_stated_apart(ReaderState& state, const ReaderIndex& index,
                                       const pack::ProcedureSpec& spec);

// "variable cost 60% of price, price 25": a share of money written of an
// input of money named by words alone, whose value the question states by
// that name once. The input the share names takes the share times that
// value, the reading shows the product, and the value stays for its own
// input.
void read_shares_of_named_bases(ReaderState& state, const ReaderIndex& index,
                                const pack::ProcedureSpec& spec);

}  // namespace ko::ask
