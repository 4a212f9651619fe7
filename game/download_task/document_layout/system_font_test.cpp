// The system-font text: start-up, glyph cache reset, cell clearing and ageing, glyph list drawing
// and the Shift-JIS glyph indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

#include "game_records/download_task/dl_glyph_entry.h"
#include "game_records/download_task/dl_glyph_image.h"
#include "game_records/download_task/dl_placed_glyph.h"
#include "game_records/download_task/globals.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 BUFFER = 0x09B00000;  // the glyph buffer the tests give the cache

// Shared fixture: each test runs the guest routines against real guest memory, with the callees
// replaced by small fakes. The base SetUp and both module registrations come before the fakes are
// installed. Glyph entries live in one array and are linked into a used list, where NEXT leads to
// the older neighbour and PREV to the newer one. The helpers below build, reorder and read that
// list, so a test states it as plain entry indices.
class SystemFontTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::download_task::kit_register_module);
    register_module(game::eboot::kit_register_module);  // the firmware's import stubs
    // The fake has to write memory for real, because tests read the cleared bytes back. It stores
    // the low byte of a1 and leaves v0 as it was.
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, static_cast<u8>(guest_regs.r[R_A1]));
    });
    // The cache's move to the newest end, as the text layout's routine does it.
    fake_fn(dt::dl_glyph_cache_touch::address, [this] { to_front(reg(R_A0)); });
    // A 0x10000-byte buffer holds two pages of 0x8000: 256 rows of 128 bytes each. Page 1
    // therefore starts at BUFFER + 0x8000, the address the clearing and drawing tests expect.
    psp_store_u32(DL_GLYPH_TEXTURE, BUFFER);
    psp_store_u32(DL_GLYPH_TEXTURE_SIZE, 0x10000);
  }
  static u32 entry(u32 i) { return DL_GLYPH_ENTRIES + i * DL_GLYPH_ENTRY_SIZE; }
  static u32 older(u32 e) { return psp_load_u32(e + DL_GLYPH_ENTRY_NEXT); }
  static u32 newer(u32 e) { return psp_load_u32(e + DL_GLYPH_ENTRY_PREV); }
  // Unlinks e and relinks it as the newest entry. It must already be on a non-empty used list: the
  // old head is written to without a null check, and the free list is not touched.
  static void to_front(u32 e) {
    const u32 head = psp_load_u32(DL_GLYPH_USED_HEAD);
    // Without this return the head would be linked to itself as its own older neighbour, and a
    // walk would not end.
    if (head == e) return;
    // Both neighbours are read first because the stores to e below overwrite its links. When e is
    // the oldest, o is 0 and the tail moves to n instead.
    const u32 o = older(e), n = newer(e);
    if (n) psp_store_u32(n + DL_GLYPH_ENTRY_NEXT, o);
    if (o) psp_store_u32(o + DL_GLYPH_ENTRY_PREV, n);
    else psp_store_u32(DL_GLYPH_USED_TAIL, n);
    psp_store_u32(e + DL_GLYPH_ENTRY_NEXT, head);
    psp_store_u32(e + DL_GLYPH_ENTRY_PREV, 0);
    psp_store_u32(head + DL_GLYPH_ENTRY_PREV, e);
    psp_store_u32(DL_GLYPH_USED_HEAD, e);
  }
  // A used list of the given entries, newest first, with their states.
  static void used(const std::vector<u32>& ids, const std::vector<u32>& states) {
    // The two ends get a null link: for ids {1, 2, 3}, entry 1 has PREV 0 and NEXT entry 2, and
    // entry 3 has NEXT 0. Entries not named keep their old links and ages, so a later call may
    // only leave out entries whose stale links do not matter.
    for (size_t k = 0; k < ids.size(); ++k) {
      const u32 e = entry(ids[k]);
      psp_store_u8(e + DL_GLYPH_ENTRY_AGE, static_cast<u8>(states[k]));
      psp_store_u32(e + DL_GLYPH_ENTRY_PREV, k == 0 ? 0 : entry(ids[k - 1]));
      psp_store_u32(e + DL_GLYPH_ENTRY_NEXT, k + 1 == ids.size() ? 0 : entry(ids[k + 1]));
    }
    psp_store_u32(DL_GLYPH_USED_HEAD, ids.empty() ? 0 : entry(ids.front()));
    psp_store_u32(DL_GLYPH_USED_TAIL, ids.empty() ? 0 : entry(ids.back()));
  }
  static std::vector<u32> used_order() {
    std::vector<u32> v;
    // The limit of 300 ends the walk if broken links form a cycle; it lies above the 220 entries
    // that the reset test counts, so a sound list is not cut short.
    for (u32 e = psp_load_u32(DL_GLYPH_USED_HEAD); e != 0 && v.size() < 300; e = older(e))
      v.push_back((e - DL_GLYPH_ENTRIES) / DL_GLYPH_ENTRY_SIZE);
    return v;
  }
  static u32 age(u32 i) { return psp_load_u8(entry(i) + DL_GLYPH_ENTRY_AGE); }
  // Writes both argument registers on each call, so a1 cannot keep a value from the call before.
  // The result is whatever v0 holds, which means nothing for a routine that returns no value.
  u32 run1(u32 fn, u32 a0, u32 a1 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(fn);
    return reg(R_V0);
  }
};

