// The OpenGL context operations the window hands to the OpenGL renderer. The renderer calls them
// on its own render thread: make_current creates the context on first use and makes it current on
// the calling thread.
#pragma once

struct gl_context_ops {
  void* user;
  int is_es;  // 1 for OpenGL ES 3.0, 0 for desktop OpenGL 3.3 core
  int (*make_current)(void* user);                      // 0 on success
  void* (*get_proc)(void* user, const char* name);      // null when missing
  void (*swap)(void* user);
  void (*size)(void* user, int* width, int* height);    // the drawable's size in pixels
};
