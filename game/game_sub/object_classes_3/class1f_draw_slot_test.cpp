// The actor particle effect's per-slot draw: each kind case's part, mode, colour, angles and
// facing, the counter limits, the atlas offsets, the owner test and the GE words around it.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, SLOT = 0x08D20000, OWNER = 0x08D28000, MODEL = 0x08D30000, TEXTURES = 0x08D38000;
constexpr u32 GAME_STATE = 0x08C60000, CAMERA = 0x08CA0000, GE = 0x08CB0000;
// Entry addresses of the cases inside effect1f_draw_slot. The routine jumps through a table in
// guest memory, so a test picks a case by writing one of these into it.
constexpr u32 K1 = 0x09ca838c, K2 = 0x09ca8550, K3 = 0x09ca87c0, K4 = 0x09ca88b4, K5 = 0x09ca8af4, K6 = 0x09ca8cd8;
// What the tail emits: depth writes back on, then both texture offsets back to zero.
constexpr u32 TAIL[] = {0xE7000000, 0x4A000000, 0x4B000000};

// The part, mode and colour word handed to the tinted draw in a3, t0 and t1.
struct Drawn {
  u32 part, mode, colour;
};

// Runs the real draw routine against faked matrix and model calls. Named fakes leave a line in an
// ordered log, and the GE words are read back from a list in guest memory, so both the order of
// calls and the state around a draw can be checked.
class Class1fDrawSlotTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    // Steps of 16 + 4 bytes land on the diagonal of the three camera rows. This facing step logs
    // no line of its own, unlike basis_face_camera_scaled.
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + 3200 + 16 * r + 4 * r, 1.0f);  // an identity facing
    fake_line(eb::transform_matrix_compose::address, "compose", 0, [this] {
      for (u32 k = 0; k < 3; ++k) scale[k] = psp_load_float(reg(R_A0) + 4 * k);
      for (u32 k = 0; k < 3; ++k) angles[k] = psp_load_float(reg(R_A1) + 4 * k);
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      EXPECT_EQ(reg(R_A3), 6u);
      // Every fifth element of the sixteen is the diagonal, so the result is an identity matrix.
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
    });
    fake_line(eb::model_part_draw_tinted::address, "draw", 0, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), TEXTURES);
      drawn.push_back({reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    fake_line(eb::basis_face_camera_scaled::address, "face about own axis", 0, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A2), SLOT + 16);
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // Only the low byte is the answer. 0x100 is nonzero as a word but must still count as no
      // match.
      reg(R_V0) = owner_here ? 0x101 : 0x100;
    });
  }
  // Lays out one object, slot and record, and empties the GE list and the logs, so it must come
  // before each draw. Fields a test sets itself, such as the flag at +723, have to be written
  // afterwards because the object is cleared here.
  void prepare(u32 kind, u32 target, u32 index, u32 counter) {
    for (u32 a = OBJECT; a < OBJECT + 752; a += 4) psp_store_u32(a, 0);
    // Points the table at the tail, then only the tested kind at its case, so a wrong table index
    // draws nothing.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(CLASS1F_DRAW_SLOT_CASES + 4 * k, 0x09ca8de0);
    if (kind < 7) psp_store_u32(CLASS1F_DRAW_SLOT_CASES + 4 * kind, target);
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, TEXTURES);
    psp_store_u8(SLOT + 32, index);
    // The slot's index byte, not its address, chooses the record: index 2 gives OBJECT + 272.
    record = OBJECT + 176 + 48 * index;
    psp_store_u8(record, counter);
    // 0x4000 of 65536 units is 90 degrees, the 1.5707964 expected as the z angle.
    psp_store_u16(record + 6, 0x4000);  // spin a quarter turn
    psp_store_u32(record + 12, 0x80112233);
    for (u32 k = 0; k < 3; ++k) psp_store_float(record + 32 + 4 * k, 1.5f + static_cast<f32>(k));
    // The list's write pointer goes back to the start; ge_words reads from there up to wherever
    // the draw left it.
    psp_store_u32(0x089CC000, GE);
    clear_lines();
    drawn.clear();
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::effect1f_draw_slot::address);
  }
  static std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // The words of a tinted draw: any atlas offsets come first, then depth writes off, then the tail
  // that undoes both.
  static std::vector<u32> framed(std::vector<u32> before) {
    before.push_back(0xE7000001);
    for (const u32 t : TAIL) before.push_back(t);
    return before;
  }
  u32 record = 0;
  bool owner_here = true;
  f32 scale[3] = {}, angles[3] = {};
  std::vector<Drawn> drawn;
};

