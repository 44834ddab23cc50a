// The engine's model: everything the engine knows of the carried model, read
// from the model data document by the loader (pack/pack_loader.h).
//
// A pack is built once, then read by every thread without locking; the program
// fills `native` before it publishes the pack and never changes it afterwards.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/value.h"
#include "pack/procedure_spec.h"
#include "pack/quantity_kind.h"
#include "pack/relation.h"

namespace ko::engine {
struct NamedInputs;       // engine/procedure_outcome.h
struct ProcedureOutcome;  // engine/procedure_outcome.h
}  // namespace ko::engine

namespace ko::pack {

// The procedure slot: computes a native capability from its key and its read
// inputs, on the calling thread.
using ProcedureSlot = engine::ProcedureOutcome (*)(std::string_view key,
                                                   const engine::NamedInputs& inputs);

// Hashes a key as its text, so that a table keyed by std::string is searched
// with a std::string_view without building a std::string for every lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// A table keyed by texts that any text type can search.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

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
    std::vector<json::Value> forms;         // documented questions, unread here
    json::Value terms;                      // the question reader's word tables, unread here
    TextMap<QuantityKind> kinds;            // by name
    TextMap<Label> labels;                  // by phrase, case kept
    ProcedureSlot native = nullptr;         // empty after loading
};

}  // namespace ko::pack
