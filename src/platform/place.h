// Where a window may be put back: a stored place holds only while the user
// can still take the window by its title bar on the work area of a monitor.
// Twips throughout.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace place {

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct Point {
    double x = 0, y = 0;
};

// How much of the title bar must lie on a work area: across, and above the
// area's bottom edge (about seven pixels).
inline constexpr double kGrip = 100;

// The window's top edge lies on one of the areas, more than kGrip above its
// bottom, and at least kGrip of its width lies over that area.
bool TitleBarReachable(const Rect& window, const std::vector<Rect>& workAreas);

// The place a window takes from its stored Left and Top (settings text;
// "-1" or less, or nothing, leaves that axis where `current` has it): none
// when nothing is stored, or when the place would leave the title bar out of
// reach (the window then keeps its design place).
std::optional<Point> StoredPlace(std::string_view storedX, std::string_view storedY, const Rect& current,
                                 const std::vector<Rect>& workAreas);

}  // namespace place
