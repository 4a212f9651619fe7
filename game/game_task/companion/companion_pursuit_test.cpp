// Actions 25 and 26: the decision of state 0 by reach, facing and zone, the approach and back-off
// with their tests and limits, giving a monster up, the return to the owner and its hidden
// route, and the finishing move of each variant.
#include "game/game_task/companion/companion_test_fixture.h"

#include <algorithm>

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Drives the pursuit routine one call at a time and checks what it asked, where it turned and
// which state came next. The helper routines are replaced by fakes that append to one shared log,
// so the order of the questions is checked along with their answers. A test places the companion,
// sets the answers, writes the state byte and calls step, then compares log, state and timer. The
// log and guest memory carry over between rows, so each row must clear or reseed whatever it
// depends on.
constexpr u32 ROSTER = 0x08C50000;
constexpr u32 OWNER = 0x08C40000, TARGET = 0x08C48000, NEXT = 0x08C4E000;
constexpr u32 SPHERE = 0x08C46000, NEXT_SPHERE = 0x08C46100;
// The position in this array is the state number: 0 decides, 1 approaches, 2 backs off, 3 returns
// to the owner, 4 to 10 are the hidden route and 11 is the finishing move.
constexpr u32 STATES[12] = {0x09a7eaf8, 0x09a7ec34, 0x09a7eeac, 0x09a7f0d8, 0x09a7f1d8, 0x09a7f21c,
                            0x09a7f618, 0x09a7f678, 0x09a7f6e8, 0x09a7f71c, 0x09a7f750, 0x09a7f77c};

// Holds one target, one owner and the answers of the faked questions. With the defaults the target
// is accepted, faced and not refused by the zone, so a test changes just the answer it is about.
class PursuitTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // The dispatch table lives in guest memory, so it has to be filled before the first step.
    for (u32 i = 0; i < 12; ++i) psp_store_u32(COMPANION_PURSUIT_STATES + 4 * i, STATES[i]);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    psp_store_u32(ROSTER + 0x1220 + 12, TARGET);
    // The same value is stored in the companion at 4632. The two must agree for the target to
    // count as present.
    psp_store_u16(TARGET + 1196, 0x0305);
    psp_store_u16(TARGET + 740, 100);
    // The scale of 2 times the sphere's radius of 10 gives the 20 taken off the distance.
    psp_store_float(TARGET + 544, 2.0f);
    psp_store_float(TARGET + 512, 1000.0f);
    psp_store_float(SPHERE + 12, 10.0f);  // the reach subtracts 20
    psp_store_u16(COMPANION + 4632, 0x0305);
    psp_store_u32(COMPANION + 4636, SPHERE);
    psp_store_u32(COMPANION + 4628, OWNER);
    // The owner stands 6000 units from the target along x, so being near one can never pass for
    // being near the other.
    psp_store_float(OWNER + 512, -5000.0f);
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_u8(COMPANION + 4620, 1);  // the steering routine's motion already started
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, 0x08D10000);
    psp_store_u32(COLLISION_MAP_PTR, 0x08C80000);
    fake_fn(gt::actor_part_position::address, [this] {
      EXPECT_EQ(reg(R_A1), TARGET);
      EXPECT_EQ(reg(R_A2), SPHERE);
      psp_store_float(reg(R_A3), psp_load_float(TARGET + 512));
      psp_store_float(reg(R_A3) + 8, psp_load_float(TARGET + 520));
      // Remembers where the routine had the sphere's position written. The turn fake needs it to
      // recognise a turn toward the sphere, so this call has to come before that turn.
      point = reg(R_A3);
    });
    // Logs what is turned toward, the turn amount and the last argument. An address that is
    // neither the sphere's position nor the owner's shows up as "?". Each call answers with the
    // same facing value, whatever its amount.
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      const std::string at = reg(R_A1) == point ? "sphere" : reg(R_A1) == OWNER + 512 ? "owner" : "?";
      log.push_back("turn " + at + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = facing;
    });
    // Takes a pointer to the answer, not its value, so a test can change the answer after SetUp
    // and the fake returns the new one.
    const auto test = [this](u32 address, const char* name, u32* answer) {
      fake_fn(address, [this, name, answer] {
        EXPECT_EQ(reg(R_A0), COMPANION);
        log.push_back(name);
        reg(R_V0) = *answer;
      });
    };
    test(gt::target_listed_action_test::address, "listed?", &listed);
    test(gt::companion_reject_plain_target::address, "plain?", &plain);
    test(gt::companion_reject_marked_target::address, "marked?", &marked);
    test(gt::task_global_query::address, "zone?", &zone);
    fake_fn(gt::companion_choose_target::address, [this] {
      log.push_back("search " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = chosen;
    });
    fake_fn(gt::target_nearest_sphere::address, [this] {
      EXPECT_EQ(reg(R_A1), NEXT);
      reg(R_V0) = NEXT_SPHERE;
    });
    fake_fn(gt::spawn_task_object_35::address, [this] { log.push_back("object35 " + std::to_string(reg(R_A2))); });
  }
  void step(u32 variant) {
    reg(R_A1) = variant;
    run(gt::companion_action_pursue_target::address);
  }
  // The pursuit's state is the byte at 4622, separate from the step byte at 4620 that the shared
  // moves use.
  void set_state(u32 s) { psp_store_u8(COMPANION + 4622, s); }
  u32 state() const { return psp_load_u8(COMPANION + 4622); }
  // A reach of 100.5 puts the companion at x = 879.5, which is 120.5 from the target at 1000. The
  // formula holds only while the target keeps the x given in SetUp.
  void reach_of(f32 r) { psp_store_float(COMPANION + 512, 1000.0f - 20.0f - r); }  // r = d - 20
  u32 point = 0, facing = 1, listed = 0, plain = 0, marked = 0, zone = 0, chosen = 0;
};

