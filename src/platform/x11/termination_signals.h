#pragma once
// SIGTERM, SIGINT and SIGHUP end the program in every mode. XScreenSaver ends its hack with
// SIGTERM, a program started from a terminal is ended with Ctrl+C, and one whose terminal goes
// gets SIGHUP: none of them may be kept waiting, not even by a box nobody can see.
//
// While a screensaver's loop runs, a signal ends that loop like any other end, with its GL
// context released and status 0: the handler only writes a byte to a pipe that the loop
// watches. At any other moment (starting up, the settings dialog, a message box open) it ends
// the program on the spot: with status 1 while an error box is up, the status of the error
// behind it, and 0 otherwise, the status of a run ended by hand.

// Installs the handlers of the three signals for the whole run; called once, first thing.
void InstallTerminationSignals();

// Tells the handlers that a message box is on screen (true) or gone again (false).
void SetErrorBoxUp(bool up);

// While it lives, the signals call `onSignal` from FLTK's loop instead of ending the program
// (once per signal caught, the first one included if it came before the loop began waiting).
class TerminationSignalWatch {
 public:
  explicit TerminationSignalWatch(void (*onSignal)());
  ~TerminationSignalWatch();
  TerminationSignalWatch(const TerminationSignalWatch&) = delete;
  TerminationSignalWatch& operator=(const TerminationSignalWatch&) = delete;
};
