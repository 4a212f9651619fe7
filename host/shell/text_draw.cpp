// Canvas text on stb_easy_font: the font emits axis-aligned quads, which are filled directly.
#include "host/shell/text_draw.h"

#include <algorithm>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace {

// Turns text and boxes into solid rectangles in a canvas. Everything painted here ends in
// fill_rect, the one place that clips and writes pixels, so the other functions may pass
// coordinates outside the canvas. draw_text has the font build quads in a buffer private to the
// thread and fills each one. text_fit and draw_text_wrapped choose what fits by measuring with
// text_width, then draw_text paints the result.
struct font_vertex {
  float x, y, z;
  unsigned char color[4];
};
// draw_text hands its array to the font as raw bytes, and the font writes 16-byte vertices;
// padding here would shift each vertex after the first.
static_assert(sizeof(font_vertex) == 16);

}  // namespace

int text_width(const char* text) { return text ? stb_easy_font_width(const_cast<char*>(text)) : 0; }

void fill_rect(const canvas& c, int x0, int y0, int x1, int y1, u32 rgb) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, c.width);
  y1 = std::min(y1, c.height);
  // Without this return std::fill would get a start past its end. An empty height needs no such
  // test, since the row loop then runs zero times.
  if (x0 >= x1) return;  // wholly left or right of the canvas (a card sliding in)
  for (int y = y0; y < y1; ++y) std::fill(c.pixels + static_cast<long>(y) * c.pitch + x0, c.pixels + static_cast<long>(y) * c.pitch + x1, rgb);
}

void frame_rect(const canvas& c, int x0, int y0, int x1, int y1, u32 rgb) {
  fill_rect(c, x0, y0, x1, y0 + 1, rgb);
  fill_rect(c, x0, y1 - 1, x1, y1, rgb);
  fill_rect(c, x0, y0, x0 + 1, y1, rgb);
  fill_rect(c, x1 - 1, y0, x1, y1, rgb);
}

void draw_text(const canvas& c, int x, int y, const char* text, u32 rgb) {
  if (!text || !*text) return;
  // 270 bytes of vertices per character at most, in chunks so long texts need no large buffer.
  static thread_local font_vertex quads[4 * 1024];
  char chunk[64];
  const std::size_t n = std::strlen(text);
  int pen = x;
  for (std::size_t at = 0; at < n; at += sizeof chunk - 1) {
    const std::size_t len = std::min(n - at, sizeof chunk - 1);
    std::memcpy(chunk, text + at, len);
    chunk[len] = '\0';
    const int count = stb_easy_font_print(static_cast<float>(pen), static_cast<float>(y + 2), chunk, nullptr, quads,
                                          static_cast<int>(sizeof quads));
    for (int q = 0; q < count; ++q) {
      const font_vertex* v = quads + q * 4;
      fill_rect(c, static_cast<int>(v[0].x), static_cast<int>(v[0].y), static_cast<int>(v[2].x), static_cast<int>(v[2].y), rgb);
    }
    // The next chunk of up to 63 characters starts where this one ended.
    pen += stb_easy_font_width(chunk);
  }
}

std::string text_fit(const char* text, int width) {
  std::string t = text ? text : "";
  if (text_width(t.c_str()) <= width) return t;
  while (!t.empty() && text_width((t + "...").c_str()) > width) t.pop_back();
  return t + "...";
}

int draw_text_wrapped(const canvas& c, int x, int y, int width, int height, const char* text, u32 rgb) {
  if (!text) return 0;
  const int max_lines = height / TEXT_LINE_HEIGHT;
  std::string rest = text;
  int lines = 0;
  while (!rest.empty() && lines < max_lines) {
    std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) break;
    rest.erase(0, start);
    // The longest run of whole words that fits; a first word too wide is cut with "...".
    std::size_t end = 0;
    // Each pass measures from the start of rest through one more word. After the final word, at
    // becomes rest.size() + 1, which ends the loop.
    for (std::size_t at = 0; at <= rest.size();) {
      std::size_t next = rest.find(' ', at);
      if (next == std::string::npos) next = rest.size();
      if (text_width(rest.substr(0, next).c_str()) > width) break;
      end = next;
      at = next + 1;
    }
    const bool last = lines + 1 == max_lines;
    std::string line;
    if (end == 0 || (last && end < rest.size())) {
      line = text_fit(rest.c_str(), width);
      // Marks the whole remainder as used, so the shortened line is the last one drawn.
      end = rest.size();
    } else {
      line = rest.substr(0, end);
    }
    draw_text(c, x, y + lines * TEXT_LINE_HEIGHT, line.c_str(), rgb);
    rest.erase(0, end);
    ++lines;
  }
  return lines;
}
