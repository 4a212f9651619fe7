// Achievement toasts: cards queued by any thread (at most 8; a ninth is dropped) and shown one
// after another at the top right, each for 5,840 ms: a 320 ms slide in, the card, a 320 ms slide
// out. The window thread steps the queue and draws the showing card into the overlay.
#pragma once

#include <vector>

#include "host/core/types.h"
#include "host/shell/text_draw.h"

constexpr int TOASTS_MAX = 8;
constexpr int TOAST_TITLE_BYTES = 64;
constexpr int TOAST_TEXT_BYTES = 256;
constexpr int TOAST_DESCRIPTION_BYTES = 512;
constexpr int TOAST_BADGE_PATH_BYTES = 700;
constexpr u64 TOAST_SLIDE_MS = 320;
constexpr u64 TOAST_TOTAL_MS = 5840;
constexpr int TOAST_WIDTH = 440;
constexpr int TOAST_HEIGHT = 116;
constexpr int TOAST_Y = 20;
constexpr int BADGE_SIZE = 64;

struct toast {
  char title[TOAST_TITLE_BYTES];
  char text[TOAST_TEXT_BYTES];
  char description[TOAST_DESCRIPTION_BYTES];
  char badge_path[TOAST_BADGE_PATH_BYTES];
};

// The showing toast as the window draws it: the card's texts, its badge scaled to 64 x 64
// (0x00RRGGBB, empty for none) and the eased slide position e in [0, 1] (1 = resting).
struct toast_view {
  toast card;
  std::vector<u32> badge;
  double eased;
};

// Queues a toast (texts cut to 63, 255, 511 and 699 bytes; null counts as empty) and asks the
// window to redraw; false when 8 are queued already (the toast is dropped).
bool toast_add(const char* title, const char* text, const char* description, const char* badge_path);
// How a new toast asks the window to redraw (window_start sets it; null: nobody is asked).
void toasts_set_redraw(void (*redraw)());

// The slide fraction p of a toast shown for `t_ms`: rising over the first 320 ms, 1 while it
// rests, falling over the last 320 ms; false once the toast is over (t > 5,839 ms).
bool toast_phase(u64 t_ms, double* p);
double toast_ease(double p);  // 1 - (1 - p)^3

// The window's step at `now_ms`: ends a toast that is over (the next one starts now), decodes
// the badge of the showing toast on its first step, and copies what to draw. False when none shows.
bool toasts_current(u64 now_ms, toast_view* out);
int toasts_queued();
void toasts_clear();  // tests

// The largest badge file read, and the largest width and height of a badge decoded.
constexpr u64 BADGE_FILE_MAX_BYTES = 4 << 20;
constexpr int BADGE_SIDE_MAX = 1024;
// Decodes a PNG, JPEG, BMP or GIF file into 0x00RRGGBB pixels; empty (and 0 x 0) when the file
// cannot be read (no regular file, larger than BADGE_FILE_MAX_BYTES) or decoded, or its header
// gives a picture wider or taller than BADGE_SIDE_MAX.
std::vector<u32> badge_load(const char* path, int* width, int* height);
// A w x h image stretched to 64 x 64 with area averaging (the card's half-tone stretch).
std::vector<u32> badge_scale(const std::vector<u32>& pixels, int w, int h);

// One card at (x, y), clipped to the canvas: frames, the badge or a gold diamond, three texts.
void draw_toast_card(const canvas& c, int x, int y, const toast& t, const std::vector<u32>& badge);
