// Tells a launch timer that the first frame has been drawn. The timer passes the
// write end of a pipe in PURRLOX_FIRST_FRAME_FD; one byte is written to it after
// the first drawn frame. Without the variable (or when it names no pipe) nothing
// happens.
#pragma once

namespace purrlox {

// Writes the mark once per process; later calls do nothing.
void SignalFirstFrame();

}  // namespace purrlox
