/*
 * Finds a carried model's entry by id, returning a pointer into the constant table.
 */
#include "data/carried_models.h"

namespace korvel::desktop {

const CarriedModel* find_carried_model(std::string_view model_id) {
    for (const CarriedModel& model : CARRIED_MODELS)
        if (model.model_id == model_id) return &model;
    return nullptr;
}

}  // namespace korvel::desktop
