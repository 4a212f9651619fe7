// Model set-up: the instance's material and part-state copies, the texture records built from
// the pack's descriptions (with a failing lookup), the accessors, the part setters over their
// slot lists, the blend and flag setters and the render-state words.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_part_record.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/texture_set.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Guest entry addresses handed to call(). Arguments go in through the registers a0 to t1, and the
// result comes back in v0.
constexpr u32 INSTANCE_INIT = 0x088623dc;
constexpr u32 SETUP_AT_80 = 0x08862510;
constexpr u32 TEXTURE_INIT = 0x08862518;
constexpr u32 TEXTURE_AT_112 = 0x088626d0;
constexpr u32 RECORD_INIT = 0x088626e4;
constexpr u32 SECTION_PTR = 0x08862710;
constexpr u32 TAIL_SIZE = 0x0886271c;
constexpr u32 PART_RECORD = 0x0886272c;
constexpr u32 SLOT_COUNT = 0x08862748;
constexpr u32 SLOT_PTR = 0x08862768;
constexpr u32 MATERIAL_COUNT = 0x088627ac;
constexpr u32 DRAW_RECORD_PTR = 0x088627b4;
constexpr u32 COLOR_SET = 0x08862800;
constexpr u32 COLOR2_SET = 0x088629dc;
constexpr u32 ALPHA_SET = 0x08862bb8;
constexpr u32 BLEND_SET = 0x08862d34;
constexpr u32 LIGHTING_SET = 0x08862dac;
constexpr u32 FOG_SET = 0x08862e00;
constexpr u32 STATE_PTR = 0x08862e54;
constexpr u32 STATE_WRITE = 0x08862e64;
// The two routines that the texture build calls for each pack entry. The texture test puts fakes
// in their place, so the expected GE words follow from descriptions it chooses itself.
constexpr u32 PACK_LOOKUP = 0x08859848;
constexpr u32 POW2 = 0x0885981c;

// Separate guest memory areas. From BLOCK on they lie 0x10000 apart, far more than a test writes
// into one, so a table never runs into the next.
constexpr u32 LIST = 0x08A00000;
constexpr u32 BLOCK = 0x08B00000;
constexpr u32 BUFFER = 0x08B10000;
constexpr u32 OBJ = 0x08B20000;
constexpr u32 TABLE = 0x08B30000;
constexpr u32 PACK = 0x08B40000;
constexpr u32 GFX = 0x08B50000;

// A block of three parts and five materials; part 1 has slots {4, 2, 4}.
void make_block() {
  // Size 0x400 less the sub-list offset 0x380 gives the 0x80 that TAIL_SIZE must return.
  psp_store_u32(BLOCK + MODEL_DATA_BLOCK_SIZE, 0x400);
  psp_store_float(BLOCK + 16, 1.5f);
  psp_store_float(BLOCK + 20, 2.5f);
  psp_store_float(BLOCK + 24, 3.5f);
  psp_store_u16(BLOCK + MODEL_DATA_BLOCK_PARTS, 3);
  psp_store_u16(BLOCK + MODEL_DATA_BLOCK_MATERIALS, 5);
  // Table positions are offsets from the block's start, and the accessors add the block address.
  // The three 24-byte part records end at 0x88, before the draw table at 0x100.
  psp_store_u32(BLOCK + MODEL_DATA_BLOCK_PART_TABLE, 0x40);
  psp_store_u32(BLOCK + MODEL_DATA_BLOCK_DRAW_TABLE, 0x100);
  psp_store_u32(BLOCK + MODEL_DATA_BLOCK_SLOT_TABLE, 0x200);
  psp_store_u32(BLOCK + MODEL_DATA_BLOCK_MATERIAL_TABLE, 0x300);
  psp_store_u32(BLOCK + MODEL_DATA_BLOCK_SUBLISTS, 0x380);
  for (u32 n = 0; n < 3; ++n) {
    const u32 p = BLOCK + 0x40 + 24 * n;
    // Each part gets its own number in both words, so a state copied from the wrong record shows.
    // Part 1 therefore starts with flags 0x80000001, which the flag setter test builds on.
    psp_store_u32(p + MODEL_PART_RECORD_STATE_INIT, 0x80000000 | n);
    psp_store_u32(p + MODEL_PART_RECORD_BLEND_INIT, 0xDF000000 | n);
  }
  const u32 p1 = BLOCK + 0x40 + 24;
  psp_store_u8(p1 + MODEL_PART_RECORD_SLOT_COUNT, 3);
  // An index into the slot bytes, not an offset from the block: 5 puts part 1's slots at 0x205 to
  // 0x207.
  psp_store_u16(p1 + MODEL_PART_RECORD_FIRST_SLOT, 5);
  psp_store_u16(p1 + MODEL_PART_RECORD_FIRST_DRAW, 7);
  psp_store_u8(BLOCK + 0x200 + 5, 4);
  psp_store_u8(BLOCK + 0x200 + 6, 2);
  psp_store_u8(BLOCK + 0x200 + 7, 4);
  for (u32 m = 0; m < 5; ++m) {
    // Each byte tells its material and position: byte 3 of material 2 is 0x23.
    for (u32 b = 0; b < 16; ++b) psp_store_u8(BLOCK + 0x300 + 16 * m + b, 0x10 * m + b);
  }
}

