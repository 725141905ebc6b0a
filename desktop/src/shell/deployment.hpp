#pragma once

#include <string>
#include <vector>

namespace kelto_lib {

/// Where this build talks to: every host, URL and trust anchor of one deployment file, compiled in.
struct Deployment {
    std::string name;
    std::string api_origin;      // the platform's REST API, https, no path
    std::string storage_origin;  // object storage for uploads, https
    std::string convex_url;      // the realtime deployment the interface subscribes to
    std::string convex_domain;   // realtime deployments live on its subdomains
    std::string analytics_domain;
    std::string error_reporting_domain;
    std::vector<std::string> probe_urls;  // the 204 endpoint, then the trace endpoint
    std::string platform_domain;          // updates come from it and its subdomains
    std::string update_storage_host;      // and from this one host
    std::string dev_server;
    std::string trust_anchors_pem;  // added to the system's store; empty for production
};

/// The deployment this executable was built for.
const Deployment& compiled_deployment();

/// Reads a deployment file's text; the trust anchors are passed already read.
Deployment parse_deployment(const std::string& json_text, std::string trust_anchors_pem);

}  // namespace kelto_lib
