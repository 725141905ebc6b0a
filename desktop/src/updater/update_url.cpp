#include "updater/update_url.hpp"

namespace kelto_lib::updater {

namespace {
constexpr std::string_view https_scheme = "https://";
}

UpdateSettings update_settings(const Deployment& deployment) {
    return UpdateSettings{deployment.platform_domain, deployment.update_storage_host};
}

bool is_trusted_update_url(std::string_view url, const UpdateSettings& settings) {
    if (!url.starts_with(https_scheme)) return false;
    // The HTTP engine reads the URL up to its first NUL byte: "https://elsewhere\0.kelto.app/"
    // would be judged on the whole text and fetched from the part before the NUL.
    if (url.find('\0') != std::string_view::npos) return false;
    std::string_view rest = url.substr(https_scheme.size());
    // An https URL's authority ends at any of these four characters.
    std::string_view authority = rest.substr(0, rest.find_first_of("/\\?#"));
    // libcurl does not end the authority at a backslash: "https://kelto.app\@elsewhere/" would be
    // judged on one host and fetched from another, so a backslash there is refused outright.
    if (authority.size() < rest.size() && rest[authority.size()] == '\\') return false;
    std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    host = host.substr(0, host.find(':'));
    if (host.empty()) return false;
    const std::string& domain = settings.platform_domain;
    if (!domain.empty() && (host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                                               host[host.size() - domain.size() - 1] == '.')))
        return true;
    return !settings.storage_host.empty() && host == settings.storage_host;
}

std::string update_file_name(std::string_view url) {
    std::string_view name = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
    name = name.substr(0, name.find('?'));
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
        return "kelto-update";
    return std::string(name);
}

}  // namespace kelto_lib::updater
