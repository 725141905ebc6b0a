#include "html_page.hpp"

#include <optional>

#include "shell/assets.hpp"
#include "shell/utf8.hpp"
#include "source_hash.hpp"

namespace kelto_pack {
namespace {

bool is_tag_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_ignoring_case(std::string_view text, std::string_view lowercase) {
    if (text.size() != lowercase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowercase[i]) return false;
    }
    return true;
}

struct StartTag {
    std::string_view name;
    std::size_t name_end = 0;  // where attributes may be inserted
    std::size_t end = 0;       // one past its ">"
    bool has_src = false;
};

/// The start tag at `at` (which holds "<" followed by a letter), or none if the page ends inside it.
std::optional<StartTag> read_start_tag(std::string_view html, std::size_t at) {
    StartTag tag;
    auto i = at + 1;
    while (i < html.size() && !is_tag_space(html[i]) && html[i] != '/' && html[i] != '>') ++i;
    tag.name = html.substr(at + 1, i - at - 1);
    tag.name_end = i;
    while (i < html.size()) {
        const char c = html[i];
        if (is_tag_space(c) || c == '/') {
            ++i;
            continue;
        }
        if (c == '>') {
            tag.end = i + 1;
            return tag;
        }
        const auto name_start = i;
        while (i < html.size() && !is_tag_space(html[i]) && html[i] != '/' && html[i] != '>' &&
               (html[i] != '=' || i == name_start)) {
            ++i;
        }
        if (equals_ignoring_case(html.substr(name_start, i - name_start), "src")) tag.has_src = true;
        while (i < html.size() && is_tag_space(html[i])) ++i;
        if (i >= html.size() || html[i] != '=') continue;
        ++i;
        while (i < html.size() && is_tag_space(html[i])) ++i;
        if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
            const auto close = html.find(html[i], i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            i = close + 1;
        } else {
            while (i < html.size() && !is_tag_space(html[i]) && html[i] != '>') ++i;
        }
    }
    return std::nullopt;
}

/// Where the raw text of a script or style element ends: at "</name" followed by a space, "/" or
/// ">", in any case; at the end of the page if it is never closed.
std::size_t raw_text_end(std::string_view html, std::size_t from, std::string_view name) {
    for (auto at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        const auto after = at + 2 + name.size();
        if (after <= html.size() && equals_ignoring_case(html.substr(at + 2, name.size()), name) &&
            (after == html.size() || is_tag_space(html[after]) || html[after] == '/' || html[after] == '>')) {
            return at;
        }
    }
    return html.size();
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string parsed_element_text(std::string_view raw) {
    const auto valid = kelto_lib::shell::to_valid_utf8(std::string(raw));
    std::string text;
    text.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        if (c == '\r') {
            text += '\n';
            if (i + 1 < valid.size() && valid[i + 1] == '\n') ++i;
        } else if (c == '\0') {
            text += "\xEF\xBF\xBD";
        } else {
            text += c;
        }
    }
    return text;
}

PreparedPage prepare_page(std::string_view html, const PageOptions& options) {
    PreparedPage page;
    page.text.reserve(html.size() + 128);
    std::size_t copied = 0;
    std::size_t at = 0;
    auto insert_nonce = [&](std::size_t where, std::string_view placeholder) {
        page.text.append(html.substr(copied, where - copied));
        page.text += " nonce=\"";
        page.text += placeholder;
        page.text += '"';
        copied = where;
    };
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at).starts_with("<!--")) {
            const auto close = html.find("-->", at + 4);
            at = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        if (at + 1 >= html.size() || !is_ascii_letter(html[at + 1])) {
            ++at;
            continue;
        }
        const auto tag = read_start_tag(html, at);
        if (!tag) break;
        const bool is_script = equals_ignoring_case(tag->name, "script");
        const bool is_style = equals_ignoring_case(tag->name, "style");
        if (!is_script && !is_style) {
            at = tag->end;
            continue;
        }
        const auto content_end = raw_text_end(html, tag->end, is_script ? "script" : "style");
        if (is_style) {
            // First among the attributes: a web view keeps the first of two same-named ones.
            insert_nonce(tag->name_end, kelto_lib::shell::style_nonce_placeholder);
        } else if (!tag->has_src) {
            page.inline_script_hashes.push_back(
                sha256_source(parsed_element_text(html.substr(tag->end, content_end - tag->end))));
            if (options.script_nonces)
                insert_nonce(tag->name_end, kelto_lib::shell::script_nonce_placeholder);
        }
        at = content_end;
    }
    page.text.append(html.substr(copied));
    return page;
}

}  // namespace kelto_pack
