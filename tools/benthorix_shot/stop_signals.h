#pragma once
// Ctrl+C, a plain kill or a closed terminal (SIGINT, SIGTERM, SIGHUP) while a picture or a
// recording is made: the handler only notes the request, and the work stops at the next frame or
// tick, so that the temporary file is removed and the file it would have replaced is kept.

// Catches the three signals while it lives and puts back what was there before.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
};

// Whether one of them came since the program started.
bool StopRequested();
