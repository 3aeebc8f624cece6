#include "mainwindow/tiny_layout.h"

#include "base/text.h"

namespace modTinyLayout {
namespace {
// Twips as whole numbers, halves to the even neighbour like every other
// whole-number conversion of the program.
std::int32_t Whole(double v) {
    std::int32_t out = 0;
    text::RoundToInt32(v, out);
    return out;
}
}  // namespace

Saved Remember(const NormalGeometry& g) {
    return {Whole(g.speakTop), Whole(g.windowWidth), Whole(g.windowHeight), Whole(g.nextTop)};
}

Placement Tiny(const NormalGeometry& g) {
    Placement p;
    p.speakTop = g.groomTop;
    p.yellTop = g.groomTop;
    p.prefixTop = p.yellTop + g.yellHeight;
    // The Speak button's left margin doubles as the gap under it.
    p.nextTop = p.speakTop + g.speakHeight + g.speakLeft;
    p.windowWidth = 2 * g.nextLeft + g.nextWidth;
    p.windowHeight = p.nextTop + g.nextHeight + g.nextLeft;
    return p;
}

Placement Restore(const Saved& s, double yellHeight) {
    Placement p;
    p.speakTop = s.speakTop;
    p.yellTop = p.speakTop;
    p.prefixTop = p.yellTop + yellHeight;
    p.nextTop = s.nextTop;
    p.windowWidth = s.width;
    p.windowHeight = s.height;
    return p;
}

std::uint32_t TitleBarStyle(std::uint32_t style, bool show, const TitleBarTraits& t) {
    if (!show) return style & kNoTitleBarMask;
    if (t.controlBox) style |= kSysMenu;
    if (t.maxButton) style |= kMaximizeBox;
    if (t.minButton) style |= kMinimizeBox;
    if (t.captionNotEmpty) style |= kCaption;
    return style;
}

}  // namespace modTinyLayout
