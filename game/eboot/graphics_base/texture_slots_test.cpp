// The texture slot table: the VRAM and palette bitmaps, slot look-ups, reservation and release,
// the table's initialisation and the loading of pack images by queued GE block transfers.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/eboot/graphics_base/texture_slots.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Guest addresses: the table under test lies in main RAM at TABLE, and VRAM is the base that slot
// addresses are counted from. No test writes pixels there; only addresses and bitmaps are checked.
constexpr u32 TABLE = 0x08A00000;
constexpr u32 VRAM = 0x04000000;
// Guest addresses of the per-format branches that texture_slot_define jumps to. SetUp puts them in
// the handler table, where the format number is the index.
constexpr u32 H16 = 0x08811ee0, H32 = 0x08811f40, H4 = 0x08811fa0, H8 = 0x0881202c, HNONE = 0x088120a8;
constexpr u32 NONE = 0xFFFFFFFF;

// Address of a slot's record. The slot number is not range-checked, so callers must stay below
// TEXTURE_SLOT_COUNT.
u32 rec(u32 slot) { return TABLE + TEXTURE_SLOT_SIZE * slot; }
u32 units_word(u32 w) { return psp_load_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_UNITS + 4 * w); }
// One bit per 128-byte unit, lowest bit first: unit 33 is word 1, bit 1. A set bit means used.
bool unit_used(u32 u) { return (units_word(u >> 5) >> (u & 31)) & 1; }
// The palette bitmap is a single word with one bit for each of the 32 rows, so 0xFFFFFFFF means
// that no row is left.
u32 rows() { return psp_load_u32(TABLE + TEXTURE_SLOT_TABLE_PALETTE_ROWS); }

// Fixture that calls the guest routines through their registers and reads the results back from
// guest memory. The tests count on the table starting out zeroed: all slots free (state 0) and no
// unit or row taken.
class TextureSlotTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Formats 0 to 2 take 16 bits a pixel, 3 takes 32, 4 takes 4 and 5 takes 8. Formats 6 to 10
    // have an entry, but it leads to the unsupported branch.
    const u32 handlers[11] = {H16, H16, H16, H32, H4, H8, HNONE, HNONE, HNONE, HNONE, HNONE};
    for (u32 i = 0; i < 11; ++i) psp_store_u32(DEFINE_HANDLERS + 4 * i, handlers[i]);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, TABLE);
    psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_BASE, VRAM);
    psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_SIZE, 0x200000);
    // The first byte of a record is the slot's own number. It is set by hand because most tests
    // don't run texture_slot_table_init.
    for (u32 n = 0; n < TEXTURE_SLOT_COUNT; ++n) psp_store_u8(rec(n), n);
  }

  // Marks or frees units first to first + count - 1, whatever their state was before.
  void mark(u32 first, u32 count, bool used) {
    reg(R_A0) = TABLE;
    reg(R_A1) = first;
    reg(R_A2) = count;
    call(used ? u32{eb::vram_units_mark_used::address} : u32{eb::vram_units_mark_free::address});
  }
  // Gives the first unit of the lowest run of n free units, or NONE. It only searches; the units
  // stay free until they are marked.
  u32 find_run(u32 n) {
    reg(R_A0) = TABLE;
    reg(R_A1) = n;
    call(eb::vram_units_find_run::address);
    return reg(R_V0);
  }
  // Slot 255 asks for the lowest free slot, and offset NONE asks for a search of the unit bitmap.
  // Any other offset counts in bytes from the VRAM base. The result is the slot number, or 255 on
  // failure.
  u32 define(u32 slot, u32 w, u32 h, u32 format, u32 palette_format, u32 offset = NONE) {
    reg(R_A0) = TABLE;
    reg(R_A1) = slot;
    reg(R_A2) = w;
    reg(R_A3) = h;
    reg(R_T0) = format;
    reg(R_T1) = palette_format;
    reg(R_T2) = offset;
    call(eb::texture_slot_define::address);
    return reg(R_V0);
  }
  // Reserves a raw block by byte size, with the same meaning of slot 255 and offset NONE as in
  // define.
  u32 alloc(u32 slot, u32 bytes, u32 offset = NONE) {
    reg(R_A0) = TABLE;
    reg(R_A1) = slot;
    reg(R_A2) = bytes;
    reg(R_A3) = offset;
    call(eb::texture_slot_alloc::address);
    return reg(R_V0);
  }
  void free_slot(u32 slot) {
    reg(R_A0) = TABLE;
    reg(R_A1) = slot;
    call(eb::texture_slot_free::address);
  }
  u32 palette_alloc() {
    reg(R_A0) = TABLE;
    call(eb::palette_row_alloc::address);
    return reg(R_V0);
  }
  // Sets only the state and address of slot 45, enough for the palette routines. The unit bitmap
  // is left alone, so a test that needs the block's 256 units taken must mark them itself.
  // 0x1F8000 is 2 MiB less 32 rows of 1024 bytes.
  void reserve_palette_block() {
    psp_store_u8(rec(45) + TEXTURE_SLOT_STATE, 3);
    psp_store_u32(rec(45) + TEXTURE_SLOT_ADDRESS, VRAM + 0x1F8000);
  }
};

