// The credits roll: the credits (one built in, then those of "Credits.dat")
// and the animation's steps, with the drawing and the clock behind small
// interfaces so the sequence is the same in the window and in a test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/seam.h"

namespace welcome {

inline constexpr const char* kCreditsFileName = "Credits.dat";

// One credit: its title and its detail lines in file order.
struct CCredit {
    std::string CreditTitle;
    std::vector<std::string> CreditDetails;
};
using CCredits = std::vector<CCredit>;

// Positions are 16-bit: at most this many credits (the built-in one
// included) and detail lines per credit; further ones are left out.
inline constexpr std::size_t kMaxCreditEntries = 32766;
// A line longer than this is cut: no window shows more of it, and a
// damaged file must not make each zoom step measure megabytes of text.
inline constexpr std::size_t kMaxCreditLineLength = 1024;

// The built-in first credit.
CCredit BuiltInCredit();

// Adds the lines of a credits file: stripped of spaces, lines under two
// characters skipped, "#" starts a credit titled by the rest, any other line
// is a detail of the latest credit. `credits` holds at least the built-in one.
void AddCreditLines(CCredits& credits, const std::vector<std::string>& lines);

// The built-in credit, then those of the file; a file that is missing or
// cannot be read adds nothing.
CCredits LoadCredits(const std::string& fileName);

// What the roll draws on: a surface scaled 1 x 1, black background, yellow
// bold "Times New Roman".
class CreditsSurface {
public:
    virtual ~CreditsSurface() = default;
    // Fills the band from y `top` to y `bottom` across the surface with black.
    virtual void ClearBand(double top, double bottom) = 0;
    // Draws text at `points`, its top at y, centred on x 0.5 by its width.
    virtual void DrawCentered(const std::string& text, int points, double y) = 0;
    virtual void Refresh() = 0;
    // The 20 ms step timer.
    virtual void StepTimer(bool on) = 0;
};

// The animation state of one opening of the credits window.
class CreditsRoll {
public:
    explicit CreditsRoll(CCredits credits) : mCredits(std::move(credits)) {}

    // One timer step: zooms in the next title or detail line and holds it.
    // Sleeps through platform::Clock() and processes no messages. Refused
    // (returns at once) while a step runs.
    void Step(CreditsSurface& surface);

    const CCredits& Credits() const { return mCredits; }
    std::int16_t CurrentCredit() const { return mCurCredit; }
    std::int16_t CurrentLine() const { return mCurLine; }

private:
    void Pause(std::int16_t ms);

    CCredits mCredits;
    std::int16_t mCurCredit = 1;
    std::int16_t mCurLine = 0;
    bool mBusy = false;
    bool mPausing = false;
};

}  // namespace welcome
