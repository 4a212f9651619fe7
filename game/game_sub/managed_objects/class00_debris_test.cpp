// Class 0x00, the debris burst, and random_centered_vec3.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the class 0x00 guest functions over hand-laid guest memory and checks the fields, registers
// and calls they leave behind. Class00Test replaces the random source, the factory, the area match
// and the slot owner call with fakes steered by its members, so a test sets those members and the
// argument registers, runs an address and reads memory back. Class00SetupTest adds a helper that
// fills the object with a chosen word before class00_setup runs. The update, draw and kill tests
// skip setup and write just the piece fields they need.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OLD_TAIL = 0x08D00800;
constexpr u32 ENTITY = 0x08D10000;
constexpr u32 POSITION = 0x08D20000;
constexpr u32 WORK_AREA = 0x08D30000;
constexpr u32 SLOTS = 0x08D40000;
constexpr u32 RENDER_SYSTEM = 0x08D50000;
constexpr u32 OUT = 0x08D60000;

// The pieces follow a 96-byte head and take 96 bytes each. The last of the nine, piece(8), starts
// at +864 and ends at +960, which is where the fill in setup() stops.
u32 piece(u32 i) { return OBJECT + 96 + 96 * i; }

class Class00Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // Scripted values leave the queue in call order, and next_random answers once it is empty. A
    // test can therefore pin the first few draws and hold the rest constant.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      if (randoms.empty()) {
        reg(R_V0) = next_random;
      } else {
        reg(R_V0) = randoms.front();
        randoms.pop_front();
      }
    });
    // The fakes capture this and read the members at call time, so a test can change
    // factory_result or in_area between two runs without installing them again.
    fake_fn(gs::new_managed_class00::address, [this] { reg(R_V0) = factory_result; });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    // Stores the owner at +36 of the slot, which lets the setup test read back the object that
    // claimed it.
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    // Two distinct words make the state change visible: the first is expected in the object after
    // setup, the second after the update that stops drawing.
    put_handler(0x09CE54C0, 0x54C00000);
    put_handler(0x09CE54D0, 0x54D00000);
  }
  std::deque<u32> randoms;
  u32 next_random = 0;
  u32 factory_result = OBJECT;
  u32 in_area = 1;
};

// Each component is r mod range, less half the range. With a range of 20 the draw 45 leaves 5 and
// gives -5, 10 gives 0 and 19 gives 9, so the top value is one short of half the range.
TEST_F(Class00Test, RandomCenteredVectorSpansTheRange) {
  struct Case {
    u32 range;
    std::array<u32, 3> r;
    std::array<f32, 3> v;
  };
  const Case CASES[] = {
      {32, {0, 31, 0xFFFF}, {-16.0f, 15.0f, 15.0f}},  // 65535 mod 32 = 31
      {20, {45, 10, 19}, {-5.0f, 0.0f, 9.0f}},
      {0, {7, 0xFFFF, 0}, {7.0f, 65535.0f, 0.0f}},  // a range of 0 gives r itself
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.range);
    randoms = {c.r[0], c.r[1], c.r[2]};
    // A nonzero word is planted behind the three floats so that the zero expected there shows the
    // function wrote a fourth word.
    psp_store_u32(OUT + 12, 0xEEEEEEEE);
    reg(R_A1) = OUT;
    reg(R_A2) = c.range;
    run(gs::random_centered_vec3::address);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(psp_load_float(OUT + 4 * i), c.v[i]);
    }
    EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
  }
}

