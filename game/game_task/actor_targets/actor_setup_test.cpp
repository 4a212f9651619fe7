// The action routine by action byte, the set-up of vitals, size and first motion, the frame
// update (area scan, outcome handlers, reach request, stage rule, second run) and the motion-frame
// effects.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Fixed guest addresses for the objects the routines reach through memory. They lie at least 0x100
// bytes apart, and the large ones further, because the tests write at offsets such as ACTOR + 1973
// and GAME_STATE + 0x6AF12. A new block must not overlap the peers, which start at 0x08C10000 with
// 0x1000 bytes per slot.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C7C000;
constexpr u32 CHANGE = 0x08C7D000;     // the class operation +136
constexpr u32 OPERATION = 0x08C7D100;  // +244
constexpr u32 REGISTRY = 0x08C60000;
constexpr u32 GAME_STATE = 0x08C70000;
constexpr u32 AREA_MANAGER = 0x08C74000;
using Change = std::tuple<u32, u32, u32>;

// Shared ground for the tests here: an actor whose first word points to a class table, with the
// operation at +136 replaced by a recorder. A test reads `changes` to see which action, argument
// and third value the code under test asked for, in call order.
class SetupTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 136, CHANGE);
    psp_store_u32(VT + 244, OPERATION);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      changes.emplace_back(kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3));
    });
    // The code finds the registry, game state and area manager through pointer words at these
    // global addresses, so the pointers must be in place before a routine runs.
    psp_store_u32(0x09C121B0, REGISTRY);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
  }
  std::vector<Change> changes;
};

// Runs the routine for each action byte and recognises the group it landed in by side effects,
// since the group switches themselves are not replaced.
TEST_F(SetupTest, ActionRoutineByActionByte) {
  const u32 entries[8] = {0x09adb7a4, 0x09adb7b4, 0x09adb7c4, 0x09adb7d4,
                          0x09adb7e4, 0x09adb7f4, 0x09adb804, 0x09adb814};
  // The group switches are linked for real: each shows itself by the first step of one of its
  // sub-actions, the motion record it starts, the countdown it loads and whether it records the
  // pair. By entry: groups 0 to 7 (2 runs group 0's switch, 7 group 6's).
  struct Shows {
    u32 subaction;
    std::vector<u32> motions;
    u32 countdown;
    bool records_pair;
  };
  // Row i describes the group behind entries[i]. A countdown of 0xABCD means the preset was left
  // alone; group 5 is the one that loads its own value, 100.
  const Shows shows[8] = {{1, {1}, 0xABCD, true},  {1, {9}, 0xABCD, true},  {1, {1}, 0xABCD, true},
                          {1, {17}, 0xABCD, true}, {1, {61}, 0xABCD, false}, {5, {}, 100, false},
                          {0, {}, 0xABCD, false},  {0, {}, 0xABCD, false}};
  fake_logged(gt::actor_set_motion::address, "motion");
  fake_fn(gt::actor_begin_action::address, [] {});
  // The tables of the switches that jump: sub-action 1's case entry of groups 0, 1 and 4.
  psp_store_u32(0x09C0D158 + 4, 0x09adbd3c);
  psp_store_u32(0x09C0D188 + 4, 0x09adcf2c);
  psp_store_u32(0x09C0D1C8 + 4, 0x09add724);
  // The table names the case entries in reverse, to show the byte indexes the table.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(ACTION_ROUTINES + 4 * i, entries[7 - i]);
  for (u32 action = 0; action < 8; ++action) {
    SCOPED_TRACE(action);
    // The table is stored reversed, so action a runs entries[7 - a] and has to match row 7 - a.
    // Action 7, for example, lands on entries[0] and shows motion 1 with the pair recorded.
    const Shows& w = shows[7 - action];
    forget(gt::actor_set_motion::address);
    psp_store_u8(ACTOR + 664, action);
    psp_store_u8(ACTOR + 665, w.subaction);
    // The first step runs only from step 0, and the previous pass left 1 here.
    psp_store_u8(ACTOR + 469, 0);
    psp_store_u32(ACTOR + 1044, 0xABCD);
    // 0xEE is outside the action range 0 to 7, so an untouched byte cannot be mistaken for a
    // recorded action.
    psp_store_u8(ACTOR + 1120, 0xEE);
    reg(R_A0) = ACTOR;
    run(gt::actor_run_action_routine::address);
    EXPECT_EQ(args_of(gt::actor_set_motion::address, 1), w.motions);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), w.countdown);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), w.records_pair ? action : 0xEEu);
  }
  // 8 is the first value past the eight-entry table. For such bytes the routine must do nothing:
  // no motion starts and the step stays 0.
  for (u32 action : {8u, 9u, 255u}) {
    forget(gt::actor_set_motion::address);
    psp_store_u8(ACTOR + 469, 0);
    psp_store_u8(ACTOR + 664, action);
    reg(R_A0) = ACTOR;
    run(gt::actor_run_action_routine::address);
    EXPECT_TRUE(args_of(gt::actor_set_motion::address, 1).empty());
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 0u);
  }
}

