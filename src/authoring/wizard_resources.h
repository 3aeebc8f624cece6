// Resource ids of the wizard's pictures (shared by the .rc and the code).
#pragma once

#define IDB_WIZARD_STEP 201    // steps 1 to 4
#define IDB_WIZARD_FINISH 202  // the last step
