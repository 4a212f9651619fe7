// The class-0x1b piece bursts: the spawner, the set-up's pieces and draws in order, the update's
// ageing, motion and end, and the drawing of the pieces.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the class-0x1b functions through emulated registers and guest memory: a test writes
// records at the fixed addresses below, loads the argument registers, runs a function by its
// address and reads the results back from memory. Callees are replaced by fakes that check their
// arguments and return scripted values. The base fixture prepares the owner, the tables and the
// random source, which the spawn, set-up, draw and kill tests use directly. A derived fixture adds
// slots and curve fakes for the update, whose tests depend on state carried from one update() to
// the next.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, SLOTS = 0x08D40000, WORK_AREA = 0x08D30000,
              SOUND_MANAGER = 0x08D50000, GAME_STATE = 0x08D51000, VTABLE = 0x08D52000, MODEL = 0x08D53000,
              RENDER = 0x08D54000, CAMERA = 0x08D55000;
// A fake for the method in virtual slot +32 (any address dispatch reaches).
const u32 START_METHOD = gs::class1c_setup::address;

// Pieces start 96 bytes into the object and are 80 bytes apart, so piece(2) is OBJECT + 256. The
// literal offsets added to piece(i) in the tests are relative to that start.
u32 piece(u32 i) { return OBJECT + 96 + 80 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }
f32 f(u32 a) { return psp_load_float(a); }
// Reads a halfword as signed, which ages need: a piece still waiting has a negative age, and -4 is
// stored as 0xFFFC.
s16 h(u32 a) { return static_cast<s16>(psp_load_u16(a)); }

class Class1bTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x089CBBE4, CAMERA);
    // Gives every state record a handler equal to the low half of its own address, so the object's
    // state word shows which record was entered. That is why the tests compare state_word with a
    // record masked by 0xFFFF.
    for (u32 r : {STATE_OWNER_GONE_AT_SETUP, CLASS1B_STATE_RUN, STATE_END_NO_OWNER, STATE_END_EXPIRED}) put_handler(r, r & 0xFFFF);
    // Serves the scripted numbers in order and falls back to 1 once they run out, still counting
    // the draw. An empty queue therefore shows only that enough numbers were drawn; the exact
    // number needs the draws counter as well.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      reg(R_V0) = randoms.empty() ? 1 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 2u);
      psp_store_float(reg(R_A1), 100.0f);
      psp_store_float(reg(R_A1) + 4, 200.0f);
      psp_store_float(reg(R_A1) + 8, 300.0f);
    });
    // Accepts nothing but a zero fill of 80 bytes, the size of one piece, so a wider clear that
    // spilled into a neighbouring piece would fail here.
    fake_fn(eb::memset::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 80u);
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) psp_store_u8(guest_regs.r[R_A0] + k, guest_regs.r[R_A1]);
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    // Stands for the method the set-up reaches through the object's table at +32. It must run
    // while the state word is still zero, so a set-up that entered the run state first would fail
    // this check.
    fake_fn(START_METHOD, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(state_word(OBJECT, 0), 0u);  // before the run state
    });
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(VTABLE + 32, START_METHOD);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x1B000042);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, 0x08D56000);
    // The set-up copies this height into the ground field (+68) of burst pieces 0 and 4, where the
    // tests look for -30 again.
    psp_store_float(OWNER + 716, -30.0f);
    // The count table has one byte per variant: five pieces for variant 0 and two for variant 1.
    psp_store_u8(CLASS1B_PIECE_COUNTS, 5);
    psp_store_u8(CLASS1B_PIECE_COUNTS + 1, 2);
    // Part numbers 10 to 14 and lifetimes 30 to 34 differ from piece to piece, so a table read
    // with the wrong index shows up in the result.
    for (u32 i = 0; i < 5; ++i) {
      psp_store_u8(BURST_PARTS + i, 10 + i);
      psp_store_u16(BURST_LIFETIMES + 2 * i, 30 + i);
    }
  }
  // Runs the set-up for one variant. The zero handler stored at +76 first puts the state back to
  // its start, which lets a test call this repeatedly and still satisfy the state check in the
  // start method's fake.
  void setup(u32 variant) {
    psp_store_u8(OBJECT + 36, variant);
    put_handler(OBJECT + 76, 0);
    reg(R_A0) = OBJECT;
    run(gs::class1b_setup::address);
  }
  std::deque<u32> randoms;
  u32 draws = 0;
};

