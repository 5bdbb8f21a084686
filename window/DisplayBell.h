#pragma once
// The display server's bell, rung by the toolkit on its own thread, so that it may be asked for
// from any thread.
void ringDisplayBell();
