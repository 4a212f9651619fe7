// Class 0x1c's particle draw: the part and model set, each kind case's render mode, camera
// turn, rotation order, colour and texture offsets, the phases that draw nothing, and the
// shared step's scale, angles and GE words.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, SLOT = 0x08D20000;
// Records of 96 bytes start 96 bytes into the object, and SetUp puts the same index 1 in byte 32
// of the slot. An index other than 0 makes the tests depend on the stride as well as the base.
constexpr u32 PARTICLE = OBJECT + 96 + 96 * 1;
constexpr u32 REGISTRY = 0x08C70000, CAMERA = 0x08CA0000, GE = 0x08CB0000, PARTS = 0x08D40000;
constexpr u32 KIND = 5;
constexpr u32 COLOUR = 0xC8332211;  // alpha 200
constexpr u32 AREA = 0x80445566;    // alpha 128: 200 x 128 / 255 = 100
// The alpha is the 100 worked out above, 0x64, while the other three bytes come from AREA and not
// from COLOUR.
constexpr u32 BLENDED = 0x64445566;
constexpr u32 UNSET = 3;  // the order of the paths that name none

u32 U(f32 f) { return 0x4A000000 | (std::bit_cast<u32>(f) >> 8); }
u32 V(f32 f) { return 0x4B000000 | (std::bit_cast<u32>(f) >> 8); }

using Words = std::vector<u32>;

// One captured model draw. All fields but order come from the arguments of the draw call; order is
// the last value passed to the matrix compose call, which therefore has to run first.
struct Drawn {
  u32 model, texture, part, mode, colour, order;
  f32 m[16];
};