// Starts from a dirty cache: marks on the first and last buffer bytes, and entry 5 in use with a
// code and an age. The mark one byte past the buffer must survive, which pins the cleared length
// to exactly the stored size.
TEST_F(SystemFontTest, ResetClearsTheBufferAndFreesEveryEntryInIndexOrder) {
  psp_store_u8(BUFFER, 0x55);
  psp_store_u8(BUFFER + 0xFFFF, 0x66);
  psp_store_u8(BUFFER + 0x10000, 0x77);  // beyond the buffer
  psp_store_u8(entry(5) + DL_GLYPH_ENTRY_AGE, 1);
  psp_store_u16(entry(5) + DL_GLYPH_ENTRY_CODE, 0x3042);
  psp_store_u32(DL_GLYPH_USED_HEAD, entry(5));
  psp_store_u32(DL_GLYPH_USED_TAIL, entry(5));
  call(dt::dl_glyph_cache_reset::address);
  EXPECT_EQ(psp_load_u8(BUFFER), 0u);
  EXPECT_EQ(psp_load_u8(BUFFER + 0xFFFF), 0u);
  EXPECT_EQ(psp_load_u8(BUFFER + 0x10000), 0x77u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_USED_HEAD), 0u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_USED_TAIL), 0u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_FREE_HEAD), entry(0));
  // The free list runs the opposite way to the used list. Its head is entry 0, whose NEXT is 0,
  // and the rest are reached through PREV: 0, 1, 2 and so on up to 219, whose PREV is 0.
  for (u32 i = 0; i < 220; ++i) {
    EXPECT_EQ(psp_load_u16(entry(i) + DL_GLYPH_ENTRY_INDEX), i);
    EXPECT_EQ(newer(entry(i)), i == 219 ? 0u : entry(i + 1));
    EXPECT_EQ(older(entry(i)), i == 0 ? 0u : entry(i - 1));
  }
  EXPECT_EQ(age(5), 0u);
  EXPECT_EQ(psp_load_u16(entry(5) + DL_GLYPH_ENTRY_CODE), 0u);
  // An ageing pass over the empty cache only sets the image record's fixed fields.
  call(dt::dl_glyph_cache_age::address);
  EXPECT_EQ(calls(dt::dl_glyph_cache_touch::address), 0u);
}

