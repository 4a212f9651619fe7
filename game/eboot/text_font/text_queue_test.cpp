// The text queues: frame start defaults and ageing, setters, the full layer, the pool rule, the
// formatted entry, and the order of the layer draw walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/eboot/text_font/text_system.h"
#include "game/eboot/text_font/text_test_libc.h"

namespace {

namespace eb = game::eboot;
// Guest address that every test uses as the TextSystem; run() passes it in a0, and the offsets in
// the checks are relative to it.
constexpr u32 TEXT = 0x099712C0;
constexpr u32 STRING = 0x08A00000;

// The fixture runs the registered guest routines against guest memory: a test writes state and
// arguments, calls a routine by address, then reads back the entries, counts and pool. Routines
// replaced through fake_fn are observed by their arguments or their call count. Tests that queue
// text depend on the queue pointers written in SetUp, because entry_open finds a layer's entries
// through that table and not by a fixed offset.
class TextQueueTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The six queues are laid end to end, which lets entry() compute an entry's address without
    // reading the pointer table, and makes the slot just past a layer's last one the first slot of
    // the next layer.
    for (u32 l = 0; l < TEXT_SYSTEM_LAYERS; ++l)
      psp_store_u32(TEXT + TEXT_SYSTEM_QUEUES + 4 * l, TEXT + TEXT_SYSTEM_QUEUE_BASE + TEXT_SYSTEM_QUEUE_BYTES * l);
    // Fills byte by byte from a0, a1 and a2. It leaves v0 alone, which is enough here because the
    // callers in the text queues do not use memset's result.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
  }
  // Sets a0 to TEXT first and the listed registers after it, so an explicit R_A0 in args would
  // win. Registers that are not listed keep whatever the previous call left in them.
  void run(u32 address, std::vector<std::pair<int, u32>> args = {}) {
    reg(R_A0) = TEXT;
    for (auto [r, v] : args) reg(r) = v;
    call(address);
  }
  // The loop runs one step past the last character to write the zero terminator, so n characters
  // take 2 * (n + 1) bytes: "Hi" takes 6.
  static void put_string(u32 at, const std::u16string& s) {
    for (size_t i = 0; i <= s.size(); ++i) psp_store_u16(at + 2 * i, i < s.size() ? s[i] : 0);
  }
  // Reads up to the zero halfword. The limit of 0x3000 units keeps a string without a terminator
  // from running on through guest memory.
  static std::u16string read_string(u32 at) {
    std::u16string s;
    for (u32 c; (c = psp_load_u16(at)) != 0 && s.size() < 0x3000; at += 2) s += static_cast<char16_t>(c);
    return s;
  }
  // The index n is not bounded: entry(0, 128) is the same address as entry(1, 0), which the
  // full-layer test uses to look for a write past the end.
  static u32 entry(u32 layer, u32 n) { return TEXT + TEXT_SYSTEM_QUEUE_BASE + TEXT_SYSTEM_QUEUE_BYTES * layer + TEXT_ENTRY_SIZE * n; }
  static u32 count(u32 layer) { return psp_load_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + layer); }
  // Reusing STRING for each call is fine because text_put_wide copies the text into the pool;
  // entries queued earlier point at their pool copies and not at this buffer.
  void put(const std::u16string& s) {
    put_string(STRING, s);
    run(eb::text_put_wide::address, {{R_A1, STRING}});
  }
};

