// The roaming flyer and the box wanderer: initialisers, legs and placing, the steering steps
// through the game's table, the spells, the moves, the draws, the queueing and the destructors.
#include <cmath>
#include <vector>

#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses laid out so that the blocks never overlap; POINTS sits 0x1000 bytes past PARAMS,
// leaving room for the creation record's own fields below it.
constexpr u32 RECORD = 0x08D00000, PARAMS = 0x08D20000, POINTS = 0x08D21000, MODEL = 0x08D30000;
constexpr u32 SET = 0x08D31000, WORK_AREA = 0x08B00000, GE = 0x08E00000, VTABLE = 0x08D40000;
constexpr double TAU = 6.283185307179586;

// Shorthands for floats in guest memory; addresses are byte addresses, so neighbouring lanes are 4
// apart.
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
void quad(u32 a, f32 x, f32 y, f32 z, f32 w) {
  st(a, x);
  st(a + 4, y);
  st(a + 8, z);
  st(a + 12, w);
}

class AreaRoamersTest : public AreaLeafTest {
 protected:
  // Wires up the guest memory that both classes read: the record's pointers to its creation
  // record, model and set record, and a table whose slot +24 is a counting fake. The base set-up
  // runs first, and tests then only fill in the fields they care about.
  void SetUp() override {
    AreaLeafTest::SetUp();
    // This word holds the work area pointer that is passed to the random generator; the fake below
    // checks that it arrives in a0.
    psp_store_u32(0x08A631A0, WORK_AREA);
    // The display list's write pointer. The draws append words at GE and move this pointer on,
    // which the draw tests read back.
    psp_store_u32(0x089CC000, GE);
    // Replays the test's chosen values in order, and gives 0 once they run out. The count still
    // goes up past the end, so a test comparing it with the expected number also catches an extra
    // roll.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = drawn < draws.size() ? draws[drawn] : 0;
      ++drawn;
    });
    psp_store_u32(RECORD + 52, PARAMS);
    psp_store_u32(RECORD + 44, MODEL);
    psp_store_u32(RECORD + 48, SET);
    psp_store_u32(RECORD, VTABLE);
    // Slot +24 is the leaf's own set-up, which the start handlers must call through the record's
    // table; the fake counts the calls.
    psp_store_u32(VTABLE + 24, 0x09F00000);
    fake_fn(0x09F00000, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      ++own_setups;
    });
  }
  // Loads a0 afresh before each run, since the code under test may leave another value there.
  void run_on(u32 address) {
    reg(R_A0) = RECORD;
    run(address);
  }
  // The draw's world matrix and part, logged.
  void fake_draw() {
    // Copies the matrix during the call, because it is passed by address and may not outlive the
    // caller's frame. It also proves order: the first display list word must already be written
    // when the matrix is loaded.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      for (u32 k = 0; k < 16; ++k) matrix[k] = ld(reg(R_A0) + 4 * k);
      EXPECT_EQ(psp_load_u32(GE), 0xDBFF0006u + alpha_open_offset);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), SET);
      part = reg(R_A3);
    });
  }
  std::vector<u32> draws;
  u32 drawn = 0, own_setups = 0, part = 0, alpha_open_offset = 0;
  f32 matrix[16] = {};
};

// Both initialisers share one contract, so one loop covers them. Each handler constant is filled
// with its own low 16 bits, so the value found at +28 tells which constant was installed.
TEST_F(AreaRoamersTest, InitialisersKeepTheCreationRecordAndFirstState) {
  struct Case {
    u32 address, constant;
  };
  const Case CASES[] = {{gs::area_roaming_flyer_init::address, 0x09CF9258},
                        {gs::area_box_wanderer_init::address, 0x09CF9298}};
  for (const Case& c : CASES) {
    put_handler(c.constant, c.constant & 0xFFFF);
    // Starting values that differ from the expected 3, 0 and creation record address, so that a
    // field left unwritten fails the test.
    psp_store_u32(RECORD + 4, 0);
    psp_store_u32(RECORD + 8, 9);
    psp_store_u32(RECORD + 52, 0);
    reg(R_A0) = RECORD;
    reg(R_A1) = 0x08D2A000;
    run(c.address);
    EXPECT_EQ(psp_load_u32(RECORD + 52), 0x08D2A000u);
    EXPECT_EQ(psp_load_u32(RECORD + 4), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + 8), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + 28), c.constant & 0xFFFF);
  }
}

