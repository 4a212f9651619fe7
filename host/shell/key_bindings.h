// The key bindings file "input.ini": action names and key names, shared with the launcher, turned
// into two tables indexed by Windows virtual-key code (the window layer reports keys in that code
// set, with the left and right forms of Shift, Ctrl and Alt already told apart). Loaded once on the
// start-up thread before the window thread starts; read afterwards without a lock.
#pragma once

#include "host/core/types.h"

constexpr int KEY_CODE_COUNT = 256;
constexpr int KEY_ACTION_COUNT = 16;

// Stick directions of the direction table and of the window's held-direction set.
constexpr u32 KEY_DIR_LEFT = 1;
constexpr u32 KEY_DIR_RIGHT = 2;
constexpr u32 KEY_DIR_UP = 4;
constexpr u32 KEY_DIR_DOWN = 8;

// Reads the file (null or absent: defaults only) and rebuilds both tables; prints "keys: <path>"
// after a file was read and "input.ini: unknown key" for each key name that resolves to nothing.
void input_ini_load(const char* path);
// Only says when a named file cannot be read ("keys: cannot read <path>: <why>"): for a run
// without the window, where no key is bound.
void input_ini_check(const char* path);

// The virtual-key code of a key name (any case), or -1 when the name is not in the vocabulary.
int key_code_from_name(const char* name);

// The table entries; 0 for codes outside 0-255.
u32 key_buttons(int code);
u32 key_directions(int code);
