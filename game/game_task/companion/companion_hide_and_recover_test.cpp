// Action 0: backing away from the target, hiding with and without hit points, the regain
// rhythm, the trail while hidden, the return to the owner, the rise and the gift.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Guest addresses of the blocks the tests fill by hand. They lie far enough apart that the offsets
// written below, up to 1196 in a monster and 0x1220 plus the slots in the roster, do not run into
// the next block.
constexpr u32 OWNER = 0x08C40000, MONSTER = 0x08C48000;
constexpr u32 ROSTER = 0x08C50000;
constexpr u32 SOUNDS = 0x08C54000;
constexpr u32 MAP = 0x08C80000;
// The first word of a character points at its table; the words at 64 and 104 in that table are
// addresses of routines called through it.
constexpr u32 TABLE = 0x08C60000, OWNER_TABLE = 0x08C60200;
// Owner and companion get different regain addresses, so the log tells through whose table a call
// went.
constexpr u32 PLACED = 0x09F00040, REGAIN = 0x09F00068, OWNER_REGAIN = 0x09F00168;
// Entries 5 and 6 are equal: both phases run the same code and differ in the wait they go back to,
// 3 or 4.
constexpr u32 PHASES[14] = {0x09a77e30, 0x09a77e9c, 0x09a77f84, 0x09a78198, 0x09a7826c, 0x09a78340, 0x09a78340,
                            0x09a786d8, 0x09a78ae4, 0x09a78b90, 0x09a78c00, 0x09a78c30, 0x09a78c60, 0x09a78c8c};

// Replaces the routines the update calls with fakes, most of which append their name and main
// arguments to the log. Comparing the whole log therefore checks the order of the calls and that
// no further logged call was made.
class RecoverTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // The update finds the code of a phase through this table in guest memory, so it must be
    // filled before the first step.
    for (u32 i = 0; i < 14; ++i) psp_store_u32(COMPANION_HIDE_AND_RECOVER_PHASES + 4 * i, PHASES[i]);
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_u32(COMPANION, TABLE);
    psp_store_u32(TABLE + 64, PLACED);
    psp_store_u32(TABLE + 104, REGAIN);
    psp_store_u32(OWNER, OWNER_TABLE);
    psp_store_u32(OWNER_TABLE + 104, OWNER_REGAIN);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    // The sound fakes expect bank 7, which is derived from this 5.
    psp_store_u16(COMPANION + 486, 5);
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_float(COMPANION + 544, 1.0f);
    // 40 of 100 hit points is neither empty nor full, so a test that sets nothing else gets the
    // ordinary hiding and waiting.
    psp_store_u16(COMPANION + 740, 40);
    psp_store_u16(COMPANION + 1054, 100);
    // The inner lambda copies the name pointer, which stays valid after SetUp because the names
    // are string literals.
    const auto logger = [this](u32 address, const char* name) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), COMPANION) << name;
        log.push_back(name);
      });
    };
    logger(gt::bonus_and_health_cap_reset::address, "levels reset");
    logger(gt::partner_status_mask_rebuild::address, "table flags");
    logger(gt::timed_states_clear::address, "timers clear");
    logger(gt::partner_status_flags_rebuild::address, "status mask");
    logger(gt::targeted_flag_update::address, "attention");
    logger(PLACED, "placed");
    logger(gt::partner_collision_push_step::address, "push");
    fake_fn(gt::linked_special_action_test::address, [this] {
      log.push_back("owner busy?");
      reg(R_V0) = 0;
    });
    // The result comes from the target member, so a test decides whether the search finds a
    // monster; 0 means none.
    fake_fn(gt::companion_choose_target::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("search " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = target;
    });
    // The second argument is the address of the point turned to, so the log shows whether that was
    // the monster, the owner or a waypoint.
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("turn " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 7u);  // bank 5 + 2
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      // The ninth argument is the first word on the stack, after the eight passed in a0 to a3 and
      // t0 to t3.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      // An arbitrary pattern that the voice fake expects again in a2, which shows that the flags
      // are passed on.
      reg(R_V0) = 0x61;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 0x61u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(psp_load_float(COMPANION + 144), psp_load_float(COMPANION + 156));  // cut first
      log.push_back("voice");
    });
    // This fake really adds the points, so a regain from 99 reaches 100 and the full check in the
    // same call can see it.
    fake_fn(REGAIN, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      psp_store_u16(COMPANION + 740, psp_load_u16(COMPANION + 740) + reg(R_A1));
      log.push_back("regain " + std::to_string(reg(R_A1)));
    });
    fake_fn(OWNER_REGAIN, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      log.push_back("owner regain " + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // The float argument is printed by std::to_string, so 4.0f reads 4.000000; the expected text
      // is built the same way.
      log.push_back("effect " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(guest_regs.f[12]));
    });
    // Reports the ground at height 10 and, when the caller passes an address in t2, sets the word
    // there to 1.
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      psp_store_float(COMPANION + 716, 10.0f);
      if (reg(R_T2) != 0) psp_store_u32(reg(R_T2), 1);
      log.push_back("ground");
    });
    fake_fn(eb::animation_frame_reached_test::address, [] { guest_regs.r[R_V0] = 0; });
  }
  void step() { run(gt::companion_hide_and_recover_update::address); }
  // Writes one queue entry: a 16-byte point with x at 0 and z at 8, and its area in a separate
  // halfword array. The count at 5572 is left to the test, since an entry beyond the count is not
  // queued.
  void waypoint(u32 i, u32 area, f32 x, f32 z) {
    psp_store_float(COMPANION + 5104 + 16 * i, x);
    psp_store_float(COMPANION + 5104 + 16 * i + 8, z);
    psp_store_u16(COMPANION + 5520 + 2 * i, area);
  }
  u32 target = 0;
};