TEST_F(AreaRoamersTest, DestructorsRestoreTheTablesDownToTheNode) {
  for (const u32 address : {u32{gs::area_roaming_flyer_destruct::address}, u32{gs::area_box_wanderer_destruct::address}}) {
    reg(R_A0) = RECORD;
    // The flag in a1 is set to 1, yet the record must still come back in v0.
    reg(R_A1) = 1;
    run(address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), 0x089BDB28u);
    // A null record must pass straight through and return 0.
    reg(R_A0) = 0;
    run(address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

// A submit compares the record's installed handler with the running state's constant and queues
// one entry in layer 5 only when they match. The position's address differs by class: +96 for the
// flyer, +80 for the wanderer.
TEST_F(AreaRoamersTest, SubmitsQueueOnlyInTheRunningState) {
  struct Case {
    u32 address, running, position;
  };
  const Case CASES[] = {{gs::area_roaming_flyer_submit::address, 0x09CF9228, RECORD + 96},
                        {gs::area_box_wanderer_submit::address, 0x09CF9268, RECORD + 80}};
  for (const Case& c : CASES) {
    fake_queue(RECORD, c.running);
    put_handler(c.running, 0x100);
    // A handler is three words, so all 12 bytes are copied to +28 to make the running state count
    // as installed.
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(RECORD + 28 + k, psp_load_u32(c.running + k));
    EXPECT_EQ(queue(c.address, RECORD), (std::vector<Queued>{{5, c.position, 0}}));
    // Clearing just the third word is enough to break the match, so nothing may be queued.
    psp_store_u32(RECORD + 36, 0);
    EXPECT_TRUE(queue(c.address, RECORD).empty());
  }
}

// A start rolls four times, in this order: start point, target, tilt, speed. Point 2 minus point 1
// is (100, ., 0), pure +x, which makes the heading exactly a quarter turn, 16,384.
TEST_F(AreaRoamersTest, FlyerLegStartsAtOnePointFacingAnother) {
  put_handler(0x09CF9238, 0x9238);
  psp_store_u16(PARAMS + 4, 3);
  psp_store_u32(PARAMS + 8, POINTS);
  quad(POINTS, 0.0f, 0.0f, 0.0f, 1.0f);
  quad(POINTS + 16, 10.0f, 20.0f, 30.0f, 7.0f);
  quad(POINTS + 32, 110.0f, 0.0f, 30.0f, 0.0f);  // to +x of point 1
  // Non-zero leftovers, so that the zeros checked below prove the start clears these fields.
  psp_store_u8(RECORD + 57, 5);
  psp_store_u8(RECORD + 58, 5);
  psp_store_u16(RECORD + 70, 5);
  psp_store_u16(RECORD + 64, 5);
  psp_store_u16(RECORD + 68, 5);
  psp_store_u16(RECORD + 66, 5);
  // s = 4 % 3 = 1; m = 7 % 2 = 1, not below s: t = 2; tilt 0x00 - 239; speed (0x3FF) * 0.002 + 6.
  draws = {4, 7, 0x1200, 0x13FF};
  run_on(gs::area_roaming_flyer_start::address);
  EXPECT_EQ(drawn, 4u);
  EXPECT_EQ(psp_load_u8(RECORD + 56), 1u);
  // Values joined by OR are zero only if each one is zero.
  EXPECT_EQ(psp_load_u8(RECORD + 57) | psp_load_u8(RECORD + 58) | psp_load_u16(RECORD + 70), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 66), 0u);  // the common step's mode
  EXPECT_EQ(ld(RECORD + 96), 10.0f);
  EXPECT_EQ(ld(RECORD + 100), 20.0f);
  // The fourth lane is copied along with the point, so the 7 must come through.
  EXPECT_EQ(ld(RECORD + 108), 7.0f);
  // The tilt is stored in 16 bits, so -239 sits in memory as 65,297 and needs the signed cast.
  EXPECT_EQ(static_cast<s16>(psp_load_u16(RECORD + 60)), -239);
  EXPECT_EQ(psp_load_u16(RECORD + 62), 16384u);
  EXPECT_EQ(psp_load_u16(RECORD + 64) | psp_load_u16(RECORD + 66) | psp_load_u16(RECORD + 68), 0u);
  EXPECT_EQ(ld(RECORD + 80), 0.0f);
  // The speed goes in the z lane of the step vector, since the flyer moves along its own forward
  // axis: 2.046 + 6 = 8.046.
  EXPECT_FLOAT_EQ(ld(RECORD + 88), 1023 * 0.002f + 6.0f);
  EXPECT_EQ(own_setups, 1u);
  EXPECT_EQ(psp_load_u32(RECORD + 28), 0x9238u);
}

// The target is rolled among the other points, and an index at or above the start's moves up by
// one. With two points, 5 % 1 = 0: from start 0 it is not below 0 and becomes 1; from start 1 it
// stays 0.
TEST_F(AreaRoamersTest, FlyerTargetIsNeverTheStartAndFacesIt) {
  psp_store_u16(PARAMS + 4, 2);
  psp_store_u32(PARAMS + 8, POINTS);
  quad(POINTS, 100.0f, 0.0f, 0.0f, 0.0f);
  quad(POINTS + 16, 0.0f, 0.0f, 0.0f, 0.0f);  // to -x of point 0
  struct Case {
    u32 first, heading;
  };
  // From point 0 toward point 1 (-x): -16,383.5 truncates to -16,383 = 49,153; from 1 to 0: +x.
  const Case CASES[] = {{0, 49153}, {1, 16384}};
  for (const Case& c : CASES) {
    draws = {c.first, 5, 0, 0};
    drawn = 0;
    run_on(gs::area_roaming_flyer_start::address);
    EXPECT_EQ(psp_load_u8(RECORD + 56), c.first);
    EXPECT_EQ(psp_load_u16(RECORD + 62), c.heading);
  }
}

// The steering table as the game data might give it: 0 choose, 1-5 straight, 6 down, 7 up.
void put_steering() {
  // Entries are guest code addresses inside the update, reached by indexing with the state byte.
  // Six of the eight states are straight or choosing; only 6 and 7 change the heading.
  const u32 entries[8] = {0x09cce468, 0x09cce50c, 0x09cce50c, 0x09cce50c,
                          0x09cce50c, 0x09cce50c, 0x09cce4b8, 0x09cce4e4};
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09CFB548 + 4 * i, entries[i]);
}