TEST_F(Class1bTest, SpawnerMakesABurstForAnOwnerInTheArea) {
  bool in_area = false;
  // The two answers differ only in the low byte, and 0x200 must count as no, so the spawner has to
  // test the result as a byte. The check on a0 also fails if the null owner of the first call ever
  // gets this far.
  fake_fn(eb::actor_id666_matches_record::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = in_area ? 0x201 : 0x200;
  });
  fake_fn(gs::new_managed_class1b::address, [this] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    reg(R_V0) = OBJECT;
  });
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  // The fixture has already stored OWNER here; without this clear the later owner check would pass
  // even if the spawner wrote nothing.
  psp_store_u32(OBJECT + 12, 0);
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  run(gs::spawn_class1b_on_entity::address);
  reg(R_A0) = 1;
  reg(R_A1) = OWNER;
  run(gs::spawn_class1b_on_entity::address);
  EXPECT_EQ(calls(gs::new_managed_class1b::address), 0u);
  in_area = true;
  // Only the low byte of the variant argument is kept: 0x301 must be stored as variant 1.
  reg(R_A0) = 0x301;
  reg(R_A1) = OWNER;
  run(gs::spawn_class1b_on_entity::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
}

// The draw order is part of the contract, since every piece takes its values from one shared
// random sequence. The total is 1 leading draw, then 9 for piece 0, none for piece 1, 1 for piece
// 2, 8 for piece 3 and 10 for piece 4, which makes 29. Adding, dropping or swapping a draw shifts
// the values of all the pieces after it.
TEST_F(Class1bTest, SetupOfFiveBurstPiecesDrawsTwentyNineNumbersInOrder) {
  // Successive slot requests are answered with addresses 48 bytes apart, so piece i is expected to
  // hold slot(i).
  slot_result = SLOTS;
  slot_stride = 48;
  u32 sounds = 0;
  // The burst asks for its sound once for the whole object, not once per piece, and places it at
  // the joint position. The last three arguments go on the stack and must be zero.
  fake_fn(eb::sound_effect_request_at::address, [&] {
    EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 141u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 96u);
    EXPECT_EQ(reg(R_T1), 0x1Bu);
    EXPECT_EQ(f(reg(R_T2)), 100.0f);
    EXPECT_EQ(f(reg(R_T2) + 8), 300.0f);
    EXPECT_EQ(reg(R_T3), 1u);
    for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
    ++sounds;
  });
  // Starts nonzero so that the later check for 0 shows the set-up clearing it.
  psp_store_u8(OBJECT + 43, 7);
  for (u32 k = 0; k < 80; ++k) psp_store_u8(piece(1) + k, 0xEE);  // cleared by the set-up
  randoms = {1000,
             // piece 0: x, y, z, angle x, yaw, angle z, scale, spin bits, speed
             45, 100, 39, 3642, 0x1234, 7283, 39, 3, 2,
             // piece 2: angle z
             0xABCD,
             // piece 3: angle z, spin bit, yaw, speed, fall, x, y, z
             0x1111, 0, 0x2000, 1, 3, 41, 161, 0,
             // piece 4: x, y, z, angle x, yaw, yaw offset, angle z, scale, spin bits, speed
             0, 0, 0, 0, 0x100, 0x1FFF, 0, 0, 3, 0};
  setup(0);
  EXPECT_EQ(draws, 29u);
  EXPECT_TRUE(randoms.empty());
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(calls(START_METHOD), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), CLASS1B_STATE_RUN & 0xFFFF);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);
  // Piece 0: offsets about J = (100, 200, 300), uniform scale 1.19, the launch along its yaw.
  EXPECT_EQ(f(piece(0) + 32), 85.0f);   // 45 % 40 - 20
  EXPECT_EQ(f(piece(0) + 36), 180.0f);  // 100 % 80 - 40
  // 39 less 20, added to the joint's 300. The three offsets are added to the joint position once,
  // here in the set-up, so a burst piece does not depend on the joint afterwards.
  EXPECT_EQ(f(piece(0) + 40), 319.0f);
  EXPECT_EQ(psp_load_u16(piece(0) + 0), 1u);
  EXPECT_EQ(psp_load_u16(piece(0) + 2), 0xD234u);  // 0x1234 less a quarter turn
  EXPECT_EQ(psp_load_u16(piece(0) + 4), 1u);
  // One drawn number serves all three axes, so they are compared for exact equality below as well
  // as for the value.
  EXPECT_FLOAT_EQ(f(piece(0) + 16), 1.19f);
  EXPECT_EQ(f(piece(0) + 16), f(piece(0) + 20));
  EXPECT_EQ(f(piece(0) + 16), f(piece(0) + 24));
  // The update subtracts the fall from the height, so a negative start sends the piece upward. At
  // -7 the first subtraction lifts it by 7.
  EXPECT_EQ(f(piece(0) + 8), -7.0f);
  EXPECT_EQ(f(piece(0) + 68), -30.0f);
  EXPECT_EQ(psp_load_u8(piece(0) + 64), 10u);
  EXPECT_EQ(psp_load_u8(piece(0) + 65), 255u);
  EXPECT_EQ(psp_load_u16(piece(0) + 66), 30u);
  {
    // Angles are 16-bit, with 65536 to a full turn. The launch uses the drawn yaw 0x1234, not the
    // stored 0xD234 that has been turned back, so the expected direction is computed from the
    // drawn value. The speed here is 12, from a draw of 2; piece 3 gets 11 from a draw of 1.
    const double t = 0x1234 * 6.283185307179586 / 65536.0;
    EXPECT_NEAR(f(piece(0) + 48), 12.0 * std::sin(t), 1e-3);
    EXPECT_EQ(f(piece(0) + 52), 0.0f);
    EXPECT_NEAR(f(piece(0) + 56), 12.0 * std::cos(t), 1e-3);
  }
  // Piece 1: cleared, scale z only, no draws.
  EXPECT_EQ(f(piece(1) + 16), 0.0f);
  EXPECT_EQ(f(piece(1) + 24), 1.0f);
  EXPECT_EQ(f(piece(1) + 32), 100.0f);
  // The piece was filled with 0xEE beforehand, so a zero in a field that gets no value of its own
  // comes from the clear.
  EXPECT_EQ(psp_load_u8(piece(1) + 70), 0u);
  EXPECT_EQ(psp_load_u8(piece(1) + 64), 11u);
  // Piece 2: a random angle z and unit scale.
  EXPECT_EQ(psp_load_u16(piece(2) + 4), 0xABCDu);
  EXPECT_EQ(f(piece(2) + 20), 1.0f);
  EXPECT_EQ(f(piece(2) + 28), 0.0f);
  // Piece 3: no quarter-turn step, its own fall.
  EXPECT_EQ(psp_load_u16(piece(3) + 4), 0x1111u);
  EXPECT_EQ(psp_load_u16(piece(3) + 2), 0x2000u);
  EXPECT_EQ(f(piece(3) + 16), 0.5f);
  EXPECT_EQ(f(piece(3) + 20), 1.0f);
  EXPECT_EQ(f(piece(3) + 24), 0.0f);
  EXPECT_NEAR(f(piece(3) + 48), 11.0 * 0.70710678, 1e-4);  // launched along its yaw, an eighth turn
  EXPECT_NEAR(f(piece(3) + 56), 11.0 * 0.70710678, 1e-4);
  EXPECT_EQ(f(piece(3) + 8), -10.0f);
  // The draw wraps before it is centred: 41 % 40 - 20 + 100 = 81.
  EXPECT_EQ(f(piece(3) + 32), 81.0f);
  EXPECT_EQ(f(piece(3) + 36), 121.0f);  // 161 % 160 - 80 + 200
  EXPECT_EQ(f(piece(3) + 40), 280.0f);
  // Piece 4: its yaw 0x6000..0x7FFF past piece 0's first yaw, then turned back.
  EXPECT_EQ(psp_load_u16(piece(4) + 2), static_cast<u16>(0x1FFF + 0x1234 + 0x6000 - 0x4000));
  EXPECT_EQ(f(piece(4) + 68), -30.0f);
  // The spin bits live in the object, not in the piece, so a later piece overwrites an earlier one
  // and the whole burst shares the result. Here piece 3 wrote 0 and piece 4 then drew 3, which
  // sets both bytes.
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);  // piece 4's spin bit, the last written
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
  ASSERT_EQ(slot_requests().size(), 5u);
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(slot_requests()[i].tag, 0x1Bu);
    EXPECT_EQ(slot_requests()[i].table, 0u);
    EXPECT_EQ(slot_requests()[i].count, 1u);
    EXPECT_EQ(psp_load_u32(piece(i) + 72), slot(i));
    // The slot carries its piece's index, which is how drawing finds the piece when it is handed
    // only a slot.
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(psp_load_u32(slot(i) + 36), OBJECT);
  }
  // Four pieces: piece 3's spin bit is the last written.
  psp_store_u8(CLASS1B_PIECE_COUNTS, 4);
  // Nineteen numbers this time, as piece 4's ten are not drawn. Piece 0 gets spin bits 0 and piece
  // 3 gets 1, so a final 1 can only have come from piece 3.
  randoms = {1000, 45, 100, 39, 3642, 0x1234, 7283, 39, 0, 2, 0xABCD, 0x1111, 1, 0, 1, 3, 41, 161, 0};
  setup(0);
  EXPECT_TRUE(randoms.empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
}