TEST_F(Class1fDrawSlotTest, KindsPastTheTableWriteOnlyTheTail) {
  prepare(7, K6, 0, 0);
  draw();
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(ge_words(), std::vector<u32>(std::begin(TAIL), std::end(TAIL)));
}

TEST_F(Class1fDrawSlotTest, K6CounterRange) {
  // The counter is a signed byte, so 0xFF is -1 and fails the lower bound, while 16 fails the
  // upper.
  for (const auto& [counter, shown] : {std::pair{5u, true}, std::pair{0u, true}, std::pair{15u, true},
                                       std::pair{16u, false}, std::pair{0xFFu, false}}) {
    SCOPED_TRACE(counter);
    prepare(6, K6, 2, counter);
    draw();
    if (!shown) {
      EXPECT_TRUE(drawn.empty());
      EXPECT_EQ(ge_words(), std::vector<u32>(std::begin(TAIL), std::end(TAIL)));
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].part, 74u);
    EXPECT_EQ(drawn[0].mode, 1u);
    EXPECT_EQ(drawn[0].colour, 0x80112233u);
    EXPECT_EQ(scale[0], 1.5f);
    EXPECT_EQ(scale[2], 3.5f);
    EXPECT_EQ(angles[0], 0.0f);
    EXPECT_NEAR(angles[2], 1.5707964f, 1e-6);
    EXPECT_EQ(ge_words(), framed({}));
  }
}

TEST_F(Class1fDrawSlotTest, K5OwnerTestPartAndMode) {
  owner_here = false;
  prepare(5, K5, 0, 0);
  draw();
  EXPECT_TRUE(drawn.empty());
  // The failed owner test leaves before any GE word has been written, so there is no state for the
  // tail to restore.
  EXPECT_TRUE(ge_words().empty());  // not even the tail
  owner_here = true;
  // Only slot 3 takes its part from the record. The flag picks the mode in any slot: 0 gives 2,
  // nonzero gives 1.
  const struct {
    u32 index, flag, part, mode;
  } cases[] = {{0, 0, 62, 2}, {2, 1, 62, 1}, {3, 0, 0x2222, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    prepare(5, K5, c.index, 0);
    psp_store_u8(OBJECT + 723, c.flag);
    // Written for each case, so slots 0 and 2 also show that they ignore it and keep part 62.
    psp_store_u16(record + 2, 0x2222);
    draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].part, c.part);
    EXPECT_EQ(drawn[0].mode, c.mode);
    EXPECT_EQ(drawn[0].colour, 0x80112233u);  // the record's colour
    EXPECT_EQ(ge_words(), framed({}));
  }
}