TEST_F(AreaRoamersTest, FlyerSteeringSteps) {
  put_steering();
  // A leg length of 100 keeps the counter, going from 10 to 11, well below the end, so every case
  // reaches the steering.
  psp_store_u16(PARAMS + 2, 100);
  struct Case {
    u32 state, turns;
    std::vector<u32> draws;
    u32 new_state, new_turns, heading;
  };
  // Choosing takes the new state from the low three bits of the roll: 0x13 gives 3, 0x16 gives 6.
  // Only a turn rolls again, for its length. The heading stays at 1000 in the choosing update, and
  // turning by 32 begins with the next one.
  const Case CASES[] = {
      {0, 0, {0x13}, 3, 0, 1000},          // choose straight
      {0, 0, {0x16, 0x2F}, 6, 25, 1000},   // choose a turn: 15 + 10
      {0, 0, {0x07, 0x00}, 7, 10, 1000},
      {6, 3, {}, 6, 2, 1000 - 32},
      {6, 1, {}, 0, 0, 1000 - 32},         // so does it turning the other way
      {7, 1, {}, 0, 0, 1000 + 32},         // the last turn update ends it
      {6, 0, {}, 6, 255, 1000 - 32},       // a count of 0 wraps
      {4, 9, {}, 4, 9, 1000},
      {9, 9, {}, 9, 9, 1000},              // past the table: straight
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state * 100 + c.turns);
    psp_store_u8(RECORD + 57, c.state);
    psp_store_u8(RECORD + 58, c.turns);
    psp_store_u16(RECORD + 62, 1000);
    psp_store_u16(RECORD + 68, 0);
    psp_store_u16(RECORD + 70, 10);
    draws = c.draws;
    drawn = 0;
    run_on(gs::area_roaming_flyer_update::address);
    // Checks the number of rolls too: one for a straight choice, two for a turn, none otherwise.
    // An extra roll would shift the random stream for everything after it.
    EXPECT_EQ(drawn, c.draws.size());
    EXPECT_EQ(psp_load_u8(RECORD + 57), c.new_state);
    EXPECT_EQ(psp_load_u8(RECORD + 58), c.new_turns);
    EXPECT_EQ(psp_load_u16(RECORD + 62), c.heading);
    EXPECT_EQ(psp_load_u16(RECORD + 68), 0xFFFFu);  // the common step counts down, wrapping
    EXPECT_EQ(psp_load_u16(RECORD + 70), 11u);
  }
}

