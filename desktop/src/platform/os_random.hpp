#pragma once

#include <cstdint>
#include <span>

namespace kelto_lib::platform {

/// Fills `bytes` from the kernel's cryptographic random source. It cannot fail on the kernels the
/// program runs on; if the source ever refuses, the process ends rather than go on without it.
void fill_os_random(std::span<std::uint8_t> bytes);

}  // namespace kelto_lib::platform
