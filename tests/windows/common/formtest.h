// Driving the program's own forms from inside the test process: their
// messages pumped, their controls clicked, keys delivered as the message loop
// delivers them, and a modal form answered from inside its own loop.
//
//   formtest::Click(dlg.cmdOK);                  // BM_CLICK, then the messages it caused
//   formtest::ModalDriver<frmMacro> drive({
//       [](frmMacro& m) { m.txtMS.Text("2000"); },
//       [](frmMacro& m) { m.cdmOk.Value(true); },
//   });
//   main.MOptionsUnattanded.onClick();           // returns once the dialog has closed
//   EXPECT_FALSE(drive.LeftOpen());
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"

namespace formtest {

// A few short rounds of message processing (through the toolkit's filter).
void Pump(int rounds = 5);
// Processes messages until `done` holds or `ms` have passed; returns done().
bool PumpUntil(const std::function<bool()>& done, unsigned ms = 2000);
// Processes messages for `ms` milliseconds.
void PumpFor(unsigned ms);

// BM_CLICK sent to the control, then Pump().
void Click(forms::Control& c);
// A key message handed to the toolkit's filter first, then translated and
// dispatched when the filter leaves it, as the program's loop does.
void Key(HWND target, UINT msg, WPARAM key, LPARAM l = 1);
// Key down and up posted, to be handled by whatever loop runs next.
void PostKey(HWND target, UINT vk);

// Runs `steps` one per timer tick (20 ms) while the form F is loaded and
// shown; a form still open 25 ticks after the last step is unloaded and
// counted as left open, so a fault cannot hang the run. One at a time.
template <class F>
class ModalDriver {
public:
    using Step = std::function<void(F&)>;
    explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        current() = this;
        id_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~ModalDriver() {
        KillTimer(nullptr, id_);
        current() = nullptr;
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool LeftOpen() const { return leftOpen_; }
    std::size_t StepsRun() const { return next_; }

private:
    static ModalDriver*& current() {
        static ModalDriver* d = nullptr;
        return d;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ModalDriver* d = current();
        F& f = forms::Instance<F>();
        if (!d || !f.Loaded() || !f.Visible()) return;
        if (d->next_ < d->steps_.size()) {
            d->steps_[d->next_++](f);
        } else if (++d->spare_ > 25) {
            d->leftOpen_ = true;
            f.Unload();
        }
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int spare_ = 0;
    bool leftOpen_ = false;
    UINT_PTR id_ = 0;
};

}  // namespace formtest