TEST_F(TextQueueTest, FrameStartResetsStateAndAgesTheGlyphCache) {
  for (u32 l = 0; l < TEXT_SYSTEM_LAYERS; ++l) {
    psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + l, 7);
    psp_store_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS + l, 3);
  }
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x100);
  psp_store_u16(TEXT + TEXT_SYSTEM_X, 5);
  psp_store_u16(TEXT + TEXT_SYSTEM_Y, 6);
  psp_store_u16(TEXT + TEXT_SYSTEM_DEPTH, 9);
  psp_store_u8(TEXT + TEXT_SYSTEM_COLOUR, 4);
  psp_store_u8(TEXT + TEXT_SYSTEM_LAYER, 3);
  // At 255 the increment has to wrap to 0 in the byte, which is checked after the call.
  psp_store_u8(TEXT + TEXT_SYSTEM_FRAME_COUNTER, 255);
  psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 0, 2);
  // Slot 431 is the last of the 432, so together with slot 0 it shows that the ageing loop covers
  // both ends.
  psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 431, 1);
  psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 432, 5);  // past the ages: untouched
  run(eb::text_frame_begin::address);
  for (u32 l = 0; l < TEXT_SYSTEM_LAYERS; ++l) {
    EXPECT_EQ(count(l), 0u);
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS + l), 0u);
  }
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 0), 1u);
  // This slot had no age set. The routine decrements only nonzero ages, so it stays at 0 and does
  // not wrap to 255.
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 1), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 431), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 432), 5u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_X), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_Y), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_DEPTH), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_CHAR_W), 20u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_CHAR_H), 20u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_LINE_H), 20u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_LAYER), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_FRAME_STARTED), 1u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_NEXT_PALETTE), 32u);
  // The pulse is computed from phase 31, before the counter steps: sin = -0.195.
  EXPECT_EQ(psp_load_u32(TEXT + TEXT_SYSTEM_PULSE_COLOUR), 68u | (225u << 8) | (246u << 16));
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_FRAME_COUNTER), 0u);

  // A second frame start takes slot 0 from 1 to 0: an age of 2 lasts for exactly two frame starts.
  // The counter goes on from its wrapped value, 0 to 1.
  run(eb::text_frame_begin::address);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 0), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_FRAME_COUNTER), 1u);
}

TEST_F(TextQueueTest, GlyphCacheResetEmptiesMapAgesAndCounters) {
  psp_store_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 431, 2);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR, 3);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED, 4);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED, 5);
  u32 memset_args[3] = {};
  // Replaces the filling fake from SetUp with one that only records its arguments. The age stored
  // in slot 431 therefore stays at 2, and the clearing of the ages is checked through the address,
  // value and length passed to memset.
  fake_fn(eb::memset::address, [&] {
    memset_args[0] = reg(R_A0);
    memset_args[1] = reg(R_A1);
    memset_args[2] = reg(R_A2);
  });
  run(eb::glyph_cache_reset::address);
  // The fill writes eight halfwords per pass, so the map size has to be a multiple of eight.
  // 0xFFF0 units take 8190 passes and end exactly after unit 0xFFEF; one more pass would overwrite
  // what follows the map.
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * 0xFFEF), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * 0xFFF0), 0u);  // the pending table follows
  EXPECT_EQ(memset_args[0], TEXT + TEXT_SYSTEM_GLYPH_AGES);
  EXPECT_EQ(memset_args[1], 0u);
  EXPECT_EQ(memset_args[2], 432u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED), 0u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED), 0u);
}

TEST_F(TextQueueTest, SetLayerClampsTheSignedLowByte) {
  // Only the low byte counts, and it is signed: 0x105 becomes 5, 0xFF becomes -1 and is raised to
  // 0, and 0xFFFFFFFD has the low byte 0xFD, which is -3 and also gives 0. Values of 6 and 9 are
  // lowered to 5.
  const std::pair<u32, u32> cases[] = {{0xFFFFFFFD, 0}, {9, 5}, {0x105, 5}, {0xFF, 0}, {3, 3}, {5, 5}, {0, 0}, {6, 5}};
  for (auto [in, out] : cases) {
    SCOPED_TRACE(in);
    // A starting value outside 0..5 makes a missing store visible, above all in the cases that
    // expect 0.
    psp_store_u8(TEXT + TEXT_SYSTEM_LAYER, 0x77);
    run(eb::text_set_layer::address, {{R_A1, in}});
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_LAYER), out);
  }
}

