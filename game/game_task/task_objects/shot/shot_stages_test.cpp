/*
 * Runs a shot's side stages against emulated memory: the level that climbs a list of scaled frame
 * thresholds, the trail stage that launches a streak, and the second draw entry that follows
 * behind the shot. SetUp links one kind record, one ammo record and one threshold list to a shot
 * block; the tests then write raw fields, run a translated routine and read the fields back. The
 * two spawn routines are faked, so spawns show up only in call_log, which is not cleared between
 * calls here and gives running totals. Fields carry over from step to step within a test, so the
 * order of the stores matters.
 */
#include <cmath>
#include <limits>
#include <string>

#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 KIND = 5;
constexpr u32 AMMO = 0x08A40000;
constexpr u32 THRESHOLDS = 0x08A41000;

u32 slot(u32 i) { return TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS + 64 * i; }
u32 kind_record(u32 field) { return SHOT_KINDS + SHOT_KIND_RECORD_SIZE * KIND + field; }

}  // namespace

// Fixture with a shot of kind KIND in the current area. The helpers load a0 before each run, since
// a translated body takes its shot from that register.
class ShotStagesTest : public TaskObjectsTest {
 protected:
  // The spawns in call_log: "streak a3" along the motion, "at a1,a2,a3" at a position.
  std::vector<std::string> spawns() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "streak") out.push_back("streak " + std::to_string(c.arg(3)));
      if (c.name == "at") {
        out.push_back("at " + std::to_string(c.arg(1)) + "," + std::to_string(c.arg(2)) + "," +
                      std::to_string(c.arg(3)));
      }
    }
    return out;
  }
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // Byte +13 selects the kind record, so it has to agree with the KIND that kind_record() uses.
    psp_store_u8(SHOT + 13, KIND);
    // The shot's area equals the game's, which lets the spawns through; tests store 13 here to
    // block them.
    psp_store_u16(SHOT + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_u32(SHOT + 288, AMMO);
    // A factor of 1 leaves the thresholds unscaled until a test changes it.
    psp_store_float(AMMO + 20, 1.0f);
    // The kind's list number is 3 and the table holds 4-byte pointers, so the list's address goes
    // in at 4 * 3 = 12 below.
    psp_store_u16(kind_record(4), 3);
    psp_store_u32(0x09BFECF0 + 12, THRESHOLDS);
    // The position, angle and second position are passed as addresses inside the shot. a3 is not
    // checked here because spawns() reports it.
    fake_logged(gs::spawn_class12_along_motion::address, "streak", [this] {
      EXPECT_EQ(reg(R_A0), SHOT + 64);
      EXPECT_EQ(reg(R_A1), SHOT + 144);
      EXPECT_EQ(reg(R_A2), SHOT + 80);
      EXPECT_EQ(reg(R_T0), 0u);
    });
    fake_logged(gs::spawn_class12_at_position::address, "at", [this] { EXPECT_EQ(reg(R_A0), SHOT + 64); });
  }
  // Runs the level step with the given frame counter and returns v0.
  u32 advance(s32 counter) {
    psp_store_u16(SHOT + 194, static_cast<u32>(counter));
    reg(R_A0) = SHOT;
    // Seeds v0 with a value that is neither 0 nor 1, so an expected 0 proves that the routine
    // wrote its result.
    reg(R_V0) = 0x55;
    run(gt::shot_advance_level::address);
    return reg(R_V0);
  }
  void stages() {
    reg(R_A0) = SHOT;
    run(gt::shot_update_draw_stages::address);
  }
  void velocity(f32 x, f32 y, f32 z) {
    psp_store_float(SHOT + 160, x);
    psp_store_float(SHOT + 164, y);
    psp_store_float(SHOT + 168, z);
  }
  void position(f32 x, f32 y, f32 z) {
    psp_store_float(SHOT + 64, x);
    psp_store_float(SHOT + 68, y);
    psp_store_float(SHOT + 72, z);
  }
  std::vector<f32> entry_position(u32 entry) {
    return {psp_load_float(entry + 32), psp_load_float(entry + 36), psp_load_float(entry + 40)};
  }
};

