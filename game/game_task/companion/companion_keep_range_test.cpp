// The keep-range sequence: its opening and window timers, the approach between 300 and 480 with
// the owner-ahead count and the close-in draw, the close-in, the turn from the owner, every
// give-up, and the end with its answer 1.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Drives companion_keep_range_update one frame at a time through step() and checks the phase byte,
// timers and call log afterwards. The fakes answer from fixture fields, so a test picks the
// verdict of a turn, target test, window or draw before the call. Apart from one turned case,
// companion, sphere and owner lie on the z axis with the sphere at 1000, which makes a distance a
// plain subtraction. Phase and log carry over between calls, so tests that start midway set the
// phase and its timer themselves.
constexpr u32 ROSTER = 0x08C50000, MANAGER = 0x08D10000, WORK_AREA = 0x08D20000;
constexpr u32 OWNER = 0x08C40000, TARGET = 0x08C48000, SPHERE = 0x08C46000;
// Handler addresses in step order, matching the labels the update reaches through its table. There
// is no ninth entry because steps above 7 go to the end without reading the table.
constexpr u32 STEPS[8] = {0x09a80ac0, 0x09a80aec, 0x09a80b34, 0x09a80b9c, 0x09a81000, 0x09a811e4, 0x09a81254, 0x09a81280};

class KeepRangeTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 8; ++i) psp_store_u32(COMPANION_KEEP_RANGE_STEPS + 4 * i, STEPS[i]);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    // The rostered target carries 0x0401, the same value as companion +4632. When the two differ,
    // as in the 0x0402 row further down, the sequence gives up.
    psp_store_u32(ROSTER + 0x1220 + 8, TARGET);
    psp_store_u16(TARGET + 1196, 0x0401);
    psp_store_u16(TARGET + 740, 10);
    // Size 2 times radius 10 puts the sphere's surface 20 nearer than its centre; step 4 subtracts
    // this, step 3 does not.
    psp_store_float(TARGET + 544, 2.0f);
    psp_store_float(SPHERE + 12, 10.0f);
    psp_store_float(TARGET + 520, 1000.0f);  // the sphere's point: 1000 along +z
    psp_store_u16(COMPANION + 4632, 0x0401);
    psp_store_u32(COMPANION + 4636, SPHERE);
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_float(OWNER + 520, 5000.0f);  // far from the point ahead
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    fake_fn(gt::actor_part_position::address, [this] {
      EXPECT_EQ(reg(R_A1), TARGET);
      EXPECT_EQ(reg(R_A2), SPHERE);
      // Height is left unwritten because the update measures on the ground from x and z. The
      // address is kept so that the turn fake can tell the sphere's point from the owner's
      // position.
      psp_store_float(reg(R_A3), psp_load_float(TARGET + 512));
      psp_store_float(reg(R_A3) + 8, psp_load_float(TARGET + 520));
      point = reg(R_A3);
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      const std::string at = reg(R_A1) == point ? "sphere" : reg(R_A1) == OWNER + 512 ? "owner" : "?";
      log.push_back("turn " + at + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = facing;
    });
    const auto test = [this](u32 address, const char* name, u32* answer) {
      fake_fn(address, [this, name, answer] {
        EXPECT_EQ(reg(R_A1), TARGET);
        log.push_back(name);
        reg(R_V0) = *answer;
      });
    };
    test(gt::target_listed_action_test::address, "listed?", &listed);
    test(gt::companion_reject_plain_target::address, "plain?", &plain);
    test(gt::companion_reject_marked_target::address, "marked?", &marked);
    fake_fn(gt::spawn_task_object_36::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), COMPANION);
      log.push_back("object36 " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 48.0f);
      reg(R_V0) = window;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      log.push_back("draw");
      reg(R_V0) = draw;
    });
  }
  u32 step(u32 mode = 1) {
    reg(R_A1) = mode;
    run(gt::companion_keep_range_update::address);
    return reg(R_V0);
  }
  void at(f32 z) { psp_store_float(COMPANION + 520, z); }  // the companion on the z axis, facing +z
  u32 point = 0, facing = 1, listed = 0, plain = 0, marked = 0, window = 0, draw = 0;
};

