// File-system helpers with Windows semantics.
#pragma once
