// ResidentActorX's small virtual operations: the effect cues (arming, each motion's windows and
// spawns), the companion, the periodic effect, the kind-4 hold trigger and the linked query.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

#include <set>
#include <sstream>

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

// Address that SetUp stores in the global word 0x089CC438. The periodic effect finds its 16-bit
// counter at +0x1C from here.
constexpr u32 GAME_STATE = 0x08B80000;
// Second object for the linked query. Its address goes into the actor's word 1476, and a 0 there
// means no link.
constexpr u32 PARTNER = 0x08C40000;

std::string num(f32 x) {
  std::ostringstream s;
  s << x;
  return s.str();
}

// The frame window test and the scaled spawner are replaced by fakes writing to one event list, so
// a test sees which frames were asked, in what order, and which spawns followed each answer.
class ResxEffectsTest : public ResxTest {
 protected:
  std::set<f32> hits;  // the frames whose windows layer 0 passes

  void SetUp() override {
    ResxTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    // The query is logged before it is answered, so a miss leaves a "w" event too. The lookup in
    // hits is an exact float comparison, so a test must list precisely the frame value the code
    // computes.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("w " + num(guest_regs.f[12]));
      reg(R_V0) = hits.count(guest_regs.f[12]) != 0 ? 1 : 0;
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("s " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + num(guest_regs.f[12]));
    });
  }
  // Runs the cues directly for one motion key, bypassing the arming byte at 1952 that the update
  // routine checks first.
  void cues(u32 key) {
    psp_store_u16(ACTOR + 804, key);
    step(gt::resx_effect_cues::address);
  }
};

// The first call only moves byte 1952 from 0 to 1: no window is tested, although frame 66 would
// hit, and halfword 1958 stays 0. The second call runs the cues and records key 1014 there.
TEST_F(ResxEffectsTest, UpdateArmsTheCuesFirstAndRunsThemOnlyWhileArmed) {
  hits = {66.0f};
  psp_store_u16(ACTOR + 804, 1014);
  psp_store_u8(ACTOR + 1952, 0);
  step(gt::resx_effect_cues_update::address);
  EXPECT_EQ(u8_at(1952), 1u);
  EXPECT_EQ(take(), Events{});
  EXPECT_EQ(u16_at(1958), 0u);
  step(gt::resx_effect_cues_update::address);
  EXPECT_EQ(take(), (Events{"w 66", "s 6 3 0.7"}));
  EXPECT_EQ(u16_at(1958), 1014u);
  // Armed means exactly 1, not merely nonzero: 2 and 255 run nothing and are left as they were.
  for (u32 state : {2u, 255u}) {
    psp_store_u8(ACTOR + 1952, state);
    step(gt::resx_effect_cues_update::address);
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(u8_at(1952), state);
  }
}

TEST_F(ResxEffectsTest, EachMotionTestsItsFramesAndSpawnsOnAHit) {
  struct Case {
    u32 key;
    std::set<f32> hits;
    Events events;
  };
  // The two frames of 1015 are independent, so both can spawn in one call. Those of 1016 are
  // alternatives: a hit at 10 skips the query for 14, and the pair of spawns appears once even
  // when both would hit. Keys 1013 and 0xFFFF have no cue, so they ask nothing despite the frames
  // offered.
  const Case cases[] = {
      {1014, {}, {"w 66"}},
      {1014, {66.0f}, {"w 66", "s 6 3 0.7"}},
      {1015, {}, {"w 16", "w 30"}},
      {1015, {16.0f}, {"w 16", "s 4 3 2", "w 30"}},
      {1015, {30.0f}, {"w 16", "w 30", "s 17 3 3.5"}},
      {1015, {16.0f, 30.0f}, {"w 16", "s 4 3 2", "w 30", "s 17 3 3.5"}},
      {1016, {}, {"w 10", "w 14"}},
      {1016, {10.0f}, {"w 10", "s 6 3 1.2", "s 9 3 1.2"}},
      {1016, {14.0f}, {"w 10", "w 14", "s 6 3 1.2", "s 9 3 1.2"}},
      {1016, {10.0f, 14.0f}, {"w 10", "s 6 3 1.2", "s 9 3 1.2"}},
      {1063, {2.0f}, {"w 2", "s 2 7 0.8"}},
      {1071, {34.0f}, {"w 34", "s 2 6 1"}},
      {1071, {}, {"w 34"}},
      {1013, {66.0f, 16.0f, 10.0f}, {}},
      {0xFFFF, {66.0f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    hits = c.hits;
    // Speed 1 keeps the cue frame of 1063 at 2, the value its row expects.
    psp_store_float(ACTOR + 1200, 1.0f);
    cues(c.key);
    EXPECT_EQ(take(), c.events);
    // The key is recorded even when it has no cue, as the rows for 1013 and 0xFFFF show.
    EXPECT_EQ(u16_at(1958), c.key);
  }
  // The motion speed scales the cue frame of 1063.
  hits = {1.0f, 4.0f};
  // 2 * 0.5 gives frame 1 and 2 * 2 gives frame 4. Both are exact floats, so they match the
  // entries in hits.
  for (f32 speed : {0.5f, 2.0f}) {
    psp_store_float(ACTOR + 1200, speed);
    cues(1063);
    EXPECT_EQ(take(), (Events{"w " + num(2.0f * speed), "s 2 7 0.8"}));
  }
}

// The routine supplies a1 = 0 itself, passes the caller's a2 on, and hands back the spawner's v0
// unchanged.
TEST_F(ResxEffectsTest, CompanionIsTheSpawnersTailCall) {
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 4u);
    log("class01");
    reg(R_V0) = 0x0ABC0001;
  });
  reg(R_A0) = ACTOR;
  // A value other than 0, so the check in the fake fails if the routine merely passes a1 through.
  reg(R_A1) = 0x99;
  reg(R_A2) = 4;
  run(gt::resx_spawn_companion::address);
  EXPECT_EQ(take(), (Events{"class01"}));
  EXPECT_EQ(reg(R_V0), 0x0ABC0001u);
}

