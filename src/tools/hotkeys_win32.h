// The three global hotkeys on the main window: their atoms, their
// registrations and the message filter that answers the main window's
// WM_HOTKEY. One object holds all three, so they are released in one order
// (filter, hotkeys, atoms) whatever path the program takes out.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/forms.h"
#include "tools/hotkey_settings.h"

namespace tools {

// A global atom, deleted with the object.
class GlobalAtom {
public:
    explicit GlobalAtom(const char* name) : atom_(GlobalAddAtomA(name)) {}
    ~GlobalAtom() {
        if (atom_) GlobalDeleteAtom(atom_);
    }
    GlobalAtom(const GlobalAtom&) = delete;
    GlobalAtom& operator=(const GlobalAtom&) = delete;
    // The atom's 16-bit value, widened with its sign: the hotkey id.
    int Id() const { return static_cast<std::int16_t>(atom_); }

private:
    ATOM atom_;
};

// RegisterHotKey for the life of the object.
class HotkeyRegistration {
public:
    HotkeyRegistration(HWND w, int id, const Hotkey& h)
        : w_(w), id_(id), ok_(RegisterHotKey(w, id, h.Mask(), static_cast<UINT>(h.key)) != FALSE) {}
    ~HotkeyRegistration() {
        if (ok_) UnregisterHotKey(w_, id_);
    }
    HotkeyRegistration(const HotkeyRegistration&) = delete;
    HotkeyRegistration& operator=(const HotkeyRegistration&) = delete;
    bool Ok() const { return ok_; }

private:
    HWND w_;
    int id_;
    bool ok_;
};

// What a hotkey does; the app wires the real actions, tests may replace them.
struct HotkeyActions {
    std::function<void()> speech, screenshot, editBox;
};
inline HotkeyActions gHotkeyActions;

class MainWindowHotkeys {
public:
    // Atoms, registration of the enabled hotkeys, then the filter.
    explicit MainWindowHotkeys(HWND main);
    MainWindowHotkeys(const MainWindowHotkeys&) = delete;
    MainWindowHotkeys& operator=(const MainWindowHotkeys&) = delete;

    // Unregisters all three, then registers the enabled ones again; returns
    // the hotkeys the window system refused.
    std::vector<HotkeyKind> Reregister();
    const std::vector<HotkeyKind>& Refused() const { return refused_; }
    int Id(HotkeyKind k) const { return atoms_[static_cast<int>(k)].Id(); }

private:
    void Answer(WPARAM id, LPARAM keys) const;
    bool IsRegisteredId(WPARAM id) const;

    HWND main_;
    // Members go in reverse: the filter first, then the hotkeys, then the atoms.
    GlobalAtom atoms_[3] = {GlobalAtom("VowlarkHotkey"), GlobalAtom("VowlarkScreenshot"),
                            GlobalAtom("VowlarkEditBox")};
    std::array<std::optional<HotkeyRegistration>, 3> registrations_;
    std::vector<HotkeyKind> refused_;
    std::unique_ptr<forms::MessageFilterScope> filter_;
};

// The one set of the run, made by the main window's load.
inline std::unique_ptr<MainWindowHotkeys> gMainHotkeys;

// "The speech hotkey (F12) could not be registered ..." for the refused ones.
std::string RefusedMessage(const std::vector<HotkeyKind>& refused);

}  // namespace tools