TEST_F(RecoverTest, PhaseZeroBacksAwayFromANearMonsterOrHidesAtOnce) {
  // With a monster the phase goes to 1 with 60 calls on the timer; without one the hiding motion
  // 1017 starts at once and 698 is set to 30000.
  const struct { u32 target; Log log; u32 phase, timer, held698; } cases[] = {
      {MONSTER, {"search 1000 1000 300", "motion 1012 4 0"}, 1, 60, 0},
      {0, {"search 1000 1000 300", "motion 1017 4 0"}, 2, 0, 30000},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(0);
    target = c.target;
    // Both halfwords are cleared so that a value from the case before cannot satisfy the checks.
    psp_store_u16(COMPANION + 698, 0);
    psp_store_u16(COMPANION + 5628, 0);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 862), 30000u);
    EXPECT_EQ(psp_load_u16(COMPANION + 698), c.held698);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.timer);
  }
}

TEST_F(RecoverTest, BackingAwayTurnsFromTheTargetInTheSameAreaForSixtyCalls) {
  psp_store_u16(COMPANION + 4632, 0x1234);
  psp_store_u16(COMPANION + 666, 4);
  // The id 0x1235 differs from the wanted 0x1234, so the search must compare ids and not take the
  // first filled slot.
  psp_store_u32(ROSTER + 0x1220 + 4 * 3, 0x08C4C000);  // another monster first
  psp_store_u16(0x08C4C000 + 1196, 0x1235);
  psp_store_u32(ROSTER + 0x1220 + 4 * 7, MONSTER);
  psp_store_u16(MONSTER + 1196, 0x1234);
  psp_store_u16(MONSTER + 666, 4);
  psp_store_float(COMPANION + 4560, 1.5f);
  set_phase(1);
  psp_store_u16(COMPANION + 5628, 60);
  // The timer falls from 60 to 1 in these 59 calls, with one turn logged in each; the sixtieth
  // call ends the phase.
  for (u32 i = 0; i < 59; ++i) step();
  EXPECT_EQ(log.size(), 59u);
  EXPECT_EQ(log.front(), "turn " + std::to_string(MONSTER + 512) + " 2304 1");  // trunc(1.5 x 1536)
  EXPECT_EQ(phase(), 1u);
  step();
  EXPECT_EQ(log.back(), "motion 1017 4 0");
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 30000u);
  EXPECT_EQ(phase(), 2u);

  // The timer is put back to 30 for each case, so an end of the phase here can come only from the
  // push flag or the queue.
  const struct { u32 area, pushed, queued; Log log; u32 phase; } cases[] = {
      {5, 0, 0, {}, 1},                                                  // another area: no turn
      {4, 1, 0, {"turn " + std::to_string(MONSTER + 512) + " 2304 1", "motion 1017 4 0"}, 2},  // blocked
      {5, 0, 1, {"motion 1017 4 0"}, 2},                                 // a waypoint queued
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    psp_store_u16(COMPANION + 5628, 30);
    psp_store_u16(MONSTER + 666, c.area);
    psp_store_u16(COMPANION + 5044, c.pushed);
    psp_store_u32(COMPANION + 5572, c.queued);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
  }
}