// Each replaced call pushes its own number, so one vector comparison checks both which calls
// happen and their order: 10 and 11 for the scaled value with selector 0 or 1, 20 for the flag, 30
// for size, 40 for the first motion, 50 for the layer motion, 60 for the class operation.
TEST_F(SetupTest, VitalsSizeAndFirstMotion) {
  std::vector<u32> log;
  fake_fn(gt::kind_value_scaled::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    log.push_back(10 + kit::reg(R_A1));
    // Selector 0 answers with more than 16 bits, so 0x10500 must come back as 0x500 from +740 and
    // +1054.
    kit::reg(R_V0) = kit::reg(R_A1) == 0 ? 0x10500 : 300;  // stored as 16 bits
  });
  fake_fn(gt::actor_set_flag_1755::address, [&] { log.push_back(20); });
  fake_fn(gt::actor_apply_size_percent::address, [&] {
    log.push_back(30);
    // Checked inside the call because order matters: +1200 has to hold 1.0 by the time the size
    // percentage is applied.
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  });
  fake_fn(gt::actor_set_motion_from_kind_table::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), 1u);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
    log.push_back(40);
  });
  fake_fn(gt::actor_set_layer_motion::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), 1201u);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
    EXPECT_EQ(kit::reg(R_T0), 1u);
    log.push_back(50);
  });
  fake_fn(OPERATION, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    log.push_back(60);
  });
  // Presets every field with a value the set-up would not leave by accident (flags 1, +624 at
  // 7.0), so a later check can tell "cleared" or "written" from "not touched". +1048 is
  // deliberately not preset and carries over from one call to the next.
  const auto setup = [&](u32 kind, u32 variant) {
    log.clear();
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u16(ACTOR + 1198, variant);
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 544 + 4 * i, 2.0f);
    psp_store_float(ACTOR + 624, 7.0f);
    psp_store_u8(ACTOR + 767, 1);
    psp_store_u8(ACTOR + 768, 1);
    psp_store_u8(ACTOR + 1206, 1);
    psp_store_u8(ACTOR + 640, 1);
    reg(R_A0) = ACTOR;
    run(gt::actor_setup_vitals_and_motion::address);
  };
  // The set-up, then action 0 with argument 1 through the class operation (on a fresh stack).
  psp_store_u8(ACTOR + 488, 5);
  reg(R_A0) = ACTOR;
  run(gt::actor_setup_and_enter_action::address);
  // Kind 5 skips the flag call (20), and with +1048 not yet set it skips the layer motion (50)
  // too.
  EXPECT_EQ(log, (std::vector<u32>{10, 30, 40, 60}));
  EXPECT_EQ(changes, (std::vector<Change>{{0, 1, 0}}));
  changes.clear();
  setup(3, 0x0100);  // only the low byte counts: the normal variant
  EXPECT_EQ(log, (std::vector<u32>{10, 20, 30, 40, 60}));
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x500u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1054), 0x500u);
  // Kind 3 replaces the preset 7.0 with the unscaled size, 2.0. The normal variant clears +768 and
  // leaves +767 at its preset 1; the small variant below does the reverse.
  EXPECT_EQ(psp_load_float(ACTOR + 624), 2.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 768), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 767), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  setup(69, 0x0001);  // the small variant
  // The small variant asks for a second value with selector 1 (entry 11), and that answer, 300,
  // ends up in +740 and +1054 in place of 0x500. It also sets +1048, which brings in the layer
  // motion (50).
  EXPECT_EQ(log, (std::vector<u32>{10, 20, 11, 30, 40, 50, 60}));
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 300u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1054), 300u);
  EXPECT_EQ(psp_load_float(ACTOR + 552), 2.0f * 0.85f);
  EXPECT_EQ(psp_load_float(ACTOR + 624), 2.0f * 0.85f);
  EXPECT_EQ(psp_load_u8(ACTOR + 767), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 768), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1048), 1u);
  // Another kind keeps +1048 (here still 1, so the second layer's motion too) and its sizes.
  setup(5, 0);
  EXPECT_EQ(log, (std::vector<u32>{10, 30, 40, 50, 60}));
  EXPECT_EQ(psp_load_float(ACTOR + 624), 7.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 767), 1u);
  // +1973 from the signed +1170.
  for (const auto& [variant, mark] : {std::pair{1u, 1u}, std::pair{2u, 0u}, std::pair{0x101u, 1u}}) {
    psp_store_u8(ACTOR + 1170, variant);
    // 9 is neither expected result, so reading 0 or 1 afterwards proves the set-up wrote the byte.
    psp_store_u8(ACTOR + 1973, 9);
    setup(5, 0);
    EXPECT_EQ(psp_load_u8(ACTOR + 1973), mark) << variant;
  }
  // The second entry runs the set-up alone.
  log.clear();
  reg(R_A0) = ACTOR;
  run(0x09adaa28);
  EXPECT_EQ(log.back(), 60u);
  // `changes` was last cleared before the first direct set-up, so being empty here shows that none
  // of the set-ups since then entered an action.
  EXPECT_TRUE(changes.empty());
}