TEST_F(Class1bTest, SetupOfRingPiecesAndOtherVariants) {
  fake_fn(eb::sound_effect_request_at::address, [] { ADD_FAILURE() << "only variant 0 sounds"; });
  // One leading draw, then six for each of the two pieces. The first of the six selects the part
  // (0x11 gives 0x93, 0x10 gives 0x92), the second the starting age, then come the distance, the
  // direction, angle z and the spin bit.
  randoms = {1000, 0x11, 9, 13, 0x4000, 0x5555, 0, 0x10, 5, 0, 0, 0x6666, 1};
  setup(1);
  EXPECT_EQ(draws, 13u);
  EXPECT_EQ(psp_load_u8(piece(0) + 64), 0x93u);
  // A negative starting age is a delay. The update adds one before testing, so a piece at -4
  // passes through -3, -2, -1 and 0 and begins to move on its fifth update.
  EXPECT_EQ(h(piece(0) + 6), -4);
  EXPECT_NEAR(f(piece(0) + 32), 23.0f, 1e-5f);  // 20 + 13 % 10, a quarter turn: along +x
  EXPECT_NEAR(f(piece(0) + 40), 0.0f, 1e-5f);
  // Height zero, not 200: a ring piece holds only an offset from the joint until the update adds
  // the joint position at age 1.
  EXPECT_EQ(f(piece(0) + 36), 0.0f);
  EXPECT_EQ(psp_load_u16(piece(0) + 4), 0x5555u);
  EXPECT_EQ(f(piece(0) + 8), 1.0f);
  EXPECT_EQ(psp_load_u16(piece(0) + 66), 10u);
  EXPECT_EQ(f(piece(0) + 16), 1.0f);
  EXPECT_EQ(f(piece(0) + 28), 0.0f);
  EXPECT_EQ(psp_load_u8(piece(0) + 65), 255u);
  EXPECT_EQ(psp_load_u8(piece(1) + 64), 0x92u);
  EXPECT_EQ(h(piece(1) + 6), 0);
  EXPECT_NEAR(f(piece(1) + 40), 20.0f, 1e-5f);
  EXPECT_EQ(psp_load_u16(piece(1) + 4), 0x6666u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);  // piece 1's spin bit, the last written
  // Running out of slots does not stop the set-up. The piece keeps its values with a null slot,
  // which the update and the drawing skip, and the object still enters its run state.
  EXPECT_EQ(psp_load_u32(piece(0) + 72), 0u);  // no slot free
  EXPECT_EQ(state_word(OBJECT, 0), CLASS1B_STATE_RUN & 0xFFFF);

  // Another variant: pieces get slots but no set-up; a count above five is taken as five.
  psp_store_u8(CLASS1B_PIECE_COUNTS + 2, 9);
  // A marker in the lifetime field: if it survives the next set-up, the piece was not initialised.
  psp_store_u16(piece(0) + 66, 0x1234);
  psp_store_u8(OBJECT + 41, 7);
  psp_store_u8(OBJECT + 42, 7);
  draws = 0;
  setup(2);
  // The leading draw is made whatever the variant, so it is the one draw left when no piece is set
  // up.
  EXPECT_EQ(draws, 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);  // cleared at the start, and no piece sets them
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  // Two requests come from the ring set-up above and five from this one, although the table says
  // nine. An object has room for five pieces, so an uncapped count would write past them.
  EXPECT_EQ(slot_requests().size(), 2u + 5u);
  EXPECT_EQ(psp_load_u16(piece(0) + 66), 0x1234u);
  // A burst whose owner is already gone: nothing but its record.
  psp_store_u32(OBJECT + 72, 0x13);
  draws = 0;
  setup(0);
  EXPECT_EQ(draws, 0u);
  // The owner pointer is still set, so it is the flag word that makes the set-up give up. Bit
  // 0x10, the drawn flag, is removed and the other bits stay, hence 0x13 to 0x03.
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x03u);
  EXPECT_EQ(state_word(OBJECT, 0), STATE_OWNER_GONE_AT_SETUP & 0xFFFF);
  EXPECT_EQ(slot_requests().size(), 7u);
  // Both calls belong to the set-ups before this one; the early exit does not reach the start
  // method.
  EXPECT_EQ(calls(START_METHOD), 2u);
}