// A level is passed while its threshold times the factor is strictly below the counter. One call
// may pass several levels, and the result is 1 only when the level changed.
TEST_F(ShotStagesTest, LevelStepsThroughTheScaledThresholds) {
  const s16 T[] = {2, 5, 9, 12};
  for (u32 i = 0; i < 4; ++i) psp_store_u16(THRESHOLDS + 2 * i, static_cast<u16>(T[i]));
  psp_store_u8(SHOT + 20, 3);
  EXPECT_EQ(advance(2), 0u);  // 2 is not below 2
  EXPECT_EQ(psp_load_u8(SHOT + 241), 0u);
  EXPECT_EQ(advance(6), 1u);  // past 2 and 5
  EXPECT_EQ(psp_load_u8(SHOT + 241), 2u);
  EXPECT_EQ(advance(6), 0u);
  EXPECT_EQ(psp_load_u8(SHOT + 241), 2u);
  // Level 2 now compares 9 * 0.5 = 4.5 with 6 and passes; level 3 compares 12 * 0.5 = 6 with 6 and
  // holds.
  psp_store_float(AMMO + 20, 0.5f);  // 4.5 and 6: counter 6 passes the first alone
  EXPECT_EQ(advance(6), 1u);
  EXPECT_EQ(psp_load_u8(SHOT + 241), 3u);
  EXPECT_EQ(psp_load_u8(SHOT + 20), 3u);
  psp_store_u16(THRESHOLDS + 8, static_cast<u16>(-1));  // a negative threshold ends the levels
  // Counter 7 passes 12 * 0.5 = 6 to reach level 4, whose threshold is the negative one. That sets
  // the level to 255 and also clears byte +20.
  EXPECT_EQ(advance(7), 1u);
  EXPECT_EQ(psp_load_u8(SHOT + 241), 255u);
  EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
  // Byte +20 is set again to show that a shot already at level 255 is left alone.
  psp_store_u8(SHOT + 20, 3);
  EXPECT_EQ(advance(1000), 0u);  // over
  EXPECT_EQ(psp_load_u8(SHOT + 20), 3u);
  psp_store_u8(SHOT + 241, 254);  // the last level: stepping onto 255 is the end
  // Scaled to 0.5, which is below the counter 2. Reaching 255 by this step keeps byte +20, unlike
  // the negative threshold above.
  psp_store_u16(THRESHOLDS + 2 * 254, 1);
  EXPECT_EQ(advance(2), 1u);
  EXPECT_EQ(psp_load_u8(SHOT + 241), 255u);
  EXPECT_EQ(psp_load_u8(SHOT + 20), 3u);
  psp_store_u16(kind_record(4), 0xFFFF);  // no levels
  psp_store_u8(SHOT + 241, 0);
  EXPECT_EQ(advance(1000), 0u);
  EXPECT_EQ(psp_load_u8(SHOT + 241), 0u);
}

