#include "platform/named_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <future>
#include <memory>

namespace kelto_lib::platform {

namespace {

struct ThreadStart {
    std::string name;
    std::function<void()> job;
    std::promise<void> named;
};

void* run_thread(void* argument) {
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    ::pthread_setname_np(::pthread_self(), start->name.substr(0, 15).c_str());
    start->named.set_value();
    start->job();
    return nullptr;
}

}  // namespace

Expected<Done> start_detached_thread(const std::string& name, std::function<void()> job) {
    pthread_attr_t attributes;
    if (int error = ::pthread_attr_init(&attributes); error != 0) return fail(std::strerror(error));
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto start = std::make_unique<ThreadStart>(ThreadStart{name, std::move(job), {}});
    auto named = start->named.get_future();
    pthread_t thread;
    int error = ::pthread_create(&thread, &attributes, run_thread, start.get());
    ::pthread_attr_destroy(&attributes);
    if (error != 0) return fail(std::strerror(error));
    // The thread owns it now.
    start.release();
    // Named before this returns, so that whoever started it can find it by its name.
    named.wait();
    return Done{};
}

}  // namespace kelto_lib::platform
