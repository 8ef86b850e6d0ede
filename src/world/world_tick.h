#pragma once

// One fixed step of the whole world; the frame clock runs 60 of them per second.
void WorldTick();