class Class1bUpdateTest : public Class1bTest {
 protected:
  void SetUp() override {
    Class1bTest::SetUp();
    for (u32 i = 0; i < 5; ++i) {
      psp_store_u32(piece(i) + 72, slot(i));
      // Flags 3 leave the hidden bit, 4, clear while setting two others, so a test can see that
      // hiding and showing keep unrelated bits.
      psp_store_u32(slot(i) + 4, 3);
      psp_store_u16(piece(i) + 66, 100);
    }
    // Returns the time it was given plus 0, 1 and 2 in the three components, so a scale read back
    // from a piece reveals the age at which the curve was sampled. The curve address is logged
    // too.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      vec_curves.push_back(reg(R_A1));
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, guest_regs.f[12] + k);
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0x08D70000u + psp_load_u8(OBJECT + 200));
      psp_store_float(reg(R_A2), alpha);
      guest_regs.f[0] = alpha;
    });
    for (u32 i = 0; i < 5; ++i) psp_store_u32(BURST_ALPHA_CURVES + 4 * i, 0x08D70000u);
    // Starts without the drawn flag, so 0x11 after an update shows that the update set it and kept
    // bit 1.
    psp_store_u32(OBJECT + 72, 0x1);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class1b_update::address);
  }
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  std::vector<u32> vec_curves;
  f32 alpha = 0.5f;
};