TEST_F(TextQueueTest, SettersAndTheirEntry) {
  // The width is stored as a byte, so 0x110 is kept as 0x10. This call also overwrites the line
  // height, which is why a separate line height has to be set after it.
  run(eb::text_set_attr_pair::address, {{R_A1, 0x110}, {R_A2, 24}});
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_CHAR_W), 0x10u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_CHAR_H), 24u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_LINE_H), 24u);
  run(eb::text_set_attr_351::address, {{R_A1, 30}});
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_CHAR_H), 24u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_LINE_H), 30u);
  run(eb::text_set_layer::address, {{R_A1, 2}});
  put_string(STRING, u"Hi");
  // Each argument is cut to the width of its field: x 0xFFFFFFF6 (-10) is stored as 0xFFF6, y
  // 0x10007 as 7 and colour 0x1FD as 0xFD. The string comes in t0 because a3 holds the colour.
  run(eb::text_put_wide_colour::address, {{R_A1, 0xFFFFFFF6}, {R_A2, 0x10007}, {R_A3, 0x1FD}, {R_T0, STRING}});
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_X), 0xFFF6u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_Y), 7u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 0xFDu);
  const u32 e = entry(2, 0);
  EXPECT_EQ(count(2), 1u);
  EXPECT_EQ(count(0), 0u);
  EXPECT_EQ(psp_load_u16(e + TEXT_ENTRY_X), 0xFFF6u);
  EXPECT_EQ(psp_load_u16(e + TEXT_ENTRY_Y), 7u);
  EXPECT_EQ(psp_load_u8(e + TEXT_ENTRY_CHAR_W), 0x10u);
  EXPECT_EQ(psp_load_u8(e + TEXT_ENTRY_CHAR_H), 24u);
  EXPECT_EQ(psp_load_u8(e + TEXT_ENTRY_COLOUR), 0xFDu);
  EXPECT_EQ(psp_load_u8(e + TEXT_ENTRY_LINE_H), 30u);
  EXPECT_EQ(psp_load_u32(e + TEXT_ENTRY_STRING), TEXT + TEXT_SYSTEM_POOL);
  EXPECT_EQ(read_string(TEXT + TEXT_SYSTEM_POOL), u"Hi");
  // Two characters and the terminator are three halfwords, so the offset moves by 6 bytes and the
  // next string starts right behind the terminator.
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 6u);

  put_string(STRING, u"Yo");
  run(eb::text_put_wide_at::address, {{R_A1, 40}, {R_A2, 50}, {R_A3, STRING}});
  EXPECT_EQ(count(2), 2u);
  EXPECT_EQ(psp_load_u16(entry(2, 1) + TEXT_ENTRY_X), 40u);
  EXPECT_EQ(psp_load_u16(entry(2, 1) + TEXT_ENTRY_Y), 50u);
  EXPECT_EQ(psp_load_u32(entry(2, 1) + TEXT_ENTRY_STRING), TEXT + TEXT_SYSTEM_POOL + 6);
  EXPECT_EQ(read_string(TEXT + TEXT_SYSTEM_POOL + 6), u"Yo");
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_X), 40u);  // queuing never moves the position
}

TEST_F(TextQueueTest, FullLayerDropsTheEntryWhole) {
  // Leaves room for exactly one more entry, so the first put succeeds and the second finds the
  // layer full.
  psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + 0, 127);
  put(u"A");
  EXPECT_EQ(count(0), 128u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 4u);
  put(u"B");
  EXPECT_EQ(count(0), 128u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 4u);
  // The queues are adjacent, so an entry written at index 128 would land here. A zero string
  // pointer shows that the refused call wrote nothing beyond the queue.
  EXPECT_EQ(psp_load_u32(entry(0, 128) + TEXT_ENTRY_STRING), 0u);  // the next layer's first entry
  // Faked so that its calls can be counted; a count of zero after text_printf_here is the sign
  // that the format was never processed.
  fake_fn(eb::utf8_sequence_length::address, [] {});
  run(eb::text_printf_here::address, {{R_A1, STRING}});
  EXPECT_EQ(calls(eb::utf8_sequence_length::address), 0u) << "nothing is formatted";
  EXPECT_EQ(count(0), 128u);
  psp_store_u8(TEXT + TEXT_SYSTEM_LAYER, 1);  // other layers are unaffected
  put(u"C");
  EXPECT_EQ(count(1), 1u);
}

