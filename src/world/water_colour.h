#pragma once
// The water colour drifts between short bright goals and long dark ones scaled by brightness.

void UpdateWaterColour();