// A cell is 11 bytes wide and 24 rows high, with 11 cells side by side in a 128-byte row (121
// bytes used). Cell 12 is row 1, column 1, so it starts at 1 * 24 * 128 + 11 = 3083. Cell 109 is
// row 9, column 10, and page 1 adds 0x8000.
TEST_F(SystemFontTest, CellClearBlanksElevenBytesInEachOf24Rows) {
  // With each byte at 0xFF, a zero can only come from the clear, and a byte still at 0xFF shows
  // the clear stayed inside its cell.
  for (u32 i = 0; i < 0x10000; i += 4) psp_store_u32(BUFFER + i, 0xFFFFFFFF);
  const struct {
    u32 page, cell, first;
  } cases[] = {{0, 12, 3083}, {1, 0, 0x8000}, {0, 109, 9 * 3072 + 10 * 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    psp_store_u8(entry(7) + DL_GLYPH_ENTRY_PAGE, static_cast<u8>(c.page));
    psp_store_u8(entry(7) + DL_GLYPH_ENTRY_CELL, static_cast<u8>(c.cell));
    run1(dt::dl_glyph_cell_clear::address, entry(7));
    for (u32 row = 0; row < 24; ++row) {
      const u32 at = BUFFER + c.first + row * 128;
      EXPECT_EQ(psp_load_u8(at - 1), c.first == 0x8000 && row == 0 ? 0xFFu : psp_load_u8(at - 1));
      for (u32 i = 0; i < 11; ++i) EXPECT_EQ(psp_load_u8(at + i), 0u) << row << " " << i;
      // The byte just right of the cell must survive in each row, which catches a clear that is
      // one byte too wide.
      EXPECT_EQ(psp_load_u8(at + 11), 0xFFu) << row;
    }
    EXPECT_EQ(psp_load_u8(BUFFER + c.first + 24 * 128), 0xFFu);
  }
  // Byte 3082 is the last byte of the first row of cell 11, directly left of cell 12.
  EXPECT_EQ(psp_load_u8(BUFFER + 3082), 0xFFu);
}

// One pass turns state 1 into 0 and moves the entry to the front, turns 0 into 2 in place, and
// leaves 2 alone. The reversal to {3, 2, 1} follows from visiting newest first: 2 goes before 1,
// then 3 before both. The older link has to be read before an entry is moved, since the move
// overwrites it; otherwise the walk would return to entries already handled and idle them in the
// same pass.
TEST_F(SystemFontTest, AgeingMovesFreshEntriesToTheFrontAndIdlesTheRest) {
  used({1, 2, 3}, {1, 1, 1});  // A, B, C newest first
  call(dt::dl_glyph_cache_age::address);
  EXPECT_EQ(used_order(), (std::vector<u32>{3, 2, 1}));
  for (u32 i : {1u, 2u, 3u}) EXPECT_EQ(age(i), 0u);
  call(dt::dl_glyph_cache_age::address);
  EXPECT_EQ(used_order(), (std::vector<u32>{3, 2, 1}));
  for (u32 i : {1u, 2u, 3u}) EXPECT_EQ(age(i), 2u);
  EXPECT_EQ(psp_load_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BUFFER_WIDTH), 256u);
  EXPECT_EQ(psp_load_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BUFFER_HEIGHT), 256u);
  // 256 pixels in 128 bytes is 4 bits per pixel.
  EXPECT_EQ(psp_load_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BYTES_PER_ROW), 128u);
  // Mixed states: used ones come to the front reversed, idle ones keep their order, and a state
  // the pass does not know (read signed) is left.
  psp_store_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_PIXEL_FORMAT, 7);
  // X is given a mark to show that the pass leaves it alone, while the pixel format and the
  // reserved field are set to zero.
  psp_store_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_X, 0x1234);
  psp_store_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_RESERVED, 9);
  used({4, 5, 6, 7, 8}, {2, 1, 0, 0xFF, 1});
  call(dt::dl_glyph_cache_age::address);
  // Only 5 and 8 are in state 1. Moving 5 gives {5, 4, 6, 7, 8}, then moving 8 gives {8, 5, 4, 6,
  // 7}.
  EXPECT_EQ(used_order(), (std::vector<u32>{8, 5, 4, 6, 7}));
  EXPECT_EQ(age(4), 2u);
  EXPECT_EQ(age(5), 0u);
  EXPECT_EQ(age(6), 2u);
  EXPECT_EQ(age(7), 0xFFu);
  EXPECT_EQ(age(8), 0u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_PIXEL_FORMAT), 0u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_X), 0x1234u);
  EXPECT_EQ(psp_load_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_RESERVED), 0u);
}

