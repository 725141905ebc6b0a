#pragma once

#include <string>

#include "shell/result.hpp"

namespace kelto_lib {

/// Opens an http(s) link in the user's default browser and waits for the launcher to finish.
/// Any other scheme, capitals included, fails with "only http(s) links can be opened".
Expected<Done> open_external(const std::string& url);

}  // namespace kelto_lib