TEST_F(RecoverTest, HidingDependsOnTheHitPointsAndTheSkills) {
  // Skill bit 0x20 shortens the first period to seven tenths: 10 becomes 7 and 20 becomes 14. With
  // no hit points, bit 0 of the high skill word leads to phase 13 with 30 on the timer, and no
  // sound is requested yet.
  const struct { u32 hp, skills, skills_hi; Log log; u32 phase, timer, mark, empty; } cases[] = {
      {40, 0, 0, {"voice", "sound 111", "timers clear", "status mask", "attention"}, 3, 10, 1, 0},
      {40, 0x20, 0, {"voice", "sound 111", "timers clear", "status mask", "attention"}, 3, 7, 1, 0},
      {0, 0, 0, {"voice", "sound 110", "levels reset", "table flags", "timers clear", "status mask", "attention"}, 4, 20, 2, 1},
      {0, 0x20, 0, {"voice", "sound 110", "levels reset", "table flags", "timers clear", "status mask", "attention"}, 4, 14, 2, 1},
      {0, 0, 1, {"voice", "levels reset", "table flags", "timers clear", "status mask", "attention"}, 13, 30, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    log.clear();
    set_phase(2);
    end_motion();
    psp_store_u16(COMPANION + 740, c.hp);
    psp_store_u32(COMPANION + 4576, c.skills);
    psp_store_u32(COMPANION + 4580, c.skills_hi);
    // The two values differ, so the 41 found at 144 afterwards proves that the motion was moved to
    // its end.
    psp_store_float(COMPANION + 144, 3.0f);
    psp_store_float(COMPANION + 156, 41.0f);
    psp_store_u8(COMPANION + 5582, 0);
    psp_store_u8(COMPANION + 5584, 0);
    psp_store_u8(COMPANION + 5065, 1);
    psp_store_u8(COMPANION + 5066, 1);
    // A bit that is already set must survive: hiding adds 0x600 to 0x8000 and gives 0x8600.
    psp_store_u32(COMPANION + 4380, 0x8000);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.timer);
    EXPECT_EQ(psp_load_u8(COMPANION + 5582), c.mark);
    EXPECT_EQ(psp_load_u8(COMPANION + 5584), c.empty);
    EXPECT_EQ(psp_load_float(COMPANION + 144), 41.0f);
    EXPECT_EQ(psp_load_u8(COMPANION + 630), 1u);
    EXPECT_EQ(psp_load_u8(COMPANION + 5065), 0u);
    EXPECT_EQ(psp_load_u8(COMPANION + 5066), 0u);
    EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0x8600u);
  }
}

// The word at 188 keeps the motion running, so the first step does nothing; a queued waypoint then
// lets the hiding go ahead without the motion's end.
TEST_F(RecoverTest, HidingWaitsForTheMotionUnlessAWaypointIsQueued) {
  set_phase(2);
  psp_store_u16(COMPANION + 188, 1);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(phase(), 2u);
  psp_store_u32(COMPANION + 5572, 1);
  step();
  EXPECT_EQ(phase(), 3u);
}