TEST_F(Class1bUpdateTest, BurstPieceAgesSpinsFallsAndMoves) {
  psp_store_u8(CLASS1B_PIECE_COUNTS, 1);
  psp_store_u16(piece(0) + 6, 4);
  psp_store_u32(BURST_SCALE_CURVES, 0x08D71000);
  psp_store_float(BURST_SPIN_RATES, 1.0f);
  psp_store_u8(BURST_FALLING, 1);
  // Just under the limit of 20, to show that the limit is tested before the step is added: 19
  // grows to 21. A falling piece drops both before and after that growth, so this frame takes off
  // 19 and then 21, and the height ends at 460.25 with the velocity's 0.25.
  psp_store_float(piece(0) + 8, 19.0f);
  const f32 pos[4] = {1.0f, 500.0f, 3.0f, 0.75f}, vel[4] = {0.5f, 0.25f, -1.0f, 9.0f};
  for (u32 k = 0; k < 4; ++k) {
    psp_store_float(piece(0) + 32 + 4 * k, pos[k]);
    psp_store_float(piece(0) + 48 + 4 * k, vel[k]);
  }
  psp_store_u16(piece(0) + 4, 100);
  update();
  EXPECT_EQ(h(piece(0) + 6), 5);
  EXPECT_EQ(vec_curves, std::vector<u32>{0x08D71000});
  EXPECT_EQ(f(piece(0) + 16), 5.0f);  // the curve at the age
  EXPECT_EQ(f(piece(0) + 24), 7.0f);
  EXPECT_EQ(psp_load_u8(piece(0) + 65), 127u);        // trunc(0.5 x 255)
  EXPECT_EQ(psp_load_u16(piece(0) + 4), 100u + 182);  // 65536 / 360 + 0.5
  EXPECT_EQ(f(piece(0) + 8), 21.0f);
  EXPECT_EQ(f(piece(0) + 36), 500.0f - 19.0f - 21.0f + 0.25f);
  EXPECT_EQ(f(piece(0) + 32), 1.5f);
  EXPECT_EQ(f(piece(0) + 40), 2.0f);
  // The fourth component stays as it was although the velocity has 9 there: only x, y and z are
  // moved, while all four are copied to the slot.
  EXPECT_EQ(f(piece(0) + 44), 0.75f);
  EXPECT_FALSE(hidden(0));
  EXPECT_EQ(f(slot(0) + 20), f(piece(0) + 36));
  EXPECT_EQ(f(slot(0) + 28), 0.75f);
  // The position copy covers slot bytes 16 to 31. The index at +32 comes right after it and must
  // not be touched.
  EXPECT_EQ(psp_load_u32(slot(0) + 32), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  // Spinning back wraps; a fall of 20 no longer grows; no scale curve leaves the scale.
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u16(piece(0) + 4, 100);
  psp_store_u32(BURST_SCALE_CURVES, 0);
  psp_store_float(piece(0) + 8, 20.0f);
  alpha = 1.0f;
  update();
  // 100 - 182 is -82, which wraps to 65454 in 16 bits, the same direction less than a full turn
  // round.
  EXPECT_EQ(psp_load_u16(piece(0) + 4), static_cast<u16>(100 - 182));
  EXPECT_EQ(f(piece(0) + 8), 20.0f);
  EXPECT_EQ(f(piece(0) + 16), 5.0f);
  EXPECT_EQ(psp_load_u8(piece(0) + 65), 255u);
  // Not accelerating: one fall step only.
  psp_store_u8(BURST_FALLING, 0);
  psp_store_float(piece(0) + 36, 0.0f);
  update();
  EXPECT_EQ(f(piece(0) + 36), -20.0f + 0.25f);
}

TEST_F(Class1bUpdateTest, GroundPiecesEndBelowTheGroundAndAllExpiredEnds) {
  psp_store_u8(CLASS1B_PIECE_COUNTS, 5);
  for (u32 i = 0; i < 5; ++i) psp_store_float(piece(i) + 68, 0.0f);
  psp_store_float(piece(0) + 36, -20.5f);  // below ground - 20
  psp_store_float(piece(4) + 36, -20.0f);  // not below
  psp_store_float(piece(1) + 36, -99.0f);  // piece 1 has no ground test
  // Expiry is tested before the ground, so a piece found too low has its lifetime zeroed here but
  // is treated as expired on the next update. That is why piece 0 is still visible now and hidden
  // after the second call.
  update();
  EXPECT_EQ(h(piece(0) + 66), 0);
  EXPECT_EQ(h(piece(4) + 66), 100);
  EXPECT_EQ(h(piece(1) + 66), 100);
  EXPECT_FALSE(hidden(0));  // still moved and shown this frame
  update();
  EXPECT_TRUE(hidden(0));
  EXPECT_EQ(h(piece(0) + 6), 2);  // aged though expired
  EXPECT_FALSE(hidden(1));
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  // Every piece reaching its lifetime in the same frame: the last one ends the object.
  for (u32 i = 0; i < 5; ++i) psp_store_u16(piece(i) + 66, 3);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), STATE_END_EXPIRED & 0xFFFF);
  for (u32 i = 0; i < 5; ++i) EXPECT_TRUE(hidden(i));
}

