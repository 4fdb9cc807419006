// Part of every program of the sanitizer build only (QOR_SANITIZE), never of a build we ship.
//
// LeakSanitizer checks the heap after main has returned. By then closing the X display has unloaded
// Mesa's OpenGL driver and the LLVM it loaded: the blocks that only the driver's globals point to
// look lost, and their reports name no library (the module is gone), so no suppression can match
// them. With dlclose doing nothing every library stays mapped until the process ends, and the leak
// check scans its globals as it scans ours. The definition in the program comes first in symbol
// lookup, before the sanitizer's own wrapper of dlclose.
extern "C" int dlclose(void*) { return 0; }
