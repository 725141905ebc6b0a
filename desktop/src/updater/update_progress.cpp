/*
 * Turns counted bytes into progress events, at most one per added chunk, and writes them as JSON.
 */
#include "updater/update_progress.hpp"

#include <algorithm>
#include <cmath>

namespace kelto_lib::updater {

Json to_json(const UpdateProgress& progress) {
    Json json = Json::object();
    json["downloaded"] = progress.downloaded;
    json["total"] = progress.total ? Json(*progress.total) : Json(nullptr);
    json["percent"] =
        progress.percent && std::isfinite(*progress.percent) ? Json(*progress.percent) : Json(nullptr);
    json["done"] = progress.done;
    return json;
}

std::uint64_t progress_step(std::optional<std::uint64_t> total) {
    if (!total) return 524'288;
    // A total of 10,000,000 gives a step of 100,000; 1,000,000 would give 10,000 and is raised to
    // 65,536.
    return std::max<std::uint64_t>(*total / 100, 65'536);
}

std::optional<UpdateProgress> ProgressMeter::add(std::uint64_t bytes) {
    m_downloaded += bytes;
    if (m_downloaded - m_last_reported < m_step) return std::nullopt;
    m_last_reported = m_downloaded;
    std::optional<double> percent;
    // An announced size of 0 makes this infinite, which to_json writes as null.
    if (m_total) percent = static_cast<double>(m_downloaded) * 100.0 / static_cast<double>(*m_total);
    return UpdateProgress{m_downloaded, m_total, percent, false};
}

UpdateProgress ProgressMeter::finish() const {
    // The last chunks may not have filled a step, so this event carries the full count.
    return UpdateProgress{m_downloaded, m_total, 100.0, true};
}

}  // namespace kelto_lib::updater
