// ENGINE_PACK: the engine's model of industrial_engineering, built once per
// process from the model data compiled into the program, with the procedure
// registry's dispatcher in its procedure slot. This is the only place that
// builds it and the only place that fills the slot.
#pragma once

#include "pack/engine_pack.h"

namespace ie {

// The stop text of a build whose model data does not load; the loader's error
// follows it, after ": ", as a quoted string.
inline constexpr const char* MODEL_DATA_STOP = "the bundled model data is valid";

// Builds ENGINE_PACK unless it is built; another thread's build is waited for
// (and built again here when it failed). Throws FatalStop when the model data
// does not load. After the first build: one atomic read, no allocation.
void ensure_engine_pack();

// ENGINE_PACK, built first if need be (as ensure_engine_pack): shared, read only,
// valid for the rest of the process, its procedure slot never empty.
[[nodiscard]] const ko::pack::EnginePack& engine_pack();

}  // namespace ie
