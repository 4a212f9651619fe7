/*
 * Drives the hand bomb's hold, throw, throw-variant and place steps one frame at a time in
 * emulated memory. Each test writes the bomb's fields, runs a step with the bomb in a0, then
 * compares the fields and the ordered call log. SetUp replaces the functions the steps call with
 * fakes that log their arguments and answer from carry, floor, player and px to pz. take() hands
 * over the log and empties it, so events a test leaves there show up in its next comparison.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

namespace {

// Addresses stored behind the global pointers; the sound and floor fakes check that the steps pass
// them on as a0.
constexpr u32 SOUNDS = 0x08C94000, MAP = 0x08C95000;
// Written to both the current-area halfword and the bomb, so a bomb starts inside the current
// area; a test moves it out by storing AREA + 1 at +24.
constexpr u32 AREA = 17;

using Events = std::vector<std::string>;

class TaskHandBombBehavioursTest : public TaskClassTest {
 protected:
  std::vector<u32> carry;  // answers of the carry checks, in order; 1 once used up
  // Height the floor query answers. It starts far below everything, so a flight cannot land until
  // a test raises it.
  f32 floor = -1.0e9f;
  // Whether the player scan finds anyone; px, py and pz are handed out only when it does.
  bool player = false;
  f32 px = 0, py = 0, pz = 0;

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u8(OBJECT + 12, 14);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 1346, 2);
    // Fills fifteen 16-byte records with distinct words, the first word of each being the record's
    // own address. Once a step has put a record into the bomb at +120, that first word tells which
    // one it was.
    for (u32 r = 0x09C03C70; r <= 0x09C03D50; r += 16) {
      for (u32 i = 0; i < 3; ++i) psp_store_u32(r + 4 * i, r + i);
    }
    // Both carry checks draw from the one queue in call order, and the logged name tells them
    // apart. An empty queue answers 1, which lets long runs keep the bomb carried without listing
    // an answer per frame.
    auto answer = [this](const char* name) {
      log(std::string(name) + " " + hex(reg(R_A0)));
      u32 v = 1;
      if (!carry.empty()) {
        v = carry.front();
        carry.erase(carry.begin());
      }
      reg(R_V0) = v;
    };
    fake_fn(gt::actor_carry_check::address, [answer] { answer("carry"); });
    fake_fn(gt::actor_carry_check_b::address, [answer] { answer("carry_b"); });
    logged(gt::task_hand_bomb_follow_owner::address, "place", {R_A0, R_A1});
    // The float argument arrives in f12, not in a general register, so this fake and the two after
    // it format their own log line.
    fake_fn(gs::spawn_class0e_at_position::address, [this] {
      log("fx0e " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class02_at_position_angled::address, [this] {
      log("fx02 " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      log("fx0d " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    logged(gs::spawn_class0c_at_position::address, "fx0c", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::spawn_task_object_13::address, "spawn13", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1});
    logged(gt::spawn_task_object_12::address, "spawn12", {R_A0, R_A1, R_A2, R_A3});
    // The first eight arguments come in a0 to t3 and the last three on the stack at sp, sp + 4 and
    // sp + 8. Those three are printed without spaces, so three zeros read 000.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + str(reg(R_T3)) + " " + str(psp_load_u32(reg(R_SP))) +
          str(psp_load_u32(reg(R_SP) + 4)) + str(psp_load_u32(reg(R_SP) + 8)));
    });
    // Angles count 65536 to a full turn, so one unit is 2 pi / 65536 = 9.58738e-5 radians; 16384
    // becomes about 1.5708. Only the low halfword of each angle word is read.
    fake_fn(gt::angles16_to_radians::address, [this] {
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(reg(R_A0) + 4 * i, static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * i)) * 9.58738e-5f);
      }
      psp_store_float(reg(R_A0) + 12, 0.0f);
    });
    // Writes the rotation outright instead of multiplying. That is right only while the incoming
    // matrix is the identity, which the first loop checks: in a 4x4 matrix the diagonal elements
    // are those with i % 5 == 0.
    fake_fn(gt::matrix_rotate_y::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_A1));
      const f32 c = std::cos(guest_regs.f[12]), s = std::sin(guest_regs.f[12]);
      const f32 m[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(reg(R_A1) + 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, m[i]);
    });
    // The bomb turns about y alone. A rotation by zero changes nothing, so these fakes check the
    // angle and leave the matrix as it is.
    for (u32 f : std::vector<u32>{gt::matrix_rotate_x::address, gt::matrix_rotate_z::address}) {
      fake_fn(f, [] { EXPECT_EQ(guest_regs.f[12], 0.0f); });
    }
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), OBJECT + 64);
      guest_regs.f[0] = floor;
    });
    // Writes the position through a2 only when a player is found, and returns 1 or 0 in v0. The
    // output address a2 is left out of the log.
    fake_fn(gt::player_slots_position_scan::address, [this] {
      log("scan " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A3)));
      if (player) {
        psp_store_float(reg(R_A2), px);
        psp_store_float(reg(R_A2) + 4, py);
        psp_store_float(reg(R_A2) + 8, pz);
      }
      reg(R_V0) = player ? 1 : 0;
    });
  }
  // Puts the bomb into a given variant, state and frame count, and marks the record words at +120
  // with 0x70 to 0x72. While state_record() still reads 0x70, the step has not ended its
  // behaviour.
  void set(u32 variant, u32 state, u32 frames) {
    psp_store_u8(OBJECT + 13, variant);
    psp_store_u8(OBJECT + 137, state);
    psp_store_u16(OBJECT + 194, frames);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 120 + 4 * i, 0x70 + i);
  }
  void step(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  u32 state_record() { return psp_load_u32(OBJECT + 120); }
  // The count is a signed halfword, so a count that ran below zero would read as negative.
  s32 frames() { return static_cast<s16>(psp_load_u16(OBJECT + 194)); }
  std::string place() { return "place " + hex(OBJECT) + " " + hex(OWNER); }
  std::string sound(u32 id) { return "sound 1 " + str(id) + " 0 14 0 " + hex(OBJECT + 64) + " 1 000"; }
  // The calls expected of a burst, in order: the effect at the bomb's position, then the spawned
  // object, whose a3 is the kind. Both must be given the address of the position inside the bomb,
  // OBJECT + 64.
  Events burst(u32 kind) {
    return {"fx0e " + hex(OBJECT + 64) + " 0 1.000000",
            "spawn13 " + hex(MANAGER) + " " + hex(OWNER) + " " + hex(OBJECT + 64) + " " + hex(kind) + " " + hex(AREA) + " 0"};
  }
  // The splash counterpart of burst(): another effect and another spawned object, with a fixed a3
  // of 1a and no area argument.
  Events splash() {
    return {"fx0c " + hex(OBJECT + 64) + " 0 5 4", "spawn12 " + hex(MANAGER) + " " + hex(OWNER) + " " + hex(OBJECT + 64) + " 1a"};
  }
  static Events cat(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// Growing: the scale by 1/30 (0.1 for variant 1) a frame, exactly 1.0 (3.0) at the end; placed
// while carried, dropped without a burst when let go.
TEST_F(TaskHandBombBehavioursTest, HoldGrowsInTheHand) {
  for (u32 v : {0u, 1u}) {
    set(v, 0, 30);
    psp_store_float(OBJECT + 160, 0.0f);
    // 29 of the 30 frames leave the bomb in state 0 at 29/30 or 2.9. The 30th moves it to state 1,
    // and the scale is then compared exactly, because a sum of thirty rounded steps need not end
    // on a whole number.
    for (u32 i = 0; i < 29; ++i) step(gt::task_hand_bomb_step_hold::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
    EXPECT_NEAR(psp_load_float(OBJECT + 160), v ? 2.9f : 29.0f / 30.0f, 1e-4);
    step(gt::task_hand_bomb_step_hold::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
    EXPECT_EQ(psp_load_float(OBJECT + 160), v ? 3.0f : 1.0f);
    const Events e = take();
    // Two calls a frame, the carry check and then the placing, over 30 frames.
    ASSERT_EQ(e.size(), 60u);
    EXPECT_EQ(e[58], "carry " + hex(OWNER));
    EXPECT_EQ(e[59], place());
  }
  set(0, 0, 30);
  // An answer of 0 while growing ends the hold before the placing call, so the carry check is the
  // only event.
  carry = {0};
  step(gt::task_hand_bomb_step_hold::address);
  EXPECT_EQ(take(), Events{"carry " + hex(OWNER)});
  EXPECT_EQ(state_record(), HOLD_DROPPED);
}

// The fuse with the owner carrying throughout: sound 36 when the count is found at 60, effects
// on odd counts from 61, sound 37 at 75 and every 15 after, the burst at 340.
TEST_F(TaskHandBombBehavioursTest, HoldBurnsTheFuse) {
  set(0, 1, 0);
  // The reference count for the pulses starts at the full 340 and no pulse is running.
  psp_store_u16(OBJECT + 196, 340);
  psp_store_u8(OBJECT + 139, 0);
  std::vector<u32> sound36, sound37, effects;
  u32 first_pulse = 0;
  // Runs until a record replaces the 0x70 marker; the limit of 400 only stops a fuse that never
  // ends.
  for (u32 n = 1; n <= 400 && state_record() == 0x70; ++n) {
    step(gt::task_hand_bomb_step_hold::address);
    if (first_pulse == 0 && psp_load_u8(OBJECT + 139) != 0) first_pulse = static_cast<u32>(frames());
    for (const auto& e : take()) {
      // Counts are noted after the step has advanced them, so the sound that is due when the count
      // is found at 60 is noted as 61.
      if (e == sound(36)) sound36.push_back(static_cast<u32>(frames()));
      if (e == sound(37)) sound37.push_back(static_cast<u32>(frames()));
      // rfind with position 0 is a starts-with test.
      if (e.rfind("fx02", 0) == 0) {
        effects.push_back(static_cast<u32>(frames()));
        EXPECT_EQ(e, "fx02 c000 0 2 " + hex(OBJECT + 64) + " 1.000000");
      }
    }
  }
  EXPECT_EQ(sound36, std::vector<u32>{61});
  ASSERT_FALSE(sound37.empty());
  EXPECT_EQ(sound37.front(), 75u);
  EXPECT_EQ(sound37.size(), 18u);  // 75, 90, ..., 330
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.front(), 61u);
  // Effects fall on odd counts, so the last one comes at 339, just before the burst at 340.
  EXPECT_EQ(effects.back(), 339u);
  EXPECT_EQ(frames(), 340);
  EXPECT_EQ(state_record(), HOLD_BURST);
  // At count 49 there are 320 - 49 = 271 frames remaining, the first value below 0.8 x 340 = 272.
  EXPECT_EQ(first_pulse, 49u);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 2u);
}

// The burst: at the last position on release (kind 2 for variant 1); outside the current area
// no sound, effect or object, but the same end.
TEST_F(TaskHandBombBehavioursTest, HoldBurstsOnRelease) {
  for (u32 v : {0u, 1u}) {
    for (u32 area : {AREA, AREA + 1}) {
      // The trace number joins both loop values: 117 is variant 1 inside the area, 18 is variant 0
      // outside it.
      SCOPED_TRACE(v * 100 + area);
      set(v, 2, 100);
      psp_store_u16(OBJECT + 24, area);
      // This is -2 as a signed word. The hold answers it with a burst, unlike the 0 that drops a
      // growing bomb.
      carry = {0xFFFFFFFE};
      step(gt::task_hand_bomb_step_hold::address);
      Events want{"carry " + hex(OWNER)};
      if (area == AREA) want = cat(want, burst(v ? 2 : 0));
      EXPECT_EQ(take(), want);
      EXPECT_EQ(state_record(), HOLD_BURST);
      // The frame of the release is still counted, 100 to 101, although the bomb is no longer
      // placed.
      EXPECT_EQ(frames(), 101);
    }
  }
  set(0, 3, 100);
  // State 3 has no work of its own in the hold: the bomb is placed, but there is no carry check
  // and no counting.
  step(gt::task_hand_bomb_step_hold::address);
  EXPECT_EQ(take(), Events{place()});
  EXPECT_EQ(frames(), 100);
}

// Pulses: a remaining count below 0.8 x the reference sets the pulse byte to 2; it counts down,
// and at 0 the reference becomes the remaining count; none with fewer than 3 frames left.
TEST_F(TaskHandBombBehavioursTest, HoldPulses) {
  // The remaining count is 320 minus the count after this frame's increment. From 48 it is 271,
  // below 272, so the pulse is set to 2 and drops to 1 in the same frame; from 47 it is 272, which
  // is not below. From 60 a pulse of 1 reaches 0 and the reference becomes 320 - 61 = 259. From
  // 316 three frames are left and a pulse still starts; from 317 only two are, and none does.
  const struct {
    u32 frames, reference, pulse, pulse_after, reference_after;
  } cases[] = {{48, 340, 0, 1, 340}, {47, 340, 0, 0, 340}, {60, 340, 1, 0, 259}, {317, 340, 0, 0, 340},
               {316, 340, 0, 1, 340}, {100, 10, 0, 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    set(0, 2, c.frames);
    psp_store_u16(OBJECT + 196, c.reference);
    psp_store_u8(OBJECT + 139, c.pulse);
    // Pulses do not depend on the area: the bomb is outside the current one in all of these cases.
    psp_store_u16(OBJECT + 24, AREA + 1);
    step(gt::task_hand_bomb_step_hold::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 139), c.pulse_after);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), c.reference_after);
  }
}

// The throw: an ordinary release sets the speeds (variant 2 short), gravity -1 and 120 frames,
// and places the bomb one last time; an interruption ends it.
TEST_F(TaskHandBombBehavioursTest, ThrowLetsGo) {
  const struct {
    u32 address, variant;
    f32 forward, rise;
  } cases[] = {{gt::task_hand_bomb_step_throw::address, 2, 10, 20},
               {gt::task_hand_bomb_step_throw::address, 0, 15, 25},
               {gt::task_hand_bomb_step_throw::address, 5, 15, 25},
               {gt::task_hand_bomb_step_throw_variant::address, 5, 20, 10},
               {gt::task_hand_bomb_step_throw_variant::address, 7, 20, 10},
               {gt::task_hand_bomb_step_throw_variant::address, 4, 15, 25},
               {gt::task_hand_bomb_step_throw_variant::address, 6, 15, 25},
               {gt::task_hand_bomb_step_throw_variant::address, 8, 3, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    set(c.variant, 1, 0);
    // Starting speeds of 3 and 4 that no throw sets. Variant 8 is expected to end with exactly
    // these, which shows that its release leaves the speeds alone.
    psp_store_float(OBJECT + 168, 3.0f);
    psp_store_float(OBJECT + 164, 4.0f);
    carry = {0};
    step(c.address);
    // The two throw steps ask different carry checks, so the expected log name depends on the
    // step.
    const bool variant_set = c.address == gt::task_hand_bomb_step_throw_variant::address;
    EXPECT_EQ(take(), (Events{std::string(variant_set ? "carry_b " : "carry ") + hex(OWNER), place()}));
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 2u);
    EXPECT_EQ(psp_load_float(OBJECT + 168), c.forward);
    EXPECT_EQ(psp_load_float(OBJECT + 164), c.rise);
    EXPECT_EQ(psp_load_float(OBJECT + 180), -1.0f);
    EXPECT_EQ(frames(), 120);
    set(c.variant, 1, 0);
    // While the owner carries on, the bomb is placed each frame and stays in state 1; the -1 that
    // follows then ends the throw from that same state.
    carry = {1};
    step(c.address);
    EXPECT_EQ(take().back(), place());
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
    carry = {0xFFFFFFFF};
    step(c.address);
    EXPECT_EQ(state_record(), variant_set ? VARIANT_INTERRUPTED : THROW_INTERRUPTED);
    // Empties the log so that the next case compares only its own events.
    take();
  }
  set(0, 1, 0);
  // The throw treats -2 like -1, whereas the hold bursts on it.
  carry = {0xFFFFFFFE};
  step(gt::task_hand_bomb_step_throw::address);
  EXPECT_EQ(state_record(), THROW_INTERRUPTED);
}

// With one frame left the scale jumps from 0.5 to exactly 1.0, whatever it had reached. In the
// dropped cases the scale has still grown by that frame's step, 1/30 for the ordinary throw and
// 0.05 for the variant one, so growth comes before the release is acted on.
TEST_F(TaskHandBombBehavioursTest, ThrowGrows) {
  set(0, 0, 1);
  psp_store_float(OBJECT + 160, 0.5f);
  step(gt::task_hand_bomb_step_throw::address);
  EXPECT_EQ(psp_load_float(OBJECT + 160), 1.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
  set(0, 0, 10);
  psp_store_float(OBJECT + 160, 0.5f);
  carry = {0};
  step(gt::task_hand_bomb_step_throw::address);
  EXPECT_NEAR(psp_load_float(OBJECT + 160), 0.5f + 1.0f / 30.0f, 1e-6);
  EXPECT_EQ(state_record(), THROW_DROPPED);
  set(0, 0, 10);
  psp_store_float(OBJECT + 160, 0.5f);
  carry = {0};
  step(gt::task_hand_bomb_step_throw_variant::address);
  EXPECT_NEAR(psp_load_float(OBJECT + 160), 0.55f, 1e-6);
  EXPECT_EQ(state_record(), VARIANT_DROPPED);
  // Clears the events of the steps above, so the final check covers only state 9, in which neither
  // throw step calls anything.
  take();
  set(4, 9, 10);
  step(gt::task_hand_bomb_step_throw::address);
  step(gt::task_hand_bomb_step_throw_variant::address);
  EXPECT_TRUE(take().empty());
}

// The flight: forward along the heading, y moved before the speed drops; landing on the floor
// or after 120 frames bursts in the current area.
TEST_F(TaskHandBombBehavioursTest, ThrowFliesAndLands) {
  set(0, 2, 120);
  // A quarter turn, so forward is +x: 26 frames at 15 give x = 390 while z stays near 0.
  psp_store_u32(OBJECT + 148, 16384);
  psp_store_float(OBJECT + 168, 15.0f);
  psp_store_float(OBJECT + 164, 25.0f);
  psp_store_float(OBJECT + 180, -1.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 0.0f);
  for (u32 n = 0; n < 26; ++n) step(gt::task_hand_bomb_step_throw::address);
  // The heights added are 25, 24, ..., 0, which sum to 325. Lowering the speed before the move
  // would add 24 down to -1 and give 299.
  EXPECT_FLOAT_EQ(psp_load_float(OBJECT + 68), 325.0f);
  EXPECT_NEAR(psp_load_float(OBJECT + 64), 26 * 15.0f, 1e-2);
  EXPECT_NEAR(psp_load_float(OBJECT + 72), 0.0f, 1e-2);
  EXPECT_TRUE(take().empty());
  // The next 25 frames add -1 to -25, another -325, which brings the bomb back to 0 with the floor
  // still far below.
  for (u32 n = 0; n < 25; ++n) step(gt::task_hand_bomb_step_throw::address);
  EXPECT_FLOAT_EQ(psp_load_float(OBJECT + 68), 0.0f);
  EXPECT_EQ(state_record(), 0x70u);
  // The next move is by -26, which takes the bomb under this floor. Only 52 of the 120 frames are
  // used by then, so it is the floor that ends the flight.
  floor = 0.5f;
  step(gt::task_hand_bomb_step_throw::address);
  EXPECT_EQ(take(), burst(0));
  EXPECT_EQ(state_record(), THROW_LANDED);
  set(0, 2, 1);
  // With the floor out of reach again, the single frame left is what ends this flight. Outside the
  // area it ends with the same record but without the burst.
  floor = -1.0e9f;
  psp_store_u16(OBJECT + 24, AREA + 1);
  step(gt::task_hand_bomb_step_throw::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(state_record(), THROW_LANDED);
}

// Landing of the variant set: 6 and 7 wait 60 frames, 5 splashes, 4 bursts, others go on; out
// of the current area nothing happens and the bomb stays in flight.
TEST_F(TaskHandBombBehavioursTest, VariantLandings) {
  // Each row has one frame of flight left, so the count runs out within the step. Variant 8 stays
  // in state 2 even inside the area, and so does variant 4 outside it.
  const struct {
    u32 variant, area;
    Events events;
    u32 record, state;
  } cases[] = {{7, AREA, {}, 0x70, 3}, {6, AREA, {}, 0x70, 3}, {8, AREA, {}, 0x70, 2}, {4, AREA + 1, {}, 0x70, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    set(c.variant, 2, 1);
    psp_store_u16(OBJECT + 24, c.area);
    step(gt::task_hand_bomb_step_throw_variant::address);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(state_record(), c.record);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), c.state);
    // Only the move to state 3 loads a new count, the 60 frames of waiting.
    if (c.state == 3) { EXPECT_EQ(frames(), 60); }
  }
  // The last row left the bomb outside the current area.
  psp_store_u16(OBJECT + 24, AREA);
  set(5, 2, 1);
  step(gt::task_hand_bomb_step_throw_variant::address);
  EXPECT_EQ(take(), splash());
  EXPECT_EQ(state_record(), VARIANT_5_LANDED);
  set(4, 2, 1);
  step(gt::task_hand_bomb_step_throw_variant::address);
  EXPECT_EQ(take(), burst(0));
  EXPECT_EQ(state_record(), VARIANT_4_LANDED);
  set(4, 2, 50);
  step(gt::task_hand_bomb_step_throw_variant::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(frames(), 49);
}

// After landing: 60 frames, then variant 6 bursts and the others splash (in the current area).
TEST_F(TaskHandBombBehavioursTest, VariantWaitsAfterLanding) {
  // From a count of 2 the first frame only counts down and the second ends the wait.
  for (u32 v : {6u, 7u}) {
    set(v, 3, 2);
    step(gt::task_hand_bomb_step_throw_variant::address);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(state_record(), 0x70u);
    step(gt::task_hand_bomb_step_throw_variant::address);
    EXPECT_EQ(take(), v == 6 ? burst(0) : splash());
    EXPECT_EQ(state_record(), VARIANT_WAITED);
  }
  set(6, 3, 1);
  // Leaving the area silences the burst but does not hold up the end of the wait.
  psp_store_u16(OBJECT + 24, AREA + 1);
  step(gt::task_hand_bomb_step_throw_variant::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(state_record(), VARIANT_WAITED);
}

// Waiting for the watched player: within 150.0 (inclusive, 3-D) it bursts (variant 8) or
// splashes; otherwise it counts down to its time-out; no player found is never near.
TEST_F(TaskHandBombBehavioursTest, VariantWaitsForAPlayer) {
  // The bomb stands at (100, 100, 100) and the player's z is 100 too. At x = 250 the distance is
  // exactly 150 and counts as near, at 250.1 it does not. At (200, 220) each axis is within 150
  // but the distance is about 156.2, so that is not near.
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 100.0f);
  const std::string scan = "scan " + hex(OWNER) + " 2 0";
  const struct {
    u32 variant;
    bool found;
    f32 x, y;
    u32 frames, record;
    bool ends;
  } cases[] = {{8, true, 250.0f, 100.0f, 50, VARIANT_NEAR, true},   {3, true, 100.0f, 250.0f, 50, VARIANT_NEAR, true},
               {8, true, 250.1f, 100.0f, 50, 0x70, false},          {8, false, 100.0f, 100.0f, 50, 0x70, false},
               {8, true, 200.0f, 220.0f, 50, 0x70, false},          {8, false, 0, 0, 1, VARIANT_TIME_OUT, true},
               {2, true, 900.0f, 0, 1, VARIANT_TIME_OUT, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x + c.y);
    set(c.variant, 4, c.frames);
    player = c.found;
    px = c.x;
    py = c.y;
    pz = 100.0f;
    step(gt::task_hand_bomb_step_throw_variant::address);
    Events want{scan};
    if (c.ends) want = cat(want, c.variant == 8 ? burst(0) : splash());
    EXPECT_EQ(take(), want);
    EXPECT_EQ(state_record(), c.record);
    // A near player ends the wait before the count is touched; on every other path the frame is
    // counted, even the one that times out.
    EXPECT_EQ(frames(), c.record == VARIANT_NEAR ? static_cast<s32>(c.frames) : static_cast<s32>(c.frames) - 1);
  }
}

TEST_F(TaskHandBombBehavioursTest, IdentityMatrix) {
  // Filled with 7 first, so an element the function fails to write cannot pass for a 0 or 1.
  for (u32 i = 0; i < 16; ++i) psp_store_float(OBJECT + 4 * i, 7.0f);
  reg(R_A0) = OBJECT;
  run(gt::matrix4_set_identity::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(OBJECT + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
}

// The first frame: dropped when the owner is interrupted or still carries, else set down once.
TEST_F(TaskHandBombBehavioursTest, PlaceSetsDownOnce) {
  // An interruption at the first check ends the step without a second one. Otherwise the first
  // answer does not matter, as {1, 0} is placed, and a nonzero second answer drops the bomb.
  const struct {
    std::vector<u32> answers;
    u32 calls;
    bool placed;
  } cases[] = {{{0xFFFFFFFF}, 1, false}, {{0, 1}, 2, false}, {{0, 0}, 2, true}, {{1, 0}, 2, true}};
  for (const auto& c : cases) {
    set(0, 0, 7);
    carry = c.answers;
    step(gt::task_hand_bomb_step_place::address);
    Events want(c.calls, "carry_b " + hex(OWNER));
    if (c.placed) want.push_back(place());
    EXPECT_EQ(take(), want);
    EXPECT_EQ(state_record(), c.placed ? 0x70u : PLACE_DROPPED);
    // The move to state 1 and the 300-frame count are set in dropped and placed cases alike.
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
    EXPECT_EQ(frames(), 300);
  }
}

// Watching: markers at counts 288, 256, ..., 32 (nine), the time-out burst on the 300th frame;
// a near player bursts at once without counting down.
TEST_F(TaskHandBombBehavioursTest, PlaceWatches) {
  set(0, 1, 300);
  u32 markers = 0, n = 0;
  // No player is found here, so only the count can end the watch; the limit of 400 guards against
  // one that never ends.
  while (state_record() == 0x70 && n < 400) {
    ++n;
    step(gt::task_hand_bomb_step_place::address);
    for (const auto& e : take()) {
      if (e.rfind("fx0d", 0) == 0) {
        ++markers;
        EXPECT_EQ(e, "fx0d " + hex(OBJECT + 64) + " 21 0.500000");
      }
    }
  }
  EXPECT_EQ(n, 300u);
  // Markers come at multiples of 32, and 288 = 9 x 32 is the highest one below 300.
  EXPECT_EQ(markers, 9u);
  EXPECT_EQ(state_record(), PLACE_TIME_OUT);
  set(0, 1, 64);
  player = true;
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 10.0f);
  // The player is exactly 150 above the bomb, which still counts as near. The count of 64 is a
  // multiple of 32, so the marker is due in the same frame and comes between the scan and the
  // burst.
  px = 10.0f;
  py = 160.0f;
  pz = 10.0f;
  step(gt::task_hand_bomb_step_place::address);
  EXPECT_EQ(take(), cat({"scan " + hex(OWNER) + " 2 0", "fx0d " + hex(OBJECT + 64) + " 21 0.500000"}, burst(0)));
  EXPECT_EQ(state_record(), PLACE_NEAR);
  EXPECT_EQ(frames(), 64);
  set(0, 1, 5);
  // Outside the area the near player still ends the watch, but the scan is the only call made.
  psp_store_u16(OBJECT + 24, AREA + 1);
  step(gt::task_hand_bomb_step_place::address);
  EXPECT_EQ(state_record(), PLACE_NEAR);
  EXPECT_EQ(take().size(), 1u);
  set(0, 7, 5);
  step(gt::task_hand_bomb_step_place::address);
  EXPECT_TRUE(take().empty());
}

}  // namespace
