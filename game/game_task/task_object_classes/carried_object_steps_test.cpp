// CarriedTaskObject's steps: the handler's choice by kind and its slot update, the held kinds'
// whole course (growth, holding, the active phase's effects, sounds and pulse, the finish) and
// their let-go endings, the thrown kinds' growth, release, flight path and landing, and the
// endings outside the current area.
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

// SetUp writes each record as its own address followed by two zero words. After an ending is
// installed, the word that state() reads therefore names the record that was copied.
constexpr u32 STATES[] = {HELD_LET_GO_GROWING, HELD_FINISHED, THROWN_LET_GO_GROWING, THROWN_INTERRUPTED, THROWN_LANDED};
constexpr u32 SLOT = 0x08C90000;
constexpr u32 SOUND_MANAGER = 0x08CB0000;
constexpr u32 COLLISION = 0x08CC0000;
constexpr u32 AREA = 0x2A;
constexpr f32 HANDS_Y = 97.0f;  // (92 + 62) / 2 + 20: where the joints' fake puts a kind-2 object

using Events = std::vector<std::string>;

// Drives the guest step on one object while its callees are faked. Some fakes check fixed
// arguments and log a line, and others answer from carry, floor or joint_shift. A test calls
// fresh, sets those members, steps one call at a time, then reads the phase at +137, the counter
// at +194 and the state word at +120. fresh does not reset the three members, so a test that
// changes them in a loop must restore them itself.
class CarriedStepsTest : public TaskClassTest {
 protected:
  // The answer of the faked carry check. Positive keeps the object in the hands, and zero lets go.
  // A negative value ends a held kind just as zero does, but it interrupts a thrown kind that is
  // fully grown instead of releasing it.
  s32 carry = 1;
  // So far down that no flight reaches it. A landing needs a test to raise it, otherwise the
  // flight's 120-call limit ends the flight.
  f32 floor = -1e9f;
  f32 joint_shift = 0.0f;  // moves the owner's joints along x
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(COLLISION_MAP_PTR, COLLISION);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    for (u32 s : STATES) {
      psp_store_u32(s, s);
      psp_store_u32(s + 4, 0);
      psp_store_u32(s + 8, 0);
    }
    psp_store_u8(OBJECT + 12, 49);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u8(OBJECT + 224, 1);
    // Joint j stands at (10j + 1, 10j + 2, 10j + 3), so joints 6 and 9 have x 61 and 91 with the
    // midpoint at 76. The shift is added to both joints, which moves the midpoint by the full
    // shift and not by half.
    fake_fn(game::eboot::model_joint_position_get::address, [this] {
      const u32 j = reg(R_A2);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, static_cast<f32>(10 * j + 1 + i));
      psp_store_float(reg(R_A1), psp_load_float(reg(R_A1)) + joint_shift);
    });
    fake_fn(gt::actor_carry_check::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = static_cast<u32>(carry);
    });
    // Only the effect number varies between requests, so it alone is logged and the other
    // arguments are compared here. The 49 equals the byte SetUp stores at OBJECT + 12.
    fake_fn(game::eboot::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_T2), OBJECT + 64);
      const std::vector<u32> rest = {reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T3),
                                     psp_load_u32(sp), psp_load_u32(sp + 4), psp_load_u32(sp + 8)};
      EXPECT_EQ(rest, (std::vector<u32>{1, 0, 49, 0, 1, 0, 0, 0}));
      log("sound " + str(reg(R_A2)));
    });
    fake_fn(gs::spawn_class02_at_position_random::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log("spark " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    fake_fn(gs::spawn_class0e_at_position::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log("class0e " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
    });
    fake_fn(gt::spawn_task_object_13::address, [this] {
      log("object13 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + str(reg(R_T1)));
    });
    // The turn helpers as the Part gives them, enough for a turn about the vertical.
    fake_fn(gt::angles16_to_radians::address, [this] {
      // Only the low 16 bits of each angle word count, and 65536 units make a full turn: 16384 x
      // 9.58738e-05 is about 1.5708, a quarter turn.
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(reg(R_A0) + 4 * i, static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * i)) * 9.58738e-05f);
      }
      psp_store_float(reg(R_A0) + 12, 0.0f);
    });
    // Writes the turn over the matrix instead of multiplying it in. That is enough because the x
    // and z fakes leave the matrix alone and insist on zero angles. The third row is (sin t, 0,
    // cos t), so a quarter turn sends forward motion from +z to +x.
    fake_fn(gt::matrix_rotate_y::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_A1));
      const f32 t = guest_regs.f[12];
      const f32 rows[3][3] = {{std::cos(t), 0, -std::sin(t)}, {0, 1, 0}, {std::sin(t), 0, std::cos(t)}};
      for (u32 r = 0; r < 3; ++r) {
        for (u32 c = 0; c < 3; ++c) psp_store_float(reg(R_A0) + 16 * r + 4 * c, rows[r][c]);
      }
      guest_regs.f[12] = 99.0f;
    });
    // Each turn leaves f12 changed, as a callee may: the next turn must load its own angle.
    for (u32 f : {u32{gt::matrix_rotate_x::address}, u32{gt::matrix_rotate_z::address}}) {
      fake_fn(f, [] {
        EXPECT_EQ(guest_regs.f[12], 0.0f);
        guest_regs.f[12] = 99.0f;
      });
    }
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      EXPECT_EQ(reg(R_A1), OBJECT + 64);
      guest_regs.f[0] = floor;
    });
  }
  // A fresh object of the kind, as the start leaves it.
  void fresh(u32 kind) {
    // Phase 0 with 30 growth calls to go, a pulse reference of 340 and zero scale. The state words
    // get 0x99, which is none of the ending records, so state() == 0x99 means that the object has
    // not ended yet.
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u8(OBJECT + 137, 0);
    psp_store_u8(OBJECT + 138, 0);
    psp_store_u8(OBJECT + 139, 0);
    psp_store_u16(OBJECT + 194, 30);
    psp_store_u16(OBJECT + 196, 340);
    psp_store_float(OBJECT + 160, 0.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 120 + 4 * i, 0x99);
    psp_store_u32(OBJECT + 148, 0);
  }
  void step() {
    reg(R_A0) = OBJECT;
    run(gt::carried_object_step::address);
  }
  u32 state() { return psp_load_u32(OBJECT + 120); }
  f32 y() { return psp_load_float(OBJECT + 68); }
  // The log expected when an object ends inside the current area: first the class0e object at its
  // position, then object 13 with the manager, owner, position, code and area.
  std::string left(u32 code) {
    const std::string at = hex(OBJECT + 64);
    return "class0e " + at + " 0|object13 " + hex(MANAGER) + " " + hex(OWNER) + " " + at + " " + str(code) + " " +
           hex(AREA) + " 1";
  }
  // Empties the log as it reads it, so a second call returns only what was logged in between.
  std::string joined() {
    std::string s;
    for (const std::string& e : take()) s += (s.empty() ? "" : "|") + e;
    return s;
  }
};