TEST_F(TextureSlotTest, FindFreeTakesTheLowestFreeSlot) {
  // With every slot in use the search must answer 255, the value that define and alloc pass on as
  // failure.
  for (u32 n = 0; n < TEXTURE_SLOT_COUNT; ++n) psp_store_u8(rec(n) + TEXTURE_SLOT_STATE, 3);
  reg(R_A0) = TABLE;
  call(eb::texture_slot_find_free::address);
  EXPECT_EQ(reg(R_V0), 255u);
  psp_store_u8(rec(45) + TEXTURE_SLOT_STATE, 0);
  psp_store_u8(rec(17) + TEXTURE_SLOT_STATE, 0);
  reg(R_A0) = TABLE;
  call(eb::texture_slot_find_free::address);
  EXPECT_EQ(reg(R_V0), 17u);
  // The loop entered at slot 18 goes on to 45.
  reg(R_A0) = rec(18);
  // v1 carries the slot number beside the record address in a0. Slot 17 is still free here, so the
  // answer 45 shows that the loop doesn't start over.
  reg(R_V1) = 18;
  call(0x0881230c);
  EXPECT_EQ(reg(R_V0), 45u);
}

TEST_F(TextureSlotTest, RunSearchAndMarking) {
  // On an empty bitmap a run of 0 and a run of all 16384 units both start at unit 0; one unit more
  // can't fit.
  EXPECT_EQ(find_run(0), 0u);
  EXPECT_EQ(find_run(16384), 0u);
  EXPECT_EQ(find_run(16385), NONE);
  mark(0, 30, true);
  mark(34, 4, true);
  // Thirty units fill bits 0 to 29 of word 0. Units 34 to 37 are bits 2 to 5 of word 1, which
  // gives 0x3C.
  EXPECT_EQ(units_word(0), 0x3FFFFFFFu);
  EXPECT_EQ(units_word(1), 0x3Cu);
  // Even a run of length 0 is placed at the first free unit, here 30, and not at 0.
  EXPECT_EQ(find_run(0), 30u);
  EXPECT_EQ(find_run(4), 30u);   // 30..33 straddles bits 31 and 32
  EXPECT_EQ(find_run(5), 38u);
  mark(38, 16384 - 38, true);
  EXPECT_EQ(find_run(5), NONE);  // 4 free units are all there is
  EXPECT_EQ(find_run(4), 30u);
  mark(30, 4, true);
  // Units 31 and 32 lie in different words, so this clears the top bit of one and the bottom bit
  // of the next while 30 and 33 keep theirs.
  mark(31, 2, false);
  EXPECT_FALSE(unit_used(31));
  EXPECT_FALSE(unit_used(32));
  EXPECT_TRUE(unit_used(33));
  EXPECT_TRUE(unit_used(30));
  // An end that is not above the first unit marks nothing.
  mark(0xFFFFFFFF, 2, false);
  // The end is first + count: 40 + 0 is not above 40, and 0xFFFFFFFF + 2 wraps round to 1. Unit 40
  // was marked earlier and must stay so.
  mark(40, 0, false);
  EXPECT_TRUE(unit_used(40));
  // The loops entered part-way: units 100..103 cleared from 101 on, then the run search from
  // unit 100 with a run of 1 already started at 99.
  reg(R_A0) = TABLE;
  reg(R_A1) = 101;
  // t2 is the exclusive end, so units 101 to 103 are cleared while 100, below the entry point,
  // stays used.
  reg(R_T2) = 104;
  reg(R_T1) = 1;
  call(0x08812550);
  EXPECT_TRUE(unit_used(100));
  EXPECT_FALSE(unit_used(101));
  EXPECT_FALSE(unit_used(103));
  reg(R_A0) = TABLE;
  reg(R_A1) = 3;
  reg(R_T2) = 101;
  reg(R_T1) = 2;
  // v0 carries the start of the run found so far. Unit 99 is marked used in the bitmap, so the
  // answer 99 can only come from this register.
  reg(R_V0) = 99;
  reg(R_A3) = 1;
  call(0x08812348);
  EXPECT_EQ(reg(R_V0), 99u);
  reg(R_A0) = TABLE;
  reg(R_A1) = 102;
  // With the end at 103 the marking loop sets unit 102 alone, between two units that were just
  // cleared.
  reg(R_T2) = 103;
  reg(R_T1) = 1;
  call(0x088124ec);
  EXPECT_FALSE(unit_used(101));
  EXPECT_TRUE(unit_used(102));
  EXPECT_FALSE(unit_used(103));
}