// The fixture builds one object, slot and particle in guest memory and replaces the callees with
// fakes that check or record their arguments. A test changes a few fields, calls draw(), then
// reads drawn, at_draw and ge_words(). The recorded state builds up over several draws, so a test
// clears drawn and rewinds the GE pointer where it needs a fresh start.
class Class1cParticleDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x09A4F0D0, REGISTRY);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE);
    // Facing 1 swaps x and z, facing 2 swaps x and y.
    const f32 one[3][4] = {{0, 0, 1, 9}, {0, 1, 0, 9}, {1, 0, 0, 9}};
    // The 9s in the fourth column are markers: the camera turn must use only the 3x3 part, so a 9
    // in a drawn matrix would mean the translation was mixed in.
    const f32 two[3][4] = {{0, 1, 0, 9}, {1, 0, 0, 9}, {0, 0, 1, 9}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 4; ++k) {
        psp_store_float(CAMERA + 3200 + 16 * r + 4 * k, one[r][k]);
        psp_store_float(CAMERA + 3264 + 16 * r + 4 * k, two[r][k]);
      }
    }
    psp_store_u32(0x09CF5D28 + 4 * KIND, PARTS);
    // Each phase gets its own part number, 0x20 plus the phase, so the part that is drawn tells
    // which entry was read. Bit 15 is clear in all of them, which selects the common effect model.
    for (u32 p = 0; p < 16; ++p) psp_store_u16(PARTS + 2 * p, 0x20 + p);
    psp_store_u8(OBJECT + 36, KIND);
    psp_store_u8(OBJECT + 1120, 0x44);
    psp_store_u8(SLOT + 32, 1);
    psp_store_u32(PARTICLE + 32, COLOUR);
    // The value at +20 multiplies the three at +64, +68 and +72: 2 x (1, 1.5, -3) gives the scale
    // (2, 3, -6) that SharedStepMatrixAndPresets expects. The negative factor shows that the sign
    // is kept.
    psp_store_float(PARTICLE + 20, 2.0f);
    psp_store_float(PARTICLE + 64, 1.0f);
    psp_store_float(PARTICLE + 68, 1.5f);
    psp_store_float(PARTICLE + 72, -3.0f);
    // Angles are 16-bit fractions of a full turn, read as unsigned: 0x4000 is a quarter turn,
    // 0x8000 a half, and 0xC000 three quarters (4.712 radians) instead of minus a quarter.
    psp_store_u16(PARTICLE + 4, 0x4000);
    psp_store_u16(PARTICLE + 6, 0x8000);
    psp_store_u16(PARTICLE + 8, 0xC000);
    for (u32 k = 0; k < 4; ++k) psp_store_float(SLOT + 16 + 4 * k, 10.0f + k);

    fake_fn(eb::key_slot_index_get::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 0x44u);
      reg(R_V0) = pack;
    });
    // The result goes out through the pointer in A1, not in a register. KindCases counts these
    // calls to tell which paths ask for the area's colour.
    fake_fn(gs::table_word_by_state_id::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      psp_store_u32(reg(R_A1), AREA);
    });
    fake_fn(eb::transform_matrix_compose::address, [this] {
      for (u32 k = 0; k < 3; ++k) scale[k] = psp_load_float(reg(R_A0) + 4 * k);
      for (u32 k = 0; k < 3; ++k) angles[k] = psp_load_float(reg(R_A1) + 4 * k);
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      order = reg(R_A3);
      // The rotation part is the identity, so the 3x3 part of the drawn matrix is the camera turn
      // itself, which facing_of relies on. The values 4 to 9 mark the fourth column and row, which
      // must come through unchanged.
      const f32 identity[16] = {1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6, 7, 8, 9, 1};
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, identity[k]);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      Drawn d{reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), order, {}};
      for (u32 k = 0; k < 16; ++k) d.m[k] = psp_load_float(reg(R_A2) + 4 * k);
      drawn.push_back(d);
      // Taking the words at the moment of the draw separates the state set up for it from the
      // words that restore the state afterwards.
      at_draw = ge_words();
    });
    // The three double helpers do the real arithmetic, because the texture offsets computed
    // through them are compared bit for bit. A double travels as two 32-bit registers, low word
    // first.
    fake_fn(eb::__extendsfdf2::address, [] {
      const u64 bits = std::bit_cast<u64>(static_cast<double>(guest_regs.f[12]));
      guest_regs.r[R_V0] = static_cast<u32>(bits);
      guest_regs.r[R_V1] = static_cast<u32>(bits >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::__muldf3::address, [] {
      const double a = std::bit_cast<double>(guest_regs.r[R_A0] | (u64{guest_regs.r[R_A1]} << 32));
      const double b = std::bit_cast<double>(guest_regs.r[R_A2] | (u64{guest_regs.r[R_A3]} << 32));
      const u64 bits = std::bit_cast<u64>(a * b);
      guest_regs.r[R_V0] = static_cast<u32>(bits);
      guest_regs.r[R_V1] = static_cast<u32>(bits >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::__truncdfsf2::address, [] {
      guest_regs.f[0] = static_cast<f32>(std::bit_cast<double>(guest_regs.r[R_A0] | (u64{guest_regs.r[R_A1]} << 32)));
    });
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class1c_particle_draw::address);
  }
  static Words ge_words() {
    Words w;
    // The word at 0x089CC000 is the write pointer of the GE list, so everything from GE up to it
    // was emitted since the last rewind. Storing GE there empties the list.
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // 0 no turn, 1 or 2 the camera turn the drawn matrix shows.
  static u32 facing_of(const Drawn& d) {
    // This holds only while the composed rotation is the identity: the first row is then (0, 0, 1)
    // for turn 1, (0, 1, 0) for turn 2 and (1, 0, 0) for none.
    if (d.m[2] == 1.0f) return 1;
    if (d.m[1] == 1.0f) return 2;
    return 0;
  }
  u32 pack = 0xFFFFFFFF;
  f32 scale[3] = {}, angles[3] = {};
  u32 order = 0xFFFF;
  std::vector<Drawn> drawn;
  Words at_draw;
};

TEST_F(Class1cParticleDrawTest, KindCases) {
  struct Case {
    // The entry is a code address placed in the jump table for KIND, so every case runs without
    // changing the object's kind. The level is stored in 16 bits and read as signed.
    u32 entry, phase, variant, timer, level, alpha, byte42;
    u32 mode, facing, order, colour;
    // These are the offset words expected before the draw, U ahead of V. An empty list means no
    // word at all, which differs from U(0.0f), where a zero offset is still emitted.
    Words offsets;
    // Asking does not imply blending: entry 0x09ca3d18 asks in phase 0 but still draws with the
    // particle's own colour.
    bool tinted;  // the area's colour was asked for
  };
  const u32 C200 = COLOUR, N = 0;
  // Some rows show wrapping and limits. Timer 0x85 is 133, and 133 - 128 leaves V = 5/128; level
  // 0x45 leaves 5/32. For entry 0x09ca4458 the alpha is 20 times the level: 4 gives 80 (0x50),
  // while 0x1C0 stays at 200. Its U is 1 minus the level's low byte over 256, so 0x1C0 gives 1 -
  // 192/256 = 0.25. Entry 0x09ca45e8 emits an offset at alpha 200 but none at 255.
  const Case cases[] = {
      {0x09ca3a74, 4, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca3a74, 3, 0, 8, 0, 200, 0, 2, 1, 3, C200, {U(0.0f), V(0.25f)}, false},
      {0x09ca3a74, 3, 0, 14, 0, 200, 0, 2, 1, 3, C200, {U(0.75f), V(0.25f)}, false},
      {0x09ca3a74, 2, 0, 0x85, 0, 200, 0, 2, 0, 6, C200, {V(5.0f / 128.0f)}, false},
      {0x09ca3a74, 1, 0, 0, 0, 200, 0, 2, 1, 0, C200, {}, false},
      {0x09ca3a74, 0, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca3bac, 1, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca3bac, 2, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca3bac, 0, 0, 0, 0, 200, 0, 2, 0, 6, C200, {}, false},
      {0x09ca3bac, 3, 0, 0, 0, 200, 0, 2, 0, 6, C200, {}, false},
      {0x09ca3be0, 0, 0, 0, 0x45, 200, 0, 2, 0, 7, C200, {V(5.0f / 32.0f)}, false},
      {0x09ca3c40, 0, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca3c4c, 0, 0, 0, 0, 200, 0, 1, 0, 2, C200, {}, false},
      {0x09ca3c4c, 1, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca3c80, 0, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca3c80, 0, 0, 0, 0, 200, 1, 1, 1, 3, C200, {}, false},
      {0x09ca3c94, 0, 0, 0, 0, 200, 0, 1, 0, 7, C200, {}, false},
      {0x09ca3c94, 2, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca3cb8, 2, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca3cb8, 0, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca3cb8, 3, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca3ce8, 0, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, false},
      {0x09ca3ce8, 2, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, false},
      {0x09ca3ce8, 1, 0, 0, 0, 200, 0, 1, 1, UNSET, C200, {}, false},
      {0x09ca3d18, 0, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, true},
      {0x09ca3d18, 1, 0, 0, 0, 200, 0, 1, 0, 7, BLENDED, {}, true},
      {0x09ca3d18, 2, 0, 0, 0, 200, 0, 1, 1, 3, BLENDED, {}, true},
      {0x09ca3e80, 1, 6, 0, 0, 200, 0, 1, 2, 0, BLENDED, {U(0.25f)}, true},
      {0x09ca3e80, 0, 6, 0, 0, 200, 0, 1, 2, 3, BLENDED, {}, true},
      {0x09ca3fcc, 0, 5, 0, 0, 200, 0, 1, 2, 3, BLENDED, {U(0.0f)}, true},
      {0x09ca3fcc, 1, 5, 0, 0, 200, 0, 1, 0, 2, BLENDED, {U(0.0f)}, true},
      {0x09ca3fcc, 2, 5, 0, 0, 200, 0, 1, 2, 0, BLENDED, {U(0.125f)}, true},
      {0x09ca3fcc, 3, 7, 0, 0, 200, 0, 1, 0, 6, BLENDED, {U(0.375f)}, true},
      {0x09ca3fcc, 4, 7, 0, 0, 200, 0, 1, 0, 6, BLENDED, {U(0.0f)}, true},
      {0x09ca3fcc, 5, 7, 0, 0, 200, 0, 1, 1, 3, BLENDED, {U(0.0f)}, true},
      {0x09ca3fcc, 6, 7, 0, 0, 200, 0, 1, 0, 7, BLENDED, {U(0.0f)}, true},
      {0x09ca3fcc, 9, 7, 0, 0, 200, 0, 1, 0, 7, BLENDED, {U(0.0f)}, true},
      {0x09ca416c, 1, 0, 0, 0, 200, 0, 1, 1, 3, BLENDED, {}, true},
      {0x09ca416c, 0, 0, 0, 0, 200, 0, 1, 0, 2, BLENDED, {}, true},
      {0x09ca416c, 2, 0, 0, 0, 200, 0, 1, 1, UNSET, BLENDED, {}, true},
      {0x09ca4250, 0, 1, 0, 0, 200, 0, 1, 0, 2, BLENDED, {}, true},
      {0x09ca4250, 1, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca4250, 2, 1, 0, 0, 200, 0, 1, 1, 3, C200, {U(0.5f), V(0.75f)}, false},
      {0x09ca43b8, 0, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca43b8, 0, 2, 0, 0, 200, 0, 1, 1, 3, C200, {U(0.5f), V(0.75f)}, false},
      {0x09ca4430, 0, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca443c, 0, 0, 0, 0, 200, 0, 1, 0, 2, C200, {}, false},
      {0x09ca4448, 0, 0, 0, 0, 200, 0, 2, 0, 2, C200, {}, false},
      {0x09ca4458, 0, 0, 0, 4, 200, 0, 2, 0, 7, 0x50332211, {U(1.0f - 4.0f / 256.0f)}, false},
      {0x09ca4458, 0, 0, 0, 0x1C0, 200, 0, 2, 0, 7, C200, {U(0.25f)}, false},
      {0x09ca4458, 1, 0, 0, 10, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca4458, 1, 0, 0, 0xFFFB, 200, 0, 2, 1, 3, 0x9C332211, {}, false},  // level -5: -100, low byte
      {0x09ca4588, 0, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca4588, 1, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, false},
      {0x09ca4588, 2, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, false},
      {0x09ca45d8, 0, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca45e8, 0, 0, 0, 0, 200, 0, 1, 1, 3, C200, {U(0.75f)}, false},
      {0x09ca45e8, 0, 0, 0, 0, 255, 0, 1, 1, 3, 0xFF332211, {}, false},
      {0x09ca4634, 0, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, false},
      {0x09ca4634, 1, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, false},
      {0x09ca4634, 2, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca4634, 3, 0, 0, 0, 200, 0, 2, 0, 4, C200, {V(0.5f)}, false},
      {0x09ca4634, 5, 0, 0, 0, 200, 0, 2, 0, 4, C200, {V(1.25f)}, false},
      {0x09ca4714, 3, 6, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca4714, 5, 6, 0, 0, 200, 0, 2, 1, 3, C200, {U(0.5f), V(0.25f)}, false},
      {0x09ca47b8, 0, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca47c4, 0, 0, 0, 0, 200, 0, 1, 0, 2, C200, {}, false},
      {0x09ca47c4, 0, 0, 5, 0, 200, 0, 1, 0, 2, C200, {V(0.0625f)}, false},
      {0x09ca47c4, 1, 0, 5, 0, 200, 0, 1, 0, 2, C200, {}, false},
      {0x09ca47c4, 2, 0, 5, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca47c4, 3, 0, 5, 0, 200, 0, 1, 2, UNSET, C200, {}, false},
      {0x09ca4894, 0, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
      {0x09ca4894, 1, 0, 0, 0, 200, 0, 1, 0, 7, C200, {}, false},
      {0x09ca4894, 2, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca48e4, 0, 0, 0, 0, 200, 0, 1, 2, UNSET, C200, {}, false},
      {0x09ca48ec, 0, 0, 0, 0, 200, 0, 2, 0, 7, C200, {}, false},
      {0x09ca48fc, 0, 0, 0, 0, 200, 0, 2, 1, UNSET, C200, {}, false},
      {0x09ca48fc, 1, 0, 0, 0, 200, 0, 2, 0, 4, C200, {}, false},
      {0x09ca48fc, 2, 0, 0, 0, 200, 0, 2, 0, 4, C200, {}, false},
      {0x09ca493c, 0, 0, 30, 0, 200, 0, 2, 1, UNSET, C200, {}, false},
      {0x09ca493c, 1, 0, 30, 0, 200, 0, 2, 0, 7, C200, {V(0.1875f)}, false},
      {0x09ca493c, 2, 0, 10, 0, 200, 0, 2, 0, 7, C200, {V(static_cast<f32>(static_cast<double>(10.0f / 30.0f) * 0.1875))}, false},
      {0x09ca49ec, 0, 0, 0, 0, 200, 0, 2, 1, 3, C200, {}, false},
      {0x09ca49fc, 0, 0, 8, 0, 200, 0, 2, 0, 6, C200, {V(0.25f)}, false},
      {0x09ca4a7c, 0, 0, 0, 0, 200, 0, 1, 1, 3, C200, {}, false},
  };
  (void)N;
  psp_store_u16(0x09CF4E18 + 2 * 3, 6);
  psp_store_u16(0x09CF4E18 + 2 * 5, 4);
  psp_store_u16(0x09CF5128, 9);
  const u32 tinted_cases[9] = {0x09ca40ac, 0x09ca40b8, 0x09ca40c4, 0x09ca40f0, 0x09ca411c,
                               0x09ca4128, 0x09ca4130, 0x09ca40ac, 0x09ca40ac};
  // A second jump table, indexed by phase, with nine entries for phases 0 to 8. The rows for entry
  // 0x09ca3fcc also try phase 9, which lies past its end.
  for (u32 p = 0; p < 9; ++p) psp_store_u32(0x09CFAFD8 + 4 * p, tinted_cases[p]);
  u32 tint_calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "case 0x" << c.entry << " phase " << std::dec << c.phase
                                    << " variant " << c.variant << " timer " << c.timer);
    psp_store_u32(0x09CFB000 + 4 * KIND, c.entry);
    psp_store_u8(PARTICLE, c.phase);
    psp_store_u8(PARTICLE + 1, c.variant);
    psp_store_u16(PARTICLE + 2, c.timer);
    psp_store_u16(OBJECT + 56, c.level);
    psp_store_u8(OBJECT + 42, c.byte42);
    // This replaces only the top byte of the colour word that SetUp stored, so alpha 255 turns
    // 0xC8332211 into 0xFF332211.
    psp_store_u8(PARTICLE + 35, c.alpha);
    // Without this rewind and the clear below, the words and draws of earlier rows would be
    // counted in this one.
    psp_store_u32(0x089CC000, GE);
    drawn.clear();
    draw();
    // An assertion that stops the test is needed here, since the lines below read drawn[0].
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].mode, c.mode);
    EXPECT_EQ(facing_of(drawn[0]), c.facing);
    EXPECT_EQ(drawn[0].order, c.order);
    EXPECT_EQ(drawn[0].colour, c.colour);
    EXPECT_EQ(drawn[0].part, 0x20 + c.phase);
    Words before = c.offsets;
    before.push_back(0xE7000001);
    EXPECT_EQ(at_draw, before);
    Words after = before;
    // Both offsets are set back to zero after the draw even when the case set neither, so nothing
    // carries over to whatever is drawn next.
    after.insert(after.end(), {0xE7000000, 0x4A000000, 0x4B000000});
    EXPECT_EQ(ge_words(), after);
    if (c.tinted) ++tint_calls;
    // The call count runs over the whole test, so it is compared with a running total instead of 0
    // or 1.
    EXPECT_EQ(calls(gs::table_word_by_state_id::address), tint_calls);
  }
}

