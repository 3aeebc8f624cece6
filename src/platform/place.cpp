#include "platform/place.h"

#include <algorithm>

#include "base/text.h"

namespace place {

bool TitleBarReachable(const Rect& window, const std::vector<Rect>& workAreas) {
    for (const Rect& a : workAreas) {
        const double across = std::min(window.right, a.right) - std::max(window.left, a.left);
        if (window.top >= a.top && window.top < a.bottom - kGrip && across >= kGrip) return true;
    }
    return false;
}

std::optional<Point> StoredPlace(std::string_view storedX, std::string_view storedY, const Rect& current,
                                 const std::vector<Rect>& workAreas) {
    const std::int32_t x = text::ReadWhole(storedX), y = text::ReadWhole(storedY);
    if (x < 0 && y < 0) return std::nullopt;
    const Point p{x >= 0 ? x : current.left, y >= 0 ? y : current.top};
    const Rect moved{p.x, p.y, p.x + (current.right - current.left), p.y + (current.bottom - current.top)};
    if (!TitleBarReachable(moved, workAreas)) return std::nullopt;
    return p;
}

}  // namespace place
