// Actions 13 and 14: the hit-point and owner gates, the front point by the owner's rotation,
// making room and facing it, the watch of the owner's next pair, the stance and rest timers.
#include "game/game_task/companion/companion_test_fixture.h"
#include "game_records/game_task/globals.h"

#include <cmath>

namespace {

namespace gt = game::game_task;
using Log = std::vector<std::string>;

constexpr u32 OWNER = 0x08C40000;
// SetUp writes these as consecutive words at ACT13_PHASES, one for each of phases 0 to 6. Phases 7
// and 255, which the tests also run, have no entry here and must still end the action.
constexpr u32 ACT13_PHASE_ENTRIES[7] = {0x09a7ad40, 0x09a7aff0, 0x09a7b2d8, 0x09a7b52c, 0x09a7b674, 0x09a7b7b8, 0x09a7b7e8};
constexpr u32 ACT14_PHASE_ENTRIES[7] = {0x09a7b850, 0x09a7b934, 0x09a7ba10, 0x09a7bd68, 0x09a7bd98, 0x09a7bdc0, 0x09a7bdf8};

// A test sets the phase and the fields that a frame reads, steps once, then compares the logged
// turns, motions and action changes and the phase left behind. The companion holds the owner's
// address at +4628, so the owner is moved or turned by writing to OWNER directly.
class OwnerFrontTest : public CompanionTest {
 protected:
  // The defaults pass both gates of action 13: 100 hit points with a percentage of 30, and the
  // owner on pair (0, 76). A test then changes just what it is about. Action 14 refuses pair (0,
  // 76), so its tests set another before they step phases 0 to 2.
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 7; ++i) psp_store_u32(ACT13_PHASES + 4 * i, ACT13_PHASE_ENTRIES[i]);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(ACT14_PHASES + 4 * i, ACT14_PHASE_ENTRIES[i]);
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_u16(COMPANION + 1054, 100);
    psp_store_u16(COMPANION + 740, 100);
    psp_store_u8(COMPANION + 4586, 30);  // the gate passes above 70
    psp_store_float(OWNER + 512, 1000.0f);
    psp_store_float(OWNER + 516, 40.0f);
    psp_store_float(OWNER + 520, 2000.0f);
    owner(0, 76);
    // Coordinates are rounded to whole units, so a sine or cosine slightly off still logs as 1150
    // or 850. V0 returns `facing`, which lets a test decide whether the companion already faces
    // the point.
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      const u32 p = reg(R_A1);
      log.push_back("turn (" + std::to_string(std::lround(psp_load_float(p))) + " " +
                    std::to_string(std::lround(psp_load_float(p + 4))) + " " + std::to_string(std::lround(psp_load_float(p + 8))) +
                    ") " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = facing;
    });
  }
  // The owner's pair is two adjacent bytes, and both count: (1, 76) is refused where (0, 76)
  // passes.
  void owner(u32 cls, u32 action) {
    psp_store_u8(OWNER + 664, cls);
    psp_store_u8(OWNER + 665, action);
  }
  void at(f32 x, f32 z) {
    psp_store_float(COMPANION + 512, x);
    psp_store_float(COMPANION + 520, z);
  }
  void step13() { run(gt::companion_act13_update::address); }
  void step14() { run(gt::companion_act14_update::address); }
  u32 facing = 0;
};

// With the owner at (1000, 40, 2000), yaw 0x4000 gives x = 1000 + 150 and 0xC000 gives 1000 - 150.
// In the last row the pitch first lifts the forward vector upright and the third angle then tips
// it onto +x, so the order of the rotations matters. The height stays the owner's 40 even when the
// vector is upright.
TEST_F(OwnerFrontTest, TheFrontPointFollowsTheOwnersRotation) {
  // the point 150 ahead: yaw 0 faces +z, 0x4000 +x; a pitch of a quarter turn leaves no ground offset
  const struct { u32 rx, ry, rz; const char* point; } cases[] = {
      {0, 0, 0, "(1000 40 2150)"}, {0, 0x4000, 0, "(1150 40 2000)"}, {0, 0xC000, 0, "(850 40 2000)"},
      {0x4000, 0, 0, "(1000 40 2000)"}, {0x4000, 0, 0x4000, "(1150 40 2000)"},
  };
  for (const auto& c : cases) {
    log.clear();
    // Phase 2 logs the point in a single step but moves on to phase 3, so it has to be set again
    // for each case.
    set_phase(2);
    psp_store_u16(OWNER + 496, c.rx);
    psp_store_u16(OWNER + 500, c.ry);
    psp_store_u16(OWNER + 504, c.rz);
    step13();
    EXPECT_EQ(log, (Log{std::string("turn ") + c.point + " 65535 0", "motion 1040 4 0"}));
  }
}

