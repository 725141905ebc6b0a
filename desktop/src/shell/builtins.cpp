/*
 * Keeps the commands in a map by name: a duplicate registration aborts the process, and an unknown
 * name gives a null pointer.
 */
#include "shell/builtins.hpp"

#include <cstdio>
#include <cstdlib>

namespace kelto_lib::shell {

void BuiltinRegistry::add(std::string name, BuiltinHandler handler) {
    if (!m_handlers.try_emplace(name, std::move(handler)).second) {
        std::fprintf(stderr, "builtin command registered twice: %s\n", name.c_str());
        std::abort();
    }
}

const BuiltinHandler* BuiltinRegistry::find(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string.
    auto it = m_handlers.find(name);
    return it == m_handlers.end() ? nullptr : &it->second;
}

}  // namespace kelto_lib::shell