TEST_F(TextQueueTest, PoolRuleCutsAtTheLastHalfword) {
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x2FFA);
  // A goes to 0x2FFA, B to 0x2FFC and C to 0x2FFE. The next offset would be 0x3000, so it is
  // pulled back to 0x2FFE and the overflow flag is set. D overwrites C there, and the terminator
  // then overwrites D, leaving "AB". With the flag set the offset is not advanced again.
  put(u"ABCD");
  EXPECT_EQ(read_string(TEXT + TEXT_SYSTEM_POOL + 0x2FFA), u"AB");
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x2FFEu);
  // With the pool used up the entry is still queued, but X, Y and the terminator all go to 0x2FFE
  // in turn, so its text reads as empty and the earlier "AB" keeps its terminator.
  put(u"XY");
  EXPECT_EQ(psp_load_u32(entry(0, 1) + TEXT_ENTRY_STRING), TEXT + TEXT_SYSTEM_POOL + 0x2FFE);
  EXPECT_EQ(read_string(TEXT + TEXT_SYSTEM_POOL + 0x2FFA), u"AB");
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x2FFEu);
  // A string that just fits ends on the last halfword; the offset stays there.
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x2FFA);
  // P and Q go to 0x2FFA and 0x2FFC and the terminator to 0x2FFE, so the overflow flag stays
  // clear. Here the check after the loop is what brings the offset back from 0x3000 to 0x2FFE.
  put(u"PQ");
  EXPECT_EQ(read_string(TEXT + TEXT_SYSTEM_POOL + 0x2FFA), u"PQ");
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x2FFEu);
  // An empty string queues an entry and uses one halfword.
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x10);
  put(u"");
  // The four entries are "ABCD", "XY", "PQ" and the empty string: running out of pool space does
  // not stop entries from being queued.
  EXPECT_EQ(count(0), 4u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x12u);
}

TEST_F(TextQueueTest, PrintfHereFormatsIntoTheWorkBufferAndAppends) {
  u32 memset_args[3] = {};
  text_test::install_libc([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); });
  // Installed after install_libc so that this version is the one in effect. It always writes
  // zeros, and the fill value that was requested is checked separately through memset_args[1].
  fake_fn(eb::memset::address, [&] {
    memset_args[0] = reg(R_A0);
    memset_args[1] = reg(R_A1);
    memset_args[2] = reg(R_A2);
    for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, 0);
  });
  // The formatted text is the argument words in order: a2 to t3, then the caller's stack word.
  text_test::write(STRING, "%x%x%x%x%x%x%x");
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x40);
  const u32 sp = reg(R_SP);
  // The frame is 832 bytes and the six register words fill offsets 808 to 831, so the seventh word
  // is read at offset 832, the caller's own stack pointer. Changing the frame size without moving
  // the register words would open a gap between t3 and this word.
  psp_store_u32(sp, 0x7);  // the caller's first stack argument
  run(eb::text_printf_here::address,
      {{R_A1, STRING}, {R_A2, 1}, {R_A3, 2}, {R_T0, 3}, {R_T1, 4}, {R_T2, 5}, {R_T3, 6}});
  EXPECT_EQ(count(0), 1u);
  EXPECT_EQ(psp_load_u32(entry(0, 0) + TEXT_ENTRY_STRING), TEXT + TEXT_SYSTEM_POOL + 0x40);
  EXPECT_EQ(memset_args[1], 0u);
  EXPECT_EQ(memset_args[2], 768u);
  EXPECT_EQ(read_string(TEXT + TEXT_SYSTEM_POOL + 0x40), u"1234567");  // decoded as UTF-8 into the pool
  // Seven characters and a terminator are eight halfwords, 16 bytes, which takes the offset from
  // 0x40 to 0x50.
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x50u);
  // The buffer starts at sp - 832 + 16 and ends at sp - 48, while the argument words start at sp -
  // 24; the saved registers lie between the two.
  EXPECT_LT(memset_args[0] + 768, sp - 24 + 1);  // the buffer lies inside the frame, below the words
}

