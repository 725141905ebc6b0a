/*
 * Fills a buffer with kernel random bytes, asking again until the last one is written.
 */
#include "platform/os_random.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kelto_lib::platform {

void fill_os_random(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const auto got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            // A signal arrived before any byte was written, so the same request is repeated.
            if (errno == EINTR) continue;
            std::perror("kelto: the kernel's random source failed");
            std::abort();
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace kelto_lib::platform
