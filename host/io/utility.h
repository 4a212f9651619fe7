// sceUtility: the system parameters, module loading and the three system dialogs the game uses
// (message, on-screen keyboard, savedata). The host draws no console screens: the message dialog
// is answered "yes" at once, the keyboard with the player's name or the window's text prompt, and
// savedata runs its operation at once. Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

constexpr u32 KERR_SYSTEM_PARAM = 0x80110103;
// InitStart on a dialog that is not idle, ShutdownStart on one that is not visible or finished.
constexpr u32 UTILITY_DIALOG_BUSY = 0x80110001;
constexpr int PLAYER_NAME_MAX = 63;

enum utility_dialog_status : u32 {
  DIALOG_NONE = 0,
  DIALOG_INITIALISING = 1,
  DIALOG_VISIBLE = 2,
  DIALOG_FINISHED = 3,
  DIALOG_SHUTTING_DOWN = 4,
};

// What the library reaches outside itself, connected at bring-up: the system language and the
// confirm-button setting (sceImpose), and the window's text prompt (the keyboard's answer).
// A null hook reads as 0, or as "no prompt".
struct utility_hooks {
  u32 (*language)();
  u32 (*button_setting)();
  // As window_prompt_open / window_prompt_poll: 0 or -1; units copied, -1 still open, -2 ended
  // without text.
  int (*prompt_open)(const char* label, const u16* text, int max_length);
  int (*prompt_poll)(u16* out, int capacity);
};
void utility_set_hooks(const utility_hooks& hooks);

// Player name "Skarn", not given; every dialog idle; memory-stick folder "ms".
void utility_reset();
// Keeps the memory-stick folder ("ms" for null or empty), sets every dialog idle and registers
// the library's functions under "sceUtility".
void utility_register(const char* ms_folder);
// A non-empty name replaces the player name (cut to 63 characters) and counts as given: the
// keyboard then answers with it and never opens the prompt.
void player_name_set(const char* name);
