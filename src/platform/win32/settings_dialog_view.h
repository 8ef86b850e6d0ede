#pragma once
// The settings dialog as native Windows controls, built from the toolkit-free tables of
// settings/settings_dialog.h, its texts from the program's string table.

#include "settings/registry.h"

// Shows the dialog filled from the settings variables and runs it until it closes. Save writes
// the seven values through `registry`. Returns the program's exit status.
int RunSettingsDialog(Registry& registry);