// Drives the whole frame update with its callees replaced. The log gives the order within a frame:
// 1 status tick, 2 vitals, 3 begin action, 4 and 5 the step timer resets, 6 the gauge-3 threshold.
class FrameUpdateTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    psp_store_u8(ACTOR + 488, 30);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u8(ACTOR + 664, 1);
    // Every action runs the switch of group 0 with sub-action 8, the gauge-0 raise: the threshold
    // call of its first step counts the runs (and starts the step again, as a change of action
    // would).
    for (u32 i = 0; i < 8; ++i) psp_store_u32(ACTION_ROUTINES + 4 * i, 0x09adb7a4);
    psp_store_u8(ACTOR + 665, 8);
    psp_store_u32(0x09C0D158 + 4 * 8, 0x09adbdac);  // the switch's case entry of sub-action 8
    fake_fn(gt::actor_gauge0_raise_threshold::address, [this] {
      ++routine_runs;
      // Putting the step back to 0 makes a second run in the same frame reach this call again;
      // otherwise routine_runs could not count it.
      psp_store_u8(ACTOR + 469, 0);
      // Works once: the first run raises +1207 as if an action had been set, and the second run
      // leaves it alone, so the repeat ends after two runs.
      if (set_action_once) {
        set_action_once = false;
        psp_store_u8(ACTOR + 1207, 1);
      }
    });
    fake_fn(gt::actor_set_motion::address, [] {});
    fake_fn(gt::actor_status_tick::address, [this] { log.push_back(1); });
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_NE(kit::reg(R_A1), 0u);
      log.push_back(2);
      // The outcome is the low byte alone. The 0xAB00 above it would send the table lookup astray
      // if the caller used the whole word.
      kit::reg(R_V0) = 0xAB00 | outcome;
    });
    fake_logged(gt::actor_post_priority_request::address, "request", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A2), 144u);
      // Writes 9 so that a later 1 in +1205 can only have been stored after the request returned.
      psp_store_u8(ACTOR + 1205, 9);
    });
    fake_fn(gt::actor_begin_action::address, [this] { log.push_back(3); });
    fake_fn(gt::actor_reset_step_timer_a::address, [this] { log.push_back(4); });
    fake_fn(gt::actor_reset_step_timer_c::address, [this] { log.push_back(5); });
    fake_fn(gt::actor_gauge3_raise_threshold::address, [this] { log.push_back(6); });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      EXPECT_EQ(kit::reg(R_A1), 358u);
      // Both answers are nonzero as words and differ in the low byte, so a caller testing the full
      // register would see the flag as set every time.
      kit::reg(R_V0) = flag358 ? 0x101 : 0x100;
    });
    // The outcome table: code i names handler i of the frame update.
    const u32 handlers[] = {0x09adabe0, 0x09adac04, 0x09adac30, 0x09adac5c,
                            0x09adac80, 0x09adad38, 0x09adadac, 0x09adadb4};
    // The table has 19 codes but eight handlers, so they repeat: code 11 runs handler 11 % 8 = 3.
    for (u32 i = 0; i < 19; ++i) psp_store_u32(OUTCOME_HANDLERS + 4 * i, handlers[i % 8]);
    // Each frame starts the countdown at 5, so a single update must not reach its end.
    fake_fn(gt::actor_run_action_dispatch::address, [] { ADD_FAILURE() << "the countdown ran out"; });
  }
  // Runs one frame from a known state. Actor fields other than the step and the countdown keep
  // their values between calls, so a test must reset those it depends on itself.
  void update() {
    log.clear();
    forget(gt::actor_post_priority_request::address);
    changes.clear();
    routine_runs = 0;
    psp_store_u8(ACTOR + 469, 0);
    psp_store_u16(ACTOR + 1912, 5);
    reg(R_A0) = ACTOR;
    run(gt::actor_frame_update::address);
  }
  // Builds an actor and enters it in a registry slot. The nonzero +1198 keeps it from counting as
  // idle; a caller wanting an idle peer then writes +1198 = 0 and +664 = 6. +664 is not reset
  // here, so a slot reused by a later case keeps the old value.
  u32 peer(u32 slot, u32 kind, u32 status, u32 area = 7) {
    const u32 p = 0x08C10000 + 0x1000 * slot;
    psp_store_u32(REGISTRY + 4640 + 4 * slot, p);
    psp_store_u8(p + 488, kind);
    psp_store_u8(p + 1209, status);
    psp_store_u16(p + 666, area);
    psp_store_u16(p + 1198, 1);
    return p;
  }
  // update() loads 5, so any other value means the frame got as far as the countdown.
  bool countdown_ran() { return psp_load_u16(ACTOR + 1912) != 5; }
  // 19 is the first code past the outcome table, so by default no handler runs.
  u32 outcome = 19, routine_runs = 0;
  bool flag358 = false, set_action_once = false;
  std::vector<u32> log;
  std::vector<u32> requests() const { return args_of(gt::actor_post_priority_request::address, 1); }
};

