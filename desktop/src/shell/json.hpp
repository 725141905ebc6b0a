#pragma once

#include <nlohmann/json.hpp>

namespace kelto_lib {

/// Records are written with their keys in the order they are declared.
using Json = nlohmann::ordered_json;

}  // namespace kelto_lib
