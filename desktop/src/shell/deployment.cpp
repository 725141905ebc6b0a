/*
 * Turns a deployment's JSON text into a Deployment and keeps the compiled-in one as a single
 * shared object, parsed at first use.
 */
#include "shell/deployment.hpp"

#include "shell/json.hpp"

namespace kelto_lib {

extern const char* const compiled_deployment_json;
extern const char* const compiled_trust_anchors_pem;

Deployment parse_deployment(const std::string& json_text, std::string trust_anchors_pem) {
    // Malformed text, a missing key or a value of the wrong type throws, so each key read here is
    // required; other keys are ignored.
    auto json = Json::parse(json_text);
    Deployment d;
    d.name = json.at("name").get<std::string>();
    d.api_origin = json.at("apiOrigin").get<std::string>();
    d.storage_origin = json.at("storageOrigin").get<std::string>();
    d.convex_url = json.at("convexUrl").get<std::string>();
    d.convex_domain = json.at("convexDomain").get<std::string>();
    d.analytics_domain = json.at("analyticsDomain").get<std::string>();
    d.error_reporting_domain = json.at("errorReportingDomain").get<std::string>();
    d.probe_urls = json.at("probeUrls").get<std::vector<std::string>>();
    d.platform_domain = json.at("platformDomain").get<std::string>();
    d.update_storage_host = json.at("updateStorageHost").get<std::string>();
    d.dev_server = json.at("devServer").get<std::string>();
    d.trust_anchors_pem = std::move(trust_anchors_pem);
    return d;
}

const Deployment& compiled_deployment() {
    // A local static is initialised once even when several threads call at the same time. If
    // parsing throws, the next call tries again.
    static const Deployment deployment =
        parse_deployment(compiled_deployment_json, compiled_trust_anchors_pem);
    return deployment;
}

}  // namespace kelto_lib