TEST_F(TextureSlotTest, PaletteRowsComeFromTheReservedPaletteBlock) {
  // Rows are handed out only while slot 45 is reserved, since their addresses count from its
  // address. A refused request takes no row bit.
  EXPECT_EQ(palette_alloc(), NONE);  // slot 45 not reserved
  EXPECT_EQ(rows(), 0u);
  reserve_palette_block();
  EXPECT_EQ(palette_alloc(), VRAM + 0x1F8000);
  EXPECT_EQ(palette_alloc(), VRAM + 0x1F8400);
  // Only bit 2 is clear, so row 2 is next, at 2 x 1024 = 0x800 past the block, and after it
  // nothing is left.
  psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_PALETTE_ROWS, 0xFFFFFFFB);
  EXPECT_EQ(palette_alloc(), VRAM + 0x1F8800);
  EXPECT_EQ(palette_alloc(), NONE);
  EXPECT_EQ(rows(), 0xFFFFFFFFu);
  reg(R_A0) = TABLE;
  // The row number comes from the distance to the block's start: 31 x 1024 bytes is row 31, so bit
  // 31 is cleared.
  reg(R_A1) = VRAM + 0x1F8000 + 1024 * 31;
  call(eb::palette_row_free::address);
  EXPECT_EQ(rows(), 0x7FFFFFFFu);
  // The loop entered at row 30 on the routine's frame (s0 the table, v0 the block's address).
  constexpr u32 HEAD = 0x08D00000;
  // The loop ends in the routine's own exit, which restores ra and s0 from the stack. The fake
  // function therefore opens the same frame before jumping in. Row 30 is taken and 31 is free, so
  // the loop has to take one more step.
  fake_fn(HEAD, [] {
    kit::frame_open(16);
    kit::save(R_RA, 12);
    kit::save(R_S0, 8);
    guest_regs.r[R_S0] = TABLE;
    guest_regs.r[R_T0] = 30;
    guest_regs.r[R_A3] = 1;
    guest_regs.r[R_V0] = VRAM + 0x1F8000;
    psp_dispatch(0x088123f4);
  });
  call(HEAD);
  EXPECT_EQ(reg(R_V0), VRAM + 0x1F8000 + 1024 * 31);
  EXPECT_EQ(rows(), 0xFFFFFFFFu);
}

TEST_F(TextureSlotTest, PaletteRowFreeWithoutTheBlockDoesNothing) {
  // The address would match row 0, yet its bit stays set: without slot 45 there is no base to
  // count rows from.
  psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_PALETTE_ROWS, 1);
  reg(R_A0) = TABLE;
  reg(R_A1) = VRAM + 0x1F8000;
  call(eb::palette_row_free::address);
  EXPECT_EQ(rows(), 1u);
}

TEST_F(TextureSlotTest, GetAndAddress) {
  constexpr u32 DEST = 0x08B00000;
  // A fill pattern in the destination shows whether a free slot's record gets copied; it must not
  // be.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(DEST + 4 * i, 0xEEEEEEEE);
  reg(R_A0) = TABLE;
  reg(R_A1) = 0x105;  // slot 5
  reg(R_A2) = DEST;
  call(eb::texture_slot_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(DEST), 0xEEEEEEEEu);
  reg(R_A0) = TABLE;
  reg(R_A1) = 0x105;
  call(eb::texture_slot_address::address);
  EXPECT_EQ(reg(R_V0), NONE);

  // Six distinct words make up the 24-byte record. The next store puts a state of 3 into its
  // second byte, because a slot with state 0 would be refused.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(rec(5) + 4 * i, 0x11223344 + 0x01010101 * i);
  psp_store_u8(rec(5) + 1, 3);
  reg(R_A0) = TABLE;
  reg(R_A1) = 0x105;
  reg(R_A2) = DEST;
  call(eb::texture_slot_get::address);
  EXPECT_EQ(reg(R_V0), 1u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(DEST + 4 * i), psp_load_u32(rec(5) + 4 * i)) << i;
  // The words went through f0 to f3: each holds one of them.
  for (int f = 0; f < 4; ++f) {
    // Compared as raw bits, since these words are not meant as floats. Which of the words 1 to 5
    // each register ends up with is left open.
    const u32 bits = std::bit_cast<u32>(guest_regs.f[f]);
    bool copied = false;
    for (u32 i = 1; i < 6; ++i) copied = copied || bits == psp_load_u32(rec(5) + 4 * i);
    EXPECT_TRUE(copied) << "f" << f;
  }
  reg(R_A0) = TABLE;
  reg(R_A1) = 5;
  call(eb::texture_slot_address::address);
  // The address is the record's third word: 0x11223344 + 2 x 0x01010101 = 0x13243546.
  EXPECT_EQ(reg(R_V0), 0x13243546u);
}

