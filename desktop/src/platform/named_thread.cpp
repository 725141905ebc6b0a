/*
 * Moves the name and the job into a detached thread, which can outlive the call.
 */
#include "platform/named_thread.hpp"

#include <pthread.h>

#include <system_error>
#include <thread>

namespace kelto_lib::platform {

Expected<Done> start_detached_thread(std::string name, std::function<void()> job) {
    try {
        std::thread thread([name = std::move(name), job = std::move(job)] {
            // Linux refuses a longer name outright: 16 bytes with the closing null is its limit.
            pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
            job();
        });
        thread.detach();
    } catch (const std::system_error& error) {
        return fail(error.code().message());
    }
    return Done{};
}

}  // namespace kelto_lib::platform
