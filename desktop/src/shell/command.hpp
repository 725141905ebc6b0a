#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "shell/app.hpp"
#include "shell/json.hpp"
#include "shell/result.hpp"

namespace kelto_lib::shell {

/// A one-shot reply channel: the first send wins, later ones are dropped.
class Reply {
public:
    using Sink = std::function<void(Expected<Json>)>;
    Reply() = default;
    explicit Reply(Sink sink) : m_state(std::make_shared<State>()) { m_state->sink = std::move(sink); }

    void send(Expected<Json> result) const {
        if (!m_state) return;
        std::call_once(m_state->once, [&] {
            if (m_state->sink) m_state->sink(std::move(result));
        });
    }

private:
    struct State {
        Sink sink;
        std::once_flag once;
    };
    std::shared_ptr<State> m_state;
};

/// One call of a named command from the page.
struct CommandCall {
    std::string name;
    Json args = Json::object();
    App app;
    Reply reply;
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr std::string_view type_name() {
    if constexpr (std::is_same_v<T, std::string>)
        return "a string";
    else if constexpr (std::is_same_v<T, bool>)
        return "a boolean";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "an unsigned 32-bit integer";
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return "an unsigned 64-bit integer";
    else if constexpr (std::is_same_v<T, double>)
        return "a number";
    else
        return "a JSON value";
}

template <class T>
std::optional<T> convert(const Json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_unsigned_v<T> && std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            if (number <= std::numeric_limits<T>::max()) return static_cast<T>(number);
        } else if (value.is_number_integer()) {
            auto number = value.get<std::int64_t>();
            if (number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<T>::max())
                return static_cast<T>(number);
        } else if (value.is_number_float()) {
            // A whole number written with a fraction part, such as 3.0, is still whole. The bound is
            // 2^bits, which a double holds exactly; the largest value itself may round up to it
            // (2^64 - 1 does), and converting 2^64 is undefined.
            double number = value.get<double>();
            if (number >= 0 && std::floor(number) == number &&
                number < std::ldexp(1.0, std::numeric_limits<T>::digits))
                return static_cast<T>(number);
        }
    } else if constexpr (std::is_same_v<T, double>) {
        if (value.is_number()) return value.get<double>();
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    }
    return std::nullopt;
}

}  // namespace detail

/// Reads the argument `key` of a call as T. A required argument must be present with a value of
/// its type; for std::optional<T>, an absent key and null both mean "not given". The failure
/// names the command and the key, and the body must not run.
template <class T>
Expected<T> arg(const CommandCall& call, std::string_view key) {
    auto missing = [&] {
        return fail("invalid args `" + std::string(key) + "` for command `" + call.name + "`: command " +
                    call.name + " missing required key " + std::string(key));
    };
    const Json* value = nullptr;
    if (call.args.is_object()) {
        auto it = call.args.find(key);
        if (it != call.args.end()) value = &*it;
    }
    if constexpr (detail::IsOptional<T>::value) {
        using Inner = typename T::value_type;
        if (!value || value->is_null()) return T{};
        if (auto converted = detail::convert<Inner>(*value)) return T{std::move(*converted)};
        return fail("invalid args `" + std::string(key) + "` for command `" + call.name + "`: expected " +
                    std::string(detail::type_name<Inner>()));
    } else {
        if (!value) return missing();
        if (auto converted = detail::convert<T>(*value)) return std::move(*converted);
        return fail("invalid args `" + std::string(key) + "` for command `" + call.name + "`: expected " +
                    std::string(detail::type_name<T>()));
    }
}

}  // namespace kelto_lib::shell
