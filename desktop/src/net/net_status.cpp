#include "net/net_status.hpp"

namespace kelto_lib::net {

Json to_json(const NetStatus& status) {
    Json json = Json::object();
    json["online"] = status.online;
    json["apiReachable"] = status.api_reachable;
    json["endpoint"] = status.endpoint;
    json["checkedAt"] = status.checked_at;
    json["latencyMs"] = status.latency_ms ? Json(*status.latency_ms) : Json(nullptr);
    json["error"] = status.error ? Json(*status.error) : Json(nullptr);
    return json;
}

}  // namespace kelto_lib::net