// The offsets are added to the ammo factor and the sum scales the threshold. Bit 0x10 adds 1; bit
// 0x20 adds 2 for weapon class 1 and 4 for class 0. With bits 0x30 and class 1 the factor is 1 + 1
// + 2 = 4, so threshold 4 holds up to counter 16 and passes at 17.
TEST_F(ShotStagesTest, LevelFactorTakesTheAmmoOffsets) {
  psp_store_u16(THRESHOLDS, 4);
  // Far above the counters in CASES, so a passing case stops at level 1.
  psp_store_u16(THRESHOLDS + 2, 1000);
  psp_store_float(0x089CC018, 1.0f);
  psp_store_float(0x0897946C, 2.0f);
  psp_store_float(0x08979484, 4.0f);
  const struct {
    u32 bits, weapon_class;
    s32 stays, steps;  // the highest counter at which level 0 stays, and one above
  } CASES[] = {{0x00, 0, 4, 5}, {0x10, 0, 8, 9}, {0x20, 1, 12, 13}, {0x20, 0, 20, 21}, {0x30, 1, 16, 17}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.bits + c.weapon_class);
    psp_store_u8(SHOT + 292, c.bits);
    psp_store_u8(SHOT + 297, c.weapon_class);
    psp_store_u8(SHOT + 241, 0);
    EXPECT_EQ(advance(c.stays), 0u);
    EXPECT_EQ(advance(c.steps), 1u);
    EXPECT_EQ(psp_load_u8(SHOT + 241), 1u);
  }
  psp_store_u8(SHOT + 292, 0);
  // The threshold becomes NaN as well, and a comparison with NaN is false, so even counter 1000
  // does not pass it.
  psp_store_float(AMMO + 20, std::numeric_limits<f32>::quiet_NaN());  // NaN never steps
  psp_store_u8(SHOT + 241, 0);
  EXPECT_EQ(advance(1000), 0u);
  EXPECT_EQ(psp_load_u8(SHOT + 241), 0u);
  psp_store_u32(SHOT + 288, 0);  // no ammo record: a factor of 0, so every level passes at once
  psp_store_u8(SHOT + 292, 0x10);
  // Bit 0x10 is set, so its offset must be 0 too for the whole factor to be 0. Scaled thresholds
  // are then 0, below counter 1, and a single call runs to 255.
  psp_store_float(0x089CC018, 0.0f);
  EXPECT_EQ(advance(1), 1u);
  EXPECT_EQ(psp_load_u8(SHOT + 241), 255u);
}

// The stage goes from 0 to 1 once the counter exceeds the delay or a hit is counted, and to 2 on
// the next call. The streak belongs to the step from 0 to 1 only.
TEST_F(ShotStagesTest, TrailStageWaitsForTheDelayOrAHit) {
  // The kind's byte +3 is an index into halfword delays: index 2 lies at 2 * 2 = 4 in the table.
  psp_store_u8(kind_record(3), 2);
  psp_store_u16(0x09BFED40 + 4, 10);
  psp_store_u16(SHOT + 194, 10);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 0u);
  psp_store_u16(SHOT + 194, 11);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 1u);
  EXPECT_EQ(spawns(), std::vector<std::string>{"streak 4"});
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 2u);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 2u);
  EXPECT_EQ(spawns().size(), 1u);
  // A delay of 32,768 never elapses; a hit moves the stage on, here without the streak.
  psp_store_u8(SHOT + 278, 0);
  // The delay is read as unsigned. Taken as signed, 0x8000 would be -32,768 and the counter 32,767
  // would already exceed it.
  psp_store_u16(0x09BFED40 + 4, 0x8000);
  psp_store_u16(SHOT + 194, 0x7FFF);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 0u);
  // One counted hit moves the stage on, while byte +224 suppresses the streak.
  psp_store_u8(SHOT + 138, 1);
  psp_store_u8(SHOT + 224, 1);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 1u);
  EXPECT_EQ(spawns().size(), 1u);
  psp_store_u8(SHOT + 278, 0);
  psp_store_u8(SHOT + 224, 0);
  // The hit is still counted, so the stage advances; the differing area alone holds back the
  // streak.
  psp_store_u16(SHOT + 24, 13);  // another area
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 1u);
  EXPECT_EQ(spawns().size(), 1u);
  psp_store_u8(SHOT + 278, 0);
  psp_store_u16(SHOT + 24, 12);
  // The counter is read as signed: as unsigned it would be 65,531 and would exceed the delay of 0.
  psp_store_u16(SHOT + 194, static_cast<u16>(-5));  // a negative counter below a delay of 0
  psp_store_u16(0x09BFED40 + 4, 0);
  psp_store_u8(SHOT + 138, 0);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 0u);
  EXPECT_EQ(psp_load_u8(SHOT + 279), 0u);  // no second entry for this kind
  EXPECT_EQ(psp_load_u32(SHOT + 300), 0u);
}