// The counter is taken as unsigned: 65520 is 60 * 1092 and fires, whereas read as signed it would
// be -16 and would not. 65535 leaves a remainder of 15. Zero counts as a multiple.
TEST_F(ResxEffectsTest, PeriodicEffectOnEverySixtiethCounterValue) {
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 11u);
    // a3 is a pointer, so the four floats (0, 20, 0, 0) are read from guest memory during the
    // call.
    EXPECT_EQ(psp_load_float(reg(R_A3) + 0), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 20.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 12), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    log("class06");
  });
  for (u32 counter : {0u, 60u, 120u, 65520u, 59u, 65535u, 1u, 61u}) {
    SCOPED_TRACE(counter);
    psp_store_u16(GAME_STATE + 0x1C, counter);
    step(gt::resx_periodic_effect::address);
    EXPECT_EQ(take(), counter % 60 == 0 ? (Events{"class06"}) : Events{});
  }
}

// All the conditions must hold at once: kind 4, byte 1755 set, posture 0, and an action set other
// than 4, 5 or 6. Each refusing row breaks one of them.
TEST_F(ResxEffectsTest, Kind4HoldTriggerActsOnlyOnAFreeControlledKind4) {
  fake_fn(gs::spawn_class18::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(guest_regs.f[12], 100.0f);
    EXPECT_EQ(guest_regs.f[13], 1.0f);
    // a3 is logged as signed because the hold time must arrive sign-extended: 0xFFFF shows up as
    // -1.
    log("class18 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(kit::as_signed(reg(R_A3))));
  });
  struct Case {
    u32 kind, controlled, posture, set;
    bool acts;
  };
  const Case cases[] = {{4, 1, 0, 0, true},  {4, 1, 0, 7, true},  {4, 1, 0, 3, true},  {5, 1, 0, 0, false},
                        {4, 0, 0, 0, false}, {4, 1, 2, 0, false}, {4, 1, 0, 4, false}, {4, 1, 0, 5, false},
                        {4, 1, 0, 6, false}};
  for (u32 duration : {300u, 0xFFFFu}) {
    // The hold time comes from row 4 of the kind parameter table.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 4 + ACTOR_KIND_PARAMS_HOLD_TIME, duration);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " controlled " << c.controlled << " posture "
                                      << c.posture << " set " << c.set << " duration " << duration);
      psp_store_u8(ACTOR + 488, c.kind);
      psp_store_u8(ACTOR + 1755, c.controlled);
      psp_store_u8(ACTOR + 640, c.posture);
      psp_store_u8(ACTOR + 664, c.set);
      // Start values that no acting case would leave behind, so a refused case can be told from
      // one that wrote something.
      psp_store_u8(ACTOR + 1205, 1);
      psp_store_u16(ACTOR + 1220, 7);
      psp_store_u32(ACTOR + 1044, 7);
      step(gt::resx_kind4_hold_trigger::address);
      // The same hold time is kept in two widths. For 0xFFFF, halfword 1220 holds the raw 65535,
      // while word 1044 and the spawn argument hold -1. For 300 all three agree.
      const s32 d = static_cast<s16>(duration);
      EXPECT_EQ(take(), c.acts ? (Events{"class18 2 0 " + std::to_string(d), "change 4 4 0"}) : Events{});
      EXPECT_EQ(u8_at(1205), c.acts ? 0u : 1u);
      EXPECT_EQ(u16_at(1220), c.acts ? duration : 7u);
      EXPECT_EQ(u32_at(1044), c.acts ? static_cast<u32>(d) : 7u);
    }
  }
}

TEST_F(ResxEffectsTest, LinkedQueryAsksForThePartnersPairInTheSameArea) {
  fake_fn(eb::actor_byte_pair_equals::address, [this] {
    EXPECT_EQ(reg(R_A0), PARTNER);
    // Compares the partner's real bytes with the pair asked for, so the rows reveal which pair
    // that is: (0, 6) succeeds, (0, 5) and (1, 6) fail.
    reg(R_V0) = psp_load_u8(PARTNER + 664) == reg(R_A1) && psp_load_u8(PARTNER + 665) == reg(R_A2) ? 1 : 0;
  });
  struct Case {
    u32 code, partner, partner_area, action, sub, answer;
  };
  // Code 0x100 answers like 0 while 1 does not, so the upper byte plays no part. With a null link
  // the answer must come without calling the pair test, whose fake insists on PARTNER as its
  // argument.
  const Case cases[] = {{0, PARTNER, 9, 0, 6, 1}, {0x100, PARTNER, 9, 0, 6, 1}, {1, PARTNER, 9, 0, 6, 0},
                        {0, 0, 9, 0, 6, 0},       {0, PARTNER, 8, 0, 6, 0},     {0, PARTNER, 9, 0, 5, 0},
                        {0, PARTNER, 9, 1, 6, 0}};
  psp_store_u16(ACTOR + 666, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.partner << " " << c.partner_area << " " << c.action << ","
                                    << c.sub);
    psp_store_u32(ACTOR + 1476, c.partner);
    psp_store_u16(PARTNER + 666, c.partner_area);
    psp_store_u8(PARTNER + 664, c.action);
    psp_store_u8(PARTNER + 665, c.sub);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.code;
    run(gt::resx_linked_action_query::address);
    EXPECT_EQ(reg(R_V0), c.answer);
  }
}

}  // namespace