TEST_F(SystemFontTest, ShiftJisClassification) {
  // Single bytes are 0x00 to 0x7F and 0xA0 to 0xDF. The position is byte - 0x20 up to 0x7E (0x41
  // gives 33) and byte - 0x40 from 0xA0 on (0xDF gives 159), which closes the gap left by the lead
  // bytes. Control codes, 0x7F and lead bytes give 0. Only the low byte counts, so 0x141 behaves
  // as 0x41.
  const struct {
    u32 byte, single, position;
  } cases[] = {{0x00, 1, 0},  {0x0A, 1, 0},   {0x20, 1, 0},   {0x41, 1, 33},  {0x7E, 1, 94},  {0x7F, 1, 0},
               {0x80, 0, 0},  {0x9F, 0, 0},   {0xA0, 1, 96},  {0xA1, 1, 97},  {0xDF, 1, 159}, {0xE0, 0, 0},
               {0xFF, 0, 0},  {0x141, 1, 33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(run1(dt::dl_sjis_is_single::address, c.byte), c.single);
    EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, c.byte, 0), c.position);
    EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, c.byte, 2), c.position);
  }
  // Slot i holds 0x4000 + i, so a result shows which slot was read.
  for (u32 i = 0; i < 256; ++i) psp_store_u16(DL_CHAR_TABLE + 2 * i, static_cast<u16>(0x4000 + i));
  // In mode 1 the routine returns a character code instead of a position. Space and control codes
  // give 0x20, and 0x5C gives 0xFF3C, without using their table slots.
  EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, 0x20, 1), 0x20u);
  EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, 0x05, 1), 0x20u);
  EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, 0x5C, 1), 0xFF3Cu);
  EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, 0x41, 1), 0x4000u + 33);
  EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, 0x21, 1), 0x4000u + 1);
  // The table is indexed by byte - 0x20 over the whole range, so 0xDF reads slot 0xBF (191), not
  // its glyph position 159.
  EXPECT_EQ(run1(dt::dl_sjis_single_glyph::address, 0xDF, 1), 0x4000u + 0xBF);
}

TEST_F(SystemFontTest, ShiftJisPairsToJisAndGlyphIndices) {
  // The index is 94 * (JIS row - 0x21) + (JIS cell - 0x21), less the rows the font leaves out.
  // 0x82A0 becomes 0x2422: 3 * 94 + 1 = 283. From 0x2D21 eight rows are counted before it instead
  // of twelve (752), and from 0x3021 nine instead of fifteen (846). 0xEAA4 has the last index,
  // 7243; 0xEAA5 and beyond give 0. A trail byte below 0x40 is not rejected: 0x813F gives -1, seen
  // as 65535 in 16 bits. Bits above the low 16 are ignored.
  const struct {
    u32 pair, jis, index;
  } cases[] = {{0x8140, 0x2121, 0},    {0x8145, 0x2126, 5},    {0x82A0, 0x2422, 283},   {0x8740, 0x2D21, 752},
               {0x889F, 0x3021, 846},  {0xEAA4, 0x7426, 7243}, {0xEAA5, 0x7427, 0},     {0x8180, 0x2160, 63},
               {0x819E, 0x217E, 93},   {0x8120, 0x2101, 65504}, {0x813F, 0x2120, 65535}, {0x9F40, 0x5D21, 5076},
               {0xE040, 0x5F21, 5264}, {0x84BE, 0x2840, 689},  {0x8640, 0x2B21, 940},
               {0xFC4B, 0x972C, 0},    {0x10140, 0x2121, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair);
    EXPECT_EQ(run1(dt::dl_sjis_to_jis::address, c.pair), c.jis);
    EXPECT_EQ(run1(dt::dl_sjis_glyph_index::address, c.pair), c.index);
  }
}

