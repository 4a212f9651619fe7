// The notices under the status line: chat lines and system notes, at most 8 in arrival order
// (the oldest dropped first), shown for 12 s each, all of them while the text prompt is open.
// Any thread adds; the window thread draws them in the overlay.
#pragma once

#include "host/core/types.h"

constexpr int NOTICES_MAX = 8;
constexpr int NOTICE_TITLE_BYTES = 48;
constexpr int NOTICE_TEXT_BYTES = 256;
constexpr u64 NOTICE_SHOW_MS = 12000;

// Kinds: a chat line of another member (title: the sender), an own line or host note, a system
// line without a label.
constexpr int NOTICE_CHAT = 0;
constexpr int NOTICE_OWN = 1;
constexpr int NOTICE_SYSTEM = 2;

struct notice {
  char title[NOTICE_TITLE_BYTES];
  char text[NOTICE_TEXT_BYTES];
  int kind;
  u64 arrived_ms;
};

// Appends a notice (title and text cut to 47 and 255 bytes; null counts as empty) stamped now,
// then asks the window to redraw.
void window_add_notice(const char* title, const char* text, int kind);
// How a new notice asks the window to redraw (window_start sets it; null: nobody is asked).
void notices_set_redraw(void (*redraw)());
// The notices younger than 12 s at `now_ms` (every one when `all`), oldest first: their number.
int notices_collect(u64 now_ms, bool all, notice* out, int capacity);
void notices_clear();  // tests