TEST_F(Class00Test, SpawnerPlacesTheBurstForAnEntityOfTheArea) {
  // The four words differ in their last bits, so a word that is skipped or copied from the wrong
  // place shows up in the comparison.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POSITION + 4 * i, 0x43000000 + i);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 1);
  reg(R_A0) = ENTITY;
  // 0x101 and 0x202 have bits above the low byte. The object keeps 1 at +36 and 2 at +43, so both
  // arguments are narrowed to a byte.
  reg(R_A1) = 0x101;
  reg(R_A2) = POSITION;
  reg(R_A3) = 0x202;
  run(gs::spawn_class00_on_entity::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 2u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(OBJECT + 16 + 4 * i), 0x43000000u + i);
  }
  // Linking goes behind the old tail: the object points back to it at +4, it points on to the
  // object at +8, and the count rises from 1 to 2.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
  // No entity, another area's entity, no object: nothing linked.
  in_area = 0x100;
  // in_area is 0x100 here, nonzero as a word but zero in its low byte. The run must count as no
  // match, so the result has to be judged by that byte.
  run(gs::spawn_class00_on_entity::address);
  reg(R_A0) = 0;
  run(gs::spawn_class00_on_entity::address);
  in_area = 1;
  factory_result = 0;
  reg(R_A0) = ENTITY;
  run(gs::spawn_class00_on_entity::address);
  // The factory was reached by the first spawn and by the one where it returned 0. The runs with
  // another area's entity and with no entity ended before it.
  EXPECT_EQ(calls(gs::new_managed_class00::address), 2u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
}

// Separates the setup tests from those that start with a prepared object. It gives them one way to
// build the input and a reader for the resulting speeds.
class Class00SetupTest : public Class00Test {
 protected:
  void setup(u32 variant, u32 fill = 0) {
    // The fill has to come first, as it covers the whole object including the variant, position
    // and counters written below it.
    for (u32 a = OBJECT; a < OBJECT + 960; a += 4) psp_store_u32(a, fill);
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u32(OBJECT + 32, 0x00ABCDEF);  // class code 0
    psp_store_float(OBJECT + 16, 1.0f);
    psp_store_float(OBJECT + 20, 2.0f);
    psp_store_float(OBJECT + 24, 3.0f);
    // The halfword at +56 and the byte at +41 are made nonzero even when the fill is 0, so the
    // zeros expected after setup must come from class00_setup.
    psp_store_u16(OBJECT + 56, 0x55);
    psp_store_u8(OBJECT + 41, 0x55);
    reg(R_A0) = OBJECT;
    run(gs::class00_setup::address);
  }
  // Reads one axis of a piece's velocity, three floats from +32 of the piece.
  f32 v(u32 i, u32 axis) const { return psp_load_float(piece(i) + 32 + 4 * axis); }
};

TEST_F(Class00SetupTest, EachPieceDrawsItsThreeAnglesInOrder) {
  slot_result = SLOTS;
  next_random = 9;
  // The script covers just three draws. Piece 0 must use them up for its angles before its throw
  // is drawn, and piece 1 already reads the constant 9. 0x51111 shows the cut to 16 bits, leaving
  // 0x1111.
  randoms = {0x51111, 0x2222, 0x3333};  // the first piece's x, y and z angle: the low halves
  setup(0);
  EXPECT_EQ(psp_load_u32(piece(0) + 64), 0x1111u);
  EXPECT_EQ(psp_load_u32(piece(0) + 68), 0x2222u);
  EXPECT_EQ(psp_load_u32(piece(0) + 72), 0x3333u);
  EXPECT_EQ(psp_load_u32(piece(1) + 64), 9u);
}