TEST_F(RecoverTest, TheRegainRhythmOfEachWait) {
  // The period is 10 in phase 3 and 20 in phase 4, cut to 7 and 14 by skill bit 0x20. Owner
  // actions 51 and 52 raise the amount from 1 to 3; action 53 does not.
  const struct { u32 phase, skills, owner_action, every, amount; } cases[] = {
      {3, 0, 0, 10, 1}, {3, 0x20, 0, 7, 1}, {4, 0, 0, 20, 1}, {4, 0x20, 51, 14, 3}, {3, 0, 52, 10, 3}, {3, 0, 53, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.every);
    log.clear();
    set_phase(c.phase);
    psp_store_u32(COMPANION + 4576, c.skills);
    psp_store_u8(OWNER + 665, c.owner_action);
    psp_store_u16(COMPANION + 740, 40);
    psp_store_u16(COMPANION + 5628, 1);  // the first period comes at once
    step();
    EXPECT_EQ(log, (Log{"regain " + std::to_string(c.amount)}));
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.every);
    // With a period of 10, the nine steps after the first regain stay silent and the next one
    // regains again.
    for (u32 i = 1; i < c.every; ++i) step();
    EXPECT_EQ(log.size(), 1u);
    step();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(phase(), c.phase);
  }
  psp_store_u8(OWNER + 664, 1);  // the rest bonus needs the owner's class 0
  psp_store_u8(OWNER + 665, 51);
  log.clear();
  psp_store_u16(COMPANION + 5628, 1);
  step();
  EXPECT_EQ(log, (Log{"regain 1"}));
}

TEST_F(RecoverTest, TheWaitsEndOnFullHitPointsOrAQueuedWaypoint) {
  // A queued waypoint wins over full hit points, as the case with 100 points and phase 6 shows. In
  // the last case 99 plus 1 reaches 100, and the phase changes in the same call.
  const struct { u32 phase, queued, hp; u32 next; bool regains; } cases[] = {
      {3, 0, 100, 7, false}, {4, 0, 100, 7, false}, {3, 2, 40, 5, false}, {4, 1, 100, 6, false}, {3, 0, 99, 7, true},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(c.phase);
    psp_store_u32(COMPANION + 5572, c.queued);
    psp_store_u16(COMPANION + 740, c.hp);
    // A timer of 5 keeps a regain out of the cases that must end without one.
    psp_store_u16(COMPANION + 5628, c.regains ? 1 : 5);
    step();
    EXPECT_EQ(phase(), c.next);
    EXPECT_EQ(log.size(), c.regains ? 1u : 0u);
  }
}

