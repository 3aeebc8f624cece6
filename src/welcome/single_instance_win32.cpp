#include "welcome/single_instance.h"

#include <windows.h>

namespace welcome {

namespace {
// A named mutex held for the life of the process: the system drops it when
// the process ends, however it ends.
HANDLE gMark = nullptr;
}  // namespace

bool AnotherCopyRunning() {
    if (gMark) return false;
    HANDLE h = CreateMutexA(nullptr, FALSE, kInstanceMarkName);
    if (!h) return false;  // cannot tell: let this copy run
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return true;
    }
    gMark = h;
    return false;
}

void ReleaseInstanceMark() {
    if (gMark) CloseHandle(gMark);
    gMark = nullptr;
}

}  // namespace welcome