TEST_F(PursuitTest, StateZeroDecidesByReachFacingAndZone) {
  // Variant 0 accepts a reach of 100 and refuses 100.5; variant 1 accepts 70 but not 80. Within
  // reach, the answer to a turn of amount 0 decides: not facing leads to the back-off, facing
  // leads to the zone question. Too far away, nothing is asked at all.
  const struct { u32 variant; f32 reach; u32 facing, zone; Log log; u32 next, timer; } cases[] = {
      {0, 100.5f, 1, 0, {}, 1, 300},
      {1, 80.0f, 1, 0, {}, 1, 300},
      {0, 80.0f, 0, 0, {"turn sphere 0 0"}, 2, 300},
      {0x100, 100.0f, 1, 0, {"turn sphere 0 0", "zone?"}, 11, 0},  // only the low byte: variant 0
      {1, 70.0f, 1, 1, {"turn sphere 0 0", "zone?", "action 17"}, 0, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    log.clear();
    set_state(0);
    reach_of(c.reach);
    facing = c.facing;
    zone = c.zone;
    // The odd value 7 separates the three outcomes: 300 when a walk starts, 0 when the finishing
    // move starts, and still 7 when the zone refuses.
    psp_store_u16(COMPANION + 5628, 7);
    step(c.variant);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.timer);
    if (c.next == 11) {
      EXPECT_EQ(phase(), 0u);
    }
  }
  // Each pass breaks one condition alone. The first keeps the sphere but stores 0x0306, which no
  // longer matches the target's 0x0305; the second restores the match and clears the sphere.
  for (u32 sphere : {SPHERE, 0u}) {  // no target, or no sphere: the pursuit ends
    log.clear();
    set_state(0);
    psp_store_u32(COMPANION + 4636, sphere);
    psp_store_u16(COMPANION + 4632, sphere == 0 ? 0x0305 : 0x0306);
    step(0);
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

TEST_F(PursuitTest, TheApproachAndBackOffEndOnTheirTests) {
  // The rows follow the order of the checks: timer, hit points, then the three questions. Each log
  // stops at the first refusal, so an expired timer or a dead target ends the pursuit before
  // anything is asked.
  const struct { u32 timer, hp, listed, plain, marked; Log log; } cases[] = {
      {1, 100, 0, 0, 0, {"action 17"}},
      {5, 0, 0, 0, 0, {"action 17"}},
      {5, 100, 1, 0, 0, {"listed?", "action 17"}},
      {5, 100, 0, 1, 0, {"listed?", "plain?", "action 17"}},
      {5, 100, 0, 0, 1, {"listed?", "plain?", "marked?", "action 17"}},
  };
  for (u32 s : {1u, 2u}) {
    log.clear();  // a timer of 2 runs one more frame
    listed = plain = marked = 0;
    psp_store_u16(TARGET + 740, 100);
    set_state(s);
    psp_store_u16(COMPANION + 5628, 2);
    step(0);
    EXPECT_EQ(state(), 1u);  // far from the sphere: the approach goes on
    EXPECT_TRUE(std::find(log.begin(), log.end(), "action 17") == log.end());
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 1u);
    for (const auto& c : cases) {
      log.clear();
      set_state(s);
      psp_store_u16(COMPANION + 5628, c.timer);
      psp_store_u16(TARGET + 740, c.hp);
      listed = c.listed;
      plain = c.plain;
      marked = c.marked;
      step(0);
      EXPECT_EQ(log, c.log) << s;
      EXPECT_EQ(state(), 0u);
    }
  }
}

TEST_F(PursuitTest, AStuckCompanionGivesTheMonsterUp) {
  for (u32 s : {1u, 2u}) {
    log.clear();
    // Both passes expect the target in the second slot, so entries left by the first pass must be
    // wiped.
    for (u32 i = 0; i < 20; ++i) psp_store_u32(COMPANION + 4964 + 4 * i, 0);
    set_state(s);
    psp_store_u16(COMPANION + 5628, 50);
    psp_store_u16(COMPANION + 5044, 90);
    // The first slot is already taken, so the monster given up must land in the next one, at 4968,
    // without overwriting it.
    psp_store_u32(COMPANION + 4964, NEXT);
    chosen = NEXT;
    step(1);
    EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "search 1000 200000 300"}));
    EXPECT_EQ(psp_load_u32(COMPANION + 4968), TARGET);
    EXPECT_EQ(psp_load_u32(COMPANION + 4636), NEXT_SPHERE);
    EXPECT_EQ(psp_load_u16(COMPANION + 5044), 0u);
    EXPECT_EQ(state(), 0u);
    // The step above switched to the new monster's sphere; the old one is put back so that the
    // second search also starts from a valid target.
    psp_store_u32(COMPANION + 4636, SPHERE);
    set_state(s);
    psp_store_u16(COMPANION + 5044, 90);
    chosen = 0;
    step(1);
    EXPECT_EQ(state(), 3u);  // no monster left: back to the owner
    EXPECT_EQ(psp_load_u16(COMPANION + 5044), 0u);
  }
}