TEST_F(FrameUpdateTest, AreaScanRaisesTheRequest) {
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 40 + ACTOR_KIND_PARAMS_FLAGS, 0x04);  // kind 40 is watched
  update();
  EXPECT_EQ(log, (std::vector<u32>{1, 2}));  // status tick, vitals; outcome 19 runs no handler
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(countdown_ran());
  EXPECT_EQ(routine_runs, 1u);
  // (peers: kind, status, idle) -> request raised
  struct Peer { u32 kind, status; bool idle; u32 area; };
  // A watched peer with nonzero status in the actor's area is enough by itself. With status 0 it
  // also needs an idle actor in that same area, and an idle actor without a watched peer raises
  // nothing.
  const struct { std::vector<Peer> peers; bool raised; } cases[] = {
      {{{40, 1, false, 7}}, true},
      {{{40, 0, false, 7}}, false},
      {{{40, 0, false, 7}, {30, 5, true, 7}}, true},    // any idle actor of the area
      {{{30, 5, true, 7}}, false},
      {{{40, 1, false, 8}}, false},                     // another area
      {{{41, 1, false, 7}}, false},                     // not watched
      {{{40, 0, false, 7}, {30, 5, true, 8}}, false},
  };
  for (const auto& c : cases) {
    // Peers from the previous case stay registered until their slots are cleared.
    for (u32 s = 0; s < 20; ++s) psp_store_u32(REGISTRY + 4640 + 4 * s, 0);
    u32 slot = 3;
    for (const Peer& p : c.peers) {
      const u32 a = peer(slot++, p.kind, p.status, p.area);
      if (p.idle) {
        psp_store_u16(a + 1198, 0);
        psp_store_u8(a + 664, 6);
      }
    }
    psp_store_u8(ACTOR + 1205, 0);
    update();
    EXPECT_EQ(requests(), c.raised ? std::vector<u32>{1} : std::vector<u32>{});
    // The request is made between the status tick and the vitals, unlike the reach request, which
    // follows the vitals.
    EXPECT_EQ(log, c.raised ? (std::vector<u32>{1, 3, 2}) : (std::vector<u32>{1, 2}));
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.raised ? 1u : 0u);
  }
  // The list has 20 slots: a word after it is not an actor.
  for (u32 s = 0; s < 20; ++s) psp_store_u32(REGISTRY + 4640 + 4 * s, 0);
  // peer() also fills slot 0, which the next line empties again, leaving the pointer only at index
  // 20 (80 / 4), just past the list.
  psp_store_u32(REGISTRY + 4640 + 80, peer(0, 40, 1));
  psp_store_u32(REGISTRY + 4640, 0);
  update();
  EXPECT_TRUE(requests().empty());
  psp_store_u32(REGISTRY + 4640 + 80, 0);
  // Pending, or in action 6: no scan.
  for (u32 s = 0; s < 20; ++s) psp_store_u32(REGISTRY + 4640 + 4 * s, 0);
  peer(0, 40, 1);
  psp_store_u8(ACTOR + 1348, 1);
  update();
  EXPECT_TRUE(requests().empty());
  psp_store_u8(ACTOR + 1348, 0);
  psp_store_u8(ACTOR + 664, 6);
  update();
  EXPECT_TRUE(requests().empty());
  // The same peer raises the request once both blocks are lifted, which shows that the blocks, and
  // not the peer, kept the earlier frames quiet.
  psp_store_u8(ACTOR + 664, 1);
  update();
  EXPECT_EQ(requests(), std::vector<u32>{1});
}