// Fixture that gives every test the registered module, an empty GE list and a fresh block. Tests
// that need an instance call init_instance() themselves, since it also refills the buffer.
class ModelSetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    // The texture build loads its graphics pointer from here, and the fake lookup checks that GFX
    // arrives in a0.
    psp_store_u32(0x08A62C40, GFX);
    make_block();
  }
  void init_instance() {
    // The filler marks bytes that the set-up leaves alone. It reaches past the 104 bytes used by
    // five materials and three part states.
    for (u32 i = 0; i < 0x100; i += 4) psp_store_u32(BUFFER + i, 0xEEEEEEEE);
    pattern_fill(OBJ + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_SCALE, 16);  // the scale's fourth word is set too
    reg(R_A0) = OBJ;
    reg(R_A1) = BUFFER;
    reg(R_A2) = BLOCK;
    // The set-up just stores this address in the instance and doesn't read through it, so nothing
    // has to be prepared there.
    reg(R_A3) = 0x09C40000;
    // This entry adds the instance's offset to a0 and goes on into model_instance_init, so one
    // call runs both.
    call(SETUP_AT_80);
  }
  // The words between the start of the list and its cursor; the result is empty while the cursor
  // still stands at LIST.
  static std::vector<u32> written() {
    std::vector<u32> w;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
};

TEST_F(ModelSetupTest, InstanceCopiesMaterialsAndPartStates) {
  init_instance();
  const u32 inst = OBJ + SCENE_OBJECT_INSTANCE;
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(inst + MODEL_INSTANCE_BLOCK), BLOCK);
  EXPECT_EQ(psp_load_u32(inst + MODEL_INSTANCE_SUBLISTS), 0x09C40000u);
  EXPECT_EQ(psp_load_u32(inst + MODEL_INSTANCE_MATERIALS), BUFFER);
  // The part states start where the material copy stopped: 5 materials of 16 bytes make 80.
  EXPECT_EQ(psp_load_u32(inst + MODEL_INSTANCE_STATES), BUFFER + 80);
  EXPECT_EQ(psp_load_float(inst + 16), 1.5f);
  EXPECT_EQ(psp_load_float(inst + 20), 2.5f);
  EXPECT_EQ(psp_load_float(inst + 24), 3.5f);
  EXPECT_EQ(psp_load_float(inst + 28), 0.0f);
  for (u32 m = 0; m < 5; ++m) {
    for (u32 b = 0; b < 16; ++b) {
      // Two words and one byte are copied per material, so bytes 9 to 15 keep the filler: in
      // material 3, byte 8 is 0x38 and byte 9 is 0xEE.
      EXPECT_EQ(psp_load_u8(BUFFER + 16 * m + b), b <= 8 ? 0x10 * m + b : 0xEEu) << m << " " << b;
    }
  }
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(psp_load_u32(BUFFER + 80 + 8 * n), 0x80000000 | n);
    EXPECT_EQ(psp_load_u32(BUFFER + 84 + 8 * n), 0xDF000000 | n);
  }
  // The first word after the three 8-byte states, 80 + 24 = 104, must be untouched.
  EXPECT_EQ(psp_load_u32(BUFFER + 104), 0xEEEEEEEEu);
  // No materials and no parts: both tables at the buffer.
  psp_store_u16(BLOCK + MODEL_DATA_BLOCK_PARTS, 0);
  psp_store_u16(BLOCK + MODEL_DATA_BLOCK_MATERIALS, 0);
  init_instance();
  // Both loops compare the count before copying, so with zero counts the destination never moves
  // from the buffer's start.
  EXPECT_EQ(psp_load_u32(inst + MODEL_INSTANCE_STATES), BUFFER);
  EXPECT_EQ(psp_load_u32(BUFFER), 0xEEEEEEEEu);
}