// The step vector (0, 0, 8) is turned by tilt and heading before being added, so a quarter turn of
// heading moves x from 1 to 9. The counter starts at 1 and the length is 4, which allows two
// moves, at 2 and 3, before the leg ends at 4.
TEST_F(AreaRoamersTest, FlyerMovesAlongItsForwardRowAndEndsTheLeg) {
  put_steering();
  put_handler(0x09CF9248, 0x9248);
  psp_store_u16(PARAMS + 2, 4);
  psp_store_u8(RECORD + 57, 3);
  psp_store_u16(RECORD + 62, 16384);  // +x
  psp_store_u16(RECORD + 60, 0);
  quad(RECORD + 80, 0.0f, 0.0f, 8.0f, 0.0f);
  quad(RECORD + 96, 1.0f, 2.0f, 3.0f, 9.0f);
  psp_store_u16(RECORD + 70, 1);
  run_on(gs::area_roaming_flyer_update::address);
  EXPECT_NEAR(ld(RECORD + 96), 9.0f, 1e-4);
  EXPECT_NEAR(ld(RECORD + 100), 2.0f, 1e-4);
  EXPECT_NEAR(ld(RECORD + 104), 3.0f, 1e-4);
  // The fourth lane of the position must survive the move.
  EXPECT_EQ(ld(RECORD + 108), 9.0f);
  // A tilt of a quarter turn points the forward row down: y -= 8.
  psp_store_u16(RECORD + 60, 16384);
  run_on(gs::area_roaming_flyer_update::address);
  EXPECT_NEAR(ld(RECORD + 100), -6.0f, 1e-4);
  EXPECT_EQ(psp_load_u16(RECORD + 70), 3u);
  // The third update is not below the length 4: the leg ends unmoved.
  const f32 x = ld(RECORD + 96);
  run_on(gs::area_roaming_flyer_update::address);
  EXPECT_EQ(ld(RECORD + 96), x);
  EXPECT_EQ(psp_load_u32(RECORD + 28), 0x9248u);
  // Three updates but only two countdowns from 0: the update that ends the leg skips the common
  // step.
  EXPECT_EQ(psp_load_u16(RECORD + 68), 0xFFFEu);
  // A leg length of 0 ends every update.
  psp_store_u16(PARAMS + 2, 0);
  // The counter goes from 0 to 1, which is not below 0, so the flyer must stay where it is.
  psp_store_u16(RECORD + 70, 0);
  run_on(gs::area_roaming_flyer_update::address);
  EXPECT_EQ(ld(RECORD + 96), x);
}

// The scale of 1.5 applies to the three axis rows only; the position goes in unscaled and the last
// element is 1, whatever the record's fourth lane holds.
TEST_F(AreaRoamersTest, FlyerDrawsTurnedAndOneAndAHalfTimesLarger) {
  fake_draw();
  alpha_open_offset = 1;  // 0xDBFF0007: any alpha passes
  psp_store_u8(PARAMS, 0x21);
  psp_store_u16(RECORD + 62, 16384);
  quad(RECORD + 96, 4.0f, 5.0f, 6.0f, 0.0f);
  run_on(gs::area_roaming_flyer_draw::address);
  const f32 want[16] = {0, 0, -1.5f, 0, 0, 1.5f, 0, 0, 1.5f, 0, 0, 0, 4, 5, 6, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(matrix[k], want[k], 1e-5) << k;
  EXPECT_EQ(part, 0x21u);
  // The second word closes what the first one opened around the draw, and the write pointer ends
  // two words further on.
  EXPECT_EQ(psp_load_u32(GE + 4), 0xDBFF8007u);
  EXPECT_EQ(psp_load_u32(0x089CC000), GE + 8);
}

// Each axis is the box corner plus a roll modulo the size cut to a whole number: 123 % 50 = 23
// gives x = 123, and 75 % 70 = 5 gives z = 305. The y size cuts to 0, where a modulo is
// impossible, so the roll is added whole: 40,200.
TEST_F(AreaRoamersTest, WandererStartsAtAWholeUnitPointOfItsBox) {
  put_handler(0x09CF9278, 0x9278);
  quad(PARAMS + 16, 100.0f, 200.0f, 300.0f, 0.0f);
  quad(PARAMS + 32, 50.9f, 0.5f, 70.0f, 0.0f);  // n = 50, 0, 70
  // The start leaves the heading alone, so this value must still be there afterwards.
  psp_store_u16(RECORD + 62, 1234);
  psp_store_u8(RECORD + 56, 3);
  psp_store_u8(RECORD + 57, 3);
  psp_store_u16(RECORD + 58, 3);
  psp_store_u16(RECORD + 60, 3);
  draws = {123, 40000, 75};
  run_on(gs::area_box_wanderer_start::address);
  EXPECT_EQ(ld(RECORD + 80), 100.0f + 123 % 50);
  EXPECT_EQ(ld(RECORD + 84), 200.0f + 40000);  // a size below 1: the draw itself
  EXPECT_EQ(ld(RECORD + 88), 300.0f + 75 % 70);
  EXPECT_EQ(ld(RECORD + 92), 0.0f);
  // The step vector is 5 units along the wanderer's own z axis, later turned by its heading.
  EXPECT_EQ(ld(RECORD + 72), 5.0f);
  EXPECT_EQ(ld(RECORD + 64), 0.0f);
  EXPECT_EQ(psp_load_u16(RECORD + 62), 1234u);
  EXPECT_EQ(psp_load_u8(RECORD + 56) | psp_load_u16(RECORD + 60), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 57) | psp_load_u16(RECORD + 58), 0u);  // the rise mode and turn count
  EXPECT_EQ(own_setups, 1u);
  EXPECT_EQ(psp_load_u32(RECORD + 28), 0x9278u);
}