// Codes 4 and 5 depend on direction and are covered by the second table. Codes 0x13 and 0xFF lie
// past the 19 entries and leave only the normal frame, log {1, 2}.
TEST_F(FrameUpdateTest, OutcomeHandlers) {
  const struct { u32 code; std::vector<u32> log; std::vector<Change> changes; } cases[] = {
      {0, {1, 2}, {{5, 0, 2}}},    {1, {1, 2, 4}, {{4, 3, 2}}}, {2, {1, 2, 5}, {{0, 8, 2}}},
      {3, {1, 2}, {{4, 5, 2}}},    {6, {1, 2, 6}, {}},          {7, {1, 2}, {}},
      {8 + 3, {1, 2}, {{4, 5, 2}}}, {0x13, {1, 2}, {}},         {0xFF, {1, 2}, {}},
  };
  for (const auto& c : cases) {
    outcome = c.code;
    update();
    EXPECT_EQ(log, c.log) << c.code;
    EXPECT_EQ(changes, c.changes) << c.code;
    EXPECT_TRUE(countdown_ran()) << c.code;  // every handler goes on with the rest
    EXPECT_EQ(routine_runs, 1u) << c.code;
  }
  // The directional reactions: x = +864 - yaw.
  psp_store_u32(ACTOR + 500, 0x11000);
  // Handler 4 picks 0 for x from 0x4000 to 0x7FFF, 1 from 0x8000 to 0xBFFF and 2 otherwise; it
  // also falls back to 2 when +640 is nonzero or +1408 is not positive as a signed 16-bit value (0
  // and 0x8000 both fail). Handler 5 splits at 0x8000 while +640 is 0 and then clears +1205; with
  // +640 at 3 it takes 1 even for x = 0x1000 and keeps +1205.
  const struct { u32 handler, x, part, mode; Change change; u32 step; } directions[] = {
      {4, 0x4000, 1, 0, {4, 0, 2}, 7}, {4, 0x7FFF, 1, 0, {4, 0, 2}, 7}, {4, 0x8000, 1, 0, {4, 1, 2}, 7},
      {4, 0xBFFF, 1, 0, {4, 1, 2}, 7}, {4, 0xC000, 1, 0, {4, 2, 2}, 7}, {4, 0x3FFF, 1, 0, {4, 2, 2}, 7},
      {4, 0x4000, 0, 0, {4, 2, 2}, 7}, {4, 0x4000, 0x8000, 0, {4, 2, 2}, 7}, {4, 0x4000, 1, 1, {4, 2, 2}, 7},
      {5, 0x7FFF, 0, 0, {4, 0, 2}, 0}, {5, 0x8000, 0, 0, {4, 1, 2}, 0}, {5, 0x1000, 0, 3, {4, 1, 2}, 7},
  };
  for (const auto& d : directions) {
    outcome = d.handler;
    psp_store_u16(ACTOR + 864, 0x1000 + d.x);
    psp_store_u16(ACTOR + 1408, d.part);
    psp_store_u8(ACTOR + 640, d.mode);
    psp_store_u8(ACTOR + 1205, 7);
    update();
    EXPECT_EQ(changes, std::vector<Change>{d.change}) << d.handler << " " << std::hex << d.x;
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), d.step) << d.handler << " " << std::hex << d.x;
  }
}