TEST_F(TextureSlotTest, DefineRoundsTheSizeAndPlacesTheTexture) {
  reserve_palette_block();
  // Leftover palette rows in the free slots: a direct-colour texture clears its own.
  for (u32 n = 0; n < TEXTURE_SLOT_COUNT; ++n) {
    if (n != 45) psp_store_u32(rec(n) + TEXTURE_SLOT_PALETTE, 0xEEEEEEEE);
  }
  struct Case {
    // width, height and units are the rounded results expected; palette is 1 if the texture takes
    // a palette row.
    u32 w, h, format, width, height, units, palette;
  };
  // Widths round up to whole 16-byte lines and heights to 8 rows. At 4 bits, 33 x 1 becomes 64 x
  // 8, or 256 bytes and 2 units; at 16 bits, 10 x 10 becomes 16 x 16, or 512 bytes and 4 units.
  // Only the low 16 bits of a size count, so 0x10005 x 0x10003 is 5 x 3 and becomes 8 x 8.
  const Case CASES[] = {
      {10, 10, 1, 16, 16, 4, 0},  {33, 1, 4, 64, 8, 2, 1},    {16, 8, 5, 16, 8, 1, 1},
      {4, 8, 3, 4, 8, 1, 0},      {512, 272, 1, 512, 272, 2176, 0}, {0x10005, 0x10003, 1, 8, 8, 1, 0},
  };
  // Running totals of what earlier cases took. Each search takes the lowest fit, so the textures
  // must lie end to end.
  u32 next_unit = 0, next_row = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.format);
    const u32 slot = define(255, c.w, c.h, c.format, 0x10003);
    ASSERT_NE(slot, 255u);
    const u32 r = rec(slot);
    EXPECT_EQ(psp_load_u8(r + TEXTURE_SLOT_STATE), 3u);
    EXPECT_EQ(psp_load_u16(r + TEXTURE_SLOT_WIDTH), c.width);
    EXPECT_EQ(psp_load_u16(r + TEXTURE_SLOT_HEIGHT), c.height);
    EXPECT_EQ(psp_load_u16(r + TEXTURE_SLOT_UNITS), c.units);
    EXPECT_EQ(psp_load_u16(r + TEXTURE_SLOT_FORMAT), c.format);
    EXPECT_EQ(psp_load_u16(r + TEXTURE_SLOT_PALETTE_FORMAT), 3u);
    EXPECT_EQ(psp_load_u32(r + TEXTURE_SLOT_ADDRESS), VRAM + 128 * next_unit);
    EXPECT_EQ(psp_load_u32(r + TEXTURE_SLOT_PALETTE), c.palette ? VRAM + 0x1F8000 + 1024 * next_row : 0);
    EXPECT_TRUE(unit_used(next_unit + c.units - 1));
    EXPECT_FALSE(unit_used(next_unit + c.units));
    next_unit += c.units;
    next_row += c.palette;
  }
  // A fixed offset is taken as given; slot numbers count modulo 256.
  EXPECT_EQ(define(0x10A, 256, 32, 3, 0, 0x1F8000), 10u);
  EXPECT_EQ(psp_load_u32(rec(10) + TEXTURE_SLOT_ADDRESS), VRAM + 0x1F8000);
  // 256 x 32 pixels of 4 bytes are 32768 bytes or 256 units, from unit 16128 to the last one,
  // 16383.
  EXPECT_EQ(psp_load_u16(rec(10) + TEXTURE_SLOT_UNITS), 256u);
  EXPECT_TRUE(unit_used(0x1F8000 / 128));
  EXPECT_TRUE(unit_used(16383));
  // An unaligned offset keeps its odd bytes in the address, while the bitmap uses the unit it
  // falls in: 0x1003 / 128 is 0x20. That unit already belongs to the 512 x 272 texture in units 8
  // to 2183, so a fixed offset is not refused for overlapping.
  EXPECT_EQ(define(11, 8, 8, 1, 0, 0x1003), 11u);
  EXPECT_EQ(psp_load_u32(rec(11) + TEXTURE_SLOT_ADDRESS), VRAM + 0x1003);
  EXPECT_TRUE(unit_used(0x20));
}

