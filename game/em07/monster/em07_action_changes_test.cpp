// The em07 action dispatch by group, change_action with its group starters and drops, the
// group-1 variant pick by where the target lies, and the common end of the actions.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;

using monster_test::MONSTER;
// Drives the em07 action routines through their guest addresses and judges them by the calls they
// make. The fixture fills the two jump tables and fakes both ways of changing an action: the
// monster's own change method, used by the end of an action, and the core change, reached from
// change_action and the group starters. Both fakes write to one call log. A test notes the log's
// size as its mark, runs a case, then reads back the entries since that mark in packed form.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;

// Packs a change into one comparable word: group 0, number 4, mode 0 gives 0x400. A number or mode
// above 255 would run into the field to its left.
u32 pack(u32 g, u32 n, u32 m) { return g << 16 | n << 8 | m; }

class Em07ActionChangesTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em07::kit_register_module, VTABLE, CHANGE);
    fake_logged(CHANGE, "change", [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    // The motion speed is read at the call: checked by the fake.
    fake_logged(gt::actor_change_action::address, "actor_change_action", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // This holds for each core change made in these tests, so a routine that stored the speed
      // after the call would fail here.
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    });
    // The dispatcher jumps to the address it reads from this table, so the entries must be its own
    // case labels in group order.
    const u32 cases[8] = {0x09d1e2cc, 0x09d1e2dc, 0x09d1e2ec, 0x09d1e2fc, 0x09d1e30c, 0x09d1e31c, 0x09d1e32c, 0x09d1e33c};
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM07_GROUP_CASES + 4 * g, cases[g]);
    // Groups 4 and 5 share the label that goes straight to the speed store. Group 6 enters
    // earlier, at its pre-steps, and falls through to the same place.
    const u32 change_cases[7] = {0x09d1e3d0, 0x09d1e3e8, 0x09d1e400, 0x09d1e418, 0x09d1e468, 0x09d1e468, 0x09d1e430};
    for (u32 g = 0; g < 7; ++g) psp_store_u32(EM07_CHANGE_CASES + 4 * g, change_cases[g]);
  }

  void change(u32 group, u32 number, u32 mode) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = number;
    reg(R_A3) = mode;
    call(em::em07_change_action::address);
  }

  // From the one call log, each since its own mark: the vtable's changes (group, number, mode
  // packed), the core's changes (their low bytes packed) and the core changes' whole a1 words.
  std::vector<u32> logged_since(size_t from, u32 fn, bool low_bytes) const {
    std::vector<u32> out;
    for (size_t i = from; i < call_log.size(); ++i) {
      const guest_call& c = call_log[i];
      if (c.fn != fn) continue;
      // Masking keeps the packed fields apart when an argument has high bits: number 0x10099
      // counts as 0x99, which is 153. What the mask hides in the group is checked through words().
      out.push_back(low_bytes ? pack(c.arg(1) & 0xFF, c.arg(2) & 0xFF, c.arg(3) & 0xFF)
                              : pack(c.arg(1), c.arg(2), c.arg(3)));
    }
    return out;
  }
  std::vector<u32> changes() const { return logged_since(changes_from, CHANGE, false); }
  std::vector<u32> core() const { return logged_since(core_from, gt::actor_change_action::address, true); }
  std::vector<u32> words() const {
    std::vector<u32> out;
    for (size_t i = words_from; i < call_log.size(); ++i)
      if (call_log[i].fn == gt::actor_change_action::address) out.push_back(call_log[i].arg(1));
    return out;
  }
  size_t changes_from = 0, core_from = 0, words_from = 0;
};

