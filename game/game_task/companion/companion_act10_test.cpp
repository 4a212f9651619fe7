// Action 10: the three routes to the owner, the walk and its fall-back to hiding, the hidden run
// with its fixed arrival distance, the rise, the turn away and the two plays of motion 1073.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 OWNER = 0x08C40000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 TABLE = 0x08C60000, HEAL = 0x09F00068;
// The update jumps through a table it reads from guest memory, so these inner entry addresses must
// stand there in phase order, 0 to 11. Phases above 11 bypass the table.
constexpr u32 PHASES[12] = {0x09a7a264, 0x09a7a368, 0x09a7a468, 0x09a7a4ac, 0x09a7a890, 0x09a7a8ec,
                            0x09a7a95c, 0x09a7a98c, 0x09a7a9bc, 0x09a7a9fc, 0x09a7aa88, 0x09a7abd0};

// Runs the real update against fakes for the functions it calls. The fakes append to one log in
// call order, so comparing whole logs checks both which calls a phase makes and their sequence,
// while fields poked by raw offset check the stored state.
class Act10Test : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 12; ++i) psp_store_u32(COMPANION_ACT10_PHASES + 4 * i, PHASES[i]);
    psp_store_u32(COMPANION + 4628, OWNER);
    // The heal is an indirect call: the companion's first word gives the table, and the word at
    // +104 in it gives the function. Both must be set before phase 10 runs.
    psp_store_u32(COMPANION, TABLE);
    psp_store_u32(TABLE + 104, HEAL);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(COLLISION_MAP_PTR, 0x08C80000);
    // The factor 1 leaves turn rates at their constants, so 1536 appears in the log as 1536.
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_float(COMPANION + 544, 3.0f);  // no part in the arrival distance here
    psp_store_float(OWNER + 512, 500.0f);
    psp_store_u16(COMPANION + 1054, 250);
    const auto logger = [this](u32 address, const char* name) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), COMPANION) << name;
        log.push_back(name);
      });
    };
    logger(gt::timed_states_clear::address, "timers clear");
    logger(gt::partner_status_flags_rebuild::address, "status mask");
    logger(gt::partner_collision_push_step::address, "push");
    fake_fn(gt::linked_special_action_test::address, [this] {
      log.push_back("owner busy?");
      reg(R_V0) = owner_busy;
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), OWNER + 512);
      log.push_back("turn " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    // A nonzero t2 is taken as the address for the number of floors found, and the log keeps calls
    // with and without it apart.
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      psp_store_float(COMPANION + 716, floor);
      if (reg(R_T2) != 0) psp_store_u32(reg(R_T2), floors);
      log.push_back(reg(R_T2) != 0 ? "ground counted" : "ground");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      log.push_back("frame " + std::to_string(static_cast<int>(guest_regs.f[12])) + "?");
      reg(R_V0) = reached;
    });
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 30.0f);  // 10 x the scale 3
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      EXPECT_EQ(guest_regs.f[12], 0.6f * 3.0f);
      log.push_back("effect");
    });
    // The size is logged too: it stays 4 although the scale is 3, unlike the positioned effect,
    // which is multiplied by the scale.
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("joint effect " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(HEAL, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("heal " + std::to_string(reg(R_A1)));
    });
  }
  // One pass of the update runs one phase handler; a phase set in it takes effect at the next
  // step.
  void step() { run(gt::companion_act10_update::address); }
  // The owner stands at x 500, so 310 is a distance of exactly 190 and 309.5 is 190.5, just out of
  // reach.
  void at(f32 x) { psp_store_float(COMPANION + 512, x); }
  // Phase 10 takes this 16-bit counter modulo 90 to time its effects.
  void set_ticks(u32 t) { psp_store_u16(GAME_STATE + 28, t); }
  // Answers the fakes give, changed by a test between steps; reached stays 0 until a test raises
  // it.
  u32 owner_busy = 0, floors = 1, reached = 0;
  f32 floor = 0.0f;
};