TEST_F(Class00SetupTest, ThrowsPiecesIntoTheFourQuadrants) {
  slot_result = SLOTS;
  next_random = 9;  // d = 9 for every throw
  setup(0, 0xEEEEEEEE);  // every field it sets is set over a stale value
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  const f32 horizontal = (9.0f * 0.3f + 3.0f) * 2.0f;  // 11.4
  const f32 up = (9.0f * 0.4f + 5.0f) * 2.0f;          // 17.2
  // The signs repeat every four pieces, so nine pieces put three in the first quadrant (0, 4 and
  // 8) and two in each of the others.
  const f32 SIGN_X[] = {1, -1, -1, 1}, SIGN_Z[] = {1, -1, 1, -1};
  for (u32 i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v(i, 0), SIGN_X[i % 4] * horizontal);
    EXPECT_EQ(v(i, 1), up);
    EXPECT_EQ(v(i, 2), SIGN_Z[i % 4] * horizontal);
    EXPECT_EQ(psp_load_float(piece(i) + 48), 0.0f);
    // The downward acceleration is scaled from the upward speed: 17.2 gives about -2.29 a frame.
    // The rise therefore ends after 7.5 frames and the speed is -up after 15, whatever was drawn.
    EXPECT_EQ(psp_load_float(piece(i) + 52), -up / 15.0f * 2.0f);
    EXPECT_EQ(psp_load_float(piece(i) + 56), 0.0f);
    EXPECT_EQ(psp_load_float(piece(i) + 16), 1.0f);
    EXPECT_EQ(psp_load_float(piece(i) + 24), 3.0f);
    EXPECT_EQ(psp_load_u32(piece(i) + 64), 9u);
    EXPECT_EQ(psp_load_u32(piece(i) + 68), 9u);
    EXPECT_EQ(psp_load_u32(piece(i) + 72), 9u);
    EXPECT_EQ(psp_load_u16(piece(i) + 80), 4u);  // 9 mod 5
    EXPECT_EQ(psp_load_u32(piece(i)), SLOTS);
  }
  EXPECT_EQ(slot_requests().size(), 9u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0u);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(psp_load_u32(SLOTS + 36), OBJECT);
  EXPECT_EQ(psp_load_u8(SLOTS + 32), 8u);  // every piece got the same slot here: the last index
  EXPECT_EQ(state_word(OBJECT, 0), 0x54C00000u);
}

TEST_F(Class00SetupTest, VariantsChooseTheThrow) {
  struct Case {
    u32 variant, d;
    f32 up;
  };
  // Variant 1 with d = 0 gives (0 + 10) x 1.5 x 2 = 30, variant 0 gives (0 + 5) x 2 = 10, and
  // variant 2 has no throw even with d = 9.
  const Case CASES[] = {{1, 0, 30.0f}, {1, 9, (9.0f * 0.5f + 10.0f) * 1.5f * 2.0f}, {0, 0, 10.0f}, {2, 9, 0.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 10 + c.d);
    next_random = c.d;
    setup(c.variant);
    EXPECT_EQ(v(0, 1), c.up);
    if (c.variant == 2) {
      EXPECT_EQ(v(0, 0), 0.0f);
      // Negative zero compares equal to zero, so only the sign bit can show that the negation was
      // carried out on a zero speed.
      EXPECT_TRUE(std::signbit(psp_load_float(piece(0) + 52)));  // -(0 / 15) x 2
    }
  }
}

// A request that yields no slot leaves 0 in the piece, and the owner call must be skipped because
// there is no slot to write to.
TEST_F(Class00SetupTest, PiecesWithoutASlotAreNotOwned) {
  slot_result = 0;
  setup(0);
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(psp_load_u32(piece(i)), 0u);
  }
  EXPECT_EQ(calls(gs::managed_slot_set_owner::address), 0u);
}

TEST_F(Class00Test, UpdateMovesForThirtyFramesThenStopsDrawing) {
  psp_store_u32(piece(0), SLOTS);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(SLOTS + 16 + k, 0xEEEEEEEE);  // every byte rewritten
  psp_store_float(piece(0) + 16, 1.0f);
  psp_store_float(piece(0) + 32, 2.0f);   // vx
  psp_store_float(piece(0) + 36, 10.0f);  // vy
  psp_store_float(piece(0) + 52, -1.0f);  // ay
  // Starts just below the top of the word: 30 steps of 512 add 0x3C00 and carry it over to 0x3B00.
  psp_store_u32(piece(0) + 64, 0xFFFFFF00);
  // The drawn flag is left out at the start, so each of the 30 frames has to show that the update
  // sets it.
  psp_store_u32(OBJECT + 72, MANAGED_OBJECT_FLAG_ALIVE);
  for (u32 frame = 0; frame < 30; ++frame) {
    reg(R_A0) = OBJECT;
    run(gs::class00_update::address);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE | MANAGED_OBJECT_FLAG_DRAWN) << frame;
  }
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 30u);
  EXPECT_EQ(psp_load_float(piece(0) + 16), 61.0f);  // 1 + 30 x 2
  // y: 10 + 9 + ... + -19 = 30 x (10 - 19) / 2
  EXPECT_EQ(psp_load_float(piece(0) + 20), -135.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 16), 61.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 20), -135.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 24), 0.0f);
  // Position takes the speed before the speed takes the acceleration. The last step therefore adds
  // -19, while the stored speed has already reached -20.
  EXPECT_EQ(psp_load_float(piece(0) + 36), -20.0f);
  EXPECT_EQ(psp_load_u32(piece(0) + 64), 0xFFFFFF00u + 30 * 512);  // wraps as a word
  // Piece 8 was given no slot, yet its angles advance by 576 and 768 a frame, so movement does not
  // depend on having one.
  EXPECT_EQ(psp_load_u32(piece(8) + 68), 30u * 576);
  EXPECT_EQ(psp_load_u32(piece(8) + 72), 30u * 768);
  reg(R_A0) = OBJECT;
  // The 31st update still counts the frame, but it holds the position, drops the drawn flag and
  // moves the object to its second state.
  run(gs::class00_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE);
  EXPECT_EQ(psp_load_float(piece(0) + 16), 61.0f);
  EXPECT_EQ(state_word(OBJECT, 0), 0x54D00000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 31u);
}

