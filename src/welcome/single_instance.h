// Telling a second start of the program from the first while the first runs.
#pragma once

namespace welcome {

// True when another copy of the program holds the running mark. The first
// call that finds none takes the mark for this process; later calls in the
// same process answer false.
bool AnotherCopyRunning();

// Gives this process's mark up (the next AnotherCopyRunning takes it again).
void ReleaseInstanceMark();

// The name of the mark, for tests that play the other copy.
inline constexpr const char* kInstanceMarkName = "Local\\Vowlark.Running.6C1E";

}  // namespace welcome
