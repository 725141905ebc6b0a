/*
 * Runs one job on a thread with a chosen stack size and blocks the caller until the job returns.
 */
#include "platform/stack_thread.hpp"

#include <pthread.h>

#include <cstring>

namespace kelto_lib::platform {

namespace {

void* run_job(void* job) {
    (*static_cast<std::function<void()>*>(job))();
    return nullptr;
}

}  // namespace

Expected<Done> run_on_new_thread(std::size_t stack_bytes, std::function<void()> job) {
    pthread_attr_t attributes;
    if (int error = pthread_attr_init(&attributes)) return fail(std::strerror(error));
    int error = pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_t thread{};
    // The thread gets the address of the parameter itself; the join below keeps it alive until the
    // job ends.
    if (!error) error = pthread_create(&thread, &attributes, run_job, &job);
    pthread_attr_destroy(&attributes);
    if (error) return fail(std::strerror(error));
    pthread_join(thread, nullptr);
    return Done{};
}

}  // namespace kelto_lib::platform
