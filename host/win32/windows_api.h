#pragma once

// The Windows API for the Windows-only sources (*_win.cpp): the lean set of
// headers and no min/max macros.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