// Replaces the graphics library with fakes that check the fixed arguments and append to one shared
// log, so tests can compare the order of state changes, cache writeback and draws. Vertex blocks
// and texture page addresses are also kept in lists of their own.
class GlyphDrawTest : public SystemFontTest {
 protected:
  void SetUp() override {
    SystemFontTest::SetUp();
    // A quad needs 4 vertices of 10 bytes, hence 40. Each reservation gets its own 0x40-byte
    // block, so the vertices of earlier quads can still be read after later ones are written.
    fake_fn(eb::gelib_list_reserve::address, [this] {
      EXPECT_EQ(reg(R_A0), 40u);
      reg(R_V0) = 0x09A80000 + 0x40 * reserved++;
    });
    fake_fn(eb::gelib_draw_array::address, [this] {
      EXPECT_EQ(reg(R_A0), 4u);
      EXPECT_EQ(reg(R_A1), 0x800102u);
      EXPECT_EQ(reg(R_A2), 4u);
      EXPECT_EQ(reg(R_A3), 0u);
      drawn.push_back(reg(R_T0));
      log.push_back("draw");
    });
    // Logged because its place matters: the graphics hardware reads vertices from memory, not from
    // the CPU's data cache, so the writeback has to come before the draw.
    fake_hle(im::sceKernelDcacheWritebackAll::nid, [this] {
      log.push_back("writeback");
      reg(R_V0) = 0;
    });
    fake_fn(eb::gelib_tex_image_set::address, [this] {
      EXPECT_EQ(reg(R_A0), 0u);
      EXPECT_EQ(reg(R_A1), 256u);
      EXPECT_EQ(reg(R_A2), 256u);
      EXPECT_EQ(reg(R_A3), 256u);
      pages.push_back(reg(R_T0));
      log.push_back("image");
    });
    const struct {
      u32 address;
      const char* what;
      int args;
    } ge[] = {{eb::gelib_enable::address, "enable", 1},         {eb::gelib_disable::address, "disable", 1},
              {eb::gelib_material_set::address, "colour", 1},   {eb::gelib_clut_mode_set::address, "clut mode", 4},
              {eb::gelib_clut_load::address, "clut load", 2},   {eb::gelib_tex_func_set::address, "func", 2},
              {eb::gelib_tex_mode_set::address, "mode", 4},     {eb::gelib_tex_filter_set::address, "filter", 2}};
    for (const auto& g : ge) {
      // Copied because the fakes run long after this loop and its table are gone; capturing g by
      // reference would leave it dangling.
      const std::string w = g.what;
      const int n = g.args;
      fake_fn(g.address, [this, w, n] {
        std::string line = w;
        char arg[16];
        for (int i = 0; i < n; ++i) {
          std::snprintf(arg, sizeof arg, " %x", reg(R_A0 + i));
          line += arg;
        }
        log.push_back(line);
      });
    }
  }
  struct Vertex {
    u32 u, v, x, y, z;
  };
  // A vertex is five 16-bit values. They are read unsigned, so a screen position of -3 appears as
  // 0xFFFD.
  static Vertex vertex(u32 block, u32 i) {
    const u32 at = block + 10 * i;
    return {psp_load_u16(at), psp_load_u16(at + 2), psp_load_u16(at + 4), psp_load_u16(at + 6), psp_load_u16(at + 8)};
  }
  // Here first is the cache entry's index plus one. Zero ends the list, and 0xFFFFFFFF marks a
  // record that is skipped without ending it.
  static void record(u32 at, u32 first, u32 kind, f32 x, f32 y) {
    psp_store_u32(at + DL_PLACED_GLYPH_ENTRY, first);
    psp_store_u32(at + DL_PLACED_GLYPH_WIDTH_CLASS, kind);
    psp_store_float(at + DL_PLACED_GLYPH_X, x);
    psp_store_float(at + DL_PLACED_GLYPH_Y, y);
  }
  static void rect(u32 i, u32 page, u32 u, u32 v, u32 w, u32 h) {
    psp_store_u8(entry(i) + DL_GLYPH_ENTRY_PAGE, static_cast<u8>(page));
    psp_store_u16(entry(i) + DL_GLYPH_ENTRY_U, static_cast<u16>(u));
    psp_store_u16(entry(i) + DL_GLYPH_ENTRY_V, static_cast<u16>(v));
    psp_store_u16(entry(i) + DL_GLYPH_ENTRY_WIDTH, static_cast<u16>(w));
    psp_store_u16(entry(i) + DL_GLYPH_ENTRY_HEIGHT, static_cast<u16>(h));
  }
  // The scale is relative to a glyph size of 22, so scale(22, 22) stores 1.0 for both axes.
  void scale(u32 w, u32 h) {
    psp_store_float(DL_FONT_SCALE_X, static_cast<f32>(w) / 22.0f);
    psp_store_float(DL_FONT_SCALE_Y, static_cast<f32>(h) / 22.0f);
  }
  void draw(u32 list, u32 colour) {
    reg(R_A0) = list;
    reg(R_A1) = colour;
    call(dt::dl_glyph_list_draw::address);
  }
  u32 reserved = 0;
  std::vector<u32> drawn, pages;
  std::vector<std::string> log;
};

