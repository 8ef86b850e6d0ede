#pragma once
// The line a recording keeps up to date on a terminal: frames done and the time left.

#include <chrono>
#include <string>

// "frame 12 of 150, 8 s left": the time left assumes the frames still to come take as long as
// those done took on average.
std::string ProgressText(int done, int total, double elapsedSeconds);

// "150 frames in 12.3 s, 12.2 frames/s".
std::string SummaryText(int frames, double elapsedSeconds);

class ProgressLine {
 public:
  // Shown only when `enabled` (standard error is a terminal).
  ProgressLine(int total, bool enabled);

  // After each frame; redraws the line at most a few times a second.
  void Update(int done);
  // Replaces the line with the summary.
  void Finish(int frames);
  // Ends the line so that an error shows on a line of its own.
  void Abandon();

 private:
  using Clock = std::chrono::steady_clock;
  double Elapsed() const;

  int Total;
  bool Enabled;
  bool Shown = false;
  Clock::time_point Start;
  Clock::time_point LastShown;
};
