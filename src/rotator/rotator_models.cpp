/*
 * Lists the rotators Hamlib supports by loading its backends, collecting each model through a
 * callback and sorting the result.
 */
#include "rotator_models.h"

#include "hamlib_access.h"

#include <hamlib/rotator.h>

#include <algorithm>
#include <tuple>

namespace zemlan::rotator {
namespace {

int AddModel(const rot_caps* caps, rig_ptr_t data) {
  auto* models = static_cast<std::vector<RotatorModel>*>(data);
  // A null name becomes empty text, because a std::string must not be built from a null pointer.
  models->push_back({static_cast<int>(caps->rot_model), caps->mfg_name ? caps->mfg_name : "",
                     caps->model_name ? caps->model_name : "", caps->port_type == RIG_PORT_SERIAL});
  return 1;  // go on
}

}  // namespace

std::vector<RotatorModel> RotatorModels() {
  QuietHamlib();
  std::vector<RotatorModel> models;
  {
    const std::lock_guard<std::mutex> lock(HamlibLists());
    rot_load_all_backends();
    rot_list_foreach(AddModel, &models);
  }
  std::sort(models.begin(), models.end(), [](const RotatorModel& first, const RotatorModel& second) {
    // The model number settles the order of entries that share maker and name.
    return std::tie(first.maker, first.name, first.model) < std::tie(second.maker, second.name, second.model);
  });
  return models;
}

}  // namespace zemlan::rotator