// No peers are registered, so the request with value 2 comes from the object at registry +264 and
// not from the area scan.
TEST_F(FrameUpdateTest, ReachRequestAndTheSecondRun) {
  constexpr u32 OBJECT = 0x08C50000;
  psp_store_u32(REGISTRY + 264, OBJECT);
  psp_store_float(OBJECT + 16, 100.0f);
  psp_store_u8(OBJECT + 22, 1);
  psp_store_u16(OBJECT + 24, 7);
  update();
  EXPECT_EQ(requests(), std::vector<u32>{2});
  EXPECT_EQ(log, (std::vector<u32>{1, 2, 3}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
  psp_store_u8(ACTOR + 1348, 1);
  update();
  EXPECT_TRUE(requests().empty());
  psp_store_u8(ACTOR + 1348, 0);
  // The object must be in the actor's area, 7; moving it to 8 stops the request and also keeps it
  // out of the checks that follow.
  psp_store_u16(OBJECT + 24, 8);
  update();
  EXPECT_TRUE(requests().empty());
  // An action set meanwhile: the routine runs again and +1207 is cleared.
  set_action_once = true;
  update();
  EXPECT_EQ(routine_runs, 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
  // +975 and +1555 cleared before the routine.
  psp_store_u8(ACTOR + 975, 3);
  psp_store_u8(ACTOR + 1555, 3);
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 975), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1555), 0u);
}