TEST_F(ModelSetupTest, TextureRecordsFromThePack) {
  struct Tex {
    u32 address, format, width, height, palette, palette_format, count;
  };
  std::vector<Tex> texes = {{0x04123456, 3, 100, 64, 0x09ABCDEF, 2, 20}, {0x04000000, 5, 4096, 1, 0, 1, 0}};
  // Beyond the pack's two entries, so no lookup fails at first. The fake holds this by reference,
  // and the later change to 2 takes effect without a new fake.
  u32 fail_at = 99;
  fake_fn(PACK_LOOKUP, [&] {
    EXPECT_EQ(reg(R_A0), GFX);
    EXPECT_EQ(reg(R_A1), PACK);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 0u);
    const u32 i = reg(R_A2);
    if (i == fail_at) {
      // The description stays unwritten. The build leaves its loop with this 0 still in v0, which
      // becomes its own result.
      reg(R_V0) = 0;
      return;
    }
    const Tex& t = texes[i % 2];
    const u32 d = reg(R_T1);
    psp_store_u32(d, t.address);
    psp_store_u32(d + 4, t.format);
    psp_store_u16(d + 8, t.width);
    psp_store_u16(d + 10, t.height);
    psp_store_u32(d + 12, t.palette);
    psp_store_u32(d + 16, t.palette_format);
    psp_store_u32(d + 20, t.count);
    reg(R_V0) = 1;
  });
  // Smallest n with 2^n at least a1, stopping at 11: 100 gives 7, 64 gives 6, 1 gives 0 and 4096
  // gives 11.
  fake_fn(POW2, [this] {
    u32 n = 0;
    while (n < 11 && (1u << n) < reg(R_A1)) ++n;
    reg(R_V0) = n;
  });
  psp_store_u32(PACK + 8, 2);
  reg(R_A0) = OBJ;
  reg(R_A1) = TABLE;
  reg(R_A2) = PACK;
  call(TEXTURE_AT_112);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // the caller's return address is back
  const u32 set = OBJ + SCENE_OBJECT_TEXTURES;
  EXPECT_EQ(psp_load_u32(set + TEXTURE_SET_PACK), PACK);
  EXPECT_EQ(psp_load_u32(set + TEXTURE_SET_TABLE), TABLE);
  EXPECT_EQ(psp_load_u8(set + TEXTURE_SET_COUNT), 2u);
  // Address 0x04123456 is split: the low 24 bits go into the second word, and the top byte 0x04
  // joins width 100 (0x64) in the third. The palette address is split likewise over the sixth and
  // seventh. The fourth holds height exponent 6 above width exponent 7, and the last holds (20 +
  // 7) >> 3 = 3.
  const u32 R0[8] = {0xC3000003, 0xA0123456, 0xA8040064, 0xB8000607, 0xC500FF02, 0xB0ABCDEF, 0xB1090000, 0xC4000003};
  const u32 R1[8] = {0xC3000005, 0xA0000000, 0xA8041000, 0xB800000B, 0xC500FF01, 0xB0000000, 0xB1000000, 0xC4000000};
  for (u32 k = 0; k < 8; ++k) {
    EXPECT_EQ(psp_load_u32(TABLE + 4 * k), R0[k]) << k;
    EXPECT_EQ(psp_load_u32(TABLE + 32 + 4 * k), R1[k]) << k;
  }
  // First record 2 (low 8 bits of a3), a failing lookup on entry 2 of 5.
  for (u32 i = 0; i < 0x200; i += 4) psp_store_u32(TABLE + i, 0);
  // Pack and count are stored after the loop, so a failed build must leave these zeros.
  psp_store_u32(set, 0);
  psp_store_u8(set + 8, 0);
  psp_store_u32(PACK + 8, 5);
  fail_at = 2;
  reg(R_A0) = set;
  reg(R_A1) = TABLE;
  reg(R_A2) = PACK;
  // 0x102 & 0xFF = 2, so entries 0 and 1 land at TABLE + 64 and + 96, and the failing entry 2
  // would have gone to + 128.
  reg(R_A3) = 0x102;
  call(TEXTURE_INIT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(TABLE + 64), R0[0]);
  EXPECT_EQ(psp_load_u32(TABLE + 96), R1[0]);
  EXPECT_EQ(psp_load_u32(TABLE + 128), 0u);
  EXPECT_EQ(psp_load_u32(set), 0u);
  EXPECT_EQ(psp_load_u8(set + 8), 0u);
  // A count of 0 or less builds nothing and still succeeds; no set answers 0.
  for (u32 count : {0u, 0xFFFFFFFFu}) {
    psp_store_u32(PACK + 8, count);
    reg(R_A0) = set;
    reg(R_A1) = TABLE;
    reg(R_A2) = PACK;
    reg(R_A3) = 0;
    call(TEXTURE_INIT);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(psp_load_u32(set), PACK);
    // The loop compares signed, so 0xFFFFFFFF counts as -1 and ends it at once; the byte store
    // keeps 0xFF.
    EXPECT_EQ(psp_load_u8(set + 8), count & 0xFF);
  }
  const u32 lookups = calls(PACK_LOOKUP);
  reg(R_A0) = 0;
  call(TEXTURE_INIT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(PACK_LOOKUP), lookups);
}