TEST_F(Class1bUpdateTest, RingPieceWaitsThenJoinsTheJointAndSinks) {
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u8(CLASS1B_PIECE_COUNTS + 1, 1);
  // One below zero, so the first update brings the age to exactly 0, the last waiting frame.
  psp_store_u16(piece(0) + 6, static_cast<u16>(-1));
  psp_store_u16(piece(0) + 66, 10);
  psp_store_float(piece(0) + 8, 1.0f);
  psp_store_float(piece(0) + 32, 20.0f);
  psp_store_float(piece(0) + 36, 0.0f);
  psp_store_float(piece(0) + 40, 5.0f);
  update();  // age 0: waiting, shown at its offset
  EXPECT_EQ(f(piece(0) + 32), 20.0f);
  EXPECT_TRUE(vec_curves.empty());
  EXPECT_FALSE(hidden(0));
  EXPECT_EQ(f(slot(0) + 16), 20.0f);
  update();  // age 1: on the ring 50 below the joint
  // The offset 20 is added to the joint's 100. For the height it is 200 - 50 + 0 = 150, less the
  // first fall of 1.
  EXPECT_EQ(f(piece(0) + 32), 120.0f);
  EXPECT_EQ(f(piece(0) + 36), 150.0f - 1.0f);
  EXPECT_EQ(f(piece(0) + 40), 305.0f);
  EXPECT_EQ(f(piece(0) + 8), 1.5f);
  EXPECT_EQ(vec_curves, std::vector<u32>{RING_SCALE_CURVE});
  EXPECT_EQ(f(piece(0) + 16), 1.0f);
  update();
  // The joint is added on one frame only. If it were added again at age 2 the x here would be 220.
  EXPECT_EQ(f(piece(0) + 32), 120.0f);
  EXPECT_EQ(f(piece(0) + 36), 149.0f - 1.5f);
  EXPECT_EQ(calls(eb::model_joint_position_get::address), 1u);
  psp_store_float(piece(0) + 8, 8.0f);
  update();
  // Growth stops once the fall is at 8, since the test is for strictly below.
  EXPECT_EQ(f(piece(0) + 8), 8.0f);
}

