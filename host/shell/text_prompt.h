// The window's one-line text prompt, the modal text entry the on-screen keyboard and the room
// chat use. Any thread opens and polls it; the window thread shows it and ends it. The state is
// exchanged atomically: the prompt's fields are written by the opener after it won the open and
// before the window is asked to show it, and the typed text is written on the window thread
// before the state says done.
#pragma once

#include <string>

#include "host/core/types.h"

constexpr int PROMPT_MAX_UNITS = 128;
constexpr int PROMPT_LABEL_MAX_BYTES = 127;

enum prompt_state : int { PROMPT_NONE = 0, PROMPT_OPEN = 1, PROMPT_DONE = 2, PROMPT_CANCELLED = 3 };

// What the prompt needs of the window: whether it is up (made and not closed), and a request to
// show the prompt on the window thread (false when it could not be posted).
struct prompt_window {
  bool (*available)();
  bool (*post_open)();
};
void prompt_set_window(const prompt_window& window);

// -1 without a window or while a prompt is open, else 0. The label is "Enter text:" when none
// is given; the initial text is taken up to its terminator or 128 units; the maximum length is
// the given one when 1-127, else 128.
int window_prompt_open(const char* label, const u16* text, int max_length);
// -1 while open and the window is up; -2 when the prompt was cancelled, closed with the window
// or never opened; once done, copies the text (at most capacity - 1 units, terminated) and
// answers the units copied. Done stays until the next open.
int window_prompt_poll(u16* out, int capacity);

// Window thread: what the open prompt shows, and its end (null text: cancelled).
struct prompt_request {
  std::string label;
  std::u16string text;
  int max_length = PROMPT_MAX_UNITS;
};
prompt_request prompt_current();
void prompt_finish(const std::u16string* text);
int prompt_state_now();