TEST_F(ModelSetupTest, RecordInitAndAccessors) {
  for (u32 i = 0; i < 80; i += 4) psp_store_u32(OBJ + i, 0x55555555);
  reg(R_A0) = OBJ;
  call(RECORD_INIT);
  EXPECT_EQ(psp_load_u32(OBJ + 4), 3u);
  EXPECT_EQ(psp_load_u32(OBJ + 8), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 12), 0u);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(OBJ + 16 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  // One accessor call and its result. For the draw record, part 1 starts at draw 7, and k = 3
  // makes it record 10 of 16 bytes each.
  struct Case {
    u32 f, a1, a2, v0;
  } const CASES[] = {
      {SECTION_PTR, 0, 0, BLOCK + 0x380},
      {TAIL_SIZE, 0, 0, 0x400 - 0x380},
      {PART_RECORD, 2, 0, BLOCK + 0x40 + 48},
      {SLOT_COUNT, 1, 0, 3},
      {SLOT_PTR, 1, 2, BLOCK + 0x200 + 7},
      {MATERIAL_COUNT, 0, 0, 5},
      {DRAW_RECORD_PTR, 1, 3, BLOCK + 0x100 + 16 * 10},
  };
  for (const Case& c : CASES) {
    reg(R_A0) = BLOCK;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    call(c.f);
    EXPECT_EQ(reg(R_V0), c.v0) << std::hex << c.f;
  }
  init_instance();
  reg(R_A0) = OBJ + SCENE_OBJECT_INSTANCE;
  reg(R_A1) = 2;
  call(STATE_PTR);
  EXPECT_EQ(reg(R_V0), BUFFER + 80 + 16);
}