TEST_F(Class1bUpdateTest, NoOwnerOrNoPieces) {
  psp_store_u8(CLASS1B_PIECE_COUNTS, 0);
  // With a count of zero the loop body does not run, and the comparison that ends the object sits
  // inside it, so the object stays in its state.
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(state_word(OBJECT, 0), 0u);
  psp_store_u8(CLASS1B_PIECE_COUNTS, 5);
  psp_store_u32(OBJECT + 12, 0);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), STATE_END_NO_OWNER & 0xFFFF);
  EXPECT_EQ(h(piece(0) + 6), 0);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);  // untouched
}

TEST_F(Class1bTest, DrawQueuesShownSlotsInTheirLayers) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    // Slot addresses here are multiples of 16, so the layer, 5 or 7, fits in the low bits and one
    // word records both slot and layer.
    queued.push_back(reg(R_A2) | reg(R_A1));
  });
  for (u32 i = 0; i < 5; ++i) psp_store_u32(piece(i) + 72, slot(i));
  // Two reasons to be left out: piece 2 has no slot and slot 3 has the hidden bit.
  psp_store_u32(piece(2) + 72, 0);
  psp_store_u32(slot(3) + 4, 4);
  psp_store_u8(OBJECT + 36, 0);
  reg(R_A0) = OBJECT;
  run(gs::class1b_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{slot(0) | 5, slot(1) | 7, slot(4) | 7}));
  queued.clear();
  psp_store_u8(OBJECT + 36, 1);
  reg(R_A0) = OBJECT;
  run(gs::class1b_draw::address);
  // In variant 1 even piece 0 goes to layer 7; layer 5 belongs to the first piece of a burst.
  EXPECT_EQ(queued, (std::vector<u32>{slot(0) | 7, slot(1) | 7}));
}

