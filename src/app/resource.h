#pragma once
#define IDI_VOWLARK 1
