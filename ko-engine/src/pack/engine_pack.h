// The engine's model: everything the engine knows of the carried model, read
// from the model data document by the loader (pack/pack_loader.h).
//
// A pack is built once, then read by every thread without locking; the program
// fills `native` before it publishes the pack and never changes it afterwards.
// The loader derives each procedure's plan and the key index from the records,
// so the records are not changed after loading either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/value.h"
#include "pack/procedure_spec.h"
#include "pack/quantity_kind.h"
#include "pack/relation.h"
#include "pack/text_map.h"

namespace ko::engine {
struct NamedInputs;       // engine/procedure_outcome.h
struct ProcedureOutcome;  // engine/procedure_outcome.h
}  // namespace ko::engine

namespace ko::pack {

// The procedure slot: computes a native capability from its key and its read
// inputs, on the calling thread.
using ProcedureSlot = engine::ProcedureOutcome (*)(std::string_view key,
                                                   const engine::NamedInputs& inputs);

// A label: the quantity kind and the role a phrase names.
struct Label {
    std::string kind;
    std::string role;
};

struct EnginePack {
    std::string model;                      // "industrial_engineering"
    std::string distribution;               // "industrial-engineering-korvel"
    std::string version;                    // "1.0.0"
    std::vector<Relation> relations;        // document order
    std::vector<ProcedureSpec> procedures;  // document order
    // Key -> index in `procedures` of the first procedure with that key; filled
    // by the loader, empty in a pack built by hand.
    TextMap<std::size_t> procedure_index;
    std::vector<json::Value> forms;  // documented questions, unread here
    json::Value terms;               // the question reader's word tables, unread here
    TextMap<QuantityKind> kinds;     // by name
    TextMap<Label> labels;           // by phrase, case kept
    ProcedureSlot native = nullptr;  // empty after loading
};

}  // namespace ko::pack
