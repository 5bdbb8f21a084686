#pragma once
// How the program ends once its window or its start-up box has closed. On native Wayland the
// toolkit (Qt 6.4) now and then deadlocks as it takes its connection down: the main thread waits
// for the toolkit's Wayland thread, which waits for a read that never comes. There the program
// ends at once with its code and leaves the rest to the system, which closes the connections and
// silences the tune all the same; the player's files are written only while a ride runs.
int programEnd(int exitCode);