// Both faces of the box count as inside, so 0 and 10 pass while 10.001 and -0.001 do not. NaN
// fails every comparison and therefore counts as inside.
TEST_F(AreaRoamersTest, WandererOutsideItsBoxOnlyChangesState) {
  put_handler(0x09CF9288, 0x9288);
  quad(PARAMS + 16, 0.0f, 0.0f, 0.0f, 0.0f);
  quad(PARAMS + 32, 10.0f, 10.0f, 10.0f, 0.0f);
  struct Case {
    f32 x, y, z;
    bool outside;
  };
  const Case CASES[] = {{0, 0, 0, false}, {10, 10, 10, false}, {10.01f, 5, 5, true},
                        {5, -0.01f, 5, true}, {5, 5, 10.5f, true}, {NAN, 5, 5, false},
                        {5, 5, 10.001f, true}, {5, -0.001f, 5, true}, {0, 10, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.x + c.y + c.z);
    quad(RECORD + 80, c.x, c.y, c.z, 99.0f);  // the fourth lane is not tested
    psp_store_u32(RECORD + 28, 0);
    // Mode 1 with a count of 5 is the probe: an update that goes on to the spells leaves 4, while
    // one that leaves the box changes only the handler and keeps 5.
    psp_store_u8(RECORD + 56, 1);
    psp_store_u16(RECORD + 58, 5);
    psp_store_u8(RECORD + 57, 1);
    psp_store_u16(RECORD + 60, 5);
    run_on(gs::area_box_wanderer_update::address);
    EXPECT_EQ(psp_load_u32(RECORD + 28), c.outside ? 0x9288u : 0u);
    EXPECT_EQ(psp_load_u16(RECORD + 58), c.outside ? 5u : 4u);
  }
}