// Kind 4 takes the held path as 0 and 1 do. Phase 3 lies past the working phases of both machines,
// so the x coordinate tells them apart: the held one still places the object at 76, while the
// thrown one leaves the 5 stored below.
TEST_F(CarriedStepsTest, TheHandlerStepsByKindThenPublishesThePositionIntoTheSlot) {
  const struct {
    u32 kind;
    f32 x;  // phase 3: a held kind is only placed, a thrown kind stays
  } cases[] = {{0, 76.0f}, {1, 76.0f}, {4, 76.0f}, {2, 5.0f}, {3, 5.0f}};
  psp_store_u32(OBJECT + 132, SLOT);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fresh(c.kind);
    psp_store_u8(OBJECT + 137, 3);
    psp_store_float(OBJECT + 64, 5.0f);
    psp_store_u32(OBJECT + 76, 0x1234);
    psp_store_u32(SLOT + 4, 0xFF);
    step();
    EXPECT_EQ(psp_load_float(OBJECT + 64), c.x);
    EXPECT_EQ(psp_load_float(SLOT + 32), c.x);
    // The fourth word is published too, although placement does not write it; the 0x1234 stored
    // above must arrive unchanged.
    for (u32 i = 4; i < 16; i += 4) EXPECT_EQ(psp_load_u32(SLOT + 32 + i), psp_load_u32(OBJECT + 64 + i)) << i;
    EXPECT_EQ(psp_load_u32(SLOT + 44), 0x1234u);
    // The step clears bit 4 of the slot's flags and keeps the others. The draw-pass entry sets
    // that bit once it has queued the slot, so clearing it lets the slot be queued again.
    EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFBu);
    EXPECT_TRUE(take().empty());
  }
  // Without a slot nothing is published.
  psp_store_u32(OBJECT + 132, 0);
  psp_store_u32(SLOT + 4, 0xFF);
  step();
  EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFFu);
}