TEST_F(Em07ActionChangesTest, DispatchRunsTheGroupsRoutine) {
  const u32 routines[8] = {em::em07_group0_action_dispatch::address, em::em07_group1_dispatch::address,
                           em::em07_action_none::address,           em::em07_group3_action_dispatch::address,
                           em::em07_group4_action_dispatch::address, em::em07_group5_action_dispatch::address,
                           em::em07_group6_action_dispatch::address, em::em07_group6_action_dispatch::address};
  for (u32 r : routines) fake_fn(r, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  for (u32 g = 0; g < 8; ++g) {
    SCOPED_TRACE(g);
    // Groups 6 and 7 share a routine and so a counter, which is why the check is for one more call
    // rather than a fixed count.
    const u32 before = calls(routines[g]);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    reg(R_A0) = MONSTER;
    call(em::em07_action_dispatch::address);
    EXPECT_EQ(calls(routines[g]), before + 1);
  }
  for (u32 g : {8u, 9u, 255u}) {
    SCOPED_TRACE(g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    reg(R_A0) = MONSTER;
    call(em::em07_action_dispatch::address);
  }
  u32 total = 0;
  // Stops before index 7, since that entry repeats the routine of group 6 and would count its two
  // calls twice.
  for (u32 g = 0; g < 7; ++g) total += calls(routines[g]);
  EXPECT_EQ(total, 8u);  // nothing more for 8 and above
}

TEST_F(Em07ActionChangesTest, ChangeGoesThroughTheGroupsPreparation) {
  u32 resets = 0, sizes = 0;
  fake_fn(gt::actor_action_flags_reset::address, [&] {
    // An empty list proves that the pre-step runs before the core change; core_from is moved for
    // each case, so earlier cases don't count.
    EXPECT_TRUE(core().empty());
    ++resets;
  });
  fake_fn(gt::actor_reset_size_percent::address, [&] {
    EXPECT_TRUE(core().empty());
    ++sizes;
  });
  struct Case {
    u32 group, number, mode;
    u32 resets, sizes;
  };
  const Case CASES[] = {
      {0, 4, 0, 0, 0}, {2, 7, 2, 0, 0}, {3, 1, 1, 0, 0},  {4, 0, 2, 0, 0},         {5, 0, 2, 0, 0},
      {6, 153, 4 + 0x100, 0, 0},  // mode 0x104: its low byte is 4, dropped without network play
      {6, 153, 2, 1, 0},          {6, 0, 0, 0, 1},  {6, 1, 0, 0, 0}, {6, 0x10099, 0, 1, 0},  // low 16 bits 153
      {0x10004, 2, 0, 0, 0},  // group low 16 bits 4: passed on whole
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 1000 + c.number);
    core_from = call_log.size();
    words_from = call_log.size();
    resets = sizes = 0;
    // 0.25 serves both outcomes: the core fake needs it raised to 1.0 by the time of the call, and
    // a dropped change must leave it as it was.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.25f);
    change(c.group, c.number, c.mode);
    if ((c.mode & 0xFF) == 4) {
      EXPECT_TRUE(core().empty());
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.25f);
      continue;
    }
    ASSERT_EQ(core().size(), 1u);
    EXPECT_EQ(core()[0], pack(c.group & 0xFF, c.number & 0xFF, c.mode & 0xFF));
    // The group is chosen by the low 16 bits, yet 0x10004 must reach the core change as the full
    // word.
    EXPECT_EQ(words()[0], c.group);
    EXPECT_EQ(resets, c.resets);
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST_F(Em07ActionChangesTest, NetworkPlayPicksATargetAndKeepsModes3And4) {
  u32 picks = 0;
  fake_fn(gt::actor_pick_initial_target::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    ++picks;
  });
  for (u32 mode : {3u, 4u}) {
    SCOPED_TRACE(mode);
    core_from = call_log.size();
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    change(4, 2, mode);
    EXPECT_TRUE(core().empty());
    // The count carries over between the modes: none before mode 3, one from its second half
    // before mode 4. With the controlled byte at 0 no target is picked.
    EXPECT_EQ(picks, mode == 3 ? 0u : 1u);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    change(4, 2, mode);
    // The mark was set before both calls, so a single entry means the uncontrolled call added
    // nothing and the controlled one went through.
    EXPECT_EQ(core(), (std::vector<u32>{pack(4, 2, mode)}));
  }
  EXPECT_EQ(picks, 2u);
}

TEST_F(Em07ActionChangesTest, GroupsOfSevenOrMoreAreIgnored) {
  // 7 is the first group past the change table, although the dispatcher does accept it. The group
  // test precedes the speed store, so 0.5 has to remain.
  for (u32 g : {7u, 8u, 0xFFFFu}) {
    SCOPED_TRACE(g);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    change(g, 0, 0);
    EXPECT_TRUE(core().empty());
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.5f);
  }
}