TEST_F(TextQueueTest, DrawWalkGoesLayerByLayerEntriesThenIcons) {
  std::vector<std::string> log;
  // The glyph preparation of a layer shows as its render state appended to the layer's chain.
  psp_store_u32(0x08A62C40, 0x08A40000);
  fake_fn(eb::gfx_list_ptr_get::address, [&] { reg(R_V0) = 0x08A50000; });
  fake_fn(eb::gfx_list_ptr_set::address, [] {});
  // Blocks appended to a chain: the text render state (12 words), the icon sheet state (22) and
  // an icon sprite (8), whose first vertex's x tells the icon (icon i of layer L at x 10L + i).
  fake_fn(eb::gfx_chain_append::address, [&] {
    // The layer is read from the draw layer field at the time of the append, so the log also shows
    // that text_layer_draw sets that field before it calls the routines that build the blocks.
    const std::string where = " chain" + std::to_string(reg(R_A3)) + " layer" +
                              std::to_string(psp_load_u8(TEXT + TEXT_SYSTEM_DRAW_LAYER));
    if (reg(R_A2) == 12) log.push_back("prepare" + where);
    if (reg(R_A2) == 22) log.push_back("icons" + where);
    // The block's eight words are the 32 bytes just before a1, so a1 - 32 is its start and the
    // first vertex's x is the halfword 8 bytes in.
    if (reg(R_A2) == 8) log.push_back("icon " + std::to_string(psp_load_u16(reg(R_A1) - 32 + 8)));
  });
  fake_fn(eb::res_registry_find::address, [] {});
  fake_fn(eb::tagged_pack_entry_lookup::address, [] {});
  fake_fn(eb::pow2_exponent_ceil::address, [] {});
  for (u32 l = 0; l < TEXT_SYSTEM_LAYERS; ++l)
    for (u32 i = 0; i < 10; ++i) psp_store_u16(TEXT + TEXT_SYSTEM_ICONS + TEXT_SYSTEM_ICON_LIST_BYTES * l + TEXT_ICON_SIZE * i, 10 * l + i);
  // Each entry holds one uncached character; its drawing shows as the pen's advance, the pen
  // starting at the entry's x, which is the entry's index here.
  fake_fn(eb::text_char_advance::address, [&] {
    EXPECT_EQ(reg(R_A0), TEXT);
    log.push_back("entry " + std::to_string(psp_load_u16(TEXT + TEXT_SYSTEM_PEN_X)));
    reg(R_V0) = 0;
  });
  psp_store_u16(STRING, 0xFFF5);  // never cached
  psp_store_u16(STRING + 2, 0);
  // Indices run across all layers: with 128 entries to a layer, 640 is entry 0 of layer 5. The x
  // of each entry is set to this index so that the log can name it.
  for (u32 n : {0u, 1u, 640u}) {
    psp_store_u16(TEXT + TEXT_SYSTEM_QUEUE_BASE + TEXT_ENTRY_SIZE * n + TEXT_ENTRY_X, n);
    psp_store_u32(TEXT + TEXT_SYSTEM_QUEUE_BASE + TEXT_ENTRY_SIZE * n + TEXT_ENTRY_STRING, STRING);
  }
  const u32 chain_cases[] = {0x088949b4, 0x088949c0, 0x088949c8, 0x088949d0, 0x088949d8, 0x088949e0};
  for (u32 d = 0; d < 6; ++d) psp_store_u32(0x08931DAC + 4 * d, chain_cases[d]);
  // A marker value: the draw layer is written only for a layer that has entries or icons, so an
  // empty frame has to leave it as it is.
  psp_store_u8(TEXT + TEXT_SYSTEM_DRAW_LAYER, 0x33);
  run(eb::text_frame_draw::address);  // nothing queued: nothing drawn
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_DRAW_LAYER), 0x33u);

  psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + 0, 2);
  psp_store_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS + 0, 1);
  psp_store_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS + 3, 4);  // icons only
  psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + 5, 1);
  run(eb::text_frame_draw::address);
  // Layers go in rising order, and within a layer the entries come before the icons. Layer 3 has
  // no "prepare" line because glyph_frame_prepare is called only when a layer has entries. Its
  // icons carry x values 30 to 33, from 10 * 3 + i.
  const std::vector<std::string> want = {
      "prepare chain9 layer0", "entry 0", "entry 1", "icons chain9 layer0", "icon 0",
      "icons chain12 layer3", "icon 30", "icon 31", "icon 32", "icon 33", "prepare chain14 layer5", "entry 640"};
  EXPECT_EQ(log, want);

  log.clear();
  // 6 is just past the last layer. The other two sign-extend to -1, which the unsigned comparison
  // sees as a very large number, so all three are rejected without touching any counts.
  for (u32 layer : {6u, 0xFFu, 0xFFFFFFFFu}) run(eb::text_layer_draw::address, {{R_A1, layer}});
  EXPECT_TRUE(log.empty());
  run(eb::text_layer_draw::address, {{R_A1, 0x105}});  // low byte 5
  EXPECT_EQ(log, (std::vector<std::string>{"prepare chain14 layer5", "entry 640"}));
}