// Growth takes calls 1 to 30, after which the counter runs up from zero, so a later call number is
// the counter plus 30. Holding lasts through counter 60 at call 90, the active phase begins with
// counter 61 at call 91, and the finish comes with counter 340 at call 370.
TEST_F(CarriedStepsTest, HeldKindOneRunsItsWholeCourse) {
  fresh(1);
  std::vector<u32> sounds, sparks;
  for (u32 call = 1; call <= 370; ++call) {
    SCOPED_TRACE(call);
    step();
    for (const std::string& e : take()) {
      // Packs the call and the effect into one number so that both are compared together: effect
      // 36 on call 91 becomes 9136.
      if (e.rfind("sound ", 0) == 0) sounds.push_back(call * 100 + std::stoul(e.substr(6)));
      if (e.rfind("spark ", 0) == 0) {
        EXPECT_EQ(e, "spark c000 0 2 " + hex(OBJECT + 64));
        sparks.push_back(call);
      }
      if (e.rfind("class0e", 0) == 0) { EXPECT_EQ(call, 370u); }
    }
    // The scale here is a rounded sum of 29 tenths, so it is compared loosely, but the thirtieth
    // call must give exactly 3.
    if (call == 29) { EXPECT_NEAR(psp_load_float(OBJECT + 160), 2.9f, 1e-5); }
    if (call == 30) {
      EXPECT_EQ(psp_load_float(OBJECT + 160), 3.0f);
      EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
      EXPECT_EQ(y(), 137.0f);  // 77 + 20 x 3
    }
    if (call == 90) { EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u); }
    if (call == 91) {
      EXPECT_EQ(psp_load_u8(OBJECT + 137), 2u);
      EXPECT_EQ(psp_load_u16(OBJECT + 194), 61u);
    }
    if (call < 370) { EXPECT_EQ(state(), 0x99u); }
  }
  EXPECT_EQ(state(), HELD_FINISHED);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), 91u * 100 + 36);
  std::vector<u32> periodic;
  // Effect 37 sounds when the counter is a multiple of 15. Calls 105 to 360 are counters 75 to
  // 330, and the multiple at 60 is still in the holding phase, which is silent.
  for (u32 call = 105; call <= 360; call += 15) periodic.push_back(call * 100 + 37);
  EXPECT_EQ(std::vector<u32>(sounds.begin() + 1, sounds.end()), periodic);
  ASSERT_EQ(sparks.size(), 140u);  // counters 61, 63, ... 339
  EXPECT_EQ(sparks.front(), 91u);
  EXPECT_EQ(sparks.back(), 369u);
}

TEST_F(CarriedStepsTest, HeldKindZeroGrowsByThirtiethsAndFinishesWithCode55) {
  fresh(0);
  for (u32 call = 1; call <= 369; ++call) step();
  EXPECT_EQ(psp_load_float(OBJECT + 160), 1.0f);
  // Drops the sounds and sparks of the first 369 calls, so the comparison below sees only what the
  // finish itself makes.
  take();
  step();
  EXPECT_EQ(joined(), left(55));
  EXPECT_EQ(state(), HELD_FINISHED);
  EXPECT_EQ(y(), 97.0f);  // not placed again on the finish: kind 0 stands 20 above
}

// Let R be 320 minus the counter. The pulse byte goes from 0 to 2 once R falls below 0.8 times the
// reference: 0.8 x 340 = 272, and counter 49 gives R = 271. The reference then becomes R less 2,
// here 269, so the next pulse waits for R below 215.2, at counter 105. The gaps shrink as R does.
// The first pulse comes while the object is still in the holding phase.
TEST_F(CarriedStepsTest, ThePulseFollowsTheReferenceDownToTheMargin) {
  fresh(1);
  std::vector<u32> set_at, references;
  for (u32 call = 1; call < 370; ++call) {
    // Both values are read before the step because a pulse is recorded only on its rise from 0,
    // and a reference only when it changes.
    const u32 before = psp_load_u8(OBJECT + 139);
    const u32 reference = psp_load_u16(OBJECT + 196);
    step();
    if (before == 0 && psp_load_u8(OBJECT + 139) == 2) set_at.push_back(psp_load_u16(OBJECT + 194));
    if (psp_load_u16(OBJECT + 196) != reference) references.push_back(psp_load_u16(OBJECT + 196));
  }
  EXPECT_EQ(set_at, (std::vector<u32>{49, 105, 150, 186, 215, 238, 257, 272, 284, 293, 301, 307, 312, 316}));
  EXPECT_EQ(references, (std::vector<u32>{269, 213, 168, 132, 103, 80, 61, 46, 34, 25, 17, 11, 6, 2}));
}

