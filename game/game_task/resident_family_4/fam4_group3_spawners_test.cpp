// Family 4's group-3 spawning actions of kinds 51 and 84.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// Runs the spawning actions one update at a time with their callees faked, so a test compares the
// log of calls and their order instead of real objects. Each test seeds the actor's bytes, the
// crossed frames or the current frame, calls update, then checks the log, the step and the +1216
// mark. The faked enter01 leaves the step alone, which is why the step advanced by the finish can
// still be read afterwards.
class Fam4Group3SpawnersTest : public Fam5FlightTest {
 protected:
  void SetUp() override {
    Fam5FlightTest::SetUp();
    psp_store_u8(ACTOR + 488, 51);
    simple(gt::actor_enter_action_0_1::address, "enter01");
    fake_fn(gt::spawn_task_object_26::address, [this] {
      manager_args();
      add("spawn26 " + n(reg(R_A2)));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      actor_arg();
      add("c14 " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      actor_arg();
      add("turn " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    // The actor's size, which the frame-24 effect must receive in f12; it shows up as the 1.5 in
    // the c14 lines.
    st(ACTOR + 544, 1.5f);
  }
  // spawn_task_object_08's log line with t0 and t1 as halfwords.
  static std::string s08(u32 joint, u32 a3, u32 t0, u32 t1, u32 t2) {
    return "spawn08 " + n(joint) + " " + n(a3) + " " + n(t0) + " " + n(t1) + " " + n(t2);
  }
};

// The tests pick routines by index, so this order must hold.
const u32 ROUTINES[] = {gt::fam4_action_m47_spawn26_b::address, gt::fam4_action_m49_spawn08::address,
                        gt::fam4_action_m47_m49_spawn08::address, gt::fam4_action_m47_fan_spawn08::address};

TEST_F(Fam4Group3SpawnersTest, OtherKindsGoBackAtOnce) {
  for (u32 kind : {52u, 53u, 61u, 85u, 89u}) {
    for (u32 r : ROUTINES) {
      SCOPED_TRACE(kind);
      psp_store_u8(ACTOR + 488, kind);
      // Step 1 would reach the frame tests, so a lone enter01 proves the gate runs first. The step
      // stays 1 because the gate skips the advance that a normal finish makes.
      set_step(1);
      EXPECT_EQ(update(r), Log{"enter01"});
      EXPECT_EQ(step(), 1u);
    }
  }
  psp_store_u8(ACTOR + 488, 84);
  set_step(0);
  EXPECT_EQ(update(ROUTINES[0]), Log{"motion 47 0 0"});
}

TEST_F(Fam4Group3SpawnersTest, Motion47Spawn26b) {
  struct Case {
    u32 v, o;
    std::string spawn;
  };
  // The option is cut to 16 bits and sign-extended: 0x18000 becomes 0x8000, then 0xFFFF8000.
  // Variant 7 matches no case and takes the defaults 30 and 0xFF00.
  const Case CASES[] = {{0, 0, s08(13, 30, 0, 0xFF00, 0)},      {1, 1, s08(13, 30, 1, 0xF000, 0)},
                        {2, 0, s08(13, 34, 0, 0xF000, 0)},      {3, 0xFFFF, s08(13, 34, 0xFFFFFFFF, 0xC300, 0)},
                        {7, 0x18000, s08(13, 30, 0xFFFF8000, 0xFF00, 0)}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.v);
    set_step(0);
    psp_store_u16(ACTOR + 188, 1);
    // A nonzero start value, so that mode() reading 0 proves step 0 wrote it.
    psp_store_u8(ACTOR + 640, 2);
    crossed.clear();
    EXPECT_EQ(update(ROUTINES[0], c.v, c.o), Log{"motion 47 0 0"});
    EXPECT_EQ(mode(), 0u);
    crossed = {98.0f};
    EXPECT_EQ(update(ROUTINES[0], c.v, c.o), Log{"spawn26 19"});
    crossed = {102.0f};
    end_layer0();
    EXPECT_EQ(update(ROUTINES[0], c.v, c.o), (Log{c.spawn, "enter01"}));  // made before the end
    EXPECT_EQ(step(), 2u);
    // Step 2 matches no branch of this action, so a further update does nothing.
    EXPECT_EQ(update(ROUTINES[0], c.v, c.o), Log{});
  }
}

TEST_F(Fam4Group3SpawnersTest, Motion49AimsAndTurnsUntilFrame58) {
  struct Case {
    u32 v, seed;
    u32 t0, t1;
  };
  // The low three bits of the seed times 256 are taken off the base angle: seed 5 gives 0x2C00 -
  // 0x500 = 0x2700, while 0xFFF8 has none of those bits set and leaves 0x0F00. Variant 9 aims like
  // 0.
  const Case CASES[] = {{0, 5, 0, 0x2700}, {2, 7, 2, 0xF500}, {1, 0xFFF8, 1, 0x0F00}, {9, 1, 0, 0x2B00}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.v);
    set_step(0);
    psp_store_u16(ACTOR + 188, 1);
    psp_store_u16(ACTOR + 802, c.seed);
    current = 0.0f;
    crossed.clear();
    psp_store_u8(ACTOR + 1216, 0);
    psp_store_u8(ACTOR + 640, 2);
    EXPECT_EQ(update(ROUTINES[1], c.v), Log{"motion 49 0 0"});
    EXPECT_EQ(psp_load_u8(ACTOR + 1216), 2u);
    EXPECT_EQ(mode(), 0u);
    psp_store_u8(ACTOR + 1216, 0);
    crossed = {24.0f};
    // Step 1 falls through into step 2's work, so the spawn, the effect and the turn all come in
    // one update.
    EXPECT_EQ(update(ROUTINES[1], c.v), (Log{s08(8, 32, c.t0, c.t1, 0), "c14 19 0 1.5", "turn 182 0"}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1216), 2u);
    psp_store_u8(ACTOR + 1216, 0);
    current = 58.0f;
    crossed.clear();
    EXPECT_EQ(update(ROUTINES[1], c.v), Log{});
    EXPECT_EQ(psp_load_u8(ACTOR + 1216), 0u);
    end_layer0();
    EXPECT_EQ(update(ROUTINES[1], c.v), Log{"enter01"});
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(update(ROUTINES[1], c.v), Log{});
  }
}

// Step 1 marks +1216 on its own, before the frame-58 test that marks it only while frame 58 is ahead.
TEST_F(Fam4Group3SpawnersTest, Motion49MarksTheLockoutPastFrame58Too) {
  set_step(1);
  current = 58.0f;
  psp_store_u8(ACTOR + 1216, 0);
  EXPECT_EQ(update(ROUTINES[1], 0), Log{s08(8, 32, 0, 0x2C00, 0)});
  EXPECT_EQ(psp_load_u8(ACTOR + 1216), 2u);
}

TEST_F(Fam4Group3SpawnersTest, Motion47ThenMotion49) {
  psp_store_u16(ACTOR + 802, 5);
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(update(ROUTINES[2], 0), Log{"motion 47 0 0"});
  EXPECT_EQ(mode(), 0u);
  // Both frames fall in one update: object 26 must still be spawned before the switch to motion
  // 49.
  crossed = {98.0f, 104.0f};
  end_layer0();  // step 1 has no end test
  EXPECT_EQ(update(ROUTINES[2], 0), (Log{"spawn26 19", "motion 49 6 26", s08(8, 32, 0, 0x2700, 0)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1216), 2u);
  psp_store_u16(ACTOR + 188, 1);
  psp_store_u8(ACTOR + 1216, 0);
  crossed = {24.0f, 58.0f};
  EXPECT_EQ(update(ROUTINES[2], 0), Log{"c14 19 0 1.5"});
  EXPECT_EQ(psp_load_u8(ACTOR + 1216), 0u);  // frame 58 passed: no mark, and never a turn
  // This action uses the window test for frame 58, so only the update that crosses it skips the
  // mark; the next one writes 2 again.
  crossed.clear();
  EXPECT_EQ(update(ROUTINES[2], 0), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + 1216), 2u);
  end_layer0();
  EXPECT_EQ(update(ROUTINES[2], 0), Log{"enter01"});
  EXPECT_EQ(step(), 3u);
  set_step(1);
  crossed = {104.0f};
  // The seed is still 5, so the angle is 0xF700.
  EXPECT_EQ(update(ROUTINES[2], 2).back(), s08(8, 32, 2, 0xFC00 - 0x500, 0));
}

// Frame 98 alone keeps the action in motion 47; motion 49 starts with +1216 already 2.
TEST_F(Fam4Group3SpawnersTest, Motion49WaitsForFrame104) {
  set_step(1);
  crossed = {98.0f};
  EXPECT_EQ(update(ROUTINES[2], 0), Log{"spawn26 19"});
  EXPECT_EQ(step(), 1u);
  u32 mark = 0;
  // The routine writes the mark both before and after this call, so only a look from inside the
  // call can prove the earlier write.
  fake_fn(gt::actor_set_motion::address, [&mark] { mark = psp_load_u8(ACTOR + 1216); });
  psp_store_u8(ACTOR + 1216, 0);
  crossed = {104.0f};
  update(ROUTINES[2], 0);
  EXPECT_EQ(mark, 2u);
}

TEST_F(Fam4Group3SpawnersTest, TheFan) {
  struct Case {
    u32 v, c;
    Log fan;
  };
  // Yaw offsets grow by 5461 (0x1555) and wrap at 16 bits: 0xF556 + 0x1555 = 0x10AAB, kept as
  // 0x0AAB. Option 0 gives two objects; any other value, such as 5, gives four starting at 0xE001.
  const Case CASES[] = {
      {0, 0, {s08(13, 41, 1, 0xFE00, 0xF556), s08(13, 41, 1, 0xFE00, 0x0AAB)}},
      {1, 1,
       {s08(13, 41, 1, 0xF000, 0xE001), s08(13, 41, 1, 0xF000, 0xF556), s08(13, 41, 1, 0xF000, 0x0AAB),
        s08(13, 41, 1, 0xF000, 0x2000)}},
      {2, 5,
       {s08(13, 41, 1, 0xE800, 0xE001), s08(13, 41, 1, 0xE800, 0xF556), s08(13, 41, 1, 0xE800, 0x0AAB),
        s08(13, 41, 1, 0xE800, 0x2000)}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.v);
    set_step(0);
    psp_store_u16(ACTOR + 188, 1);
    crossed.clear();
    psp_store_u8(ACTOR + 640, 2);
    EXPECT_EQ(update(ROUTINES[3], c.v, c.c), Log{"motion 47 0 0"});
    EXPECT_EQ(mode(), 0u);
    crossed = {98.0f};
    EXPECT_EQ(update(ROUTINES[3], c.v, c.c), Log{"spawn26 19"});
    crossed = {102.0f};
    EXPECT_EQ(update(ROUTINES[3], c.v, c.c), c.fan);
    end_layer0();
    // With frame 102 still crossed, the fan would be spawned again before the finish.
    crossed.clear();
    EXPECT_EQ(update(ROUTINES[3], c.v, c.c), Log{"enter01"});
    EXPECT_EQ(step(), 2u);
  }
}

}  // namespace