TEST_F(TextQueueTest, PrintfCallsPositionColourAndEncoding) {
  // colour tells whether a3 carries a colour index, which moves the format to t0 and the first
  // argument to t1. flag is the encoding the call passes on: 1 for UTF-8, 0 for Shift-JIS.
  struct Case {
    u32 address;
    bool colour;
    u32 flag;
  };
  const Case cases[] = {{eb::text_printf::address, false, 1},
                        {eb::text_printf_attr::address, true, 1},
                        {eb::text_printf_variant::address, false, 0},
                        {eb::text_printf_attr_variant::address, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    text_test::install_libc([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); });
    text_test::write(STRING, "%x%x%x%x");
    // A decoder that takes one byte per character: a1 points at the cursor, which is moved on by
    // one, and the byte is returned in v0.
    fake_fn(eb::utf8_next_char::address, [&] {
      const u32 p = psp_load_u32(reg(R_A1));
      psp_store_u32(reg(R_A1), p + 1);
      reg(R_V0) = psp_load_u8(p);
    });
    fake_fn(eb::sjis_next_char::address, [&] {
      const u32 p = psp_load_u32(reg(R_A1));
      psp_store_u32(reg(R_A1), p + 1);
      reg(R_V0) = psp_load_u8(p);
    });
    // The added 0x100 makes the two encodings tell apart: '4' (0x34) arrives in the pool as 0x134
    // by the Shift-JIS path and as 0x34 by the UTF-8 path.
    fake_fn(eb::sjis_code_to_unicode::address, [&] { reg(R_V0) = reg(R_A1) + 0x100; });
    // Each case ends with this layer marked full, so the count, and with it the pool offset and
    // colour, has to be set again for the next one.
    psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + 3, 0);
    psp_store_u8(TEXT + TEXT_SYSTEM_LAYER, 3);
    psp_store_u8(TEXT + TEXT_SYSTEM_COLOUR, 9);
    psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0x10);
    const u32 sp = reg(R_SP);
    // Four values are formatted. Without a colour they come from t0 to t3 and the stack is not
    // reached; with one, only t1 to t3 are left and the fourth is this first stack word, 0x51.
    psp_store_u32(sp, 0x51);
    psp_store_u32(sp + 4, 0x52);
    reg(R_A0) = TEXT;
    reg(R_A1) = 0xFFFE;
    reg(R_A2) = 33;
    reg(R_A3) = c.colour ? 7 : STRING;
    reg(R_T0) = c.colour ? STRING : 0x40;
    reg(R_T1) = 0x41;
    reg(R_T2) = 0x42;
    reg(R_T3) = 0x43;
    call(c.address);
    EXPECT_EQ(count(3), 1u);
    const u32 e = entry(3, 0);
    EXPECT_EQ(psp_load_u16(e + TEXT_ENTRY_X), 0xFFFEu);
    EXPECT_EQ(psp_load_u16(e + TEXT_ENTRY_Y), 33u);
    EXPECT_EQ(psp_load_u8(e + TEXT_ENTRY_COLOUR), c.colour ? 7u : 9u);
    // The colour is part of the shared state: a colour call leaves its index set for later
    // strings, while a plain call uses the current one and leaves it alone.
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), c.colour ? 7u : 9u);
    EXPECT_EQ(psp_load_u32(e + TEXT_ENTRY_STRING), TEXT + TEXT_SYSTEM_POOL + 0x10);
    // The argument words in order, decoded by the call's encoding (Shift-JIS codes mapped + 0x100).
    std::u16string want;
    for (char ch : std::string(c.colour ? "41424351" : "40414243"))
      want += static_cast<char16_t>(c.flag ? ch : ch + 0x100);
    EXPECT_EQ(read_string(TEXT + TEXT_SYSTEM_POOL + 0x10), want);
    // Eight characters and a terminator are nine halfwords, 0x12 bytes, so the offset goes from
    // 0x10 to 0x22.
    EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x22u);

    // A full layer: nothing at all changes, nothing is formatted.
    psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS + 3, 128);
    // The call count includes the formatting done just before, so the check compares with this
    // value and not with zero.
    const u32 before = calls(eb::sprintf::address);
    reg(R_A0) = TEXT;
    reg(R_A1) = 1;
    reg(R_A2) = 2;
    reg(R_A3) = c.colour ? 5 : STRING;
    reg(R_T0) = STRING;
    call(c.address);
    EXPECT_EQ(calls(eb::sprintf::address), before) << "nothing is formatted";
    // Position and colour still hold the values from the successful call, because these routines
    // test for a full layer before they call any setter.
    EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_X), 0xFFFEu);
    EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_Y), 33u);
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), c.colour ? 7u : 9u);
    EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET), 0x22u);
    EXPECT_EQ(count(3), 128u);
  }
}

