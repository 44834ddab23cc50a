// The models this program carries, each tied to its engine and its display data.
//
// The position of an entry is the position of its display data cell
// (pack_data.h). Found by model id with a linear scan: the list holds one entry.
#pragma once

#include <array>
#include <string_view>

#include "data/bundled_documents.h"
#include "lib/engine_pack.h"
#include "pack/engine_pack.h"

namespace korvel::desktop {

struct CarriedModel {
    std::string_view model_id;
    // The model's EnginePack, built on first call; what the compute paths call first.
    const ko::pack::EnginePack& (*engine_pack)();
    // The model's display data document.
    std::string_view (*display_data)();
};

inline constexpr std::array<CarriedModel, 1> CARRIED_MODELS{{
    {"industrial_engineering", &ie::engine_pack, &display_data_text},
}};

// The entry with this model id (compared byte for byte); nullptr when none.
[[nodiscard]] const CarriedModel* find_carried_model(std::string_view model_id);

}  // namespace korvel::desktop