// Arguments are x, y, width and height, then left, top, right and bottom in the texture. Only
// their low 16 bits count: 0x10016 is a height of 22 and 0x100EF a bottom of 239.
TEST_F(GlyphDrawTest, QuadDrawWritesAStripOfFourVertices) {
  reg(R_A0) = 0x1FFFD;  // x = -3 in 16 bits
  reg(R_A1) = 10;
  reg(R_A2) = 22;
  reg(R_A3) = 0x10016;
  reg(R_T0) = 220;
  reg(R_T1) = 216;
  reg(R_T2) = 241;
  reg(R_T3) = 0x100EF;
  call(dt::dl_glyph_quad_draw::address);
  ASSERT_EQ(drawn.size(), 1u);
  const u32 b = drawn[0];
  // The order is left bottom, left top, right bottom, right top. The right edge is -3 + 22 = 19
  // and the bottom is 10 + 22 = 32.
  const Vertex want[] = {{220, 239, 0xFFFD, 32, 0}, {220, 216, 0xFFFD, 10, 0}, {241, 239, 19, 32, 0}, {241, 216, 19, 10, 0}};
  for (u32 i = 0; i < 4; ++i) {
    const Vertex v = vertex(b, i);
    EXPECT_EQ(v.u, want[i].u) << i;
    EXPECT_EQ(v.v, want[i].v) << i;
    EXPECT_EQ(v.x, want[i].x) << i;
    EXPECT_EQ(v.y, want[i].y) << i;
    EXPECT_EQ(v.z, 0u) << i;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"writeback", "draw"}));
}

TEST_F(GlyphDrawTest, AnEmptyListStillSetsUpAndEndsTexturing) {
  record(DL_GLYPH_RUN, 0, 0, 0, 0);
  draw(DL_GLYPH_RUN, 0x00123456);
  // The colour reaches the hardware with its top byte set to ff although the caller passed 00. No
  // writeback, page or draw is logged, yet texturing is still switched off at the end.
  EXPECT_EQ(log, (std::vector<std::string>{"enable 9", "colour ff123456", "clut mode 2 0 ff 0", "clut load 3 9a9d600",
                                           "func 0 1", "mode 4 0 0 0", "filter 1 1", "disable 9"}));
}

// Entry 110 lies on page 1 and entry 3 on page 0, so each quad selects its own page. Positions are
// cut towards zero: -3.7 becomes -3, where rounding down would give -4, and 10.9 becomes 10.
TEST_F(GlyphDrawTest, EachRecordDrawsItsCellAtTheGlyphSize) {
  scale(21, 21);  // W = 21, H = 22
  rect(110, 1, 0, 0, 21, 23);
  rect(3, 0, 66, 0, 21, 23);
  record(DL_GLYPH_RUN + 0, 111, 0, -3.7f, 10.9f);
  record(DL_GLYPH_RUN + 16, 0xFFFFFFFF, 0, 50, 50);
  record(DL_GLYPH_RUN + 32, 4, 1, 30.0f, 0.5f);
  record(DL_GLYPH_RUN + 48, 0, 0, 0, 0);
  record(DL_GLYPH_RUN + 64, 4, 0, 0, 0);  // after the end
  draw(DL_GLYPH_RUN, 0xFF000000);
  EXPECT_EQ(pages, (std::vector<u32>{BUFFER + 0x8000, BUFFER}));
  ASSERT_EQ(drawn.size(), 2u);
  Vertex v = vertex(drawn[0], 3);  // right, top, x + w, y
  EXPECT_EQ(v.u, 21u);
  EXPECT_EQ(v.v, 0u);
  EXPECT_EQ(v.x, 18u);  // -3 + 21
  EXPECT_EQ(v.y, 10u);
  v = vertex(drawn[0], 0);
  EXPECT_EQ(v.v, 23u);
  EXPECT_EQ(v.x, 0xFFFDu);
  EXPECT_EQ(v.y, 32u);  // 10 + 22
  // Kind 1 halves only the width on screen, 30 + 10 = 40. The texture still spans the full cell,
  // 66 + 21 = 87.
  v = vertex(drawn[1], 2);  // kind 1: half of 21 is 10
  EXPECT_EQ(v.u, 87u);
  EXPECT_EQ(v.x, 40u);
  EXPECT_EQ(v.y, 22u);
  EXPECT_EQ(log.back(), "disable 9");
}

