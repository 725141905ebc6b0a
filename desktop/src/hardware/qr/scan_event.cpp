#include "hardware/qr/scan_event.hpp"

#include "shell/utf8.hpp"

namespace kelto_lib::hardware {

Json to_json(const ScanEvent& event) {
    Json json = Json::object();
    json["raw"] = shell::to_valid_utf8(event.raw);
    json["at"] = event.at;
    return json;
}

}  // namespace kelto_lib::hardware