TEST_F(TextQueueTest, PrintOffsetQueuesTheShadowFirst) {
  // Both copies go through the one-string format with the text as its argument.
  text_test::install_libc([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); });
  // Both text_printf_attr calls receive the address of a shared format and not the string itself,
  // so the format has to be in guest memory before the call. A percent sign in the text is thus
  // never taken as a conversion.
  text_test::write(0x089AD274, "%s");
  text_test::write(STRING, "hi");
  // x1 and y1 are the expected position of the offset copy. In the second case 32767 + 1 becomes
  // 0x8000 and 5 - 2 is 3; in the third, x 0xFFFF is -1 and gives 1 with the offset of 2, and y
  // 0x10000 counts as 0 and gives 3.
  const struct { u32 x, y, dx, dy, x1, y1; } cases[] = {
      {10, 20, 0, 0, 10, 20},
      {32767, 5, 1, 0xFFFFFFFE, 0x8000, 3},  // wraps to a negative 16-bit x
      {0xFFFF, 0x10000, 2, 3, 1, 3},         // only the low halfwords count
  };
  for (const auto& c : cases) {
    psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS, 0);
    reg(R_A0) = TEXT;
    reg(R_A1) = c.x;
    reg(R_A2) = c.y;
    reg(R_A3) = 4;
    reg(R_T0) = 6;
    reg(R_T1) = STRING;
    reg(R_T2) = c.dx;
    reg(R_T3) = c.dy;
    call(eb::text_print_offset::address);
    ASSERT_EQ(count(0), 2u);
    EXPECT_EQ(psp_load_u16(entry(0, 0) + TEXT_ENTRY_X), c.x1);
    EXPECT_EQ(psp_load_u16(entry(0, 0) + TEXT_ENTRY_Y), c.y1);
    EXPECT_EQ(psp_load_u8(entry(0, 0) + TEXT_ENTRY_COLOUR), 4u);
    EXPECT_EQ(psp_load_u16(entry(0, 1) + TEXT_ENTRY_X), c.x & 0xFFFF);
    EXPECT_EQ(psp_load_u16(entry(0, 1) + TEXT_ENTRY_Y), c.y & 0xFFFF);
    EXPECT_EQ(psp_load_u8(entry(0, 1) + TEXT_ENTRY_COLOUR), 6u);
    // The main copy is queued last, so its colour is the one that stays in the state.
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 6u);
    for (u32 n : {0u, 1u}) EXPECT_EQ(read_string(psp_load_u32(entry(0, n) + TEXT_ENTRY_STRING)), u"hi");
  }
  // With 127 entries queued only the offset copy finds room.
  psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS, 127);
  reg(R_A0) = TEXT;
  reg(R_A1) = 50;
  reg(R_A2) = 60;
  reg(R_A3) = 4;
  reg(R_T0) = 6;
  reg(R_T1) = STRING;
  reg(R_T2) = 1;
  reg(R_T3) = 1;
  call(eb::text_print_offset::address);
  EXPECT_EQ(count(0), 128u);
  EXPECT_EQ(psp_load_u16(entry(0, 127) + TEXT_ENTRY_X), 51u);
  // The second text_printf_attr finds the layer full and returns before setting anything, so the
  // state keeps the offset copy's x, 50 + 1, and its colour 4.
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_X), 51u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 4u);
}

}  // namespace