// The glyph sits at (0, 0), so vertex 2, the right bottom corner, directly gives the drawn width
// and height. The two axes round differently: a size of 13 draws 12 by 14, while 26 draws 25 by
// 25.
TEST_F(GlyphDrawTest, GlyphSizesFollowTheScaleInSinglePrecision) {
  const struct {
    u32 w, h, want_w, want_h;
  } cases[] = {{22, 22, 22, 22}, {13, 13, 12, 14}, {11, 11, 11, 12}, {21, 21, 21, 22}, {26, 26, 25, 25}};
  rect(0, 0, 0, 0, 21, 23);
  record(DL_GLYPH_RUN, 1, 0, 0, 0);
  record(DL_GLYPH_RUN + 16, 0, 0, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    // The list grows with each draw, so it is emptied to make drawn[0] belong to the current case.
    drawn.clear();
    scale(c.w, c.h);
    draw(DL_GLYPH_RUN, 0);
    ASSERT_EQ(drawn.size(), 1u);
    const Vertex v = vertex(drawn[0], 2);
    EXPECT_EQ(v.x, c.want_w);
    EXPECT_EQ(v.y, c.want_h);
  }
}

// Fakes the start-up chain: open the font library, obtain the glyph buffer, find a font, open it,
// read its information. Each fake checks that it received the handle or index returned by an
// earlier one, and a test makes a step fail through errors or block.
class FontStartTest : public SystemFontTest {
 protected:
  void SetUp() override {
    SystemFontTest::SetUp();
    for (u32 i = 0; i < 11; ++i) psp_store_u32(DL_FONT_LIB_PARAMS + 4 * i, 0x100 + i);
    fake_hle(im::sceFontNewLib::nid, [this] {
      for (u32 i = 0; i < 11; ++i) EXPECT_EQ(psp_load_u32(reg(R_A0) + 4 * i), 0x100 + i);
      // The error goes out through the pointer while v0 still carries a handle, so start-up has to
      // test the error word and not the handle.
      psp_store_u32(reg(R_A1), errors[0]);
      reg(R_V0) = 0x11110000;
    });
    // The request holds the wanted size in its first word and receives the block's address in the
    // second. An address of 0 is the failure.
    fake_fn(dt::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A0), 2u);
      EXPECT_EQ(psp_load_u32(reg(R_A1)), 0x10000u);
      psp_store_u32(reg(R_A1) + 4, block);
    });
    fake_hle(im::sceFontFindOptimumFont::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x11110000u);
      const u32 s = reg(R_A1);
      EXPECT_EQ(psp_load_float(s + 0), 10.0f);
      EXPECT_EQ(psp_load_float(s + 4), 10.0f);
      EXPECT_EQ(psp_load_u16(s + 26), 1u);
      // The rest of the 168-byte style record must be zero, so start-up has to clear it before
      // setting its three fields. Byte 27 is covered by the 16-bit check at 26.
      for (u32 i = 8; i < 168; ++i)
        if (i != 26) { EXPECT_EQ(psp_load_u8(s + i), 0u) << i; }
      psp_store_u32(reg(R_A2), errors[1]);
      reg(R_V0) = 7;
    });
    fake_hle(im::sceFontOpen::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x11110000u);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 0u);
      psp_store_u32(reg(R_A3), errors[2]);
      reg(R_V0) = 0x22220000;
    });
    // Unlike the other font calls faked here, this one reports its error in v0.
    fake_hle(im::sceFontGetFontInfo::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x22220000u);
      EXPECT_EQ(reg(R_A1), DL_FONT_INFO);
      reg(R_V0) = errors[3];
    });
    fake_fn(eb::printf::address, [this] { printed.push_back({reg(R_A0), reg(R_A1)}); });
  }
  u32 start() {
    // A mark that only a cache reset replaces, which shows whether start-up got that far.
    psp_store_u32(DL_GLYPH_FREE_HEAD, 0xABCD);
    call(dt::dl_font_start::address);
    return reg(R_V0);
  }
  u32 errors[4] = {0, 0, 0, 0};
  u32 block = BUFFER;
  std::vector<std::pair<u32, u32>> printed;
};

