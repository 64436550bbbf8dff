#pragma once

// Opens a console of the program's own and points the standard output and
// error streams at it; nothing happens when no console can be allocated.
void OpenDebugConsole();
