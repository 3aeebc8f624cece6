// How many GDI objects this process holds, for leak checks.
#pragma once

#include <windows.h>

namespace gdicount {

// Wine answers GetGuiResources with 0; its handle table accepts a bare index
// as a handle, so probing every index counts the objects there.
inline DWORD GdiObjects() {
    if (DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return n;
    DWORD n = 0;
    for (UINT_PTR i = 1; i < 0x10000; ++i)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(i))) ++n;
    return n;
}

}  // namespace gdicount
