#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelto_pack {

struct PageOptions {
    /// Also give inline scripts the script-nonce placeholder (styles always get theirs).
    bool script_nonces = false;
};

struct PreparedPage {
    /// The page as it is stored: every inline style (and, by option, inline script) element
    /// carries a nonce attribute holding its placeholder.
    std::string text;
    /// The source expression of every inline script element, in page order.
    std::vector<std::string> inline_script_hashes;
};

/// Reads an HTML page the way the web view's tokenizer does for what matters to the policy:
/// comments hide elements, script and style contents are raw text, and a script with a "src"
/// attribute is not inline, whatever its other attributes.
PreparedPage prepare_page(std::string_view html, const PageOptions& options);

/// The text a web view hashes for an inline element: ill-formed UTF-8 and NUL become U+FFFD, and
/// CR LF and lone CR become LF, as the HTML parser does before the policy sees the text.
std::string parsed_element_text(std::string_view raw);

}  // namespace kelto_pack
