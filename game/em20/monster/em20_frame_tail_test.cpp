// The em20 action frame tail, entered as every update path enters it (from em20_update, whose
// frame it releases): the kind step, the two group-6 triggers, the decision step, the action's
// routine once or twice, and the group-2 hit lockout.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, FRAME_QUERY = 0x08C20000, START = 0x08C28000;
constexpr u32 GAME_STATE = 0x08A00000, MANAGER = 0x08A80000;
// ZONE and AREA index tables of halfwords, so their entries lie at byte offsets 10 and 80 from the
// table starts.
constexpr u32 ZONE = 5, AREA = 40;

constexpr u32 STATUS = gt::actor_status_tick::address, FLAGS = gt::actor_update_state_flags_a::address;
constexpr u32 VITALS = gt::actor_update_vitals::address;
constexpr u32 LEVEL = gt::actor_update_1908::address, COUNTDOWN = gt::actor_countdown_1912_tick::address;
constexpr u32 CLEAR = gt::actor_clear_bytes_975_1555::address, RUN = em::em20_run_action_group::address;
constexpr u32 FLAG_TEST = eb::progress_flag_test::address;

// A fake that has no argument worth checking stores 0 in its slot, so the defaulted equality
// compares whole calls. The actor in a0 is not recorded; the fakes that receive it check it
// themselves.
struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// The default state meets each condition of the first trigger except the play value: flag 323
// clear, area 26 after resolving, the same area shown, scene byte 1, group 1. A test therefore
// makes it fire with play(10110) alone and can break one condition at a time.
class Em20FrameTailTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_FRAME_QUERY, FRAME_QUERY);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, START);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u16(MAP_VARIANT_TABLE, 9);  // area number 0: the update makes no area step
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, ZONE);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * ZONE, 0xFFFF);  // variant 0
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    psp_store_u16(AREA_SIDE_TABLE + 2 * AREA, 1);        // not in variant 0's form:
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * AREA, 26);  // it resolves to 26
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 1);
    for (u32 fn : {STATUS, FLAGS}) fake_fn(fn, [] {});
    fake_fn(FRAME_QUERY, [] { kit::reg(R_V0) = 1; });
    fake_fn(VITALS, [] { kit::reg(R_V0) = 19; });  // no reaction: straight to the tail
    // These four share one fake. The tail sets a1 just for LEVEL; for the others a1 holds whatever
    // an earlier step left there, so 0 is logged instead.
    for (u32 fn : {LEVEL, COUNTDOWN, CLEAR, RUN}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32) << "inside the update's frame";
        log.push_back({fn, fn == LEVEL ? reg(R_A1) : 0, 0, 0});
        // `changes` is the number of coming RUN calls that mark the action as changed: with 1, the
        // first run sets the marker and the second leaves it alone.
        if (fn == RUN && changes > 0) {
          --changes;
          psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, 1);
        }
      });
    }
    fake_fn(FLAG_TEST, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back({FLAG_TEST, reg(R_A1), 0, 0});
      // A clear flag comes back as 0x100, a nonzero word. Without the tail's 0xFF mask it would
      // read as set and neither trigger could fire.
      reg(R_V0) = (reg(R_A1) == 323 ? flag323 : flag325) | 0x100;  // only the low byte counts
    });
    // The tail reaches START through the actor's vtable, with the group in a1, the sub-action in
    // a2 and the mode in a3. The fake leaves the actor's group byte unchanged, so a later run can
    // fire again.
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back({START, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }

  // Entry is through the update because the tail releases the update's 32-byte frame. Only the log
  // is reset here: guest memory, the flags and `changes` carry over, so looping tests must rewrite
  // the fields they depend on.
  void run() {
    log.clear();
    reg(R_A0) = ACTOR;
    call(em::em20_update::address);
  }
  // CLEAR and RUN follow on every path through the tail, so dropping them leaves the calls that
  // tell which branch was taken. COUNTDOWN in the result means the decision step ran.
  std::vector<Call> tail_calls() const {
    std::vector<Call> out;
    for (const Call& c : log)
      if (c.fn != CLEAR && c.fn != RUN) out.push_back(c);
    return out;
  }
  u32 runs() const {
    u32 n = 0;
    for (const Call& c : log) n += c.fn == RUN;
    return n;
  }
  void play(u32 value) { psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, value); }

  std::vector<Call> log;
  u32 flag323 = 0, flag325 = 0, changes = 0;
};

TEST_F(Em20FrameTailTest, KindStepOnlyForKinds6And38AtLevel2) {
  struct Case {
    u32 kind, level;
    bool call;
  };
  // The level threshold is 2 or more, tried on both sides with kind 6 at 1 and 2. Kind 39 at 255
  // shows that a high level does not help a kind other than 6 or 38.
  const Case cases[] = {{6, 1, false}, {6, 2, true}, {38, 3, true}, {20, 2, false}, {39, 255, false}, {38, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, c.level);
    run();
    std::vector<Call> want;
    if (c.call) want.push_back({LEVEL, 1, 0, 0});
    want.push_back({COUNTDOWN, 0, 0, 0});
    EXPECT_EQ(tail_calls(), want);
  }
}