TEST_F(TextureSlotTest, DefineFailures) {
  reserve_palette_block();
  // A busy slot: 255 and nothing written.
  psp_store_u8(rec(3) + TEXTURE_SLOT_STATE, 5);
  psp_store_u32(rec(3) + TEXTURE_SLOT_FORMAT, 0xAAAAAAAA);
  EXPECT_EQ(define(3, 8, 8, 1, 0), 255u);
  EXPECT_EQ(psp_load_u32(rec(3) + TEXTURE_SLOT_FORMAT), 0xAAAAAAAAu);
  // Formats of 11 and up, and one the game's table sends to the unsupported handler: 255, the
  // slot stays free with its formats written.
  for (u32 format : {11u, 0xFFFFu, 6u}) {
    // The format fields are written before the format is checked, so they change even though the
    // call fails. Palette format 0x10002 is stored as its low half, 2.
    EXPECT_EQ(define(4, 8, 8, format, 0x10002), 255u);
    EXPECT_EQ(psp_load_u8(rec(4) + TEXTURE_SLOT_STATE), 0u);
    EXPECT_EQ(psp_load_u16(rec(4) + TEXTURE_SLOT_FORMAT), format);
    EXPECT_EQ(psp_load_u16(rec(4) + TEXTURE_SLOT_PALETTE_FORMAT), 2u);
  }
  EXPECT_EQ(units_word(0), 0u);
  // An indexed texture without a free palette row takes no VRAM.
  psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_PALETTE_ROWS, 0xFFFFFFFF);
  // The palette row is claimed before any VRAM. The failed claim's NONE lands in the palette
  // field, but the state stays 0 and the slot can be used again.
  EXPECT_EQ(define(4, 16, 8, 5, 3), 255u);
  EXPECT_EQ(psp_load_u32(rec(4) + TEXTURE_SLOT_PALETTE), NONE);
  EXPECT_EQ(psp_load_u8(rec(4) + TEXTURE_SLOT_STATE), 0u);
  EXPECT_EQ(units_word(0), 0u);
  // No room: 255 (the palette row stays taken).
  psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_PALETTE_ROWS, 0);
  mark(0, 16384, true);
  // The row is claimed first and the unit search fails after it, so row 0 remains marked.
  EXPECT_EQ(define(4, 16, 8, 4, 3), 255u);
  EXPECT_EQ(rows(), 1u);
  EXPECT_EQ(psp_load_u8(rec(4) + TEXTURE_SLOT_STATE), 0u);
  // Every slot busy.
  for (u32 n = 0; n < TEXTURE_SLOT_COUNT; ++n) psp_store_u8(rec(n) + TEXTURE_SLOT_STATE, 3);
  // Offset 0 is fixed and needs no unit search, so this 255 comes from the slot search alone.
  EXPECT_EQ(define(255, 8, 8, 1, 0, 0), 255u);
  EXPECT_EQ(alloc(255, 8, 0), 255u);
}

TEST_F(TextureSlotTest, AllocReservesRawBlocks) {
  struct Case {
    u32 bytes, units;
  };
  u32 next = 0;
  // Sizes round up to units of 128 bytes: 129 takes 2 and 0x20000 takes 0x400. A size of 0 still
  // gets a slot, and its address is the next free unit, which the following block then shares.
  for (const Case& c : {Case{1, 1}, Case{129, 2}, Case{128, 1}, Case{0, 0}, Case{0x20000, 0x400}}) {
    SCOPED_TRACE(c.bytes);
    const u32 slot = alloc(255, c.bytes);
    ASSERT_NE(slot, 255u);
    EXPECT_EQ(psp_load_u8(rec(slot) + TEXTURE_SLOT_STATE), 5u);
    EXPECT_EQ(psp_load_u16(rec(slot) + TEXTURE_SLOT_UNITS), c.units);
    // A raw block keeps its rounded byte size as a 32-bit word where a texture has its width;
    // 0x20000 would not fit in 16 bits.
    EXPECT_EQ(psp_load_u32(rec(slot) + TEXTURE_SLOT_WIDTH), 128 * c.units);
    EXPECT_EQ(psp_load_u32(rec(slot) + TEXTURE_SLOT_ADDRESS), VRAM + 128 * next);
    EXPECT_FALSE(unit_used(next + c.units));
    next += c.units;
  }
  // 300 bytes need 3 units, and 0x80080 / 128 is unit 0x1001, so 0x1001 to 0x1003 are taken and
  // both neighbours stay free.
  EXPECT_EQ(alloc(20, 300, 0x80080), 20u);
  EXPECT_EQ(psp_load_u32(rec(20) + TEXTURE_SLOT_ADDRESS), VRAM + 0x80080);
  EXPECT_FALSE(unit_used(0x1000));
  EXPECT_TRUE(unit_used(0x1001));
  EXPECT_TRUE(unit_used(0x1003));
  EXPECT_FALSE(unit_used(0x1004));
  EXPECT_EQ(alloc(20, 1), 255u);  // busy
  mark(0, 16384, true);
  EXPECT_EQ(alloc(21, 1), 255u);  // no room
  EXPECT_EQ(psp_load_u8(rec(21) + TEXTURE_SLOT_STATE), 0u);
}