TEST_F(OwnerFrontTest, Action13GatesEndTheFirstPhasesAtOnce) {
  // At 30 percent, 70 hit points are refused and 71 pass. At 0 percent the limit is 100 itself,
  // which refuses 100 and passes 101; 0xFF also refuses 100. The rows with 85, an accepted owner
  // action, fail by hit points alone, and the last two fail by the owner's pair alone.
  const struct { u32 hp, percent, cls, action; bool passes; } cases[] = {
      {71, 30, 0, 76, true}, {70, 30, 0, 76, false}, {100, 0xFF, 0, 85, false}, {100, 0, 0, 85, false},
      {101, 0, 0, 85, true}, {100, 30, 1, 76, false}, {100, 30, 0, 77, false},
  };
  for (u32 p : {0u, 1u, 2u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.hp);
      log.clear();
      set_phase(p);
      psp_store_u16(COMPANION + 740, c.hp);
      psp_store_u8(COMPANION + 4586, c.percent);
      owner(c.cls, c.action);
      psp_store_u8(COMPANION + 190, 1);  // phase 2 waits on the gate byte
      at(0.0f, 0.0f);
      step13();
      // A passing case in phase 2 logs nothing, because the gate byte holds it, so the log may be
      // empty. A refused case must end even then, which shows that the gates are tested before
      // that wait.
      EXPECT_EQ(!log.empty() && log.back() == "action 17", !c.passes) << p;
    }
  }
}

TEST_F(OwnerFrontTest, Action13MakesRoomUntil150FromTheFrontPoint) {
  // Exactly 150 away counts as enough room and goes straight to phase 2; 149.9 starts the walk in
  // phase 1.
  const struct { f32 z; u32 pushed; const char* log; u32 phase; } begin[] = {
      {2150.0f - 150.0f, 0, "motion 1001 4 0", 2}, {2150.0f - 149.9f, 0, "motion 1012 4 0", 1}};
  for (const auto& c : begin) {
    log.clear();
    set_phase(0);
    at(1000.0f, c.z);
    step13();
    EXPECT_EQ(log, (Log{c.log}));
    EXPECT_EQ(phase(), c.phase);
  }
  // At z = 2010 the companion is 140 from the front point and keeps turning, unless the count at
  // +5044 has reached 90, which ends the phase without the room. At z = 1999.5 it is 150.5 away
  // and done.
  const struct { f32 z; u32 pushed; const char* log; u32 phase; } room[] = {
      {2010.0f, 0, "turn (1000 40 2150) 1024 1", 1},
      {2010.0f, 90, "motion 1001 4 0", 2},
      {2010.0f, 89, "turn (1000 40 2150) 1024 1", 1},
      {1999.5f, 0, "motion 1001 4 0", 2},
  };
  for (const auto& c : room) {
    log.clear();
    set_phase(1);
    at(1000.0f, c.z);
    psp_store_u16(COMPANION + 5044, c.pushed);
    step13();
    EXPECT_EQ(log, (Log{c.log}));
    EXPECT_EQ(phase(), c.phase);
  }
}

TEST_F(OwnerFrontTest, Action13FacesTheFrontPointOnceTheGateByteIsClear) {
  set_phase(2);
  psp_store_u8(COMPANION + 190, 1);
  step13();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(phase(), 2u);
  psp_store_u8(COMPANION + 190, 0);
  step13();
  EXPECT_EQ(log, (Log{"turn (1000 40 2150) 65535 0", "motion 1040 4 0"}));
  EXPECT_EQ(phase(), 3u);
}

