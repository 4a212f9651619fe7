// The achievements client: the host side of rcheevos' rc_client. The library signs in with
// SKQL_RA_USER / SKQL_RA_TOKEN, identifies the game by hashing the disc image, loads its set,
// checks it against guest RAM once per controller read and sends the unlocks (keeping those it
// could not send); this side gives it guest memory, answers its server calls over HTTP, prints
// its log and turns its events into console lines and toasts. Softcore only, paused while cheats
// are on. Server calls and badge fetches run on short-lived threads of their own; the frame step
// runs on the guest thread with the CPU token and never waits on either.
#pragma once

#include "host/core/types.h"
#include "host/platform/http.h"

// Start-up, when the window is open: keeps the disc image path and the badge cache folder and,
// with a user name and token set, signs in and loads the game's set in the background. Without
// them nothing happens and nothing is printed; a second call unloads the game and signs in anew.
void achievements_start(const char* iso_path, const char* badge_cache);

// The frame step, at the start of every controller read (guest thread).
void achievements_frame();

// The library's view of guest memory: the 32 MB of RAM from guest 0x08000000 seen from 0.
// Copies at most `count` bytes from `address` (cut at the end of RAM) and returns how many it
// copied: 0 at or past the end, or when the span cannot be translated.
u32 achievements_read_memory(u32 address, u8* buffer, u32 count);

// The server and image host (scheme, host and port); empty: the library's defaults.
void achievements_set_server(const char* host, const char* image_host);

// What the client hands to the rest of the host, replaceable by tests.
struct achievements_hooks {
  bool (*toast)(const char* title, const char* text, const char* description, const char* badge_path);
  void (*chime)();
  void (*line)(const char* text);  // one console line, '\n' included
};
void achievements_set_hooks(const achievements_hooks& hooks);  // null members: the real ones

// Tests and benchmarks: HTTP time-outs; moving the clock the library schedules its retries by
// (an unlock it could not send is tried again after 1, 2, 4 ... up to 120 s) forward by `ms`;
// waits until no server call or toast thread runs (false when `timeout_ms` passed first); the
// number of achievements the library checks; back to the start-up state (waits for the threads
// first).
void achievements_set_network(const platform::http_timeouts& timeouts);
void achievements_skip_time(u32 ms);
bool achievements_wait_idle(int timeout_ms);
int achievements_active_count();
void achievements_reset();