// Follows stage byte +279 from taking the entry (1) to giving up its placement (2). Halfword +306
// counts the placements, so it shows whether a call still moved the entry.
TEST_F(ShotStagesTest, SecondEntryTrailsBehindUntilTheHitLimit) {
  // The trail stage is already finished, so no streak mixes with the entry's work.
  psp_store_u8(SHOT + 278, 2);
  psp_store_u16(kind_record(6), 1);
  // Response 6 compares the hit count at +138 with the kind's byte +35, here 2.
  psp_store_u8(kind_record(34), 6);
  psp_store_u8(kind_record(35), 2);
  psp_store_u32(0x09BFF048, 0x11);
  psp_store_u32(0x09BFF048 + 4, 0x22);
  psp_store_u32(0x09BFF048 + 8, 0x33);
  psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038, 1);  // slot 0 out: slot 1 is taken
  // Fills the three halfwords at +304 to +308, so that the zeros expected later can only come from
  // the reset.
  for (u32 i = 304; i < 310; ++i) psp_store_u8(SHOT + i, 0xEE);
  psp_store_u16(SHOT + 276, 9);
  psp_store_u32(slot(1) + 16, 0x99);
  position(100.0f, 200.0f, 300.0f);
  // The speed is 5, so the direction is (0.6, 0.8, 0). The entry lies 25 units back along it: (100
  // - 15, 200 - 20, 300) = (85, 180, 300).
  velocity(3.0f, 4.0f, 0.0f);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 1u);
  ASSERT_EQ(psp_load_u32(SHOT + 300), slot(1));
  EXPECT_EQ(psp_load_u32(slot(1) + 48), SHOT);
  EXPECT_EQ(psp_load_u32(slot(1) + 52), 0x11u);
  EXPECT_EQ(psp_load_u32(slot(1) + 56), 0x22u);
  EXPECT_EQ(psp_load_u32(slot(1) + 60), 0x33u);
  EXPECT_EQ(psp_load_u32(slot(1) + 16), 0u);
  EXPECT_EQ(entry_position(slot(1)), (std::vector<f32>{85.0f, 180.0f, 300.0f}));
  EXPECT_EQ(psp_load_u32(slot(1) + 4), 3u);  // handed out (7), the queued bit cleared
  EXPECT_EQ(psp_load_u16(SHOT + 276), 0u);
  EXPECT_EQ(psp_load_u16(SHOT + 304), 0u);
  // Reset to 0 when the entry was taken, then counted once, because the same call also places it.
  EXPECT_EQ(psp_load_u16(SHOT + 306), 1u);
  EXPECT_EQ(psp_load_u16(SHOT + 308), 0u);
  // Placed each frame below the limit.
  psp_store_u32(slot(1) + 4, 7);
  psp_store_u8(SHOT + 138, 1);
  position(0.0f, 0.0f, 0.0f);
  // Only the direction counts, not the speed: moving along -z puts the entry at z = +25.
  velocity(0.0f, 0.0f, -2.0f);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 1u);
  EXPECT_EQ(entry_position(slot(1)), (std::vector<f32>{0.0f, 0.0f, 25.0f}));
  EXPECT_EQ(psp_load_u32(slot(1) + 4), 3u);
  EXPECT_EQ(psp_load_u16(SHOT + 306), 2u);
  psp_store_u8(SHOT + 138, 2);  // the limit
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 2u);
  EXPECT_EQ(psp_load_u16(SHOT + 306), 2u);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 2u);
  EXPECT_EQ(psp_load_u16(SHOT + 306), 2u);
  // Another response: the first hit is the limit.
  psp_store_u8(kind_record(34), 7);
  psp_store_u8(SHOT + 279, 1);
  psp_store_u8(SHOT + 138, 0);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 1u);
  EXPECT_EQ(psp_load_u16(SHOT + 306), 3u);
  psp_store_u8(SHOT + 138, 1);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 2u);
  // Response 8 with a limit of 0: stage 2 on the first call after the entry was taken.
  psp_store_u8(kind_record(34), 8);
  psp_store_u8(kind_record(35), 0);
  psp_store_u8(SHOT + 279, 0);
  psp_store_u8(SHOT + 138, 0);
  // The call that takes the entry places it before the limit is looked at, so even a limit of 0
  // gives one placement.
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 1u);
  EXPECT_EQ(psp_load_u16(SHOT + 306), 1u);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 2u);
  EXPECT_EQ(psp_load_u16(SHOT + 306), 1u);
  EXPECT_TRUE(spawns().empty());
}