TEST_F(OwnerFrontTest, Action13WatchesTheOwnersNextPair) {
  // Owner actions 76 and 85 keep the watch going, 77 leads to phase 5, and the others lead to
  // phase 6. Hit points at or below 70 also lead to 6, whatever the owner does. In phase 4 an
  // ended motion is started again from the id at +804, hence the 1234.
  const struct { u32 phase, hp, action; bool ended; Log log; u32 next; } cases[] = {
      {3, 100, 77, false, {"motion 1042 4 0"}, 5},
      {3, 100, 75, false, {"motion 1042 4 0"}, 6},
      {3, 100, 90, false, {"motion 1042 4 0"}, 6},
      {3, 50, 77, false, {"motion 1042 4 0"}, 6},
      {3, 100, 76, false, {}, 3},
      {3, 100, 85, true, {"motion 1041 4 0"}, 4},
      {4, 100, 76, true, {"motion 1234 0 0"}, 4},
      {4, 100, 85, false, {}, 4},
      {4, 100, 77, false, {"motion 1042 4 0"}, 5},
      {4, 60, 76, true, {"motion 1042 4 0"}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    log.clear();
    set_phase(c.phase);
    psp_store_u16(COMPANION + 740, c.hp);
    owner(0, c.action);
    psp_store_u16(COMPANION + 804, 1234);
    // A zero here marks the motion as ended.
    psp_store_u16(COMPANION + 188, c.ended ? 0 : 1);
    step13();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.next);
  }
  log.clear();
  set_phase(5);
  end_motion();
  step13();
  EXPECT_EQ(log, (Log{"motion 1094 4 0"}));
  EXPECT_EQ(phase(), 6u);
  for (u32 p : {6u, 7u, 255u}) {
    log.clear();
    set_phase(p);
    end_motion();
    step13();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

// Phase 0 stores the count of 59 and phase 1 takes one off for each frame that the gate byte lets
// through.
TEST_F(OwnerFrontTest, Action14StandsFiftyNineCountedFramesThenTurnsIn) {
  owner(0, 79);
  step14();
  EXPECT_EQ(log, (Log{"motion 1001 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 59u);
  EXPECT_EQ(phase(), 1u);
  psp_store_u8(COMPANION + 190, 1);
  step14();  // a gated frame does not count
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 59u);
  psp_store_u8(COMPANION + 190, 0);
  // These steps leave 1 of the 59, so the phase holds; the next step brings it to 0 and turns in.
  for (u32 i = 0; i < 58; ++i) step14();
  EXPECT_EQ(phase(), 1u);
  step14();
  EXPECT_EQ(log.back(), "motion 1033 4 0");
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 1u);
  EXPECT_EQ(phase(), 2u);

  log.clear();  // already in the posture: straight to the turn
  set_phase(0);
  owner(0, 80);
  step14();
  EXPECT_EQ(log, (Log{"motion 1014 4 0"}));
  EXPECT_EQ(phase(), 2u);
  // Pair (0, 76), which action 13 accepts, ends action 14 in both standing phases.
  for (u32 p : {0u, 1u}) {
    log.clear();
    set_phase(p);
    owner(0, 76);
    step14();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

TEST_F(OwnerFrontTest, Action14TurnsByItsMotionAndWatchesFromFrame46) {
  at(1000.0f, 2000.0f);
  // The point is 300 ahead of the owner here, not 150. Motion 1014 turns by 1024 and 1033 by 1536,
  // while 1001 does not turn. A result of 0x101 counts as facing because its low byte is 1, and it
  // moves 1014 on to 1033.
  const struct { u32 motion, facing; f32 frame; Log log; } turns[] = {
      {1014, 0, 0.0f, {"turn (1000 40 2300) 1024 0"}},
      {1014, 0x101, 0.0f, {"turn (1000 40 2300) 1024 0", "motion 1033 4 64"}},
      {1033, 1, 0.0f, {"turn (1000 40 2300) 1536 0"}},
      {1001, 1, 0.0f, {}},
  };
  for (const auto& c : turns) {
    log.clear();
    set_phase(2);
    owner(0, 90);  // would end the watch, but the frame is before 46
    psp_store_u16(COMPANION + 804, c.motion);
    psp_store_float(COMPANION + 144, c.frame);
    facing = c.facing;
    // One hit point would end the watch as well, so neither reason may act before frame 46.
    psp_store_u16(COMPANION + 740, 1);
    step14();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), 2u);
  }
  // Owner action 83 is judged by the byte at +469: 2 leads to phase 3, 3 to phase 5, and 1 keeps
  // waiting. Actions 79 and 80 also wait, 82 leads to phase 4, and so do 50 hit points.
  const struct { u32 hp, action, owner_step; u32 next; } watch[] = {
      {50, 79, 0, 4}, {100, 83, 2, 3}, {100, 83, 3, 5}, {100, 83, 1, 2}, {100, 79, 0, 2}, {100, 80, 0, 2}, {100, 82, 0, 4},
  };
  for (const auto& c : watch) {
    SCOPED_TRACE(c.action);
    log.clear();
    set_phase(2);
    psp_store_u16(COMPANION + 804, 1001);
    psp_store_float(COMPANION + 144, 46.0f);
    // Set beforehand so that the clearing on leaving the phase can be seen.
    psp_store_u8(COMPANION + 640, 1);
    psp_store_u16(COMPANION + 740, c.hp);
    owner(0, c.action);
    psp_store_u8(OWNER + 469, c.owner_step);
    step14();
    EXPECT_EQ(log, c.next == 2 ? Log{} : Log{"motion 1034 4 0"});
    EXPECT_EQ(psp_load_u8(COMPANION + 640), c.next == 2 ? 1u : 0u);
    EXPECT_EQ(phase(), c.next);
  }
}

TEST_F(OwnerFrontTest, Action14EndsAfterTheReplyOrTheRest) {
  set_phase(3);
  end_motion();
  step14();
  EXPECT_EQ(log, (Log{"motion 1094 4 0"}));
  EXPECT_EQ(phase(), 4u);
  end_motion();
  step14();
  EXPECT_EQ(log.back(), "action 17");
  log.clear();
  set_phase(5);
  end_motion();
  step14();
  EXPECT_EQ(log, (Log{"motion 1001 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 90u);
  EXPECT_EQ(phase(), 6u);
  // The rest starts at 90: after 89 steps the log still holds just the 1001 motion, and the 90th
  // step ends the action.
  for (u32 i = 0; i < 89; ++i) step14();
  EXPECT_EQ(log.size(), 1u);
  step14();
  EXPECT_EQ(log.back(), "action 17");
  for (u32 p : {7u, 255u}) {
    log.clear();
    set_phase(p);
    end_motion();
    step14();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

}  // namespace
