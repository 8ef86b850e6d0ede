#pragma once
// The settings dialog as FLTK widgets, built from the toolkit-free tables of
// settings/settings_dialog.h.

#include "settings/registry.h"

// Shows the dialog filled from the settings variables and runs it until it closes. Save writes
// the seven values through `registry`. Returns the program's exit status.
int RunSettingsDialog(Registry& registry);
