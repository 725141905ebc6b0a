#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kelto_lib {

/// A failure that reaches the page: one human-readable English text or a short code.
struct Failure {
    std::string text;
};

inline Failure fail(std::string text) {
    return Failure{std::move(text)};
}

/// The value of an operation that can fail with a text. (std::expected is C++23.)
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value)
        : m_value(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Expected(Failure failure)
        : m_value(std::in_place_index<1>, std::move(failure)) {}  // NOLINT(google-explicit-constructor)

    bool has_value() const { return m_value.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(m_value); }
    const T& value() const& { return std::get<0>(m_value); }
    T&& value() && { return std::get<0>(std::move(m_value)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const { return std::get<1>(m_value).text; }
    Failure failure() const { return std::get<1>(m_value); }

private:
    std::variant<T, Failure> m_value;
};

/// Success without a value.
struct Done {};

}  // namespace kelto_lib
