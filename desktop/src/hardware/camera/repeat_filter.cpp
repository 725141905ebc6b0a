#include "hardware/camera/repeat_filter.hpp"

namespace kelto_lib::hardware::camera {

bool RepeatFilter::admit(std::string_view text, Instant now) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    if (m_text && *m_text == text && duration_cast<seconds>(now - m_at).count() <= 3) return false;
    m_text = std::string(text);
    m_at = now;
    return true;
}

}  // namespace kelto_lib::hardware::camera
