// Ids of the program's own resources that windows of every layer load: shared
// by the program's .rc and the code, below all of them.
#pragma once

#define IDI_VOWLARK 1  // the program's icon