TEST_F(Class1bTest, DrawSlotFacesTheCameraExceptTheBurstsOwnPieces) {
  std::vector<u32> log;
  f32 loaded[16] = {};
  fake_fn(eb::transform_matrix_compose::address, [&] {
    EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 2.0f);
    EXPECT_NEAR(psp_load_float(reg(R_A1) + 4), 0x4000 * 6.283185307179586 / 65536.0, 1e-6);
    EXPECT_EQ(psp_load_float(reg(R_A1) + 12), 0.0f);
    EXPECT_EQ(reg(R_A2), slot(0) + 16);
    EXPECT_EQ(reg(R_A3), 7u);
    // Fills the matrix with 1 to 16 so that every element can be recognised after the camera step.
    for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, static_cast<f32>(k + 1));
  });
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    for (u32 k = 0; k < 16; ++k) loaded[k] = psp_load_float(reg(R_A0) + 4 * k);
  });
  fake_fn(eb::model_part_alpha_set::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 33u);
    log.push_back(0xA00 | reg(R_A2));
  });
  for (u32 fn : {static_cast<u32>(eb::model_part_color2_set::address), static_cast<u32>(eb::model_part_color_set::address)}) {
    fake_fn(fn, [&log, fn, this] {
      EXPECT_EQ(reg(R_A1), 33u);
      EXPECT_EQ(reg(R_A2) & reg(R_A3) & reg(R_T0), 255u);
      log.push_back(fn == eb::model_part_color2_set::address ? 2 : 1);
    });
  }
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x08D56000u);
    EXPECT_EQ(reg(R_A3), 33u);
    log.push_back(9);
  });
  // The camera's block: x and y swapped.
  const f32 cam[12] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  // A block that merely exchanges x and y makes the effect visible: a facing piece loads 2, 1, 3
  // where the others keep 1, 2, 3. The fourth element and the translation must come through
  // unchanged in both cases.
  for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 4 * k, cam[k]);
  struct Case {
    u32 variant, index;
    bool facing;
    u32 alpha;
  };
  // Pieces 0 and 4 keep their orientation and full alpha only in variant 0, so the last two cases
  // use the same indices in variant 1 and expect facing and alpha 77.
  for (const Case& c : {Case{0, 0, false, 255}, Case{0, 4, false, 255}, Case{0, 1, true, 77}, Case{1, 0, true, 77},
                        Case{1, 4, true, 77}}) {
    SCOPED_TRACE(c.variant * 10 + c.index);
    log.clear();
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(slot(0) + 32, c.index);
    psp_store_float(piece(c.index) + 20, 2.0f);
    psp_store_u16(piece(c.index) + 2, 0x4000);
    psp_store_u8(piece(c.index) + 64, 33);
    psp_store_u8(piece(c.index) + 65, 77);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot(0);
    run(gs::class1b_draw_slot::address);
    // The order matters as well as the values: alpha and both colours must be set before the part
    // is drawn.
    EXPECT_EQ(log, (std::vector<u32>{0xA00 | c.alpha, 2, 1, 9}));
    EXPECT_EQ(loaded[0], c.facing ? 2.0f : 1.0f);
    EXPECT_EQ(loaded[1], c.facing ? 1.0f : 2.0f);
    EXPECT_EQ(loaded[2], 3.0f);
    EXPECT_EQ(loaded[3], 4.0f);
    EXPECT_EQ(loaded[12], 13.0f);
  }
}

TEST_F(Class1bTest, KillFreesTheSlotsOfThePiecesAndDestroy) {
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u32(piece(0) + 72, slot(0));
  psp_store_u32(piece(1) + 72, 0);
  // This slot must not be freed, because the walk follows the variant's piece count and not the
  // five places in the object.
  psp_store_u32(piece(2) + 72, slot(2));  // beyond the variant's two pieces
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::class1b_kill::address);
  EXPECT_EQ(freed, std::vector<u32>{slot(0)});
  EXPECT_EQ(calls(gs::managed_object_kill::address), 1u);
  EXPECT_EQ(psp_load_u32(piece(0) + 72), slot(0));

  u32 deletes = 0;
  // By the time the base destructor runs, the object's first word must already have been changed
  // from VTABLE to the table at 0x089BDFA8.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDFA8u); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  // Of the three flags only 0xFFFF has bit 0 set, and one delete is expected in total. The object
  // is returned in v0 in every case, deleted or not.
  for (u32 flag : {2u, 0u, 0xFFFFu}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class1b_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
}

}  // namespace