// Starts with every condition of the rule met, then breaks them one at a time. When the rule
// holds, the countdown is skipped even if no action change follows.
TEST_F(FrameUpdateTest, StageRule) {
  psp_store_u16(GAME_STATE + 0x6AF12, 11201);
  psp_store_u16(GAME_STATE + 0x6AF0E, 252);
  psp_store_u16(ACTOR + 666, 252);
  psp_store_u8(GAME_STATE + 1058, 1);
  psp_store_u32(AREA_MANAGER + 644, 1);
  psp_store_u16(MAP_VARIANT_TABLE + 2, 0xFFFF);  // variant 0
  // Of these values of +1170, 3 and 2 choose the argument of action 6 (4 and 3), while 1 and 0xFE
  // leave the action as it is.
  const struct { u32 variant; std::vector<Change> changes; } variants[] = {
      {3, {{6, 4, 0}}}, {2, {{6, 3, 0}}}, {1, {}}, {0xFE, {}},
  };
  for (const auto& v : variants) {
    psp_store_u8(ACTOR + 1170, v.variant);
    update();
    EXPECT_EQ(changes, v.changes) << v.variant;
    EXPECT_FALSE(countdown_ran()) << v.variant;
  }
  psp_store_u8(ACTOR + 1170, 3);
  // In action 6, or with +1058 not 1: the rule holds but changes nothing.
  psp_store_u8(ACTOR + 664, 6);
  update();
  EXPECT_TRUE(changes.empty());
  psp_store_u8(ACTOR + 664, 1);
  psp_store_u8(GAME_STATE + 1058, 2);
  update();
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(countdown_ran());
  psp_store_u8(GAME_STATE + 1058, 1);
  // Each condition failing runs the countdown instead.
  const auto countdown_instead = [this] {
    update();
    return countdown_ran() && changes.empty();
  };
  flag358 = true;
  EXPECT_TRUE(countdown_instead());
  flag358 = false;
  psp_store_u16(GAME_STATE + 0x6AF12, 11200);
  EXPECT_TRUE(countdown_instead());
  // Seven frames so far asked for the flag: four variants, action 6, +1058 at 2, and the flag set.
  // The eighth, with stage 11200, must stop before asking, so the stage has to be compared first.
  EXPECT_EQ(calls(eb::progress_flag_test::address), 7u);  // not asked when the stage differs
  psp_store_u16(GAME_STATE + 0x6AF12, 11201);
  psp_store_u16(GAME_STATE + 0x6AF0E, 251);
  EXPECT_TRUE(countdown_instead());
  psp_store_u16(GAME_STATE + 0x6AF0E, 252);
  // The area folded by this frame's variant: 253 is 252's counterpart in variant 1.
  psp_store_u16(ACTOR + 666, 253);
  psp_store_u16(GAME_STATE + 0x6AF0E, 253);
  EXPECT_TRUE(countdown_instead());
  // Entry 253 of one table names the counterpart area and of the other the variant it belongs to,
  // both as 16-bit words. With variant 0 current, 253 folds to 252 and the rule holds.
  psp_store_u16(0x09CE5220 + 2 * 253, 252);
  psp_store_u16(0x09CE5008 + 2 * 253, 1);
  update();
  EXPECT_EQ(changes, (std::vector<Change>{{6, 4, 0}}));
  psp_store_u16(MAP_VARIANT_TABLE + 2, 0);  // variant 1: 253 stays itself
  EXPECT_TRUE(countdown_instead());
}