TEST_F(Class1cParticleDrawTest, PhasesThatDrawNothing) {
  struct Case {
    u32 entry, phase, timer;
  };
  // Entries that draw in KindCases are given the first phase after the ones drawn there;
  // 0x09ca4250 is also tried at 7, well beyond.
  const Case cases[] = {
      {0x09ca4250, 3, 0}, {0x09ca4250, 7, 0}, {0x09ca4458, 2, 0}, {0x09ca4588, 3, 0}, {0x09ca47c4, 4, 1},
      {0x09ca4894, 3, 0}, {0x09ca48fc, 3, 0}, {0x09ca493c, 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "case 0x" << c.entry << " phase " << c.phase);
    psp_store_u32(0x09CFB000 + 4 * KIND, c.entry);
    psp_store_u8(PARTICLE, c.phase);
    psp_store_u16(PARTICLE + 2, c.timer);
    draw();
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(ge_words().empty());
  }
  EXPECT_EQ(calls(gs::table_word_by_state_id::address), 0u);
  // The draw has to leave before the matrix is built, not merely skip the model call.
  EXPECT_EQ(calls(eb::transform_matrix_compose::address), 0u);
}

TEST_F(Class1cParticleDrawTest, ModelSetByThePartEntry) {
  psp_store_u32(0x09CFB000 + 4 * KIND, 0x09ca4430);
  psp_store_u8(PARTICLE, 2);
  // Common effect model: bit 15 clear, the low 15 bits the part.
  psp_store_u16(PARTS + 4, 0x7FFF);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].model, MANAGER + 0x19040);
  EXPECT_EQ(drawn[0].texture, MANAGER + 0x19460);
  EXPECT_EQ(drawn[0].part, 0x7FFFu);
  // A common model needs no pack, so the registry must not be asked.
  EXPECT_EQ(calls(eb::key_slot_index_get::address), 0u);
  // A monster pack part: the pack of the owner's kind.
  psp_store_u16(PARTS + 4, 0x8012);
  pack = 3;
  drawn.clear();
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  // Pack 3 selects the fourth record of each array: 32-byte model records put it 96 bytes in, and
  // 16-byte texture records 48 bytes in. Bit 15 of 0x8012 only picks the pack set and is stripped,
  // leaving part 0x12.
  EXPECT_EQ(drawn[0].model, MANAGER + 0x194A0 + 32 * 3);
  EXPECT_EQ(drawn[0].texture, MANAGER + 0x19A20 + 16 * 3);
  EXPECT_EQ(drawn[0].part, 0x12u);
  // No pack of that kind loaded: nothing at all.
  pack = 0xFFFFFFFF;
  drawn.clear();
  psp_store_u32(0x089CC000, GE);
  draw();
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(ge_words().empty());
  // The two calls belong to the two draws above, so a missing pack ends the draw before any matrix
  // work.
  EXPECT_EQ(calls(eb::transform_matrix_compose::address), 2u);
}