TEST_F(TextureSlotTest, FreeGivesBackWhatTheSlotHeld) {
  reserve_palette_block();
  mark(0x1F8000 / 128, 256, true);
  // This takes unit 0 and palette row 0. The direct-colour texture then gets unit 1, and the raw
  // block's 1000 bytes get the 8 units 2 to 9.
  const u32 indexed = define(255, 32, 8, 4, 3);
  const u32 direct = define(255, 8, 8, 1, 3);
  const u32 raw = alloc(255, 1000);
  ASSERT_EQ(rows(), 1u);
  // Points at row 0, which the indexed texture holds. Freeing a raw block (state 5) must not
  // release that row.
  psp_store_u32(rec(raw) + TEXTURE_SLOT_PALETTE, VRAM + 0x1F8000);  // ignored for a raw block
  free_slot(raw);
  EXPECT_EQ(psp_load_u8(rec(raw) + TEXTURE_SLOT_STATE), 0u);
  EXPECT_EQ(rows(), 1u);
  EXPECT_FALSE(unit_used(2));
  EXPECT_TRUE(unit_used(1));
  free_slot(indexed);
  EXPECT_EQ(rows(), 0u);
  EXPECT_FALSE(unit_used(0));
  EXPECT_EQ(psp_load_u16(rec(indexed) + TEXTURE_SLOT_WIDTH), 32u);  // other fields stay
  free_slot(direct);
  EXPECT_EQ(units_word(0), 0u);
  // The record still holds its old address and units, so only the state of 0 stops a second
  // release.
  free_slot(direct);  // already free: nothing
  EXPECT_TRUE(unit_used(0x1F8000 / 128));
}

// The initialisation: video memory's bounds from the firmware, then its two stages on its own
// 16-byte frame: the slots numbered and freed, the bitmaps cleared and the four fixed slots
// reserved.
TEST_F(TextureSlotTest, InitialisationReservesTheDisplayBuffersAndThePaletteBlock) {
  // Everything starts as ones, so a field or bit that the initialisation has to clear shows up if
  // it is missed.
  for (u32 n = 0; n < TEXTURE_SLOT_COUNT; ++n) psp_store_u32(rec(n), 0xFFFFFFFF);
  for (u32 w = 0; w < 512; ++w) psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_UNITS + 4 * w, 0xFFFFFFFF);
  psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_PALETTE_ROWS, 0xFFFFFFFF);
  psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_BASE, 0xFFFFFFFF);
  psp_store_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_SIZE, 0xFFFFFFFF);
  fake_hle(game::imports::sceGeEdramGetAddr::nid, [] { guest_regs.r[R_V0] = VRAM; });
  fake_hle(game::imports::sceGeEdramGetSize::nid, [] { guest_regs.r[R_V0] = 0x00200000; });
  reg(R_A0) = TABLE;
  call(eb::texture_slot_table_init::address);
  EXPECT_EQ(psp_load_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_BASE), VRAM);
  EXPECT_EQ(psp_load_u32(TABLE + TEXTURE_SLOT_TABLE_VRAM_SIZE), 0x00200000u);
  for (u32 n = 0; n < TEXTURE_SLOT_COUNT; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(psp_load_u8(rec(n)), n);
    const bool reserved = n <= 2 || n == 45;
    EXPECT_EQ(psp_load_u8(rec(n) + TEXTURE_SLOT_STATE), reserved ? 3u : 0u);
  }
  EXPECT_EQ(psp_load_u32(rec(0) + TEXTURE_SLOT_ADDRESS), VRAM);
  // Each of the first three slots spans 512 x 272 pixels at 16 bits: 278528 bytes or 2176 units,
  // placed back to back from the VRAM base.
  EXPECT_EQ(psp_load_u32(rec(1) + TEXTURE_SLOT_ADDRESS), VRAM + 2176 * 128);
  EXPECT_EQ(psp_load_u32(rec(2) + TEXTURE_SLOT_ADDRESS), VRAM + 2 * 2176 * 128);
  EXPECT_EQ(psp_load_u16(rec(2) + TEXTURE_SLOT_FORMAT), 0u);
  EXPECT_EQ(psp_load_u32(rec(45) + TEXTURE_SLOT_ADDRESS), VRAM + 0x1F8000);
  EXPECT_EQ(psp_load_u16(rec(45) + TEXTURE_SLOT_UNITS), 256u);
  EXPECT_EQ(psp_load_u16(rec(0) + TEXTURE_SLOT_FORMAT), 1u);
  EXPECT_EQ(psp_load_u16(rec(0) + TEXTURE_SLOT_PALETTE_FORMAT), 0u);
  EXPECT_EQ(psp_load_u8(rec(3) + 2), 0xFFu);  // nothing else of a free record is cleared
  EXPECT_TRUE(unit_used(3 * 2176 - 1));
  EXPECT_FALSE(unit_used(3 * 2176));
  EXPECT_FALSE(unit_used(0x1F8000 / 128 - 1));
  EXPECT_TRUE(unit_used(0x1F8000 / 128));
  // Slot 45 reserves the units of the palette block, but its 32 rows all start free.
  EXPECT_EQ(rows(), 0u);
}