TEST_F(Class1fDrawSlotTest, K2LimitsAndAtlasCells) {
  struct Case {
    u32 index, sub, counter, cell;
    bool shown;
    u32 part, mode;
    std::vector<u32> offsets;
  };
  // An offset word is the float's top 24 bits under the command byte. Cell 6 is column 6 & 3 = 2
  // and row 6 / 4 = 1, so u is 0.5 (0x3F0000) and v 0.25 (0x3E8000). Cell 0xFF is -1: the mask
  // gives column 3, and the division rounds toward zero to row 0. A counter equal to its limit
  // still draws.
  const Case cases[] = {
      {5, 0x09ca8578, 31, 6, false, 0, 0, {}},
      {5, 0x09ca8578, 30, 6, true, 74, 1, {0x4A3F0000, 0x4B3E8000}},  // u 0.5, v 0.25
      {4, 0x09ca85c4, 25, 0xFF, true, 78, 2, {0x4A3F4000, 0x4B000000}},  // cell -1: u 0.75, v 0
      {1, 0x09ca85dc, 3, 6, true, 94, 2, {}},                          // slots 0 to 2: no offsets
      {1, 0x09ca85dc, 4, 6, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.index << " counter " << c.counter);
    prepare(2, K2, c.index, c.counter);
    // The sub-case table is indexed by slot, so filling its eleven words lets any slot below 11
    // run the sub-case under test.
    for (u32 k = 0; k < 11; ++k) psp_store_u32(K2_CASES + 4 * k, c.sub);
    psp_store_u8(record + 1, c.cell);
    draw();
    if (!c.shown) {
      EXPECT_TRUE(drawn.empty());
      EXPECT_EQ(ge_words(), std::vector<u32>(std::begin(TAIL), std::end(TAIL)));
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].part, c.part);
    EXPECT_EQ(drawn[0].mode, c.mode);
    EXPECT_EQ(drawn[0].colour, 0x80112233u);
    EXPECT_EQ(ge_words(), framed(c.offsets));
    EXPECT_EQ(angles[0], 0.0f);
    EXPECT_EQ(angles[1], 0.0f);
    // The middle sub-case stores a zero angle and ignores the record's spin; the other two use it.
    EXPECT_NEAR(angles[2], c.sub == 0x09ca85c4 ? 0.0f : 1.5707964f, 1e-6);
  }
}

TEST_F(Class1fDrawSlotTest, K4SubCasesAndOwnFacing) {
  for (const u32 index : {0u, 2u}) {
    SCOPED_TRACE(index);
    prepare(4, K4, index, 3);
    // Each slot has its own limit byte. Counter 3 against limit 3 is the last value that draws.
    psp_store_u8(0x09CF63F0 + index, 3);
    for (u32 k = 0; k < 8; ++k) psp_store_u32(K4_CASES + 4 * k, 0x09ca892c);
    draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].part, 81u);
    EXPECT_EQ(drawn[0].mode, 2u);
    EXPECT_EQ(drawn[0].colour, 0x80112233u);
    // Slot 0 is turned by the object's own rows and then faced about them, which adds a logged
    // call between compose and draw.
    const std::vector<std::string> want =
        index == 0 ? std::vector<std::string>{"compose", "face about own axis", "draw"}
                   : std::vector<std::string>{"compose", "draw"};
    EXPECT_EQ(lines(), want);
  }
  // Past the slot's limit, or waiting: the tail only.
  for (const u32 counter : {4u, 0xFFu}) {
    prepare(4, K4, 2, counter);
    psp_store_u8(0x09CF63F0 + 2, 3);
    draw();
    EXPECT_TRUE(drawn.empty());
  }
  // Slots 8 and up take no sub-case: the table's word past its eight is never read.
  prepare(4, K4, 8, 0);
  psp_store_u8(0x09CF63F0 + 8, 3);
  // Fills a ninth word as well, so a read past the table would show up as part 81.
  for (u32 k = 0; k < 9; ++k) psp_store_u32(K4_CASES + 4 * k, 0x09ca892c);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NE(drawn[0].part, 81u);
  // The tilted sub-case.
  prepare(4, K4, 1, 0);
  for (u32 k = 0; k < 8; ++k) psp_store_u32(K4_CASES + 4 * k, 0x09ca8904);
  draw();
  // Compared as bits because the second angle differs from K1's 0x3F0BD997 only in its lowest
  // bits, which a loose comparison would miss.
  EXPECT_EQ(std::bit_cast<u32>(angles[0]), 0xBDB2B8C3u);
  EXPECT_EQ(std::bit_cast<u32>(angles[1]), 0x3F0BD989u);
  EXPECT_EQ(drawn[0].part, 17u);
}

