// Owners for the Win32 handles the platform code opens, so every early return
// releases them.
#pragma once

#include <windows.h>

#include <utility>

namespace platform::win32 {

// Owns a handle released with Release; Null is the "no handle" value.
template <class H, BOOL (*Release)(H)>
class Unique {
public:
    Unique() = default;
    explicit Unique(H h) : h_(h) {}
    ~Unique() { reset(); }
    Unique(Unique&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    Unique& operator=(Unique&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, H{});
        }
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;

    H get() const { return h_; }
    H* put() {
        reset();
        return &h_;
    }
    H release() { return std::exchange(h_, H{}); }
    explicit operator bool() const { return h_ != H{}; }
    void reset(H h = H{}) {
        if (h_ != H{}) Release(h_);
        h_ = h;
    }

private:
    H h_{};
};

inline BOOL CloseRegKey(HKEY k) { return RegCloseKey(k) == ERROR_SUCCESS; }

using UniqueHandle = Unique<HANDLE, CloseHandle>;  // process, thread, event
using UniqueHKey = Unique<HKEY, CloseRegKey>;

// CreateFile reports failure as INVALID_HANDLE_VALUE, not as null.
inline UniqueHandle FileHandle(HANDLE h) { return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h); }

// FindFirstFile's search handle, also INVALID_HANDLE_VALUE on failure.
using UniqueFind = Unique<HANDLE, FindClose>;
inline UniqueFind FindHandle(HANDLE h) { return UniqueFind(h == INVALID_HANDLE_VALUE ? nullptr : h); }

}  // namespace platform::win32
