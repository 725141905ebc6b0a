#pragma once

#include <string_view>

namespace kelto_lib::shell {

/// The content type of an asset answer, from the file's leading bytes and the request path (not
/// the key that was found): a recognised binary signature wins, except for ".svg" requests;
/// otherwise the extension decides, and anything unknown is "text/html".
std::string_view asset_content_type(std::string_view request_path, std::string_view bytes);

}  // namespace kelto_lib::shell
