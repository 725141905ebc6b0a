#pragma once

#include <mutex>
#include <type_traits>
#include <utility>

#include "shell/result.hpp"

namespace kelto_lib {

/// A mutex with the data it protects and a poison mark. When a function run under the lock
/// throws, the mark is set and stays: later accesses fail, so a half-written record is never
/// read as if it were whole.
template <class T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : m_value(std::move(value)) {}
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    /// Runs `fn(T&)` under the lock. Fails with "poisoned" when an earlier access threw.
    template <class F>
    auto with(F&& fn) -> Expected<
        std::conditional_t<std::is_void_v<std::invoke_result_t<F, T&>>, Done, std::invoke_result_t<F, T&>>> {
        using R = std::invoke_result_t<F, T&>;
        std::lock_guard lock(m_mutex);
        if (m_poisoned) return fail("poisoned");
        try {
            if constexpr (std::is_void_v<R>) {
                std::forward<F>(fn)(m_value);
                return Done{};
            } else {
                return std::forward<F>(fn)(m_value);
            }
        } catch (...) {
            m_poisoned = true;
            throw;
        }
    }

    bool poisoned() const {
        std::lock_guard lock(m_mutex);
        return m_poisoned;
    }

private:
    mutable std::mutex m_mutex;
    bool m_poisoned = false;
    T m_value{};
};

}  // namespace kelto_lib
