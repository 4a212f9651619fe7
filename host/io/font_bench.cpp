// Glyph images through sceFontGetCharGlyphImage: a 20 x 20 glyph of mixed runs drawn into a 4-bit
// and an 8-bit guest buffer, whole-pixel and sub-pixel positions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/hle.h"
#include "host/io/font.h"
#include "host/io/pgf_test_font.h"
#include "host/io/test_files.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

constexpr u32 IMAGE = 0x08800000;
constexpr u32 BUFFER = 0x08810000;

// A 20 x 20 glyph shaped like a letter: runs of blank and full pixels with soft edges.
std::vector<u8> letter_values() {
  std::vector<u8> v(400);
  for (u32 y = 0; y < 20; ++y) {
    for (u32 x = 0; x < 20; ++x) {
      const u32 d = (x > 10 ? x - 10 : 10 - x) + (y % 7);
      // Values stay within 0 to 15, the range of a 4-bit pixel. In row 0, x = 10 gives d = 0 and
      // 15, x = 14 gives d = 4 and 12, x = 15 gives d = 5 and 9; further out a pixel is 2 or 0.
      v[y * 20 + x] = static_cast<u8>(d < 4 ? 15 : d < 6 ? 15 - 3 * (d - 3) : (x * 7 + y) % 5 == 0 ? 2 : 0);
    }
  }
  return v;
}

void draw_glyphs(benchmark::State& state, u32 format, s32 x) {
  platform::scoped_temp_dir dir("skql_font_bench");
  pgf_test::font_spec s;
  s.first_code = 65;
  // Entry 0 stands for code 65, so 'A' finds glyph 0.
  s.charmap = {0};
  s.charmap_bits = 8;
  pgf_test::glyph_spec g;
  g.width = 20, g.height = 20, g.flags = 1;
  g.codes = pgf_test::encode(letter_values());
  s.glyphs = {g};
  const std::vector<u8> bytes = pgf_test::build(s);
  io_test::spit(dir / "ltn0.pgf", std::string(bytes.begin(), bytes.end()));

  psp_mem_init();
  psp_regs_clear();
  psp_hle_reset();
  font_reset();
  // Registering forgets any library, so sceFontNewLib must come after it, and the font file must
  // already be written by then.
  font_register(dir.path().c_str());
  sceFontNewLib();
  guest_regs.r[R_A0] = FONT_LIBRARY_HANDLE;
  // Index 1 is ltn0.pgf in FONT_FILE_NAMES, the name written above.
  guest_regs.r[R_A1] = 1;
  // With no error out word, a failed open shows only as handle 0.
  guest_regs.r[R_A3] = 0;
  sceFontOpen();
  const u32 font = guest_regs.r[R_V0];
  if (font == 0) {
    state.SkipWithError("the font did not open");
    return;
  }
  psp_store_u32(IMAGE + 0, format);
  // Positions are in 1/64 pixel: 128 is column 2, 149 is column 2 and 21/64. With y = 64 the glyph
  // starts at row 1 and fits the 64 x 32 buffer uncut.
  psp_store_u32(IMAGE + 4, static_cast<u32>(x));
  psp_store_u32(IMAGE + 8, 64);
  psp_store_u16(IMAGE + 12, 64);
  psp_store_u16(IMAGE + 14, 32);
  // Bytes per line: 64 pixels take 32 bytes at 4 bits.
  psp_store_u16(IMAGE + 16, format == FONT_FORMAT_4BPP ? 32 : 64);
  psp_store_u32(IMAGE + 20, BUFFER);
  // The buffer isn't cleared between draws, so pixels add up until they saturate: at a whole-pixel
  // position in 4 bits, a 2 reaches 15 by the eighth draw.
  for (auto _ : state) {
    guest_regs.r[R_A0] = font;
    guest_regs.r[R_A1] = 'A';
    guest_regs.r[R_A2] = IMAGE;
    sceFontGetCharGlyphImage();
    benchmark::DoNotOptimize(guest_regs.r[R_V0]);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  font_reset();
}

void BM_GlyphImage4Bit(benchmark::State& state) { draw_glyphs(state, FONT_FORMAT_4BPP, 128); }
void BM_GlyphImage4BitSubPixel(benchmark::State& state) { draw_glyphs(state, FONT_FORMAT_4BPP, 128 + 21); }
void BM_GlyphImage8BitSubPixel(benchmark::State& state) { draw_glyphs(state, FONT_FORMAT_8BPP, 128 + 21); }

BENCHMARK(BM_GlyphImage4Bit);
BENCHMARK(BM_GlyphImage4BitSubPixel);
BENCHMARK(BM_GlyphImage8BitSubPixel);

}  // namespace

BENCHMARK_MAIN();