// texture_load_from_pack with the look-up faked; the GE words land in a real draw chain.
class PackLoadTest : public TextureSlotTest {
 protected:
  // The two sources have different top bytes, 0x08 and 0x09. The transfer words carry that byte
  // apart from the low 24 bits, so a mix-up would show.
  static constexpr u32 INFO_PIXELS = 0x08A05670;
  static constexpr u32 INFO_PALETTE = 0x09012300;

  void SetUp() override {
    TextureSlotTest::SetUp();
    reserve_palette_block();
    mark(0x1F8000 / 128, 256, true);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, WORK_AREA_BASE);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX, 0);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_AREAS);
    // Each chain starts with its tail on its own pair of words at +8 + 8 x k. Chain 1's pair is
    // therefore at +16 and +20, filled below with a GE base word and a jump word.
    for (u32 k = 0; k < GRAPHICS_SYSTEM_CHAIN_COUNT; ++k) psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_CHAIN_TAILS + 4 * k, WORK_AREA_BASE + 8 + 8 * k);
    psp_store_u32(WORK_AREA_BASE + 16, 0x10080000);
    psp_store_u32(WORK_AREA_BASE + 20, 0x08A8C518);
  }

  // The look-up answers `found` and fills the info with the image.
  void fake_lookup(bool found, u32 format, u32 w, u32 h, u32 palette, u32 palette_format, u32 entries) {
    // Stands in for the pack look-up: it records the first five arguments and writes the image's
    // description through the pointer in t1.
    fake_fn(eb::tagged_pack_entry_lookup::address, [=, this] {
      lookup_args = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
      if (found) {
        const u32 info = reg(R_T1);
        psp_store_u32(info + 0, INFO_PIXELS);
        psp_store_u32(info + 4, format);
        psp_store_u16(info + 8, w);
        psp_store_u16(info + 10, h);
        psp_store_u32(info + 12, palette);
        psp_store_u32(info + 16, palette_format);
        psp_store_u32(info + 20, entries);
      }
      // Both answers have bit 8 set and differ only in the low byte, so the caller must judge
      // success by that byte.
      reg(R_V0) = found ? 0x101 : 0x100;
    });
  }
  // The pack address and the keys 2, 3 and 4 must reach the look-up unchanged, in registers a1 to
  // t0.
  u32 load(u32 slot) {
    reg(R_A0) = TABLE;
    reg(R_A1) = slot;
    reg(R_A2) = 0x08E00000;
    reg(R_A3) = 2;
    reg(R_T0) = 3;
    reg(R_T1) = 4;
    call(eb::texture_load_from_pack::address);
    return reg(R_V0);
  }
  // Reads every word between the start of the list area and the free pointer, which includes the
  // link pair that closes a block.
  std::vector<u32> queued() const {
    std::vector<u32> words;
    for (u32 p = WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_AREAS; p < psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE); p += 4) words.push_back(psp_load_u32(p));
    return words;
  }
  std::vector<u32> lookup_args;
};

TEST_F(PackLoadTest, ADirectColourImageIsQueuedOnChainOne) {
  fake_lookup(true, 1, 64, 32, 0, 0, 0);
  EXPECT_EQ(load(255), 0u);
  EXPECT_EQ(lookup_args, (std::vector<u32>{WORK_AREA_BASE, 0x08E00000, 2, 3, 4}));
  EXPECT_EQ(psp_load_u16(rec(0) + TEXTURE_SLOT_UNITS), 32u);
  EXPECT_EQ(psp_load_u16(rec(0) + TEXTURE_SLOT_FORMAT), 1u);
  // The image moves as 32-bit pixels: 64 pixels of 2 bytes are 32 words a line, and the size word
  // holds 31 and 31, each one less than the extent. The last two words are the chain's old link
  // pair, moved behind the new block.
  const std::vector<u32> expected = {0xB2A05670, 0xB3080020, 0xB4000000, 0xB5040020, 0xEB000000, 0xEC000000,
                                     0xEE007C1F, 0xEA000001, 0xCC000000, 0x10080000, 0x08A8C518};
  EXPECT_EQ(queued(), expected);
  // The tail moves to word 9 of the block (byte 36), where the link pair now stands. The old jump
  // word is patched to lead to the block, so the GE reaches it and then carries on as before.
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_CHAIN_TAILS + 4), WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_AREAS + 36);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + 20), 0x08000000u | ((WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_AREAS) & 0xFFFFFF));
}

