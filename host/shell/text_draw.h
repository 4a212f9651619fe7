// Text and boxes drawn into a 32-bit canvas (0x00RRGGBB) for the status line and the in-window
// menu. The face is a small built-in stroke font, about 7 pixels of cap height on a 12-pixel line;
// only printable ASCII is drawn.
#pragma once

#include <string>

#include "host/core/types.h"

struct canvas {
  u32* pixels;
  int pitch;  // pixels per row
  int width;
  int height;
};

constexpr int TEXT_LINE_HEIGHT = 12;

int text_width(const char* text);
void fill_rect(const canvas& c, int x0, int y0, int x1, int y1, u32 rgb);  // [x0, x1) x [y0, y1)
void frame_rect(const canvas& c, int x0, int y0, int x1, int y1, u32 rgb);
// Draws with a transparent background; (x, y) is the top-left of the line box.
void draw_text(const canvas& c, int x, int y, const char* text, u32 rgb);
// The longest start of `text` that fits `width` pixels, ending in "..." when it was cut.
std::string text_fit(const char* text, int width);
// Word-wrapped text in the box (x, y, width, height): lines break at spaces (a word wider than
// the box is cut), and the last line that fits ends in "..." when text is left over. Returns the
// number of lines drawn.
int draw_text_wrapped(const canvas& c, int x, int y, int width, int height, const char* text, u32 rgb);
