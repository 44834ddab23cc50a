/*
 * Ties the process's one pack guard to its loader, dispatcher and stop text; both public functions
 * go through get(), so whichever runs first does the build.
 */
#include "lib/engine_pack.h"

#include "expr/expr_reader.h"
#include "lib/model_data.h"
#include "lib/pack_guard.h"
#include "pack/pack_loader.h"
#include "procedures/dispatch.h"

namespace ie {

namespace {

std::expected<ko::pack::EnginePack, std::string> load_model_data() {
    return ko::pack::load_pack(model_data_text(), &ko::expr::expr_from_json);
}

// Constant-initialised: no static-initialisation order to worry about.
constinit PackGuard ENGINE_PACK(&load_model_data, &procedures::dispatch_procedure, MODEL_DATA_STOP);

}  // namespace

void ensure_engine_pack() {
    // get() is nodiscard; only the build is wanted here.
    static_cast<void>(ENGINE_PACK.get());
}

const ko::pack::EnginePack& engine_pack() {
    return ENGINE_PACK.get();
}

}  // namespace ie