// Calls 20, 40 and 200 fall in growth, holding and the active phase. Any answer that is not
// positive ends the object in the same call, and only the phase decides which ending it gets.
TEST_F(CarriedStepsTest, HeldKindsLetGo) {
  const struct {
    u32 call;
    s32 answer;
    u32 state;
  } cases[] = {
      {20, 0, HELD_LET_GO_GROWING},  // while growing: nothing made
      {20, -1, HELD_LET_GO_GROWING},
      {40, 0, HELD_FINISHED},  // holding: finishes at once, with both objects
      {40, -2, HELD_FINISHED},
      {200, 0, HELD_FINISHED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    fresh(0);
    carry = 1;
    for (u32 call = 1; call < c.call; ++call) step();
    take();
    carry = c.answer;
    step();
    const std::string e = joined();
    EXPECT_EQ(e.find("class0e") != std::string::npos, c.state == HELD_FINISHED) << e;
    EXPECT_EQ(state(), c.state);
  }
}

TEST_F(CarriedStepsTest, OutsideTheAreaNothingIsMadeButTheEndingsCome) {
  fresh(1);
  // A mismatch with the current area silences sounds, sparks and both ending objects but does not
  // hold back the state changes. fresh leaves this field alone, so the thrown kind below is
  // outside the area too.
  psp_store_u16(OBJECT + 24, AREA + 1);
  for (u32 call = 1; call <= 370; ++call) step();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(state(), HELD_FINISHED);

  fresh(2);
  for (u32 call = 1; call <= 31; ++call) step();
  carry = 0;
  floor = 1e9f;
  step();  // let go
  step();  // lands at once
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(state(), THROWN_LANDED);
}

// The rise starts at 20 or 25 per call and loses 1 each call, so kind 2 stands at 20n - n(n - 1)/2
// after n calls. It peaks at 210, is back at 0 on call 41 and at -21 on call 42. Landing needs a
// height strictly below the floor, hence call 42 and not 41. Forward speed is 10 or 15 per call:
// 42 x 10 = 420 and 52 x 15 = 780.
TEST_F(CarriedStepsTest, ThrownKindsFlyAlongTheFacingAndLandBelowTheReleaseHeight) {
  const struct {
    u32 kind, yaw;
    std::vector<f32> first_heights;
    f32 peak;
    u32 landing_call;
    f32 landing_height, dx, dz;
  } cases[] = {
      {2, 0, {20, 39, 57, 74, 90}, 210, 42, -21, 0, 420},
      {3, 0, {25, 49, 72, 94, 115}, 325, 52, -26, 0, 780},
      {2, 16384, {20, 39, 57, 74, 90}, 210, 42, -21, 420, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.yaw);
    fresh(c.kind);
    carry = 1;
    floor = -1e9f;
    psp_store_u32(OWNER + 500, c.yaw);
    for (u32 call = 1; call <= 30; ++call) step();
    EXPECT_EQ(psp_load_float(OBJECT + 160), 1.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
    step();  // held
    carry = 0;
    step();  // let go: the last placement
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 2u);
    // The counter is reloaded with the flight's limit of 120 calls, and the -1 at +180 is what the
    // vertical speed changes by on each call.
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 120u);
    EXPECT_EQ(psp_load_float(OBJECT + 180), -1.0f);
    // The release call still places the object in the hands and does not move it, so this is the
    // true start of the flight.
    const f32 x0 = psp_load_float(OBJECT + 64), z0 = psp_load_float(OBJECT + 72);
    ASSERT_EQ(y(), HANDS_Y);
    floor = HANDS_Y;
    f32 peak = -1e9f;
    u32 call = 0;
    take();
    // The bound of 200 lies beyond the 120-call limit, so the loop stops even if no ending is ever
    // installed.
    while (state() == 0x99u && call < 200) {
      ++call;
      step();
      if (call <= 5) { EXPECT_EQ(y() - HANDS_Y, c.first_heights[call - 1]) << call; }
      if (y() - HANDS_Y > peak) peak = y() - HANDS_Y;
    }
    EXPECT_EQ(call, c.landing_call);
    EXPECT_EQ(peak, c.peak);
    EXPECT_EQ(y() - HANDS_Y, c.landing_height);
    // The forward motion passes through a rounded sine and cosine, so x and z get a tolerance,
    // while the heights are whole numbers and compare exactly.
    EXPECT_NEAR(psp_load_float(OBJECT + 64) - x0, c.dx, 0.01);
    EXPECT_NEAR(psp_load_float(OBJECT + 72) - z0, c.dz, 0.01);
    EXPECT_EQ(joined(), left(55));
    EXPECT_EQ(state(), THROWN_LANDED);
  }
}