TEST_F(Em07ActionChangesTest, Group1PicksTheFrontVariantWithinAQuarterTurn) {
  u32 distance_calls = 0, yaw = 0;
  fake_fn(gt::actor_approach_begin::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(guest_regs.f[12], 500.0f);
    EXPECT_EQ(guest_regs.f[13], 0.0f);
    ++distance_calls;
    reg(R_A0) = 0;  // a0 is the callee's to spend: the yaw's a0 must be set again
  });
  fake_fn(gt::yaw_between_points::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    reg(R_V0) = yaw;
  });
  struct Case {
    u32 number, facing, toward, started, distance;
  };
  // d is the target yaw minus the facing, cut to 16 bits. 16384 and 49152 still count as in front
  // and turn 1 into 0; 16385 and 49151 leave it at 1. Facing 0x20000 with target yaw 5 gives d =
  // 5, so 19 becomes 18. Numbers 0, 16 and 17 begin the approach without a variant pick, while 18
  // and 2 skip both.
  const Case CASES[] = {
      {1, 0x1000, 0x1000 + 16384, 0, 1},   {1, 0x1000, 0x1000 + 16385, 1, 1},
      {1, 0x1000, 0x1000 + 49152, 0, 1},   {1, 0x1000, 0x1000 + 49151, 1, 1},
      {19, 0x20000, 5, 18, 1},             {19, 0, 32768, 19, 1},  // the facing's high bits drop out of d
      {0x10001, 0, 0, 0, 1},                // the number's low 16 bits are 1
      {0, 0, 32768, 0, 1},                 {16, 0, 0, 16, 1},     {17, 0, 0, 17, 1},
      {18, 0, 0, 18, 0},                   {2, 0, 0, 2, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number * 100000 + c.toward);
    core_from = call_log.size();
    distance_calls = 0;
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.facing);
    yaw = c.toward;
    guest_regs.f[13] = 7.0f;  // the reach's second float is set, not left as found
    change(1, c.number, 2);
    EXPECT_EQ(core(), (std::vector<u32>{pack(1, c.started & 0xFF, 2)}));
    EXPECT_EQ(distance_calls, c.distance);
  }
}

TEST_F(Em07ActionChangesTest, StartersPassTheirGroupAndTheRestAsGiven) {
  const struct {
    u32 address, group;
  } STARTERS[] = {{em::em07_start_group0_action::address, 0},
                  {em::em07_start_group1_action::address, 1},  // number 5: no variant pick
                  {em::em07_start_group2_action::address, 2},
                  {em::em07_start_group3_action::address, 3}};
  for (const auto& s : STARTERS) {
    SCOPED_TRACE(s.group);
    core_from = call_log.size();
    words_from = call_log.size();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 3.0f);
    reg(R_A0) = MONSTER;
    // Number 5 and mode 2 differ so that the argument shift is tested: the mode must move to a3
    // before the number takes over a2, or the core would see 5 twice.
    reg(R_A1) = 0x10005;
    reg(R_A2) = 2;
    call(s.address);
    EXPECT_EQ(core(), (std::vector<u32>{pack(s.group, 5, 2)}));
  }
}

TEST_F(Em07ActionChangesTest, EndActionReturnsToTheStancesRest) {
  struct Case {
    u32 stance, stance_after, started;
  };
  // Stance 0 leads to number 4 and is left alone. A nonzero stance leads to number 1 and is
  // normalised, so 2 becomes 1.
  const Case CASES[] = {{0, 0, pack(0, 4, 0)}, {1, 1, pack(0, 1, 0)}, {2, 1, pack(0, 1, 0)}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stance);
    changes_from = call_log.size();
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.0f);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    reg(R_A0) = MONSTER;
    call(em::em07_end_action::address);
    // The end goes through the monster's change method, not straight to the core change, hence
    // changes() rather than core().
    EXPECT_EQ(changes(), (std::vector<u32>{c.started}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.stance_after);
    // Bit 1 alone is cleared: 0xFFFFFFFF without 2 is 0xFFFFFFFD.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

}  // namespace
