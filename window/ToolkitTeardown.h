#pragma once
// Whether the toolkit is taken down once the program's objects are gone. On native Wayland the
// toolkit (Qt 6.4) now and then deadlocks as it takes its connection down: the main thread waits
// for the toolkit's Wayland thread, which waits for a read that never comes (seen 1 time in 4 to 8
// under load). There the process ends at once with the code, before the application object's
// teardown, and leaves the rest to the system, which closes the connections all the same; the
// player's files are written only while a ride runs, and the game's objects are gone by now.
// Elsewhere it returns the code, for main to return.
int skipWaylandTeardown(int exitCode);
