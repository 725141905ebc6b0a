#pragma once

#include <optional>
#include <string_view>

namespace kelto_lib::platform {

/// The sheets a printout is laid out for. The web view ignores a page's `@page` rule, so the page
/// names its paper before it prints and the print dialog opens with it.
enum class Paper { a4_portrait, a4_landscape, till_80mm };

/// "a4-portrait", "a4-landscape" or "till-80mm"; anything else is none.
constexpr std::optional<Paper> paper_named(std::string_view name) {
    if (name == "a4-portrait") return Paper::a4_portrait;
    if (name == "a4-landscape") return Paper::a4_landscape;
    if (name == "till-80mm") return Paper::till_80mm;
    return std::nullopt;
}

}  // namespace kelto_lib::platform