TEST_F(Class00Test, DrawQueuesPiecesWithSlotsAndKillReturnsThem) {
  std::vector<u32> queued, freed;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  psp_store_u32(piece(0), SLOTS);
  // The first and last pieces get slots and the seven between have none, which checks both ends of
  // the loop as well as the skipping.
  psp_store_u32(piece(8), SLOTS + 96);
  reg(R_A0) = OBJECT;
  run(gs::class00_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{SLOTS, SLOTS + 96}));
  psp_store_u32(OBJECT + 72, 0x13);
  reg(R_A0) = OBJECT;
  run(gs::class00_kill::address);
  EXPECT_EQ(freed, (std::vector<u32>{SLOTS, SLOTS + 96}));
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x12u);  // the base kill ran
}

// The slot carries its piece's index at +32, so index 4 must lead to the position and angles of
// piece(4). The part comes from the object's byte +43 instead.
TEST_F(Class00Test, DrawElementTurnsThePieceAboutXThenYThenZ) {
  std::array<f32, 16> m{};
  // The matrix is copied out during the call, since it lies in guest memory that may be reused
  // once the call returns.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), 0x08DA0000u + 16);
    for (u32 i = 0; i < 16; ++i) m[i] = psp_load_float(reg(R_A0) + 4 * i);
  });
  u32 part = 0;
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x08DA0000u);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x08DB0000u);
    part = reg(R_A3);
  });
  psp_store_u32(OBJECT + 44, 0x08DA0000);
  psp_store_u32(OBJECT + 48, 0x08DB0000);
  psp_store_u8(SLOTS + 32, 4);
  psp_store_float(piece(4) + 16, 7.0f);
  psp_store_float(piece(4) + 20, 8.0f);
  psp_store_float(piece(4) + 24, 9.0f);
  psp_store_u32(piece(4) + 64, 0x4000);  // a quarter turn about x
  psp_store_u32(piece(4) + 68, 0);
  psp_store_u32(piece(4) + 72, 0x4000);  // then about z
  // Values 0, 1 and 2 each have a part of their own, and 0xFF shares the part of 2.
  const u32 PARTS[][2] = {{0, 32}, {1, 43}, {2, 73}, {0xFF, 73}};
  for (const auto& p : PARTS) {
    psp_store_u8(OBJECT + 43, p[0]);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOTS;
    run(gs::class00_draw_element::address);
    EXPECT_EQ(part, p[1]);
  }
  // T . RotX(90) . RotZ(90) by columns: RotX = rows (1 0 0)(0 0 -1)(0 1 0), RotZ = rows
  // (0 -1 0)(1 0 0)(0 0 1); the product's columns (0 0 1), (-1 0 0), (0 -1 0) are the quads.
  const f32 expected[16] = {0, 0, 1, 0, -1, 0, 0, 0, 0, -1, 0, 0, 7, 8, 9, 1};
  for (u32 i = 0; i < 16; ++i) {
    // The turns go through computed sines and cosines, so a quarter turn may miss 0 or 1 by a
    // rounding error.
    EXPECT_NEAR(m[i], expected[i], 1e-6f) << i;
  }
}

}  // namespace
