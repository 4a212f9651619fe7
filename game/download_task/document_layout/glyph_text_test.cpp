/*
 * Exercises the glyph cache, text scale, width classes, string drawing and font shutdown on
 * simulated guest memory, with the font imports, printing and neighbouring routines faked. Cache
 * tests call the list routines directly and then walk the used list. Drawing tests set a scale,
 * write a string, draw it and compare the placed items, the cache entries and the recorded
 * renders. Scale must come before drawing, since the advances derive from it. A placed item names
 * its cache entry as index plus 1, because an entry word of 0 ends the run.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_char_info.h"
#include "game_records/download_task/dl_glyph_entry.h"
#include "game_records/download_task/dl_glyph_image.h"
#include "game_records/download_task/dl_placed_glyph.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 TEXTURE = 0x08C00000;
constexpr u32 TEXT = 0x08A00000;
// Handles are opaque here: the fakes only compare or log them, so they need not point at memory.
constexpr u32 FONT = 0x0000F0F1;
constexpr u32 LIB = 0x0000F0F2;

u32 entry(u32 i) { return DL_GLYPH_ENTRIES + DL_GLYPH_ENTRY_SIZE * i; }
u32 item(u32 i) { return DL_GLYPH_RUN + DL_PLACED_GLYPH_SIZE * i; }

// A copy of the shared glyph image block at the moment of one render call. The block is rewritten
// for the next glyph, so it can't be read afterwards. Positions are in 1/64 pixel and y can be
// negative, hence the signed fields.
struct Render {
  u32 code;
  s32 x;
  s32 y;
  u32 buffer;
};

}  // namespace

// Fixture with a full free list and fakes that record what they are asked for. The recording
// vectors pile up over several draws unless a test clears them.
class GlyphTextTest : public GuestTest {
 protected:
  std::vector<u32> cleared;    // entries whose cells were cleared
  std::vector<Render> renders;  // glyph images asked for
  std::vector<u32> flushed;    // runs handed to the quad drawing
  std::vector<std::string> printed;
  // The bearings the character information fake reports. The fakes read these members on each
  // call, so a test can change them between draws.
  s32 info_left = 3;
  s32 info_top = 18;
  // A nonzero value makes the matching font call fail. Both fakes still do their recording or
  // storing first.
  u32 info_result = 0;
  u32 image_result = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    init_cache();
    psp_store_u32(DL_GLYPH_TEXTURE, TEXTURE);
    psp_store_u32(DL_FONT_HANDLE, FONT);
    psp_store_u32(DL_FONT_LIB_HANDLE, LIB);
    // Not a multiple of 64, so the baseline's share stays recognisable in a render's y.
    psp_store_u32(DL_FONT_MAX_BASELINE, 1000);
    // Table index i gives code 0x100 + i. These codes are all above 0x7F, so the rule that turns a
    // table code below 0x80 into class 3 applies only where a test overwrites an entry.
    for (u32 i = 0; i < 0x200; ++i) psp_store_u16(DL_CHAR_TABLE + 2 * i, 0x100 + i);
    fake_fn(dl::dl_glyph_cell_clear::address, [this] { cleared.push_back(reg(R_A0)); });
    // The colour and the third argument must reach the flush unchanged, so these values have to
    // match the ones each drawing call passes in.
    fake_fn(dl::dl_glyph_run_flush::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_GLYPH_RUN);
      EXPECT_EQ(reg(R_A1), 0x11223344u);
      EXPECT_EQ(reg(R_A2), 0x55u);
      flushed.push_back(reg(R_A0));
    });
    fake_fn(dl::dl_char_code::address, [this] {
      // mode 1: a recognisable code per byte; mode 0: the table index the routine promises
      if (reg(R_A1) == 1) {
        // 'A' becomes 0x3041, which tells a code that went through this routine from a raw byte.
        reg(R_V0) = 0x3000 + reg(R_A0);
      } else {
        // The result indexes the character table: '!' gives 1, and 0xB1 gives 17 + 96 = 113, which
        // the table turns into 0x171.
        const u32 b = reg(R_A0);
        reg(R_V0) = (b >= 0x20 && b <= 0x7E) ? b - 0x20 : (b >= 0xA0 && b <= 0xDF) ? b - 0xA0 + 96 : 0;
      }
    });
    fake_fn(dl::dl_sjis_is_single_byte::address,
            [this] { reg(R_V0) = (reg(R_A0) < 0x80 || (reg(R_A0) >= 0xA0 && reg(R_A0) <= 0xDF)) ? 1 : 0; });
    // The index is simply the trail byte. The drawing adds 160 to it, so the pair 0x88 0xA0 reads
    // table entry 320.
    fake_fn(dl::dl_sjis_pair_index::address, [this] { reg(R_V0) = reg(R_A0) & 0xFF; });
    // Three registers are logged for each message, though some messages set only the first two.
    // Tests for those cut off the last number before comparing.
    fake_fn(game::eboot::printf::address, [this] {
      printed.push_back(std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_hle(game::imports::sceFontGetCharInfo::nid, [this] {
      EXPECT_EQ(reg(R_A0), FONT);
      psp_store_u32(reg(R_A2) + DL_CHAR_INFO_BITMAP_LEFT, static_cast<u32>(info_left));
      psp_store_u32(reg(R_A2) + DL_CHAR_INFO_BITMAP_TOP, static_cast<u32>(info_top));
      reg(R_V0) = info_result;
    });
    // The request is recorded before the result is set, so a failed render counts in the vector
    // too.
    fake_hle(game::imports::sceFontGetCharGlyphImage::nid, [this] {
      EXPECT_EQ(reg(R_A0), FONT);
      EXPECT_EQ(reg(R_A2), DL_GLYPH_IMAGE);
      renders.push_back({reg(R_A1), static_cast<s32>(psp_load_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_X)),
                         static_cast<s32>(psp_load_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_Y)),
                         psp_load_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BUFFER)});
      reg(R_V0) = image_result;
    });
  }

  // The cache as the font start leaves it: every entry free, in index order.
  void init_cache() {
    // Free entries are chained through their PREV field, with 0 after the last. Codes, classes and
    // ages from earlier use stay in place, which does no harm because lookups walk only the used
    // list. A test can therefore call this again to start with an empty cache.
    for (u32 i = 0; i < DL_GLYPH_ENTRY_COUNT; ++i) {
      psp_store_u16(entry(i) + DL_GLYPH_ENTRY_INDEX, i);
      psp_store_u32(entry(i) + DL_GLYPH_ENTRY_PREV, i + 1 < DL_GLYPH_ENTRY_COUNT ? entry(i + 1) : 0);
    }
    psp_store_u32(DL_GLYPH_FREE_HEAD, entry(0));
    psp_store_u32(DL_GLYPH_USED_HEAD, 0);
    psp_store_u32(DL_GLYPH_USED_TAIL, 0);
  }

  // Needs a free list that isn't empty, since the routine reads through the head without checking
  // it.
  u32 take_free(u32 code, u32 cls) {
    reg(R_A0) = psp_load_u32(DL_GLYPH_FREE_HEAD);
    reg(R_A1) = code;
    reg(R_A2) = cls;
    call(dl::dl_glyph_cache_take_free::address);
    return reg(R_V0);
  }
  u32 find(u32 code, u32 cls) {
    reg(R_A0) = psp_load_u32(DL_GLYPH_USED_HEAD);
    reg(R_A1) = code;
    reg(R_A2) = cls;
    call(dl::dl_glyph_cache_find::address);
    return reg(R_V0);
  }
  // The search starts at the tail, so the tail is passed in and not the head. A result of 0 means
  // that no entry had age 2.
  u32 reuse(u32 code, u32 cls) {
    reg(R_A0) = psp_load_u32(DL_GLYPH_USED_TAIL);
    reg(R_A1) = code;
    reg(R_A2) = cls;
    call(dl::dl_glyph_cache_reuse::address);
    return reg(R_V0);
  }
  void touch(u32 e) {
    reg(R_A0) = e;
    call(dl::dl_glyph_cache_touch::address);
  }
  // The used list from head to tail, as entry indexes, checking the back links on the way.
  std::vector<u32> used() {
    // The limit of 300 lies above the 220 entries and ends the walk if a broken link makes a
    // cycle. The checks also cover the ends: the head's back link must be 0, and the tail must be
    // the last entry visited, or 0 for an empty list.
    std::vector<u32> out;
    u32 prev = 0;
    for (u32 e = psp_load_u32(DL_GLYPH_USED_HEAD); e != 0 && out.size() < 300;
         e = psp_load_u32(e + DL_GLYPH_ENTRY_NEXT)) {
      EXPECT_EQ(psp_load_u32(e + DL_GLYPH_ENTRY_PREV), prev);
      out.push_back((e - DL_GLYPH_ENTRIES) / DL_GLYPH_ENTRY_SIZE);
      prev = e;
    }
    EXPECT_EQ(psp_load_u32(DL_GLYPH_USED_TAIL), prev);
    return out;
  }
  // Adds the ending NUL. A zero inside the bytes would end the string there.
  void set_text(const std::vector<u8>& bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(TEXT + i, bytes[i]);
    psp_store_u8(TEXT + static_cast<u32>(bytes.size()), 0);
  }
  // The pen travels in f12 and f13, apart from the integer arguments. Encoding 0 means Shift JIS
  // and any other value UTF-8.
  void draw(u32 encoding, f32 x = 10.0f, f32 y = 20.0f) {
    reg(R_A0) = TEXT;
    reg(R_A1) = 0x11223344;
    reg(R_A2) = 0x55;
    reg(R_A3) = encoding;
    guest_regs.f[12] = x;
    guest_regs.f[13] = y;
    call(dl::dl_text_draw::address);
  }
  // A scale of 22 by 22 gives factors of 1, so a full-width character advances 22, a half-width
  // one 11 and a line feed 22. Most position checks below rest on these numbers.
  void scale(u32 w, u32 h) {
    reg(R_A0) = w;
    reg(R_A1) = h;
    call(dl::dl_font_set_scale::address);
  }
};

TEST_F(GlyphTextTest, TakeFreeLinksAtTheHeadAndAdvancesTheFreeList) {
  psp_store_u32(entry(0) + DL_GLYPH_ENTRY_NEXT, entry(5));  // a free entry's forward link is stale
  // The first entry taken becomes both head and tail. Its forward link has to be zeroed, or the
  // walk would run on into entry 5.
  EXPECT_EQ(take_free(0x41, 1), entry(0));
  EXPECT_EQ(psp_load_u32(entry(0) + DL_GLYPH_ENTRY_NEXT), 0u);  // the only used entry
  EXPECT_EQ(used(), (std::vector<u32>{0}));
  EXPECT_EQ(psp_load_u32(DL_GLYPH_FREE_HEAD), entry(1));
  EXPECT_EQ(take_free(0x41, 3), entry(1));  // same code, other class: an entry of its own
  EXPECT_EQ(take_free(0x42, 0), entry(2));
  EXPECT_EQ(used(), (std::vector<u32>{2, 1, 0}));
  EXPECT_EQ(psp_load_u16(entry(1) + DL_GLYPH_ENTRY_CODE), 0x41u);
  EXPECT_EQ(psp_load_u8(entry(1) + DL_GLYPH_ENTRY_WIDTH_CLASS), 3u);
  EXPECT_EQ(psp_load_u8(entry(1) + DL_GLYPH_ENTRY_AGE), 1u);
}

TEST_F(GlyphTextTest, AllEntriesTakenEmptiesTheFreeList) {
  // New entries go in at the head, so the first one taken ends up as the tail.
  for (u32 i = 0; i < DL_GLYPH_ENTRY_COUNT; ++i) EXPECT_EQ(take_free(i, 0), entry(i));
  EXPECT_EQ(psp_load_u32(DL_GLYPH_FREE_HEAD), 0u);
  EXPECT_EQ(used().size(), 220u);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_USED_TAIL), entry(0));
}

TEST_F(GlyphTextTest, FindMatchesCodeAndClassAndMarksWithoutMoving) {
  take_free(0x41, 1);
  take_free(0x10041, 3);  // the low 16 bits count
  take_free(0x43, 0);
  psp_store_u8(entry(0) + DL_GLYPH_ENTRY_AGE, 2);
  // Code 0x41 is cached under classes 1 and 3 only. Both code and class must match, so class 0
  // misses.
  EXPECT_EQ(find(0x41, 0), 0u);
  EXPECT_EQ(find(0x44, 1), 0u);
  EXPECT_EQ(find(0x41, 0x301), entry(0));  // the low 8 bits of the class count
  EXPECT_EQ(psp_load_u8(entry(0) + DL_GLYPH_ENTRY_AGE), 1u);
  EXPECT_EQ(find(0x41, 3), entry(1));
  // A lookup refreshes the age but leaves the order alone; moving to the head is the touch
  // routine's work.
  EXPECT_EQ(used(), (std::vector<u32>{2, 1, 0}));
}

TEST_F(GlyphTextTest, ReuseTakesTheStaleEntryNearestTheTail) {
  for (u32 i = 0; i < 4; ++i) take_free(0x50 + i, 0);  // used: 3 2 1 0
  // Taking an entry gives it age 1, so none qualifies yet, and the failed search must leave list,
  // keys and cells as they were.
  EXPECT_EQ(reuse(0x60, 1), 0u);  // nothing of age 2
  EXPECT_TRUE(cleared.empty());
  EXPECT_EQ(used(), (std::vector<u32>{3, 2, 1, 0}));
  EXPECT_EQ(psp_load_u16(entry(0) + DL_GLYPH_ENTRY_CODE), 0x50u);
  // From the tail the ages are now 0, 1, 2, 2 for entries 0 to 3. Only an age of exactly 2
  // qualifies, so entry 2 is taken, ahead of entry 3, which is stale too but nearer the head.
  psp_store_u8(entry(2) + DL_GLYPH_ENTRY_AGE, 2);
  psp_store_u8(entry(3) + DL_GLYPH_ENTRY_AGE, 2);
  psp_store_u8(entry(0) + DL_GLYPH_ENTRY_AGE, 0);
  EXPECT_EQ(reuse(0x60, 1), entry(2));
  EXPECT_EQ(cleared, (std::vector<u32>{entry(2)}));
  EXPECT_EQ(used(), (std::vector<u32>{2, 3, 1, 0}));
  EXPECT_EQ(psp_load_u16(entry(2) + DL_GLYPH_ENTRY_CODE), 0x60u);
  EXPECT_EQ(psp_load_u8(entry(2) + DL_GLYPH_ENTRY_WIDTH_CLASS), 1u);
  EXPECT_EQ(psp_load_u8(entry(2) + DL_GLYPH_ENTRY_AGE), 1u);
  // An empty used list has a tail of 0, which must give 0 without reading an entry.
  reg(R_A0) = 0;
  call(dl::dl_glyph_cache_reuse::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(GlyphTextTest, ReuseOfTheTailMovesTheTail) {
  for (u32 i = 0; i < 3; ++i) take_free(0x50 + i, 0);  // used: 2 1 0
  psp_store_u8(entry(0) + DL_GLYPH_ENTRY_AGE, 2);
  // Entry 0 is the tail, so entry 1 has to become the new one; the list walk below checks that.
  EXPECT_EQ(reuse(0x70, 3), entry(0));
  EXPECT_EQ(used(), (std::vector<u32>{0, 2, 1}));
}

TEST_F(GlyphTextTest, TouchMovesToTheHead) {
  take_free(1, 0);
  // An entry without a back link is the head already and is left alone. Linking it in again would
  // make it its own successor.
  touch(entry(0));  // the only entry: nothing changes
  EXPECT_EQ(used(), (std::vector<u32>{0}));
  take_free(2, 0);
  take_free(3, 0);
  take_free(4, 0);  // used: 3 2 1 0
  touch(entry(3));  // the head already
  EXPECT_EQ(used(), (std::vector<u32>{3, 2, 1, 0}));
  // The neighbours 2 and 0 are joined first, then entry 1 goes in front of 3.
  touch(entry(1));  // from the middle
  EXPECT_EQ(used(), (std::vector<u32>{1, 3, 2, 0}));
  touch(entry(0));  // the tail: the tail becomes the previous entry
  EXPECT_EQ(used(), (std::vector<u32>{0, 1, 3, 2}));
}

TEST_F(GlyphTextTest, SetScaleStoresTheFactors) {
  scale(22, 44);
  EXPECT_EQ(psp_load_float(DL_FONT_SCALE_X), 1.0f);
  EXPECT_EQ(psp_load_float(DL_FONT_SCALE_Y), 2.0f);
  EXPECT_EQ(psp_load_float(DL_FONT_HALF_BASE), 1.0f);
  scale(11, 0);
  EXPECT_EQ(psp_load_float(DL_FONT_SCALE_X), 0.5f);
  EXPECT_EQ(psp_load_float(DL_FONT_SCALE_Y), 0.0f);
  EXPECT_EQ(psp_load_float(DL_FONT_HALF_BASE), 0.5f);
  // A signed conversion would turn both values negative. 0x80000001 is halved to 0x40000001,
  // rounds to 2^30 as a float and doubles to 2^31; 0xFFFFFFFF comes out as 2^32 in the same way.
  scale(0x80000001u, 0xFFFFFFFFu);  // converted as unsigned
  EXPECT_EQ(psp_load_float(DL_FONT_SCALE_X), 2147483648.0f / 22.0f);
  EXPECT_EQ(psp_load_float(DL_FONT_SCALE_Y), 4294967296.0f / 22.0f);
  EXPECT_EQ(psp_load_float(DL_FONT_HALF_BASE), 2147483648.0f / 22.0f);
}

TEST_F(GlyphTextTest, WidthClasses) {
  // Pairs such as 0x2FF and 0x300, or 0xFF60 and 0xFF61, sit on either side of a range limit.
  // Values above 0xFFFF are cut to 16 bits, so 0x100B0 is classed as 0xB0.
  const struct {
    u32 c, cls;
  } CASES[] = {{0x41, 1},   {0xA7, 0},   {0xA8, 0},    {0xB0, 0},    {0xB1, 0},   {0xB4, 0},
               {0xB6, 0},   {0xD7, 0},   {0xF7, 0},    {0xE9, 1},    {0xA6, 1},   {0xB5, 1},
               {0x2FF, 1},  {0x300, 0},  {0x3042, 0},  {0xFF60, 0},  {0xFF61, 3}, {0xFF76, 3},
               {0xFF9F, 3}, {0xFFA0, 0}, {0x100B0, 0}, {0x1FF61, 3}, {0x10041, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.c);
    reg(R_A0) = c.c;
    call(dl::char_width_class::address);
    EXPECT_EQ(reg(R_V0), c.cls);
  }
}

TEST_F(GlyphTextTest, RunPutWritesTheItemAndAnEnd) {
  // The next item starts out nonzero, so the 0 found there later must be the end mark written
  // along with item 2.
  psp_store_u32(item(3), 0x77);
  reg(R_A0) = item(2);
  reg(R_A1) = 9;
  reg(R_A2) = 3;
  guest_regs.f[12] = 1.5f;
  guest_regs.f[13] = -2.5f;
  call(dl::dl_glyph_run_put::address);
  EXPECT_EQ(psp_load_u32(item(2) + DL_PLACED_GLYPH_ENTRY), 9u);
  EXPECT_EQ(psp_load_u32(item(2) + DL_PLACED_GLYPH_WIDTH_CLASS), 3u);
  EXPECT_EQ(psp_load_float(item(2) + DL_PLACED_GLYPH_X), 1.5f);
  EXPECT_EQ(psp_load_float(item(2) + DL_PLACED_GLYPH_Y), -2.5f);
  EXPECT_EQ(psp_load_u32(item(3)), 0u);
  psp_store_u32(DL_GLYPH_RUN, 5);
  call(dl::dl_text_state_reset::address);
  EXPECT_EQ(psp_load_u32(DL_GLYPH_RUN), 0u);
}

TEST_F(GlyphTextTest, Utf8TextAdvancesByClassAndRendersHalfWidthTwice) {
  scale(22, 22);
  // "A", U+00B0 (full width), line feed, U+FF76 (half-width kana), U+00E9
  set_text({0x41, 0xC2, 0xB0, 0x0A, 0xEF, 0xBD, 0xB6, 0xC3, 0xA9});
  draw(1);
  ASSERT_EQ(flushed.size(), 1u);
  // 'A' is class 1 and moves the pen from 10 to 21. The line feed takes no item; it returns x to
  // 10 and adds 22 to y. Class 3 also advances by 11, because the low bit of the class selects the
  // half advance.
  const struct {
    u32 entry, cls;
    f32 x, y;
  } ITEMS[] = {{1, 1, 10.0f, 20.0f}, {2, 0, 21.0f, 20.0f}, {3, 3, 10.0f, 42.0f}, {4, 1, 21.0f, 42.0f}};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u32(item(i) + DL_PLACED_GLYPH_ENTRY), ITEMS[i].entry);
    EXPECT_EQ(psp_load_u32(item(i) + DL_PLACED_GLYPH_WIDTH_CLASS), ITEMS[i].cls);
    EXPECT_EQ(psp_load_float(item(i) + DL_PLACED_GLYPH_X), ITEMS[i].x);
    EXPECT_EQ(psp_load_float(item(i) + DL_PLACED_GLYPH_Y), ITEMS[i].y);
  }
  EXPECT_EQ(psp_load_u32(item(4)), 0u);
  EXPECT_EQ(psp_load_u16(entry(0) + DL_GLYPH_ENTRY_CODE), 0x3041u);  // the character-code routine's
  EXPECT_EQ(psp_load_u16(entry(1) + DL_GLYPH_ENTRY_CODE), 0xB0u);
  EXPECT_EQ(psp_load_u16(entry(2) + DL_GLYPH_ENTRY_CODE), 0xFF76u);
  EXPECT_EQ(psp_load_u16(entry(3) + DL_GLYPH_ENTRY_CODE), 0xE9u);
  // A twice (class 1), U+00B0 once, U+FF76 once, U+00E9 twice, 1 pixel apart
  ASSERT_EQ(renders.size(), 6u);
  // cell 0: x = (3 + 1 + 0) * 64, y = 0 + 1000 - 18 * 64; cell 1: x = (3 + 1 + 22) * 64
  EXPECT_EQ(renders[0].x, 256);
  // The glyph's top lies above the cell's baseline offset here, which gives -152.
  EXPECT_EQ(renders[0].y, 1000 - 1152);
  EXPECT_EQ(renders[1].x, 320);
  EXPECT_EQ(renders[1].code, 0x3041u);
  EXPECT_EQ(renders[2].x, 1664);
  EXPECT_EQ(renders[0].buffer, TEXTURE);
  EXPECT_EQ(psp_load_u8(entry(1) + DL_GLYPH_ENTRY_CELL), 1u);
  EXPECT_EQ(psp_load_u16(entry(1) + DL_GLYPH_ENTRY_U), 22u);
  EXPECT_EQ(psp_load_u16(entry(1) + DL_GLYPH_ENTRY_V), 0u);
  EXPECT_EQ(psp_load_u16(entry(1) + DL_GLYPH_ENTRY_WIDTH), 21u);
  EXPECT_EQ(psp_load_u16(entry(1) + DL_GLYPH_ENTRY_HEIGHT), 23u);
  // drawn again: every glyph comes from the cache
  renders.clear();
  // The run is rebuilt from its first item, with the same entries as before, while nothing is
  // rendered.
  draw(1);
  EXPECT_TRUE(renders.empty());
  EXPECT_EQ(psp_load_u32(item(3) + DL_PLACED_GLYPH_ENTRY), 4u);
}

TEST_F(GlyphTextTest, CellGeometryOnTheSecondPageAndTheWideGlyph) {
  scale(22, 22);
  info_left = -5;  // a negative left offset counts as 0
  // entry 123: page 1, cell 13 (column 2, row 1)
  for (u32 i = 0; i < 123; ++i) take_free(0x9000 + i, 7);
  // The two bytes decode to (2 << 6) | 0x3F = 0xBF. The filler entries have other codes and class
  // 7, so the lookup misses and takes entry 123.
  set_text({0xC2, 0xBF});
  draw(1);
  ASSERT_EQ(renders.size(), 2u);  // U+00BF is class 1
  EXPECT_EQ(renders[0].buffer, TEXTURE + 32768);
  // Entry 123 is cell 123 - 110 = 13, and 13 = 1 * 11 + 2. Column 2 starts at pixel 44, and the
  // added 1 is the margin kept to the left of each glyph.
  EXPECT_EQ(renders[0].x, (0 + 1 + 44) * 64);
  EXPECT_EQ(renders[0].y, 1536 + 1000 - 18 * 64);
  const u32 e = entry(123);
  EXPECT_EQ(psp_load_u8(e + DL_GLYPH_ENTRY_PAGE), 1u);
  EXPECT_EQ(psp_load_u8(e + DL_GLYPH_ENTRY_CELL), 13u);
  // The larger rectangle for this code changes only what is read from the texture; the render
  // position above follows the usual cell.
  EXPECT_EQ(psp_load_u16(e + DL_GLYPH_ENTRY_U), 42u);  // 44 - 2
  EXPECT_EQ(psp_load_u16(e + DL_GLYPH_ENTRY_V), 25u);  // 24 + 1
  EXPECT_EQ(psp_load_u16(e + DL_GLYPH_ENTRY_WIDTH), 24u);
  EXPECT_EQ(psp_load_u16(e + DL_GLYPH_ENTRY_HEIGHT), 24u);
  EXPECT_EQ(psp_load_u32(item(0) + DL_PLACED_GLYPH_ENTRY), 124u);
}

TEST_F(GlyphTextTest, ShiftJisSingleAndPairBytes) {
  scale(22, 22);
  psp_store_u16(DL_CHAR_TABLE + 2 * 1, 0x41);  // '!' -> a code below 0x80: class 3
  psp_store_u16(DL_CHAR_TABLE + 2 * (0xA0 + 160), 0x8E);  // the pair 0x88 0xA0 (index 0xA0)
  set_text({0x21, 0x22, 0xB1, 0x88, 0xA0, 0x7F});
  draw(0, 0.0f, 0.0f);
  // The pair's code 0x8E isn't below 0x80, so it keeps class 0 and advances the pen from 33 to 55.
  // 0x21 would be class 1 by its byte, but its table code 0x41 makes it class 3.
  const struct {
    u32 code, cls;
    f32 x;
  } ITEMS[] = {{0x41, 3, 0.0f}, {0x102, 1, 11.0f}, {0x100 + 0xB1 - 0xA0 + 96, 3, 22.0f}, {0x8E, 0, 33.0f},
               {0x100, 1, 55.0f}};  // 0x7F: index 0
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(entry(i) + DL_GLYPH_ENTRY_CODE), ITEMS[i].code);
    EXPECT_EQ(psp_load_u32(item(i) + DL_PLACED_GLYPH_WIDTH_CLASS), ITEMS[i].cls);
    EXPECT_EQ(psp_load_float(item(i) + DL_PLACED_GLYPH_X), ITEMS[i].x);
  }
  EXPECT_EQ(psp_load_u32(item(5)), 0u);
  EXPECT_EQ(renders.size(), 7u);  // the class-1 '"' and 0x7F twice, the others once
}

TEST_F(GlyphTextTest, ByEncodingAndUtf8EntriesChooseTheMode) {
  scale(22, 22);
  set_text({0x21});
  psp_store_u16(DL_CHAR_TABLE + 2 * 1, 0x21);
  psp_store_u8(DL_TEXT_ENCODING, 1);  // Shift JIS
  reg(R_A0) = TEXT;
  reg(R_A1) = 0x11223344;
  reg(R_A2) = 0x55;
  // Must be overwritten by the routine. Handed on as it is, 7 would select UTF-8 and give class 1
  // instead of the 3 expected below.
  reg(R_A3) = 7;
  call(dl::dl_text_draw_by_encoding::address);
  EXPECT_EQ(psp_load_u32(item(0) + DL_PLACED_GLYPH_WIDTH_CLASS), 3u);
  // With a fresh cache the next glyph lands in entry 0 again, so its code shows which decoding
  // path ran.
  init_cache();
  psp_store_u8(DL_TEXT_ENCODING, 0);
  reg(R_A0) = TEXT;
  reg(R_A1) = 0x11223344;
  reg(R_A2) = 0x55;
  // Here 0 would select Shift JIS if it were handed on; the code 0x3021 comes only from the UTF-8
  // path.
  reg(R_A3) = 0;
  call(dl::dl_text_draw_by_encoding::address);
  EXPECT_EQ(psp_load_u16(entry(0) + DL_GLYPH_ENTRY_CODE), 0x3021u);
  init_cache();
  reg(R_A0) = TEXT;
  reg(R_A1) = 0x11223344;
  reg(R_A2) = 0x55;
  reg(R_A3) = 0;
  call(dl::dl_text_draw_utf8::address);
  EXPECT_EQ(psp_load_u16(entry(0) + DL_GLYPH_ENTRY_CODE), 0x3021u);
  EXPECT_EQ(flushed.size(), 3u);
}

TEST_F(GlyphTextTest, EmptyAndTruncatedTexts) {
  scale(22, 22);
  set_text({});
  draw(1);
  // The run is reset to its end mark before decoding, and a run that starts with the end mark
  // isn't flushed.
  EXPECT_TRUE(flushed.empty());
  const std::vector<std::vector<u8>> TRUNCATED = {
      {0x41, 0xC3}, {0x41, 0xE3, 0x81}, {0x41, 0xE3}, {0x41, 0xF0, 0x90}};
  // A NUL where a continuation byte is due ends the text before an item is placed for the broken
  // character. The 'A' in front of it is still drawn.
  for (const auto& t : TRUNCATED) {
    init_cache();
    set_text(t);
    draw(1);
    EXPECT_EQ(psp_load_u32(item(0) + DL_PLACED_GLYPH_ENTRY), 1u);
    EXPECT_EQ(psp_load_u32(item(1)), 0u);
  }
  init_cache();
  set_text({0x41, 0x88});  // a lead byte without its trail byte
  draw(0);
  EXPECT_EQ(psp_load_u32(item(1)), 0u);
  // Four truncated UTF-8 texts and one Shift JIS text; the empty one adds nothing.
  EXPECT_EQ(flushed.size(), 5u);
}

TEST_F(GlyphTextTest, ThreeByteLeadF0AndStrayContinuationBytes) {
  scale(22, 22);
  // 0xF0 0x9F 0x98 read as a three-byte sequence: (0 << 12) | (0x1F << 6) | 0x18
  set_text({0xF0, 0x9F, 0x98, 0x85, 0x41});
  draw(1);
  EXPECT_EQ(psp_load_u16(entry(0) + DL_GLYPH_ENTRY_CODE), 0x7D8u);
  // 0x85 0x41 0x00: a three-byte sequence reading 0x41 as a continuation byte, then the NUL ends
  EXPECT_EQ(psp_load_u32(item(1)), 0u);
}

TEST_F(GlyphTextTest, LongTextsAreCutAfter510Items) {
  scale(22, 22);
  std::vector<u8> text(600, 0x41);
  text[5] = 0x0A;
  set_text(text);
  draw(1);
  // The line feed takes no item, so 510 of the 599 letters are placed. They share one cache entry,
  // and the end mark goes into a slot after the last item.
  EXPECT_EQ(psp_load_u32(item(509) + DL_PLACED_GLYPH_ENTRY), 1u);
  EXPECT_EQ(psp_load_u32(item(510)), 0u);
}

TEST_F(GlyphTextTest, NoEntryToSpareGivesABlankItem) {
  scale(22, 22);
  for (u32 i = 0; i < DL_GLYPH_ENTRY_COUNT; ++i) take_free(0x9000 + i, 0);  // all used, none stale
  set_text({0x41, 0x42});
  draw(1);
  EXPECT_TRUE(renders.empty());
  // The blank item can't use 0, which would end the run at that point. The pen still advances by
  // the character's class, so the second item stands at 21.
  EXPECT_EQ(psp_load_u32(item(0) + DL_PLACED_GLYPH_ENTRY), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(item(1) + DL_PLACED_GLYPH_ENTRY), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_float(item(1) + DL_PLACED_GLYPH_X), 21.0f);
  EXPECT_EQ(flushed.size(), 1u);
  // a stale entry is taken back and rendered
  psp_store_u8(entry(0) + DL_GLYPH_ENTRY_AGE, 2);
  // 'A' takes the stale entry and gives it age 1, so nothing is left for 'B', which stays blank.
  draw(1);
  EXPECT_EQ(cleared, (std::vector<u32>{entry(0)}));
  EXPECT_EQ(psp_load_u32(item(0) + DL_PLACED_GLYPH_ENTRY), 1u);
  EXPECT_EQ(psp_load_u32(item(1) + DL_PLACED_GLYPH_ENTRY), 0xFFFFFFFFu);
}

TEST_F(GlyphTextTest, FontFailuresPrintAndDrawNothing) {
  scale(22, 22);
  set_text({0x41, 0x42});
  info_result = 0x80460003;
  draw(1);
  EXPECT_TRUE(flushed.empty());
  EXPECT_TRUE(renders.empty());
  ASSERT_EQ(printed.size(), 1u);
  // The second number is the index of the entry being filled and the third is the font call's
  // error.
  EXPECT_EQ(printed[0], std::to_string(DL_FMT_CHAR_INFO_FAILED) + " 0 " + std::to_string(0x80460003u));
  EXPECT_EQ(psp_load_u16(entry(0) + DL_GLYPH_ENTRY_CODE), 0x3041u);  // the entry keeps the key
  info_result = 0;
  image_result = 0x80460003;
  draw(1);  // 'A' is found in the cache, 'B' fails to render
  // 'A' had already been placed in the run, yet the failure on 'B' drops the whole run.
  EXPECT_TRUE(flushed.empty());
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[1].substr(0, printed[1].rfind(' ')),
            std::to_string(DL_FMT_GLYPH_IMAGE_FAILED) + " " + std::to_string(0x80460003u));
  // 'B' is class 1 and would be rendered twice, but the first failure ends the call.
  EXPECT_EQ(renders.size(), 1u);
}

TEST_F(GlyphTextTest, SecondImpressionFailureAlsoEndsTheCall) {
  scale(22, 22);
  set_text({0x41});
  u32 n = 0;
  // Replaces the fixture's fake and fails only the second call. 'A' is class 1, so its second
  // impression is the one that fails.
  fake_hle(game::imports::sceFontGetCharGlyphImage::nid, [this, &n] { reg(R_V0) = ++n == 2 ? 0x80460003 : 0; });
  draw(1);
  EXPECT_EQ(n, 2u);
  EXPECT_TRUE(flushed.empty());
  EXPECT_EQ(printed.size(), 1u);
}

TEST_F(GlyphTextTest, ShutdownReleasesTextureFontAndLibrary) {
  std::vector<std::string> log;
  fake_fn(dl::dl_service_call::address,
          [&] { log.push_back("service " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
  // The fakes hold these by reference, so a new value counts from the next shutdown call on.
  u32 close_result = 0, done_result = 0;
  fake_hle(game::imports::sceFontClose::nid, [&] {
    log.push_back("close " + std::to_string(reg(R_A0)));
    reg(R_V0) = close_result;
  });
  fake_hle(game::imports::sceFontDoneLib::nid, [&] {
    log.push_back("done " + std::to_string(reg(R_A0)));
    reg(R_V0) = done_result;
  });
  call(dl::dl_font_shutdown::address);
  EXPECT_EQ(log, (std::vector<std::string>{"service 3 " + std::to_string(TEXTURE), "close " + std::to_string(FONT),
                                           "done " + std::to_string(LIB)}));
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(psp_load_u32(DL_GLYPH_TEXTURE), TEXTURE);
  log.clear();
  // Without a texture the service isn't called, and the failed close must keep the library call
  // from running, so the log has a single entry.
  psp_store_u32(DL_GLYPH_TEXTURE, 0);
  close_result = 7;
  call(dl::dl_font_shutdown::address);
  EXPECT_EQ(log, (std::vector<std::string>{"close " + std::to_string(FONT)}));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].substr(0, printed[0].rfind(' ')), std::to_string(DL_FMT_FONT_CLOSE_FAILED) + " 7");
  log.clear();
  close_result = 0;
  done_result = 9;
  call(dl::dl_font_shutdown::address);
  // The texture is still 0, so only the close and the library call are logged.
  EXPECT_EQ(log.size(), 2u);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[1].substr(0, printed[1].rfind(' ')), std::to_string(DL_FMT_FONT_DONE_FAILED) + " 9");
}

TEST_F(GlyphTextTest, MemoryWrappers) {
  std::vector<std::string> log;
  fake_fn(dl::dl_service_call::address, [&] {
    // An allocation passes a pointer to a request, with the size at +0 and the block returned at
    // +4. The result register is 0 here, so the address the wrappers return must have come from
    // the request.
    if (reg(R_A0) == 2) {
      log.push_back("alloc " + std::to_string(psp_load_u32(reg(R_A1))));
      psp_store_u32(reg(R_A1) + 4, 0x09B00000);
      reg(R_V0) = 0;
    } else {
      log.push_back("free " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0x44;
    }
  });
  reg(R_A0) = 300;
  call(dl::dl_service_alloc::address);
  EXPECT_EQ(reg(R_V0), 0x09B00000u);
  // The callbacks get a context first and must drop it. If it were handed on, the log would show
  // 192 in place of 500.
  reg(R_A0) = 0xC0;
  reg(R_A1) = 500;
  call(dl::dl_font_lib_alloc::address);
  EXPECT_EQ(reg(R_V0), 0x09B00000u);
  reg(R_A0) = 0x09B00010;
  call(dl::dl_service_free::address);
  // Releasing ends in a tail call, so the service's own result comes back unchanged.
  EXPECT_EQ(reg(R_V0), 0x44u);
  reg(R_A0) = 0xC0;
  reg(R_A1) = 0x09B00020;
  call(dl::dl_font_lib_free::address);
  EXPECT_EQ(reg(R_V0), 0x44u);
  EXPECT_EQ(log, (std::vector<std::string>{"alloc 300", "alloc 500", "free " + std::to_string(0x09B00010),
                                           "free " + std::to_string(0x09B00020)}));
}