TEST_F(Em20FrameTailTest, EntryAtTheTailUsesTheKindInV1) {
  // Entered at 0x09d1b11c, the tail takes the kind from v1 and does not read the byte again.
  psp_store_u32(EM20_VITALS_REACTIONS, em::em20_action_frame_tail::address);
  psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, 2);
  for (u32 v1 : {6u, 20u}) {
    SCOPED_TRACE(v1);
    // The kind byte is given the opposite kind, so a tail that read it again would get both
    // results reversed.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, v1 == 6 ? 20 : 6);
    fake_fn(VITALS, [v1] {
      kit::reg(R_V0) = 0;
      kit::reg(R_V1) = v1;
    }, {regs(R_V0, R_V1)});
    run();
    // With 6 in v1 the log opens with LEVEL; with 20 the kind step is skipped and COUNTDOWN comes
    // first.
    EXPECT_EQ(log.front().fn == LEVEL, v1 == 6);
  }
}

TEST_F(Em20FrameTailTest, FirstTriggerForcesGroup6Sub0AndSkipsTheDecisionStep) {
  play(10110);
  run();
  const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}, {START, 6, 0, 1}};
  EXPECT_EQ(tail_calls(), want);
  // A fired trigger jumps past COUNTDOWN but not past the action's routine, so the forced action
  // still gets its run in the same frame.
  EXPECT_EQ(log.back().fn, RUN);
}

TEST_F(Em20FrameTailTest, SecondTriggerForcesGroup6Sub1) {
  play(10213);
  // The second trigger wants area 67, so the counterpart of area 40 changes from 26. Flag 323 is
  // not asked for, because the play value is compared before the flag.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * AREA, 67);
  run();
  const std::vector<Call> want = {{FLAG_TEST, 325, 0, 0}, {START, 6, 1, 1}};
  EXPECT_EQ(tail_calls(), want);
}

TEST_F(Em20FrameTailTest, FirstTriggerWithItsFlagSetFallsToTheSecondTest) {
  play(10110);
  flag323 = 1;
  run();
  // 10110 is not 10213: the decision step runs
  const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}, {COUNTDOWN, 0, 0, 0}};
  EXPECT_EQ(tail_calls(), want);
}

TEST_F(Em20FrameTailTest, SecondTriggerWithItsFlagSetRunsTheDecisionStep) {
  play(10213);
  flag325 = 1;
  run();
  const std::vector<Call> want = {{FLAG_TEST, 325, 0, 0}, {COUNTDOWN, 0, 0, 0}};
  EXPECT_EQ(tail_calls(), want);
}

// The jump to the action's run depends on the play value and the clear flag, not on whether the
// trigger fired.
TEST_F(Em20FrameTailTest, TriggerTestsThatFailStartNothingButStillSkipTheDecisionStep) {
  struct Case {
    const char* what;
    u32 area_id, shown, scene, group, counterpart;
  };
  // Each row breaks one condition. In the first, the shown area is 0xFFFF too, so the area
  // comparison alone fails; scene 2 fails because the byte must equal 1, not just be nonzero.
  const Case cases[] = {
      {"area none", 0xFFFF, 0xFFFF, 1, 1, 26},  {"resolves elsewhere", AREA, AREA, 1, 1, 27},
      {"another area shown", AREA, AREA + 1, 1, 1, 26}, {"no scene", AREA, AREA, 0, 1, 26},
      {"scene 2", AREA, AREA, 2, 1, 26},          {"already in group 6", AREA, AREA, 1, 6, 26},
  };
  play(10110);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area_id);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.shown);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * AREA, c.counterpart);
    run();
    const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}};
    EXPECT_EQ(tail_calls(), want);
  }
}

TEST_F(Em20FrameTailTest, AreaInItsOwnFormResolvesToItself) {
  // the side table already names variant 1 (the zone has a variant), so the id stands
  psp_store_u16(MAP_VARIANT_TABLE + 2 * ZONE, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 26);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 26);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 26, 1);
  // A lookup that took the counterpart here would resolve to 99, and the trigger would not fire.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 26, 99);
  play(10110);
  run();
  const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}, {START, 6, 0, 1}};
  EXPECT_EQ(tail_calls(), want);
  // a counterpart of 0xFFFF keeps the id too
  psp_store_u16(AREA_SIDE_TABLE + 2 * 26, 0);
  // Side 0 now differs from variant 1, so the counterpart is consulted, and 0xFFFF there leaves 26
  // standing.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 26, 0xFFFF);
  run();
  EXPECT_EQ(tail_calls(), want);
}

TEST_F(Em20FrameTailTest, ChangedActionRunsTwiceAndClearsTheMarker) {
  changes = 1;
  run();
  EXPECT_EQ(runs(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED), 0u);
  EXPECT_EQ(log[1].fn, CLEAR);  // the decision step, then the clear, then the runs
}

TEST_F(Em20FrameTailTest, UnchangedActionRunsOnceAndKeepsTheMarker) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, 0);
  run();
  EXPECT_EQ(runs(), 1u);
  // a second change during the second run is left for the next frame
  changes = 2;
  // Both runs set the marker, but the tail tests it once, after the first, and stores 0 after the
  // second. There is no third run and the marker ends at 0.
  run();
  EXPECT_EQ(runs(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED), 0u);
}

TEST_F(Em20FrameTailTest, Group2WithSurvivalHold1LatchesTheHitLockout) {
  struct Case {
    u32 group, hold, lockout;
  };
  // A lockout of 7 means the preset byte was left alone. The hold is compared as a signed byte, so
  // 0x81 is -127 and does not match 1, although its low bit is set.
  const Case cases[] = {{2, 1, 2}, {2, 0, 7}, {2, 0x81, 7}, {1, 1, 7}, {3, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " hold " << c.hold);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD, c.hold);
    psp_store_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT, 7);
    run();
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT), c.lockout);
  }
}

}  // namespace