TEST_F(PursuitTest, TheApproachStepTurnsWhenPushedAndMovesOnAtReach) {
  // Each approach step turns by up to 1536, and a push adds a second turn of 2048. Once within
  // reach, a turn of amount 0 asks for the facing, which picks the back-off or the finishing move.
  const struct { u32 variant, pushed, facing; f32 reach; Log log; u32 next; } cases[] = {
      {0, 0, 1, 100.5f, {"turn sphere 1536 0"}, 1},
      {0, 3, 1, 100.5f, {"turn sphere 1536 0", "turn sphere 2048 0"}, 1},
      {1, 0, 0, 70.0f, {"turn sphere 1536 0", "turn sphere 0 0"}, 2},
      {0, 0, 1, 90.0f, {"turn sphere 1536 0", "turn sphere 0 0", "zone?"}, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    log.clear();
    set_state(1);
    psp_store_u16(COMPANION + 5628, 50);
    psp_store_u16(COMPANION + 5044, c.pushed);
    facing = c.facing;
    reach_of(c.reach);
    step(c.variant);
    Log expect{"listed?", "plain?", "marked?"};
    expect.insert(expect.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(log, expect);
    EXPECT_EQ(state(), c.next);
    // A step that stays in a walk takes one frame off, 50 to 49, while entering the finishing move
    // clears the timer.
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.next == 11 ? 0u : 49u);
  }
}

TEST_F(PursuitTest, TheBackOffStepMovesAwayUntilPushedOrBeyondItsLimit) {
  // The limits are inclusive: 280 for variant 0 and 250 for variant 1. Beyond them the approach
  // resumes without a turn. A push also ends the back-off, even at a reach of 10, with a turn of
  // 2048 toward the sphere. The final 1 in the log marks the back-off's own turn.
  const struct { u32 variant, pushed; f32 reach; Log log; u32 next; } cases[] = {
      {0, 0, 280.0f, {"turn sphere 1536 1"}, 2},
      {0, 0, 280.5f, {}, 1},
      {1, 0, 250.5f, {}, 1},
      {1, 0, 250.0f, {"turn sphere 1536 1"}, 2},
      {0, 1, 10.0f, {"turn sphere 2048 0"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    log.clear();
    set_state(2);
    psp_store_u16(COMPANION + 5628, 50);
    psp_store_u16(COMPANION + 5044, c.pushed);
    reach_of(c.reach);
    step(c.variant);
    Log expect{"listed?", "plain?", "marked?"};
    expect.insert(expect.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(log, expect);
    EXPECT_EQ(state(), c.next);
  }
}

TEST_F(PursuitTest, TheReturnFollowsTheOwnerAndEndsWithinReachOfIt) {
  psp_store_u32(COMPANION + 4596, 375);
  psp_store_u8(COMPANION + 4621, 0);
  psp_store_u8(COMPANION + 4620, 9);
  psp_store_u16(COMPANION + 188, 1);
  // With 375 stored at 4596, the return ends at 585 units from the owner and goes on at 585.5. A
  // push adds a turn toward the owner but does not stop the arrival from counting.
  const struct { f32 x; u32 pushed; Log log; u32 next; } cases[] = {
      {-5000.0f + 585.0f, 0, {"action 17"}, 0},
      {-5000.0f + 585.0f, 3, {"turn owner 2048 0", "action 17"}, 0},
      {-5000.0f + 585.5f, 0, {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    log.clear();
    set_state(3);
    psp_store_float(COMPANION + 512, c.x);
    psp_store_u16(COMPANION + 5044, c.pushed);
    step(0);
    // the following behaviour runs first: band 0 keeps its stance while a motion plays
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(state(), c.next);
  }
  // The last row left the companion 585.5 from the owner, still out of reach, so the push count of
  // 90 is what opens the hidden route here.
  log.clear();
  set_state(3);
  psp_store_u16(COMPANION + 5044, 90);
  step(0);
  EXPECT_EQ(log, (Log{"motion 1017 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 30000u);
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 30000u);
  EXPECT_EQ(state(), 4u);
}

TEST_F(PursuitTest, TheHiddenReturnEndsBackInTheApproach) {
  set_state(4);
  // A value the hidden route has no reason to write, so the later check on it shows that only the
  // byte at 4622 moved.
  psp_store_u8(COMPANION + 4620, 7);
  end_motion();
  step(0);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0x600u);
  EXPECT_EQ(state(), 5u);
  fake_fn(gt::linked_special_action_test::address, [] { guest_regs.r[R_V0] = 0; });
  fake_fn(gt::partner_collision_push_step::address, [] {});
  fake_fn(gs::actor_ground_contact_update::address, [] {
    if (guest_regs.r[R_T2] != 0) psp_store_u32(guest_regs.r[R_T2], 1);
  });
  fake_fn(eb::animation_frame_reached_test::address, [] { guest_regs.r[R_V0] = 0; });
  psp_store_float(COMPANION + 512, -5000.0f);  // on the owner: arrives
  log.clear();
  step(0);
  EXPECT_EQ(log, (Log{"turn owner 4096 0"}));
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(phase(), 7u);  // the pursuit keeps its own state byte
  step(0);  // the launch
  EXPECT_EQ(psp_load_u8(COMPANION + 5065), 1u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
  EXPECT_EQ(psp_load_float(COMPANION + 580), 28.0f);
  EXPECT_EQ(state(), 7u);
  // Each pass ends the current motion and so moves one state on, from 7 to 10, with motions 1101,
  // 1102 and 1103 starting in turn.
  for (u32 i = 0; i < 3; ++i) {
    end_motion();
    step(0);
  }
  EXPECT_EQ(log, (Log{"turn owner 4096 0", "motion 1100 0 0", "motion 1101 0 0", "motion 1102 4 0", "motion 1103 0 0"}));
  EXPECT_EQ(state(), 10u);
  // This test entered at state 4, after the point where the timer is put on hold, so the hold is
  // written by hand to make its release visible.
  psp_store_u16(COMPANION + 862, 30000);
  step(0);  // motion 1103 plays
  EXPECT_EQ(state(), 10u);
  end_motion();
  step(0);
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
  // Unlike the return on foot, the hidden route does not end the action: it goes back to the
  // approach with a fresh 300 frames.
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 300u);
  EXPECT_EQ(state(), 1u);
}

TEST_F(PursuitTest, EachVariantRunsItsFinishingMove) {
  // Motion and object both come from the first call, and the variant picks the pair.
  const struct { u32 variant; Log first; } cases[] = {
      {0, {"motion 1114 2 0", "object35 5"}},
      {1, {"motion 1022 0 0", "object35 4"}},
  };
  for (const auto& c : cases) {
    log.clear();
    set_state(11);
    set_phase(0);
    step(c.variant);
    EXPECT_EQ(log, c.first);
    EXPECT_EQ(state(), 11u);
  }
  log.clear();
  set_phase(3);  // the move's last step, its motion over: it answers 1
  end_motion();
  step(0);
  EXPECT_EQ(log, (Log{"action 17"}));
  // The table has entries 0 to 11, so 12 is the first state past its end and 255 the largest a
  // byte can hold.
  for (u32 s : {12u, 255u}) {
    log.clear();
    set_state(s);
    step(1);
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

}  // namespace
