// Fuzz target over the PGF font parser: every font it accepts has its glyphs looked up and
// their bitmaps decoded, which must stay inside the glyph data the parser checked.
#include <cstdint>
#include <string>
#include <vector>

#include "host/io/pgf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pgf_font font;
  std::string why;
  if (!pgf_parse(data, size, font, &why)) return 0;
  std::vector<u8> values;
  for (u32 code = 0; code < 512; ++code) {
    const pgf_glyph* g = pgf_find_glyph(font, code);
    // The decoder writes width x height values; a glyph the harness cannot afford is skipped.
    if (!g || static_cast<u64>(g->width) * g->height > (1u << 20)) continue;
    values.assign(static_cast<std::size_t>(g->width) * g->height, 0);
    pgf_decode_bitmap(font, *g, values.data());
  }
  return 0;
}