TEST_F(Act10Test, PhaseZeroChoosesTheNearTheWalkingOrTheHiddenRoute) {
  // The second row has the walking flag set yet faces the owner, since nearness is tested first.
  // The last row sets every flag but 0x2, so that bit alone decides between walking and hiding.
  const struct { f32 x; u32 flags; Log log; u32 phase, lock, held698, hidden; } cases[] = {
      {310.0f, 0, {"motion 1048 4 0", "timers clear", "status mask"}, 9, 30000, 0, 0},  // exactly 190
      {690.0f, 2, {"motion 1048 4 0", "timers clear", "status mask"}, 9, 30000, 0, 0},
      {309.5f, 2, {"motion 1015 4 0"}, 1, 0, 0, 0},
      {309.5f, 0xFFFFFFFD, {}, 3, 30000, 30000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    log.clear();
    set_phase(0);
    at(c.x);
    psp_store_u32(COMPANION + 4, c.flags);
    psp_store_u16(COMPANION + 862, 0);
    psp_store_u16(COMPANION + 698, 0);
    psp_store_u8(COMPANION + 630, 0);
    psp_store_u32(COMPANION + 4380, 0);
    // Seeded with 7 because all three routes must reset the counter; phase 10 later relies on it
    // starting at 0.
    psp_store_u16(COMPANION + 5628, 7);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 862), c.lock);
    EXPECT_EQ(psp_load_u16(COMPANION + 698), c.held698);
    EXPECT_EQ(psp_load_u8(COMPANION + 630), c.hidden);
    EXPECT_EQ(psp_load_u32(COMPANION + 4380), c.hidden ? 0x600u : 0u);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0u);
  }
}

TEST_F(Act10Test, TheWalkReachesTheOwnerOrHidesAfterNinetyPushedFrames) {
  // In the first row the companion is near and blocked at once: nearness wins, and +698 keeps its
  // 7 because only the change to hiding holds it. The count must equal 90, so 89 changes nothing
  // but the heading.
  const struct { f32 x; u32 pushed; Log log; u32 phase, lock, held698; } cases[] = {
      {310.0f, 90, {"turn 1536 0", "motion 1048 4 0", "timers clear", "status mask"}, 9, 30000, 7},
      {0.0f, 90, {"turn 1536 0", "motion 1017 4 0"}, 2, 30000, 30000},  // held by the change to hiding
      {0.0f, 89, {"turn 1536 0"}, 1, 7, 7},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    at(c.x);
    psp_store_u16(COMPANION + 5044, c.pushed);
    psp_store_u16(COMPANION + 862, 7);
    psp_store_u16(COMPANION + 698, 7);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 862), c.lock);
    EXPECT_EQ(psp_load_u16(COMPANION + 698), c.held698);
  }
  // Phase 2 hides the companion only once the hiding motion has ended, then passes on to the
  // hidden run.
  end_motion();
  set_phase(2);
  step();
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0x600u);
  EXPECT_EQ(phase(), 3u);
}

TEST_F(Act10Test, TheHiddenRunArrivesWithin190WhateverTheScale) {
  // A busy owner keeps the companion in phase 3 even within 190. Only the last row arrives, and
  // only there do the push and the counted ground check follow.
  const struct { f32 x; u32 busy; Log log; u32 phase; } cases[] = {
      {309.5f, 0, {"turn 4096 0", "owner busy?"}, 3},
      {310.0f, 1, {"turn 4096 0", "owner busy?"}, 3},
      {310.0f, 0, {"turn 4096 0", "owner busy?", "push", "ground counted"}, 4},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(3);
    at(c.x);
    owner_busy = c.busy;
    // Nonzero beforehand, so the 0 expected in the busy row proves that the field was written.
    psp_store_float(COMPANION + 576, 9.0f);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    if (c.busy) {
      EXPECT_EQ(psp_load_float(COMPANION + 576), 0.0f);
    }
  }
  EXPECT_EQ(psp_load_float(COMPANION + 516), -78.0f);
}