// The frame test is replaced by a lookup in `passing`, so each case decides which frames count as
// reached, and `tested` records which frames were asked for.
TEST_F(SetupTest, MotionFrameEffects) {
  constexpr u32 MANAGER = 0x08C78000;
  psp_store_u32(0x09C18FD0, MANAGER);
  std::set<f32> passing;
  std::vector<f32> tested;
  fake_fn(eb::animation_frame_window_test::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    tested.push_back(guest_regs.f[12]);
    kit::reg(R_V0) = passing.count(guest_regs.f[12]) ? 1 : 0;
  });
  // `what` tells the three kinds of effect apart: 0 the scaled spawn at the actor, 1 the task
  // object, 2 the behaviour call. Unused members stay 0 so that whole records can be compared.
  struct Made { u32 what, a, b; f32 scale; bool operator==(const Made&) const = default; };
  std::vector<Made> made;
  fake_fn(gs::spawn_class0d_at_entity_scaled::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    made.push_back({0, kit::reg(R_A1), kit::reg(R_A2), guest_regs.f[12]});
  });
  fake_fn(gt::spawn_task_object_05::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), MANAGER);
    EXPECT_EQ(kit::reg(R_A1), ACTOR);
    made.push_back({1, kit::reg(R_A2), 0, 0.0f});
  });
  fake_fn(gt::behaviour_call_by_state_phase::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 23u);
    const u32 v = kit::reg(R_A2);
    EXPECT_EQ(psp_load_float(v), 0.0f);
    EXPECT_EQ(psp_load_float(v + 4), 0.0f);
    EXPECT_EQ(psp_load_float(v + 8), 10.0f);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    made.push_back({2, 0, 0, 0.0f});
  });
  const auto effects = [&](u32 kind, u32 motion, std::set<f32> frames) {
    made.clear();
    tested.clear();
    passing = frames;
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u16(ACTOR + 804, motion);
    reg(R_A0) = ACTOR;
    run(gt::actor_motion_frame_effects::address);
  };
  effects(5, 1014, {12.0f});
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 1014u);  // the new motion already
  EXPECT_EQ(made, (std::vector<Made>{{0, 11, 3, 0.6f}, {0, 7, 3, 0.6f}}));
  // Each of the two effects asks about both frames, 12 and 16, although 12 already passed. The
  // second question is not skipped, and one effect is made per pair, not per frame.
  EXPECT_EQ(tested, (std::vector<f32>{12.0f, 16.0f, 12.0f, 16.0f}));
  effects(5, 1010, {4.0f, 28.0f});
  EXPECT_EQ(made, (std::vector<Made>{{0, 21, 3, 0.6f}, {0, 17, 3, 0.6f}}));
  effects(5, 1011, {18.0f});
  EXPECT_EQ(made, (std::vector<Made>{{0, 17, 3, 0.7f}}));
  effects(5, 1012, {12.0f});
  EXPECT_EQ(made, (std::vector<Made>{{0, 21, 3, 0.9f}}));
  effects(5, 1013, {12.0f});
  EXPECT_EQ(made, (std::vector<Made>{{0, 17, 3, 0.9f}}));
  // With kind 5 this motion does not even ask about frames; with kind 3 the same motion makes task
  // objects.
  effects(5, 1016, {64.0f, 80.0f, 146.0f});
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(tested.empty());
  effects(3, 1016, {64.0f, 146.0f});
  EXPECT_EQ(made, (std::vector<Made>{{1, 17, 0, 0.0f}, {1, 19, 0, 0.0f}}));
  effects(5, 1017, {20.0f, 24.0f});
  EXPECT_EQ(made, (std::vector<Made>{{1, 11, 0, 0.0f}, {0, 22, 3, 0.9f}}));
  // Kind 69 gets its own task object at the same frame: 21 instead of 11 here, and 20 instead of
  // 12 for motion 1024.
  effects(69, 1017, {20.0f});
  EXPECT_EQ(made, (std::vector<Made>{{1, 21, 0, 0.0f}}));
  effects(69, 1024, {14.0f});
  EXPECT_EQ(made, (std::vector<Made>{{1, 20, 0, 0.0f}}));
  effects(5, 1024, {14.0f});
  EXPECT_EQ(made, (std::vector<Made>{{1, 12, 0, 0.0f}}));
  const struct { u32 motion; f32 frame; Made m; } singles[] = {
      {1015, 34.0f, {0, 21, 3, 0.6f}}, {1018, 26.0f, {0, 22, 3, 0.9f}},
      {1022, 34.0f, {0, 17, 3, 0.6f}}, {1063, 44.0f, {0, 2, 6, 0.5f}},
  };
  for (const auto& s : singles) {
    effects(5, s.motion, {s.frame});
    EXPECT_EQ(made, std::vector<Made>{s.m}) << s.motion;
    // With no frame reached nothing may appear, so the effect above depends on its frame and not
    // on the motion alone.
    effects(5, s.motion, {});
    EXPECT_TRUE(made.empty()) << s.motion;
  }
  // Motion 1067 makes its behaviour call without any frame test.
  effects(5, 1067, {});
  EXPECT_EQ(made, (std::vector<Made>{{2, 0, 0, 0.0f}}));
  EXPECT_TRUE(tested.empty());
  // A motion without effects asks about no frame, even when frames would pass.
  effects(5, 1019, {0.0f, 12.0f});
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(tested.empty());
}

}  // namespace
