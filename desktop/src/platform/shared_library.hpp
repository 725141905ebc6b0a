#pragma once

#include <string>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// A shared library loaded at run time; it is released when its holder is destroyed.
class SharedLibrary {
public:
    /// Loads `file` (a bare name is looked for in the system's usual search order), resolving all
    /// its symbols now. Fails with the loader's text.
    static Expected<SharedLibrary> open(const std::string& file);

    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary();

    /// The address of the exported function `name`, or null when the library has none.
    void* symbol(const char* name) const;

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}
    void* m_handle = nullptr;
};

}  // namespace kelto_lib::platform
