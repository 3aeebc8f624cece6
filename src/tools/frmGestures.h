// The gesture bar: 28 gestures from "Gestures.ini", typed into the 3D client.
#pragma once

#include <string>

#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "tools/bars.h"

class frmGestures : public forms::Form {
public:
    frmGestures();

    // Three rows of 10, 10 and 8, 1080 twips apart across and 360 down; the
    // third row starts one column in.
    forms::ControlArray<forms::CommandButton> MacroButton{this, bars::kGestures, [](int k) {
        const int row = k / 10, place = k % 10;
        const double first = row == 2 ? 1080 : 0;
        return forms::CommandButton::Args{.name = "MacroButton", .left = first + 1080.0 * place,
                                          .top = 360.0 * row, .width = 1095, .height = 375,
                                          .caption = "M" + std::to_string(row == 0 ? place + 1 : 1),
                                          .tabIndex = k, .font = forms::Font{.name = "Arial", .size = 6.75}};
    }};

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void MacroButton_Click(int index);
};

platform::WindowHandle ShowGestureBar(platform::WindowHandle owner);
void UnloadGestureBar();