// Taken on its own, as any caller may: the entry, and the caller's s0 (which call() checks)
// comes back.
TEST_F(ShotStagesTest, SecondEntryTakenOnItsOwn) {
  position(1.0f, 2.0f, 3.0f);
  psp_store_u16(SHOT + 276, 9);
  reg(R_A0) = SHOT;
  run(gt::shot_take_second_draw_entry::address);
  EXPECT_EQ(psp_load_u32(SHOT + 300), slot(0));
  EXPECT_EQ(psp_load_u16(SHOT + 276), 0u);
  EXPECT_EQ(entry_position(slot(0)), (std::vector<f32>{1.0f, 2.0f, 3.0f}));
}

// Covers a shot with no speed, then a manager with no free slot. In neither case may the stage
// stall.
TEST_F(ShotStagesTest, SecondEntryWithoutARecordOrASlot) {
  psp_store_u8(SHOT + 278, 2);
  psp_store_u16(kind_record(6), 0x100);
  psp_store_u32(slot(0) + 48, 0x42);
  position(1.0f, 2.0f, 3.0f);  // zero velocity: placed on the shot
  stages();
  ASSERT_EQ(psp_load_u32(SHOT + 300), slot(0));
  EXPECT_EQ(psp_load_u32(slot(0) + 48), 0u);  // the reset's target and null record
  EXPECT_EQ(entry_position(slot(0)), (std::vector<f32>{1.0f, 2.0f, 3.0f}));
  // Marks the 96 slots as out, so taking an entry fails and +300 becomes null.
  for (u32 i = 0; i < 96; ++i) psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038 + i, 1);
  psp_store_u8(SHOT + 279, 0);
  psp_store_u8(SHOT + 241, 1);
  stages();
  EXPECT_EQ(psp_load_u8(SHOT + 279), 1u);
  EXPECT_EQ(psp_load_u32(SHOT + 300), 0u);
  EXPECT_EQ(psp_load_u16(SHOT + 276), 1u);  // counted and spawned all the same
  EXPECT_EQ(psp_load_u16(SHOT + 306), 1u);
  EXPECT_EQ(spawns(), std::vector<std::string>{"at 3,0,1"});
}

// Halfword +276 counts the placements made at level 1, and the spawn happens when it goes from 0
// to 1. Three calls therefore give one spawn but three counts.
TEST_F(ShotStagesTest, LevelOneSpawnsOnItsFirstFrame) {
  psp_store_u32(SHOT + 300, slot(2));
  psp_store_u8(SHOT + 241, 1);
  velocity(0.0f, 10.0f, 0.0f);
  position(5.0f, 50.0f, 0.0f);
  for (u32 i = 0; i < 3; ++i) {
    reg(R_A0) = SHOT;
    // Puts a known value in f20, which the routine must restore for its caller.
    guest_regs.f[20] = 7.0f;
    run(gt::shot_place_second_draw_entry::address);
    EXPECT_EQ(guest_regs.f[20], 7.0f);  // callee-saved
  }
  EXPECT_EQ(psp_load_u16(SHOT + 276), 3u);
  EXPECT_EQ(psp_load_u16(SHOT + 306), 3u);
  EXPECT_EQ(spawns(), std::vector<std::string>{"at 3,0,1"});
  EXPECT_EQ(entry_position(slot(2)), (std::vector<f32>{5.0f, 25.0f, 0.0f}));
  psp_store_u8(SHOT + 241, 2);  // another level: not counted
  psp_store_u16(SHOT + 276, 0);
  reg(R_A0) = SHOT;
  run(gt::shot_place_second_draw_entry::address);
  EXPECT_EQ(psp_load_u16(SHOT + 276), 0u);
  // The count is 0 again, so this would be a spawning frame; the frame is counted even though the
  // area blocks the spawn.
  psp_store_u8(SHOT + 241, 1);  // the first level-1 frame in another area: no spawn
  psp_store_u16(SHOT + 24, 13);
  reg(R_A0) = SHOT;
  run(gt::shot_place_second_draw_entry::address);
  EXPECT_EQ(psp_load_u16(SHOT + 276), 1u);
  EXPECT_EQ(spawns().size(), 1u);
}
