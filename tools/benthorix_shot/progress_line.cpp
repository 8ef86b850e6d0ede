/*
 * Shows a recording's progress on one line of standard error, redrawn in place. The clock starts
 * with the object, and each redraw estimates the time left from the average so far. A run ends
 * with either a summary or a bare line break.
 */
#include "progress_line.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr auto RedrawInterval = std::chrono::milliseconds(200);

std::string Seconds(double seconds) {
  // Rounding comes before the choice of form, so 59.6 gives "1 min 00 s", not "60 s".
  const long whole = std::lround(seconds);
  if (whole < 60) return std::to_string(whole) + " s";
  const std::string rest = std::to_string(whole % 60);
  return std::to_string(whole / 60) + " min " + (rest.size() < 2 ? "0" : "") + rest + " s";
}

}  // namespace

std::string ProgressText(int done, int total, double elapsedSeconds) {
  std::string text = "frame " + std::to_string(done) + " of " + std::to_string(total);
  // No estimate before the first frame, which would divide by zero, or after the last. Otherwise
  // 30 of 150 frames in 10 s leave 40 s.
  if (done > 0 && done < total) {
    text += ", " + Seconds(elapsedSeconds / done * (total - done)) + " left";
  }
  return text;
}

std::string SummaryText(int frames, double elapsedSeconds) {
  char text[96];
  std::snprintf(text, sizeof text, "%d frames in %.1f s, %.1f frames/s", frames, elapsedSeconds,
                elapsedSeconds > 0 ? frames / elapsedSeconds : 0.0);
  return text;
}

ProgressLine::ProgressLine(int total, bool enabled)
    : Total(total), Enabled(enabled), Start(Clock::now()), LastShown(Start) {}

double ProgressLine::Elapsed() const {
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

void ProgressLine::Update(int done) {
  if (!Enabled) return;
  const auto now = Clock::now();
  // The first and last updates are drawn however soon they come.
  if (Shown && now - LastShown < RedrawInterval && done < Total) return;
  LastShown = now;
  Shown = true;
  // Carriage return and clear to the end of the line: the shorter text leaves nothing behind.
  std::fprintf(stderr, "\r\033[Kbenthorix-shot: %s", ProgressText(done, Total, Elapsed()).c_str());
  std::fflush(stderr);
}

void ProgressLine::Finish(int frames) {
  if (!Enabled) return;
  std::fprintf(stderr, "\r\033[Kbenthorix-shot: %s\n", SummaryText(frames, Elapsed()).c_str());
}

void ProgressLine::Abandon() {
  if (Enabled && Shown) std::fputc('\n', stderr);
  Shown = false;
}