TEST_F(Class1fDrawSlotTest, K3UprightPiece) {
  std::vector<std::string> calls;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), MODEL + 16);
    calls.push_back("load");
  });
  // Builds the same check for both colour setters: the piece part set to full white. The name is
  // captured by value since it must outlive this call.
  auto white = [&](const char* name) {
    return [&calls, name] {
      EXPECT_EQ(kit::reg(R_A0), MODEL);
      EXPECT_EQ(kit::reg(R_A1), 151u);
      EXPECT_EQ(kit::reg(R_A2), 255u);
      EXPECT_EQ(kit::reg(R_A3), 255u);
      EXPECT_EQ(kit::reg(R_T0), 255u);
      calls.push_back(name);
    };
  };
  fake_fn(eb::model_part_color2_set::address, white("colour2"));
  fake_fn(eb::model_part_color_set::address, white("colour"));
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), MODEL);
    EXPECT_EQ(kit::reg(R_A2), TEXTURES);
    EXPECT_EQ(kit::reg(R_A3), 151u);
    calls.push_back("draw");
  });
  // Both kinds lead to the same case, which looks at the kind again to choose the axis of the
  // quarter turn: x for 3, y for 4.
  for (const u32 kind : {3u, 4u}) {
    SCOPED_TRACE(kind);
    calls.clear();
    prepare(kind, K3, 1, 0);
    // Piece spins are whole words, one per slot index. Read as a signed halfword 0x8000 would be
    // negative; as a word it gives +180 degrees.
    psp_store_u32(OBJECT + 724 + 4, 0x8000);  // piece 1 turned half a turn
    draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"load", "colour2", "colour", "draw"}));
    EXPECT_EQ(scale[0], 1.0f);
    EXPECT_EQ(angles[0], kind == 3 ? 1.5707964f : 0.0f);
    EXPECT_EQ(angles[1], kind == 3 ? 0.0f : 1.5707964f);
    EXPECT_NEAR(angles[2], 3.1415927f, 1e-6);
    // This case goes through model_draw and never turns depth writes off, so just the tail's words
    // appear.
    EXPECT_EQ(ge_words(), std::vector<u32>(std::begin(TAIL), std::end(TAIL)));  // no 0xE7000001
  }
}

TEST_F(Class1fDrawSlotTest, K1KeyTracks) {
  // Slot 1's entries: +4 in the two tables of track words, +2 in the table of part halfwords.
  psp_store_u32(0x09CF6118 + 4, 0x0A000001);
  psp_store_u32(0x09CF6128 + 4, 0x0C000001);
  psp_store_u16(0x09CF6110 + 2, 0x55);
  fake_line(eb::key_lerp_vec3::address, "scale", 0, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), 0x0A000001u);
    // The object's halfword at +56 is the time for both tracks, passed as a float here and as an
    // integer to the colour track.
    EXPECT_EQ(guest_regs.f[12], 12.0f);
    for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, 2.0f * static_cast<f32>(k + 1));
  });
  fake_line(eb::key_lerp_rgba::address, "colour", 0, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), 0x0C000001u);
    EXPECT_EQ(reg(R_A2), 12u);
    psp_store_u32(reg(R_A3), 0x44332211);
  });
  prepare(1, K1, 1, 0);
  psp_store_u16(OBJECT + 56, 12);
  psp_store_float(OBJECT + 160, 0.5f);
  draw();
  // Slot 1 takes the facing about its own rows, and the colour is read only after the matrix is
  // finished.
  EXPECT_EQ(lines(), (std::vector<std::string>{"scale", "compose", "face about own axis", "colour", "draw"}));
  EXPECT_EQ(scale[0], 1.0f);  // 2 x the size copy 0.5
  // The third component is 6 x 0.5, so the size copy scales all of the track's axes, not just the
  // first.
  EXPECT_EQ(scale[2], 3.0f);
  EXPECT_EQ(std::bit_cast<u32>(angles[1]), 0x3F0BD997u);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 0x55u);
  EXPECT_EQ(drawn[0].mode, 2u);
  EXPECT_EQ(drawn[0].colour, 0x44332211u);
  EXPECT_EQ(ge_words(), framed({}));
}

}  // namespace