TEST_F(PackLoadTest, AnIndexedImageQueuesItsPaletteToo) {
  struct Case {
    // width_words is the image line in 32-bit words; n is the palette's length in the same words.
    u32 format, w, palette_format, entries, width_words, n;
  };
  // Palette format 3 has 4-byte entries, so 256 entries are 256 words; format 1 has 2-byte entries
  // and needs 128. An image line is 8 words both for 32 pixels at 8 bits and for 64 at 4 bits.
  for (const Case& c : {Case{5, 32, 3, 256, 8, 256}, Case{5, 32, 1, 256, 8, 128},
                        Case{4, 64, 3, 16, 8, 16}}) {
    SCOPED_TRACE(c.format * 10 + c.palette_format);
    // Rewinding the free pointer makes queued() return the words of this pass alone.
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_AREAS);
    fake_lookup(true, c.format, c.w, 16, INFO_PALETTE, c.palette_format, c.entries);
    const u32 slot = load(7);
    ASSERT_EQ(slot, 7u);
    const u32 dst = psp_load_u32(rec(7) + TEXTURE_SLOT_ADDRESS);
    const u32 row = psp_load_u32(rec(7) + TEXTURE_SLOT_PALETTE);
    const std::vector<u32> words = queued();
    // Eight words for the image, eight for the palette, one sync word shared by both, and the two
    // link words.
    ASSERT_EQ(words.size(), 19u);
    EXPECT_EQ(words[1], 0xB3080000u | c.width_words);
    EXPECT_EQ(words[2], 0xB4000000u | (dst & 0xFFFFFF));
    EXPECT_EQ(words[6], 0xEE000000u | (15u << 10) | (c.width_words - 1));
    EXPECT_EQ(words[8], 0xB2012300u);
    EXPECT_EQ(words[9], 0xB3090000u | c.n);
    EXPECT_EQ(words[10], 0xB4000000u | (row & 0xFFFFFF));
    EXPECT_EQ(words[11], 0xB5040000u | c.n);
    // The palette goes over as a single line, so the height part of the size word is 0.
    EXPECT_EQ(words[14], 0xEE000000u | (c.n - 1));
    EXPECT_EQ(words[15], 0xEA000001u);
    EXPECT_EQ(words[16], 0xCC000000u);
    // The next pass asks for slot 7 by number and would get 255 if it were still in use.
    free_slot(7);
  }
}

TEST_F(PackLoadTest, FailuresGiveBackTheSlot) {
  // The look-up fails: nothing reserved, nothing queued.
  fake_lookup(false, 1, 8, 8, 0, 0, 0);
  EXPECT_EQ(load(255), 255u);
  EXPECT_EQ(psp_load_u8(rec(0) + TEXTURE_SLOT_STATE), 0u);
  // A format the slot accepts but the transfer does not know, and a palette format other than
  // 1 or 3: the slot is freed again.
  fake_lookup(true, 2, 8, 8, 0, 0, 0);
  // define accepts format 2 as a 16-bit one, so the slot and its unit are already taken when the
  // transfer refuses and have to be given back.
  EXPECT_EQ(load(255), 255u);
  fake_lookup(true, 5, 16, 8, INFO_PALETTE, 2, 256);
  EXPECT_EQ(load(255), 255u);
  EXPECT_EQ(psp_load_u8(rec(0) + TEXTURE_SLOT_STATE), 0u);
  EXPECT_EQ(rows(), 0u);
  // Slot, palette row and units are all released after both failures. The fixture marked the
  // palette block's units, but they lie far above word 0.
  EXPECT_EQ(units_word(0), 0u);
  // The slot is busy: 255.
  psp_store_u8(rec(9) + TEXTURE_SLOT_STATE, 5);
  fake_lookup(true, 1, 8, 8, 0, 0, 0);
  EXPECT_EQ(load(9), 255u);
  // Covers all four failed loads: none of them may leave words in the draw list.
  EXPECT_TRUE(queued().empty());
}

}  // namespace