TEST_F(KeepRangeTest, TheOpeningAndTheWindowThenTheRun) {
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(log, (Log{"motion 1036 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 1128), 1000u);
  // The first call set the timer to 20. These 19 leave it at 1, and the next brings it to 0 and
  // opens the window; the 60 frames below are counted the same way.
  for (u32 i = 0; i < 19; ++i) step();
  EXPECT_EQ(phase(), 1u);
  step();
  EXPECT_EQ(log.back(), "object36 2");
  EXPECT_EQ(psp_load_u16(COMPANION + 5630), 1u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 60u);
  EXPECT_EQ(phase(), 2u);
  for (u32 i = 0; i < 59; ++i) step();
  EXPECT_EQ(phase(), 2u);
  psp_store_u8(COMPANION + 5621, 4);
  step();
  EXPECT_EQ(log.back(), "motion 1016 4 0");
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 500u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5621), 0u);
  EXPECT_EQ(psp_load_u16(COMPANION + 1128), 0u);
  EXPECT_EQ(phase(), 3u);

  log.clear();  // mode 0 (its low byte) closes at once
  set_phase(2);
  psp_store_u16(COMPANION + 5628, 1);
  // 0x100 has a zero low byte, so it counts as mode 0 although the register is not zero.
  EXPECT_EQ(step(0x100), 0u);
  EXPECT_EQ(log, (Log{"motion 1074 4 0"}));
  EXPECT_EQ(phase(), 6u);
}

TEST_F(KeepRangeTest, TheApproachHoldsBetween300And480) {
  // At z = 520 the sphere is 480 away, just inside the limit, and the point ahead is at 520 + 480
  // = 1000. An owner at 1000 raises the count and leads to the draw; one at 5000 is too far from
  // that point, so a facing companion gives up without a draw. The draw must be below the
  // percentage: 42 passes against 50, 50 does not, and 0xFF reads as -1, so even 0 fails.
  const struct { f32 z; u32 pushed, facing; f32 owner_z; u32 draw, percent; Log log; u32 next, ahead; } cases[] = {
      {700.5f, 0, 1, 5000.0f, 0, 0, {"turn sphere 1536 0"}, 3, 0},                    // 299.5 away: close in
      {701.0f, 0, 1, 5000.0f, 0, 0, {"turn sphere 1536 0"}, 3, 0},                    // 299: close in
      {400.0f, 0, 1, 5000.0f, 0, 0, {"turn sphere 1536 0"}, 3, 0},                    // 600: beyond 480
      {520.0f, 0, 0, 5000.0f, 0, 0, {"turn sphere 1536 0"}, 3, 0},                    // not facing
      {520.0f, 2, 1, 5000.0f, 0, 0, {"turn sphere 1536 0", "turn sphere 2048 0", "motion 1074 4 0"}, 6, 0},
      {520.0f, 0, 1, 1000.0f, 42, 50, {"turn sphere 1536 0", "draw"}, 4, 1},         // the owner ahead
      {520.0f, 0, 1, 1000.0f, 50, 50, {"turn sphere 1536 0", "draw", "motion 1074 4 0"}, 6, 1},
      {520.0f, 0, 1, 1000.0f, 0, 0xFF, {"turn sphere 1536 0", "draw", "motion 1074 4 0"}, 6, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    log.clear();
    set_phase(3);
    at(c.z);
    psp_store_u16(COMPANION + 5628, 100);
    psp_store_u16(COMPANION + 5044, c.pushed);
    psp_store_u8(COMPANION + 5621, 0);
    psp_store_float(OWNER + 520, c.owner_z);
    psp_store_u8(COMPANION + 4604, c.percent);
    facing = c.facing;
    draw = c.draw;
    step();
    Log expect{"listed?", "plain?", "marked?"};
    expect.insert(expect.end(), c.log.begin(), c.log.end());
    // Above z = 700 the distance is under 300 (299.5 and 299), and step 3 changes to step 4 before
    // any turn. The log and next step written in those two rows are overridden here.
    if (c.z > 700.0f) expect = {"listed?", "plain?", "marked?"};
    EXPECT_EQ(log, expect);
    EXPECT_EQ(phase(), c.z > 700.0f ? 4u : c.next);
    EXPECT_EQ(psp_load_u8(COMPANION + 5621), c.ahead);
  }
  log.clear();  // facing +x (the yaw's high half ignored), the owner ahead along x
  set_phase(3);
  at(520.0f);
  // Masked to 16 bits this is 0x4000, a quarter turn, so the point ahead moves to (480, 520),
  // where the owner is put.
  psp_store_u32(COMPANION + 500, 0x14000);
  psp_store_u8(COMPANION + 5621, 0);
  psp_store_float(OWNER + 512, 480.0f);
  psp_store_float(OWNER + 520, 520.0f);
  psp_store_u8(COMPANION + 4604, 100);
  step();
  EXPECT_EQ(psp_load_u8(COMPANION + 5621), 1u);
  EXPECT_EQ(phase(), 4u);
  psp_store_u32(COMPANION + 500, 0);
  psp_store_float(OWNER + 512, 0.0f);
  log.clear();  // the fifth frame with the owner ahead: step 5, no draw
  set_phase(3);
  at(520.0f);
  psp_store_u8(COMPANION + 5621, 4);
  psp_store_float(OWNER + 520, 1000.0f);
  step();
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "turn sphere 1536 0"}));
  EXPECT_EQ(phase(), 5u);
}

