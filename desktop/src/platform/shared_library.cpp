/*
 * Wraps the system's dynamic loader in a move-only owner: open() makes the handle, symbol() looks
 * names up in it, and the last holder closes it, so no address from symbol() may be used after
 * that.
 */
#include "platform/shared_library.hpp"

#include <dlfcn.h>

#include <utility>

namespace kelto_lib::platform {

Expected<SharedLibrary> SharedLibrary::open(const std::string& file) {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        return fail(reason ? reason : "cannot load " + file);
    }
    return SharedLibrary(handle);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        if (m_handle) ::dlclose(m_handle);
        // Leaves the source null, so its destructor closes nothing.
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

SharedLibrary::~SharedLibrary() {
    if (m_handle) ::dlclose(m_handle);
}

void* SharedLibrary::symbol(const char* name) const {
    return ::dlsym(m_handle, name);
}

}  // namespace kelto_lib::platform
