#include "mainwindow/tiny_layout.h"

#include "base/text.h"

namespace modTinyLayout {

Saved Remember(const NormalGeometry& g) {
    return {text::ToInt32(g.speakTop), text::ToInt32(g.windowWidth), text::ToInt32(g.windowHeight),
            text::ToInt32(g.nextTop)};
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