TEST_F(FontStartTest, ASuccessfulStartLeavesTheFontOpenAndTheCacheEmpty) {
  // Clears the address set by the base fixture, so finding BUFFER afterwards proves that start-up
  // stored it.
  psp_store_u32(DL_GLYPH_TEXTURE, 0);
  psp_store_u8(BUFFER + 100, 1);
  EXPECT_EQ(start(), 0u);
  EXPECT_EQ(psp_load_u32(DL_FONT_LIB_HANDLE), 0x11110000u);
  EXPECT_EQ(psp_load_u32(DL_FONT_HANDLE), 0x22220000u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_TEXTURE), BUFFER);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_TEXTURE_SIZE), 0x10000u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_FREE_HEAD), entry(0));
  EXPECT_EQ(psp_load_u8(BUFFER + 100), 0u);
  EXPECT_TRUE(printed.empty());
}

TEST_F(FontStartTest, EachFailurePrintsOnceAndStopsThere) {
  // Steps 0 to 3 index errors, and step 4 is the null buffer, which comes second in the real
  // sequence. Keep the first two cases first: call counts are not cleared between cases, and these
  // two expect no font search.
  const struct {
    int step;  // which of the five fails
    u32 format;
    bool argument;
  } cases[] = {{0, DL_FMT_FONT_LIB_FAILED, true},
               {4, DL_FMT_GLYPH_BUFFER_FAILED, false},
               {1, DL_FMT_FONT_FIND_FAILED, true},
               {2, DL_FMT_FONT_OPEN_FAILED, true},
               {3, DL_FMT_FONT_INFO_FAILED, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    for (u32& e : errors) e = 0;
    block = BUFFER;
    printed.clear();
    // Marks that show which globals a failed start has already written.
    psp_store_u32(DL_FONT_HANDLE, 0x5555);
    psp_store_u32(DL_GLYPH_TEXTURE, 0x6666);
    psp_store_u32(DL_GLYPH_TEXTURE_SIZE, 0x7777);
    if (c.step == 4)
      block = 0;
    else
      errors[c.step] = 0x80460000 + static_cast<u32>(c.step);
    EXPECT_EQ(start(), 0xFFFFFFFFu);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].first, c.format);
    if (c.argument) { EXPECT_EQ(printed[0].second, 0x80460000u + static_cast<u32>(c.step)); }
    EXPECT_EQ(psp_load_u32(DL_GLYPH_FREE_HEAD), 0xABCDu);  // the cache is not reset
    // The library handle is stored even when opening the library itself reports an error.
    EXPECT_EQ(psp_load_u32(DL_FONT_LIB_HANDLE), 0x11110000u);
    if (c.step == 0) {
      EXPECT_EQ(psp_load_u32(DL_GLYPH_TEXTURE), 0x6666u);
      EXPECT_EQ(psp_load_u32(DL_GLYPH_TEXTURE_SIZE), 0x7777u);
      EXPECT_EQ(calls(dt::dl_service_call::address), 0u);
    } else {
      // The buffer's address is stored before it is tested, so the null block of step 4 ends up in
      // the global too.
      EXPECT_EQ(psp_load_u32(DL_GLYPH_TEXTURE), block);
      EXPECT_EQ(psp_load_u32(DL_GLYPH_TEXTURE_SIZE), 0x10000u);
    }
    // A failed open still stores the returned handle; failures before the open leave the old
    // value.
    EXPECT_EQ(psp_load_u32(DL_FONT_HANDLE), c.step == 2 || c.step == 3 ? 0x22220000u : 0x5555u);
    EXPECT_EQ(hle_calls(im::sceFontFindOptimumFont::nid) > 0, c.step != 0 && c.step != 4);
  }
}

}  // namespace
