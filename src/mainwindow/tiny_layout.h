// Geometry of the main window's tiny layout (the speak group alone, no menu
// bar, no title bar) and the style arithmetic that hides the title bar. Pure
// numbers in twips, so the form only applies them.
#pragma once

#include <cstdint>

namespace modTinyLayout {

// What the tiny layout reads from the normal window (twips, as the controls
// report them).
struct NormalGeometry {
    double groomTop = 0;                           // lblGroom.Top
    double speakLeft = 0, speakTop = 0, speakHeight = 0;  // cmdSpeak
    double yellTop = 0, yellHeight = 0;            // chkYell
    double nextLeft = 0, nextTop = 0, nextWidth = 0, nextHeight = 0;  // txtNext
    double windowWidth = 0, windowHeight = 0;      // outer size
};

// The values remembered before the tiny layout, whole twips. speakTop is not 0
// exactly while the tiny layout is shown.
struct Saved {
    std::int32_t speakTop = 0;   // mTinySpeakTop
    std::int32_t width = 0;      // mSavedWidth
    std::int32_t height = 0;     // mSavedHeight
    std::int32_t nextTop = 0;    // mSavedNextTop
};

// Tops of the speak group and the window's outer size. In the tiny layout the
// form sets Height to 0 and hides the title bar before it applies
// windowHeight, so the height is the one the window has without a caption.
struct Placement {
    double speakTop = 0;   // cmdSpeak
    double yellTop = 0;    // chkYell
    double prefixTop = 0;  // lblPrefix and txtPrefix
    double nextTop = 0;    // txtNext
    double windowWidth = 0, windowHeight = 0;
};

Saved Remember(const NormalGeometry& g);
Placement Tiny(const NormalGeometry& g);
// Back to the normal layout; yellHeight is chkYell.Height. The prefix comes
// back one check-box height below the yell box.
Placement Restore(const Saved& s, double yellHeight);

// Window style bits.
inline constexpr std::uint32_t kSysMenu = 0x80000;
inline constexpr std::uint32_t kMaximizeBox = 0x10000;
inline constexpr std::uint32_t kMinimizeBox = 0x20000;
inline constexpr std::uint32_t kCaption = 0xC00000;
inline constexpr std::uint32_t kNoTitleBarMask = 0xFF34FFFF;  // clears the four above

// What the window has, which decides the bits that showing the title bar adds.
struct TitleBarTraits {
    bool controlBox = true;
    bool maxButton = false;
    bool minButton = true;
    bool captionNotEmpty = true;  // the caption kept in Tag
};

// The style after showing (bits are only added) or hiding (the four cleared).
std::uint32_t TitleBarStyle(std::uint32_t style, bool show, const TitleBarTraits& t);

}  // namespace modTinyLayout
