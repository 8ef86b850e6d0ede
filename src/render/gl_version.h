#pragma once
// The OpenGL version of the current context, for features beyond GL 1.1.

// True when the current context's GL_VERSION is at least major.minor; false without a context.
bool GlVersionAtLeast(int major, int minor);

// True when the current context lists the extension `name` in GL_EXTENSIONS.
bool GlHasExtension(const char* name);
