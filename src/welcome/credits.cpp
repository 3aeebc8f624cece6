#include "welcome/credits.h"

#include "base/text.h"
#include "platform/fs.h"

namespace welcome {

CCredit BuiltInCredit() {
    return {"Design and Programming",
            {"The Vowlark developers", "(Staff Scribes, the Quills)"}};
}

void AddCreditLines(CCredits& credits, const std::vector<std::string>& lines) {
    if (credits.empty()) credits.push_back(BuiltInCredit());
    bool full = false;  // past the last credit that fits: its details go too
    for (const std::string& raw : lines) {
        std::string line = text::Trim(raw);
        if (line.size() < 2) continue;
        if (line.size() > kMaxCreditLineLength) line.resize(kMaxCreditLineLength);
        if (line[0] == '#') {
            full = credits.size() >= kMaxCreditEntries;
            if (!full) credits.push_back({line.substr(1), {}});
            continue;
        }
        auto& details = credits.back().CreditDetails;
        if (!full && details.size() < kMaxCreditEntries) details.push_back(std::move(line));
    }
}

CCredits LoadCredits(const std::string& fileName) {
    CCredits credits{BuiltInCredit()};
    const std::string path = fsx::ResolvePath(fileName);
    if (path.empty()) return credits;
    std::string data;
    // A file that breaks off part way keeps what was read.
    if (fsx::ReadTextFile(path, data) == fsx::ReadStatus::OpenFailed) return credits;
    AddCreditLines(credits, text::SplitLines(data));
    return credits;
}

void CreditsRoll::Step(CreditsSurface& surface) {
    if (mBusy) return;
    mBusy = true;
    surface.StepTimer(false);

    const auto detailCount = [this] {
        return static_cast<std::int16_t>(mCredits[static_cast<std::size_t>(mCurCredit - 1)].CreditDetails.size());
    };
    if (mCurLine > detailCount()) {
        mCurLine = 0;
        ++mCurCredit;
    }
    if (mCurCredit > static_cast<std::int16_t>(mCredits.size())) {
        mCurCredit = 1;
        mCurLine = 0;
    }

    const CCredit& credit = mCredits[static_cast<std::size_t>(mCurCredit - 1)];
    std::int16_t hold;
    if (mCurLine == 0) {
        if (mCurCredit == 1) {
            surface.ClearBand(0.5, 0.8);
            surface.Refresh();
            Pause(1500);
        }
        for (int points = 1; points <= 15; points += 2) {
            surface.ClearBand(0.5, 0.8);
            surface.DrawCentered(credit.CreditTitle, points, 0.5);
            surface.Refresh();
            platform::Clock().Sleep(20);
        }
        hold = 1000;
    } else {
        const std::string& line = credit.CreditDetails[static_cast<std::size_t>(mCurLine - 1)];
        for (int points = 1; points <= 27; points += 2) {
            surface.ClearBand(0.6, 0.8);
            surface.DrawCentered(line, points, 0.6);
            surface.Refresh();
            platform::Clock().Sleep(20);
        }
        hold = 2000;
    }
    Pause(hold);

    ++mCurLine;
    surface.StepTimer(true);
    mBusy = false;
}

void CreditsRoll::Pause(std::int16_t ms) {
    if (mPausing) return;
    mPausing = true;
    auto& clock = platform::Clock();
    const std::uint32_t start = clock.TickCount();
    // Unsigned difference: right across the tick count's wrap.
    while (clock.TickCount() - start < static_cast<std::uint32_t>(ms)) clock.Sleep(5);
    mPausing = false;
}

}  // namespace welcome