TEST_F(Class1cParticleDrawTest, SharedStepMatrixAndPresets) {
  // A kind past the table draws with the presets: mode 1, the first camera turn.
  psp_store_u8(OBJECT + 36, 46);
  psp_store_u32(0x09CF5D28 + 4 * 46, PARTS);
  // If this entry were used, the draw would show order 2 and no camera turn, as KindCases has it,
  // so the checks below would fail.
  psp_store_u32(0x09CFB000 + 4 * 46, 0x09ca443c);  // never read
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mode, 1u);
  EXPECT_EQ(drawn[0].colour, COLOUR);
  EXPECT_EQ(drawn[0].order, UNSET);
  EXPECT_EQ(scale[0], 2.0f);
  EXPECT_EQ(scale[1], 3.0f);
  EXPECT_EQ(scale[2], -6.0f);
  EXPECT_FLOAT_EQ(angles[0], 1.5707964f);
  EXPECT_FLOAT_EQ(angles[1], 3.1415927f);
  EXPECT_FLOAT_EQ(angles[2], 4.712389f);
  // The camera's rotation times the built one, the fourth column and row kept.
  const f32 expected[16] = {0, 0, 1, 4, 0, 1, 0, 5, 1, 0, 0, 6, 7, 8, 9, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(drawn[0].m[k], expected[k]) << k;
  // Facing 2 with a rotation that is not a permutation: rows of W times columns of C.
  psp_store_u8(OBJECT + 36, KIND);
  psp_store_u32(0x09CFB000 + 4 * KIND, 0x09ca48e4);
  // This fake replaces the one from SetUp and records neither scale, angles nor order, so those
  // members still hold the values of the first draw.
  fake_fn(eb::transform_matrix_compose::address, [] {
    const f32 w[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(guest_regs.r[R_T0] + 4 * k, w[k]);
  });
  const f32 c[3][4] = {{1, 0, 2, 0}, {0, 1, 0, 0}, {3, 0, 1, 0}};
  for (u32 r = 0; r < 3; ++r) {
    for (u32 k = 0; k < 4; ++k) psp_store_float(CAMERA + 3264 + 16 * r + 4 * k, c[r][k]);
  }
  drawn.clear();
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  // Example for the first element: row (1, 2, 3) times column (1, 0, 3) is 1 + 0 + 9 = 10.
  // Multiplying in the opposite order would give 1 + 0 + 14 = 15, so the test fixes the order,
  // which the symmetric swaps and identity used elsewhere cannot.
  const f32 product[12] = {10, 2, 5, 0, 22, 5, 14, 0, 34, 8, 23, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(drawn[0].m[k], product[k]) << k;
}

}  // namespace
