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

struct font_vertex {
  float x, y, z;
  unsigned char color[4];
};
static_assert(sizeof(font_vertex) == 16);

}  // namespace

int text_width(const char* text) { return text ? stb_easy_font_width(const_cast<char*>(text)) : 0; }

void fill_rect(const canvas& c, int x0, int y0, int x1, int y1, u32 rgb) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, c.width);
  y1 = std::min(y1, c.height);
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
    pen += stb_easy_font_width(chunk);
  }
}
