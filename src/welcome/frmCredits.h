// The credits roll: title and version at the top, then each credit's title
// and detail lines zooming in, one after another, round and round.
#pragma once

#include <optional>

#include "platform/forms/forms.h"
#include "welcome/credits.h"

class frmCredits : public forms::Form {
public:
    frmCredits();

    // The roll of this opening; nullptr while the window is closed.
    const welcome::CreditsRoll* Roll() const { return mRoll ? &*mRoll : nullptr; }

    forms::PictureBox picLogo{this, {.name = "picLogo", .left = 420, .top = 420, .width = 540, .height = 540,
                                     .backColor = forms::vbBlack, .border = false, .tabStop = false}};
    // Out of sight beyond the right edge: it only gives the window Enter and Esc.
    forms::CommandButton cmdClose{this, {.name = "cmdClose", .left = 8400, .top = 120, .width = 1215,
                                         .height = 375, .caption = "Close", .isDefault = true, .cancel = true}};
    forms::Timer tmrEffects{this, {.name = "tmrEffects", .interval = 20, .enabled = false}};

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Click() override;

private:
    // The roll's drawing on this window's retained surface.
    class Surface : public welcome::CreditsSurface {
    public:
        explicit Surface(frmCredits& f) : f_(f) {}
        void ClearBand(double top, double bottom) override;
        void DrawCentered(const std::string& text, int points, double y) override;
        void Refresh() override;
        void StepTimer(bool on) override;

    private:
        frmCredits& f_;
    };

    void cmdClose_Click();
    void tmrEffects_Timer();

    std::optional<welcome::CreditsRoll> mRoll;
    Surface mSurface{*this};
};
