#pragma once
// Compiles the floor, surface, sphere, double-cone and bell display lists, once, with the GL
// context current and Quadric created. The world start-up calls it between building the meshes
// and placing the camera.
void BuildDisplayLists();