// Turn and rise spells run side by side, each with its own mode and count. Mode 0 rolls a new
// spell, mode 1 waits, modes 2 and 3 act on the heading by 288 or the height by 1, and unknown
// modes change nothing.
TEST_F(AreaRoamersTest, WandererSpells) {
  quad(PARAMS + 32, 1000.0f, 1000.0f, 1000.0f, 0.0f);
  struct Case {
    u32 turn_mode, turn_count, rise_mode, rise_count;
    std::vector<u32> draws;
    u32 new_turn_mode, new_turn_count, new_rise_mode, new_rise_count;
    u32 heading;
    f32 y;
  };
  // A turn ends in mode 1 with a count of 0, and the count is lowered before it is tested. The
  // next update therefore makes it 0xFFFF, and that straight spell lasts 65,536 updates.
  const Case CASES[] = {
      {0, 0, 1, 9, {95, 5}, 3, 95 % 40 + 10, 1, 8, 1000, 100},
      {1, 1, 1, 1, {}, 0, 0, 0, 0, 1000, 100},
      {1, 0, 1, 3, {}, 1, 0xFFFF, 1, 2, 1000, 100},     // wraps after a turn spell
      {2, 2, 0, 0, {0x2B, 0x3}, 2, 1, 2, 0xB + 5, 1000 - 288, 100},
      {2, 1, 2, 3, {}, 1, 0, 2, 2, 1000 - 288, 101},   // the spell ends with its turn
      {3, 4, 2, 1, {0x1F}, 3, 3, 1, 15 + 5, 1000 + 288, 101},  // rises also as it ends
      {3, 1, 3, 2, {}, 1, 0, 3, 1, 1000 + 288, 99},    // mode 3 sinks above 50
      {7, 4, 9, 4, {}, 7, 4, 9, 4, 1000, 100},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.turn_mode * 1000 + c.turn_count * 100 + c.rise_mode * 10 + c.rise_count);
    quad(RECORD + 80, 100.0f, 100.0f, 100.0f, 0.0f);
    quad(RECORD + 64, 0.0f, 0.0f, 0.0f, 0.0f);  // no move: only the spells
    psp_store_u8(RECORD + 56, c.turn_mode);
    psp_store_u16(RECORD + 58, c.turn_count);
    psp_store_u8(RECORD + 57, c.rise_mode);
    psp_store_u16(RECORD + 60, c.rise_count);
    psp_store_u16(RECORD + 62, 1000);
    draws = c.draws;
    drawn = 0;
    run_on(gs::area_box_wanderer_update::address);
    EXPECT_EQ(drawn, c.draws.size());
    EXPECT_EQ(psp_load_u8(RECORD + 56), c.new_turn_mode);
    EXPECT_EQ(psp_load_u16(RECORD + 58), c.new_turn_count);
    EXPECT_EQ(psp_load_u8(RECORD + 57), c.new_rise_mode);
    EXPECT_EQ(psp_load_u16(RECORD + 60), c.new_rise_count);
    EXPECT_EQ(psp_load_u16(RECORD + 62), c.heading & 0xFFFF);
    EXPECT_EQ(ld(RECORD + 84), c.y);
  }
  // Mode 3 at 50 or below does not sink.
  quad(RECORD + 80, 100.0f, 50.0f, 100.0f, 0.0f);
  psp_store_u8(RECORD + 56, 7);
  psp_store_u8(RECORD + 57, 3);
  psp_store_u16(RECORD + 60, 5);
  run_on(gs::area_box_wanderer_update::address);
  EXPECT_EQ(ld(RECORD + 84), 50.0f);
}

// Modes 7 and 9 start no spell, so only the move and the matrix are left to check.
TEST_F(AreaRoamersTest, WandererMovesFiveAlongItsHeadingAndDrawsItsMatrix) {
  quad(PARAMS + 32, 1000.0f, 1000.0f, 1000.0f, 0.0f);
  psp_store_u8(RECORD + 56, 7);
  psp_store_u8(RECORD + 57, 9);
  psp_store_u16(RECORD + 62, 16384 - 288);  // no spell: the heading stays
  quad(RECORD + 64, 0.0f, 0.0f, 5.0f, 0.0f);
  quad(RECORD + 80, 10.0f, 20.0f, 30.0f, 0.0f);
  // Filled with 9 so that any matrix element the update fails to write shows up.
  for (u32 k = 0; k < 16; ++k) st(RECORD + 96 + 4 * k, 9.0f);
  run_on(gs::area_box_wanderer_update::address);
  const double a = (16384 - 288) / 65536.0 * TAU;
  EXPECT_NEAR(ld(RECORD + 80), 10.0 + 5 * std::sin(a), 1e-4);
  EXPECT_EQ(ld(RECORD + 84), 20.0f);
  EXPECT_NEAR(ld(RECORD + 88), 30.0 + 5 * std::cos(a), 1e-4);
  // The stored matrix is a pure turn about y with a zero position row; the position appears only
  // in the matrix handed to the draw.
  const double want[16] = {std::cos(a), 0, -std::sin(a), 0, 0, 1, 0, 0, std::sin(a), 0, std::cos(a), 0, 0, 0, 0, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(ld(RECORD + 96 + 4 * k), want[k], 1e-5) << k;

  // The offset stays 0 here, so the wanderer's first display list word is 0xDBFF0006, unlike the
  // flyer's 0xDBFF0007. Both end with the same closing word.
  fake_draw();
  psp_store_u8(PARAMS, 0x13);
  run_on(gs::area_box_wanderer_draw::address);
  EXPECT_EQ(matrix[12], ld(RECORD + 80));
  EXPECT_EQ(matrix[13], 20.0f);
  EXPECT_EQ(matrix[14], ld(RECORD + 88));
  EXPECT_EQ(matrix[15], 1.0f);
  EXPECT_NEAR(matrix[0], std::cos(a), 1e-5);
  EXPECT_EQ(part, 0x13u);
  EXPECT_EQ(psp_load_u32(GE + 4), 0xDBFF8007u);
}

}  // namespace