TEST_F(RecoverTest, TheTrailWhileHiddenReturnsToItsWaitOrGoesToTheOwner) {
  // Area 2 differs from the waypoint's area 9, which is what makes the next part a jump and not a
  // run.
  psp_store_u16(COMPANION + 666, 2);
  const struct { u32 phase, hp; u32 next; } empty[] = {{5, 40, 3}, {6, 40, 4}, {5, 100, 7}, {6, 100, 7}};
  for (const auto& c : empty) {
    set_phase(c.phase);
    psp_store_u32(COMPANION + 5572, 0);
    psp_store_u16(COMPANION + 740, c.hp);
    step();
    EXPECT_EQ(phase(), c.next);
  }
  // the last waypoint in another area: the jump empties the queue and decides at once
  log.clear();
  set_phase(6);
  psp_store_u16(COMPANION + 740, 40);
  waypoint(0, 9, 30.0f, 40.0f);
  psp_store_u32(COMPANION + 5572, 1);
  step();
  EXPECT_EQ(log, (Log{"placed"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 666), 9u);
  EXPECT_EQ(psp_load_float(COMPANION + 512), 30.0f);
  EXPECT_EQ(psp_load_u32(COMPANION + 5572), 0u);
  EXPECT_EQ(phase(), 4u);
  // one in the own area is run to and dropped within 160; the decision waits for the next call
  log.clear();
  // The jump left the companion in area 9, so these waypoints count as its own area.
  set_phase(5);
  waypoint(0, 9, 30.0f, 200.0f);
  waypoint(1, 9, 30.0f, 900.0f);
  psp_store_u32(COMPANION + 5572, 2);
  // The first waypoint at z 200 is exactly 160 away from z 40, the limit of the drop. The second
  // one then moves to the front, so z at 5112 becomes 900.
  psp_store_float(COMPANION + 520, 40.0f);
  step();
  EXPECT_EQ(log, (Log{"turn " + std::to_string(COMPANION + 5104) + " 4096 0"}));
  EXPECT_EQ(psp_load_u32(COMPANION + 5572), 1u);
  EXPECT_EQ(psp_load_float(COMPANION + 5112), 900.0f);
  step();  // 860 away: the run goes on
  EXPECT_EQ(psp_load_u32(COMPANION + 5572), 1u);
  // Nothing in the fakes moves the companion, so the test places it on the waypoint itself.
  psp_store_float(COMPANION + 520, 900.0f);
  step();
  EXPECT_EQ(psp_load_u32(COMPANION + 5572), 0u);
  EXPECT_EQ(phase(), 5u);
  step();
  EXPECT_EQ(phase(), 3u);
}

TEST_F(RecoverTest, TheReturnToTheOwnerAndTheRise) {
  set_phase(7);
  psp_store_u32(COMPANION + 5572, 1);
  step();
  EXPECT_EQ(phase(), 5u);  // a waypoint queued first
  psp_store_u32(COMPANION + 5572, 0);
  set_phase(7);
  log.clear();
  step();  // on the owner: arrives at once
  EXPECT_EQ(log, (Log{"turn " + std::to_string(OWNER + 512) + " 4096 0", "owner busy?", "push", "ground"}));
  // The companion is put 78 below the reported ground while it is still hidden, here at -68.
  EXPECT_EQ(psp_load_float(COMPANION + 516), 10.0f - 78.0f);
  EXPECT_EQ(phase(), 8u);

  psp_store_u16(OWNER + 666, 3);  // the owner left for another area meanwhile
  step();
  EXPECT_EQ(phase(), 5u);
  psp_store_u16(OWNER + 666, 0);
  set_phase(8);
  log.clear();
  // The state that hiding leaves behind is set up by hand, with nonzero values wherever the rise
  // must clear something.
  psp_store_u8(COMPANION + 5582, 1);
  psp_store_u32(COMPANION + 4380, 0x600);
  psp_store_u8(COMPANION + 630, 5);
  psp_store_u8(COMPANION + 5065, 0);
  psp_store_u16(COMPANION + 862, 30000);
  step();
  EXPECT_EQ(log, (Log{"motion 1100 0 0", "sound 112"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 5582), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 630), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5065), 1u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0u);
  EXPECT_EQ(psp_load_float(COMPANION + 580), 28.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
  EXPECT_EQ(phase(), 9u);
  // Each ended motion moves the rise one phase on, from 9 through 12; the fourth hands over to
  // action 17 and clears the halfword at 862.
  for (u32 i = 0; i < 4; ++i) {
    end_motion();
    step();
  }
  EXPECT_EQ(log, (Log{"motion 1100 0 0", "sound 112", "motion 1101 0 0", "motion 1102 4 0", "motion 1103 0 0", "action 17"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
  // Phases past the 14 table entries must end the action and not read an address from beyond the
  // table.
  for (u32 p : {14u, 255u}) {
    log.clear();
    set_phase(p);
    psp_store_u16(COMPANION + 862, 30000);
    end_motion();
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
    EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
  }
}

TEST_F(RecoverTest, TheGiftGoesToTheOwnerOnceAndTheSoundRepeatsAfterThirtyCalls) {
  set_phase(13);
  psp_store_u16(COMPANION + 5628, 30);
  step();
  EXPECT_EQ(log, (Log{"owner regain 50", "effect 0 0 10 0 " + std::to_string(4.0f)}));
  // These 28 calls and the one before make 29, so the timer of 30 has one call left, and the owner
  // is not given the points again.
  for (u32 i = 1; i < 29; ++i) step();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5583), 0u);
  step();
  EXPECT_EQ(log.back(), "sound 110");
  EXPECT_EQ(psp_load_u8(COMPANION + 5582), 2u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5583), 1u);
  // Once the time is up, a further call requests the sound again while the phase stays 13.
  step();
  EXPECT_EQ(log, (Log{"owner regain 50", "effect 0 0 10 0 " + std::to_string(4.0f), "sound 110", "sound 110"}));
  EXPECT_EQ(phase(), 13u);
}

}  // namespace