TEST_F(ModelSetupTest, PartSettersReachTheMaterialsOfTheSlots) {
  init_instance();
  const u32 inst = OBJ + SCENE_OBJECT_INSTANCE;
  reg(R_A0) = inst;
  // The setters keep the low 16 bits of the part number, so the extra high bit must not matter.
  reg(R_A1) = 0x10001;  // part 1
  reg(R_A2) = 0x1FF;
  reg(R_A3) = 0x22;
  reg(R_T0) = 0x33;
  call(COLOR_SET);
  // The setter changes only t1 to t3, so a0 and a1 still name the instance and part 1 for the next
  // two calls.
  reg(R_A2) = 0x44;
  reg(R_A3) = 0x55;
  reg(R_T0) = 0x166;
  call(COLOR2_SET);
  reg(R_A2) = 0x77;
  call(ALPHA_SET);
  for (u32 m = 0; m < 5; ++m) {
    SCOPED_TRACE(m);
    const bool hit = m == 2 || m == 4;
    const u32 base = BUFFER + 16 * m;
    // Diffuse in bytes 0 to 2, alpha in 3, ambient in 4 to 6, with 0x1FF and 0x166 cut to their
    // low bytes. Byte 7 keeps its copied value.
    const u32 expect[8] = {0xFF, 0x22, 0x33, 0x77, 0x44, 0x55, 0x66, 0x10 * m + 7};
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(psp_load_u8(base + b), hit ? expect[b] : 0x10 * m + b) << b;
  }
  // Eleven slots: one pass of eight and three of one.
  const u32 p0 = BLOCK + 0x40;
  psp_store_u8(p0 + MODEL_PART_RECORD_SLOT_COUNT, 11);
  psp_store_u16(p0 + MODEL_PART_RECORD_FIRST_SLOT, 0x20);
  // The pass of eight takes slots 0 to 7; the three single steps then reach materials 3, 4 and 0.
  for (u32 k = 0; k < 11; ++k) psp_store_u8(BLOCK + 0x200 + 0x20 + k, k % 5);
  psp_store_u8(BLOCK + 0x200 + 0x20 + 11, 3);
  reg(R_A0) = inst;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  call(ALPHA_SET);
  for (u32 m = 0; m < 5; ++m) EXPECT_EQ(psp_load_u8(BUFFER + 16 * m + 3), 0u) << m;
  // A part without slots changes nothing.
  psp_store_u8(p0 + MODEL_PART_RECORD_SLOT_COUNT, 0);
  reg(R_A2) = 9;
  call(ALPHA_SET);
  EXPECT_EQ(psp_load_u8(BUFFER + 3), 0u);
}

TEST_F(ModelSetupTest, BlendAndFlagSetters) {
  init_instance();
  const u32 inst = OBJ + SCENE_OBJECT_INSTANCE;
  const u32 state = BUFFER + 80 + 8;  // part 1
  // The order matters: modes 0 and 4 store nothing, so they expect the word left by mode 3. 0x101
  // is cut to its low byte and acts as mode 1.
  struct Case {
    u32 mode, word;
  } const CASES[] = {{1, 0xDF000032}, {2, 0xDF0000A2}, {3, 0xDF0002A2}, {0, 0xDF0002A2}, {4, 0xDF0002A2},
                     {0x101, 0xDF000032}};
  for (const Case& c : CASES) {
    reg(R_A0) = inst;
    reg(R_A1) = 0x10001;
    reg(R_A2) = c.mode;
    call(BLEND_SET);
    EXPECT_EQ(psp_load_u32(state + 4), c.word) << c.mode;
  }
  // Each case starts from the flags the one before left. Only a low byte of exactly 1 sets the
  // bit: 2 clears lighting, 0x100 clears fog, and 0x201 sets fog again.
  struct Flag {
    u32 f, on, expect;
  } const FLAGS[] = {{LIGHTING_SET, 1, 0x80000001}, {FOG_SET, 1, 0x80000003}, {LIGHTING_SET, 2, 0x80000002},
                     {FOG_SET, 0x100, 0x80000000}, {FOG_SET, 0x201, 0x80000002}, {LIGHTING_SET, 0x101, 0x80000003}};
  for (const Flag& c : FLAGS) {
    reg(R_A0) = inst;
    reg(R_A1) = 0x10001;
    reg(R_A2) = c.on;
    call(c.f);
    EXPECT_EQ(psp_load_u32(state), c.expect) << std::hex << c.f << " " << c.on;
  }
}

TEST_F(ModelSetupTest, RenderStateWords) {
  // Without bit 31 nothing is written. Bit 2 adds the blend words, and blend word 0xDF0000A2 adds
  // three more; with bit 2 clear that same word is ignored.
  struct Case {
    u32 flags, blend;
    std::vector<u32> words;
  } const CASES[] = {
      {0x00000003, 0, {}},
      {0x80000000, 0, {0x17000000, 0x1F000000}},
      {0x80000007, 0xDF000032, {0x17000001, 0x1F000001, 0x21000001, 0xDF000032}},
      {0x80000004, 0xDF0000A2, {0x17000000, 0x1F000000, 0x21000001, 0xDF0000A2, 0x27000001, 0xD8000003, 0xD9000000}},
      {0x80000002, 0xDF0000A2, {0x17000000, 0x1F000001}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    // Rewinding the cursor for each case keeps earlier words out of written().
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u32(BUFFER, c.flags);
    psp_store_u32(BUFFER + 4, c.blend);
    reg(R_A0) = BUFFER;
    call(STATE_WRITE);
    EXPECT_EQ(written(), c.words);
  }
}

}  // namespace