TEST_F(CarriedStepsTest, ThrownKindsOtherEndings) {
  // Let go while growing; interrupted while held (-1 or -2): no flight, nothing made.
  for (s32 answer : {0, -1}) {
    fresh(3);
    carry = 1;
    for (u32 call = 1; call < 10; ++call) step();
    carry = answer;
    step();
    EXPECT_EQ(state(), THROWN_LET_GO_GROWING);
  }
  // A negative answer after growth ends the object from the hands: the phase stays 1, so the
  // flight is never entered. Zero at the same point would have started it.
  for (s32 answer : {-1, -2}) {
    fresh(3);
    carry = 1;
    for (u32 call = 1; call <= 31; ++call) step();
    carry = answer;
    step();
    EXPECT_EQ(state(), THROWN_INTERRUPTED);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
    EXPECT_TRUE(take().empty());
  }
  // A flight with no floor below, or an unordered one, ends after 120 calls.
  for (f32 f : {-1e9f, std::nanf("")}) {
    fresh(2);
    carry = 1;
    for (u32 call = 1; call <= 31; ++call) step();
    carry = 0;
    step();
    floor = f;
    u32 calls = 0;
    while (state() == 0x99u && calls < 200) {
      ++calls;
      step();
    }
    EXPECT_EQ(calls, 120u);
    EXPECT_EQ(state(), THROWN_LANDED);
    // After the landing state the machine's phase stays 2; a later phase does nothing.
    psp_store_u8(OBJECT + 137, 3);
    take();
    const f32 before = y();
    step();
    EXPECT_EQ(y(), before);
    EXPECT_TRUE(take().empty());
  }
}

TEST_F(CarriedStepsTest, GrowthTakesThirtyCallsAndTheHandsAreFollowedWhileHeld) {
  for (u32 kind : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(kind);
    fresh(kind);
    carry = 1;
    joint_shift = 0.0f;
    for (u32 call = 1; call <= 29; ++call) step();
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 1u);
    step();
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
    // Each placement is computed afresh from the joints. The second shift gives 73, not 78, which
    // shows that shifts do not add up from call to call.
    for (f32 shift : {5.0f, -3.0f}) {
      joint_shift = shift;
      step();
      EXPECT_EQ(psp_load_float(OBJECT + 64), 76.0f + shift);  // the midpoint moves with both joints
    }
    EXPECT_EQ(state(), 0x99u);
  }
}

// R is 320 minus the counter after the call, and it must be at least 3 for a pulse. Counter 316
// becomes 317 with R = 3 and pulses, while 317 becomes 318 with R = 2 and does not. Counter 100
// gives R = 219, well inside the range.
TEST_F(CarriedStepsTest, ThePulseStartsAtAMarginOfThreeFramesLeft) {
  const struct {
    u32 counter;  // before the call: the call makes it one more
    u32 pulse;
  } cases[] = {{316, 2}, {317, 0}, {100, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    fresh(1);
    psp_store_u8(OBJECT + 137, 2);
    psp_store_u8(OBJECT + 138, 9);
    psp_store_u16(OBJECT + 194, c.counter);
    psp_store_u16(OBJECT + 196, 340);  // 0.8 x 340 above any R here
    step();
    EXPECT_EQ(psp_load_u8(OBJECT + 139), c.pulse);
  }
}

TEST_F(CarriedStepsTest, ThePhaseMachinesKeepTheirCallersRegisters) {
  // Entered directly, as the handler calls them, each restores what it saved.
  for (u32 kind : {1u, 2u}) {
    SCOPED_TRACE(kind);
    fresh(kind);
    reg(R_A0) = OBJECT;
    run(kind == 1 ? u32{gt::carried_object_step_held::address} : u32{gt::carried_object_step_thrown::address});
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 29u);
    // Kind 1 grows by tenths towards 3, so this value holds for kind 2 only.
    if (kind == 2) { EXPECT_NEAR(psp_load_float(OBJECT + 160), 1.0f / 30.0f, 1e-6f); }  // growing by thirtieths
    fresh(kind);
    psp_store_u8(OBJECT + 137, 2);
    psp_store_u16(OBJECT + 194, kind == 1 ? 100 : 5);
    reg(R_A0) = OBJECT;
    run(kind == 1 ? u32{gt::carried_object_step_held::address} : u32{gt::carried_object_step_thrown::address});
    // The counter runs up in the held kinds' active phase and down in flight, so 100 becomes 101
    // but 5 becomes 4.
    EXPECT_EQ(psp_load_u16(OBJECT + 194), kind == 1 ? 101u : 4u);
  }
}

}  // namespace