TEST_F(Act10Test, TheRiseEndsFacingTheOwnerInPhaseNine) {
  set_phase(4);
  psp_store_u32(COMPANION + 4380, 0x600);
  psp_store_u8(COMPANION + 630, 5);
  psp_store_u8(COMPANION + 5065, 0);
  step();
  EXPECT_EQ(log, (Log{"motion 1100 0 0"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 630), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5065), 1u);  // drawn again from the rise on
  EXPECT_EQ(psp_load_float(COMPANION + 580), 28.0f);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
  // Phases 5 to 8 each wait for their motion to end, so four ended motions carry the companion
  // from the rise to phase 9.
  for (u32 i = 0; i < 4; ++i) {
    end_motion();
    step();
  }
  EXPECT_EQ(log, (Log{"motion 1100 0 0", "frame 28?", "motion 1101 0 0", "motion 1102 4 0", "motion 1103 0 0",
                      "motion 1048 4 0", "timers clear", "status mask"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 5066), 1u);
  // Both ways into hiding store 30000 here before phase 3. Starting at phase 4 skips them, so the
  // 0 shows that phase 8 adds no lock of its own.
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);  // the arrival after the rise does not lock
  EXPECT_EQ(phase(), 9u);
}

TEST_F(Act10Test, PhaseNineTurnsAwayFromFrame60AndQuarterTurnsAtTheEnd) {
  set_phase(9);
  psp_store_u32(COMPANION + 500, 0x1000);
  psp_store_u16(COMPANION + 188, 1);
  step();  // before frame 60
  EXPECT_EQ(log, (Log{"frame 60?"}));
  reached = 1;
  step();
  EXPECT_EQ(log, (Log{"frame 60?", "frame 60?", "turn 1536 1"}));
  reached = 0;  // the gate byte holds the frame test: no turn, but the quarter turn comes
  end_motion();
  step();
  EXPECT_EQ(log.back(), "motion 1073 0 0");
  // 0x1000 less the quarter turn 0x4000 wraps within 16 bits to 0xD000.
  EXPECT_EQ(psp_load_u32(COMPANION + 500), 0xD000u);
  EXPECT_EQ(phase(), 10u);
}

TEST_F(Act10Test, PhaseTenPlaysTwiceHealsOnceAndTurnsBack) {
  set_phase(10);
  psp_store_u16(COMPANION + 5628, 0);
  // The replay passes the motion id stored here rather than a constant, so it must hold 1073 for
  // the second play.
  psp_store_u16(COMPANION + 804, 1073);
  psp_store_u32(COMPANION + 500, 0xF000);
  psp_store_u16(COMPANION + 188, 1);
  // The remainders are 0, 10 and 20 for the first three, which spawn an effect, and 5 for 95,
  // which does not. The motion is still running, so the play counter is not touched.
  for (u32 t : {90u, 100u, 110u, 95u, 0xFFFFu}) {  // 65535 mod 90 = 15
    log.clear();
    set_ticks(t);
    step();
    EXPECT_EQ(log, (t == 95 || t == 0xFFFF) ? Log{} : Log{"effect"}) << t;
  }
  log.clear();
  // Remainder 1 keeps the periodic effect out of the logs that follow.
  set_ticks(1);
  end_motion();
  step();
  EXPECT_EQ(log, (Log{"joint effect 0 0 10 0 " + std::to_string(4.0f), "heal 250", "motion 1073 0 0"}));
  // The counter rises twice per ended play: to 1, which triggers the heal, then to 2, which is
  // below 3 and so replays the motion.
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 2u);
  log.clear();
  end_motion();
  step();
  EXPECT_EQ(log, (Log{"motion 1047 0 0"}));
  // The second end raises it to 3, which is not 1 and so heals nothing, then to 4, which ends the
  // cycle.
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 4u);
  // 0xF000 plus 0x4000 wraps to 0x3000; this undoes the quarter turn made at the end of phase 9.
  EXPECT_EQ(psp_load_u32(COMPANION + 500), 0x3000u);
  EXPECT_EQ(phase(), 11u);
  // 11 arrives through the table, while 12 and 255 exceed the last phase and go straight to the
  // same ending, which releases the lock and changes the action.
  for (u32 p : {11u, 12u, 255u}) {
    log.clear();
    set_phase(p);
    psp_store_u16(COMPANION + 862, 30000);
    end_motion();
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
    EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
  }
}

}  // namespace