TEST_F(KeepRangeTest, TheTargetsTestsAndTheTimerGiveUp) {
  // Each row spoils one condition, and the log shows how far the chain got: timer, target, hit
  // points and sphere come before the three calls, which stop at the first answer of 1. A timer of
  // 1 already fails because it is decremented before the test.
  const struct { u32 timer, identity, hp, sphere, listed, plain, marked; Log log; } cases[] = {
      {1, 0x0401, 10, SPHERE, 0, 0, 0, {"motion 1074 4 0"}},
      {9, 0x0402, 10, SPHERE, 0, 0, 0, {"motion 1074 4 0"}},
      {9, 0x0401, 0, SPHERE, 0, 0, 0, {"motion 1074 4 0"}},
      {9, 0x0401, 10, 0, 0, 0, 0, {"motion 1074 4 0"}},
      {9, 0x0401, 10, SPHERE, 1, 0, 0, {"listed?", "motion 1074 4 0"}},
      {9, 0x0401, 10, SPHERE, 0, 1, 0, {"listed?", "plain?", "motion 1074 4 0"}},
      {9, 0x0401, 10, SPHERE, 0, 0, 1, {"listed?", "plain?", "marked?", "motion 1074 4 0"}},
  };
  for (u32 s : {3u, 4u}) {
    for (const auto& c : cases) {
      log.clear();
      set_phase(s);
      psp_store_u16(COMPANION + 5628, c.timer);
      psp_store_u16(COMPANION + 4632, c.identity);
      psp_store_u16(TARGET + 740, c.hp);
      psp_store_u32(COMPANION + 4636, c.sphere);
      listed = c.listed;
      plain = c.plain;
      marked = c.marked;
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(log, c.log) << s;
      EXPECT_EQ(phase(), 6u);
    }
  }
}

TEST_F(KeepRangeTest, TheCloseInTurnsAwayWithin480OfTheSurface) {
  // 1000 - 500 - 20 = 480 still turns away, while 1000 - 499.5 - 20 = 480.5 returns to step 3
  // without a turn. In the pushed row step 3 is set after the first turn, and the turn away that
  // follows leaves it set.
  const struct { f32 z; u32 pushed; Log log; u32 next; } cases[] = {
      {500.0f, 0, {"turn sphere 1536 1"}, 4},                          // surface 480 away
      {499.5f, 0, {}, 3},
      {900.0f, 1, {"turn sphere 2048 0", "turn sphere 1536 1"}, 3},   // pushed: both turns
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    log.clear();
    set_phase(4);
    at(c.z);
    psp_store_u16(COMPANION + 5628, 100);
    psp_store_u16(COMPANION + 5044, c.pushed);
    step();
    Log expect{"listed?", "plain?", "marked?"};
    expect.insert(expect.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(log, expect);
    EXPECT_EQ(phase(), c.next);
  }
}

TEST_F(KeepRangeTest, TheOwnerAheadStepAndTheEnd) {
  // Facing away ends the step without touching the timer. Otherwise the timer is counted down: 5
  // becomes 4 and the step stays, 1 becomes 0 and it gives up.
  const struct { u32 facing, timer; Log log; u32 next; } cases[] = {
      {0, 5, {"turn owner 1536 1"}, 5}, {1, 5, {"turn owner 1536 1", "motion 1074 4 0"}, 6}, {0, 1, {"turn owner 1536 1", "motion 1074 4 0"}, 6}};
  for (const auto& c : cases) {
    log.clear();
    set_phase(5);
    facing = c.facing;
    psp_store_u16(COMPANION + 5628, c.timer);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.next);
  }
  set_phase(6);
  psp_store_u16(COMPANION + 5630, 1);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(phase(), 6u);
  window = 1;
  end_motion();  // step 6 alone: the end waits for the next frame
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5630), 0u);
  EXPECT_EQ(phase(), 7u);
  psp_store_u16(COMPANION + 188, 1);
  EXPECT_EQ(step(), 0u);
  end_motion();
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(phase(), 0u);
  // Step 8 takes the same path as step 7, and the motion is still ended, so the answer is 1 at
  // once.
  set_phase(8);
  EXPECT_EQ(step(), 1u);
}

}  // namespace
