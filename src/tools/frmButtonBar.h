// The button bar: ten canned lines typed into the game with one click, and a
// button that turns the bar between a row and a column.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "tools/bars.h"

// 0: one row; anything else: one column. Stored as "Layout".
inline std::int16_t gButtonBarLayout = 1;

class frmButtonBar : public forms::Form {
public:
    frmButtonBar();

    // 0-9 the canned texts, 10 the layout switch.
    forms::ControlArray<forms::CommandButton> MacroButton{this, bars::kButtons + 1, [](int k) {
        forms::CommandButton::Args a{.name = "MacroButton", .left = 960.0 * k, .top = 0, .width = 975,
                                     .height = 375, .caption = k < bars::kButtons ? "M" + std::to_string(k + 1) : "&Vertical",
                                     .tabIndex = k};
        if (k == bars::kButtons)
            a.left = 9600;
        else
            a.font = forms::Font{.name = "Arial", .size = 6.75};
        return a;
    }};

    forms::MenuItem MConfigure{this, {.name = "MConfigure", .caption = "&Configure", .visible = false}};
    forms::MenuItem MConfigureConfigure{&MConfigure, {.name = "MConfigureConfigure", .caption = "&Change..."}};
    forms::MenuItem MConfigureLoadSingle{&MConfigure,
                                         {.name = "MConfigureLoadSingle", .caption = "&Load This Button From..."}};
    forms::MenuItem MConfigureLoadAll{&MConfigure,
                                      {.name = "MConfigureLoadAll", .caption = "L&oad All Buttons From..."}};
    forms::MenuItem MConfigureSave{&MConfigure, {.name = "MConfigureSave", .caption = "Save Current Buttons To..."}};

    std::int16_t mSelectedButton = 0;
    double mMarginX = 0, mMarginY = 0;

    void ChangeLayout(std::int16_t& layout);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void MacroButton_Click(int index);
    void MacroButton_MouseDown(int index, int button, int shift);
    void MConfigureConfigure_Click();
    void MConfigureLoadAll_Click();
    void MConfigureLoadSingle_Click();
    void MConfigureSave_Click();
    void LoadButtons(std::int16_t& index);
    void SetButtonText(int k, const std::string& text);

    // The dialogs offer the last chosen file again while the bar stays loaded.
    std::string mOpenName, mSaveName = "Untitled.btn";
};

platform::WindowHandle ShowButtonBar(platform::WindowHandle owner);
void UnloadButtonBar();
