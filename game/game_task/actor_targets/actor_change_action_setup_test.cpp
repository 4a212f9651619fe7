// The change-action method with its turn and placement set-up.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C7C000;
constexpr u32 PLACED = 0x08C7D000;  // the class's placed hook, slot +120
constexpr u32 PLAY = 0x08C74000;
// Negative, so it can't equal any distance these tests expect from the turn set-up (1000, 1700 or
// 1900).
constexpr f32 UNTOUCHED = -7.0f;

class ChangeActionSetupTest : public TaskCoreTest {
 protected:
  // The arguments of one actor_change_action call, with the actor's speed as it stood at that
  // moment.
  struct Change {
    u32 a0, a1, a2, a3;
    f32 speed;
  };
  std::vector<Change> changes;
  // The coded calls in call_log: 1 target pick, 2 record query, 3 placement.
  std::vector<u32> log() const {
    std::vector<u32> out;
    // Keeps call order, so a test can check sequence as well as presence. Other names are dropped
    // before std::stoul, which throws on text that isn't a number.
    for (const guest_call& c : call_log) {
      if (c.name == "1" || c.name == "3" || c.name == "2") out.push_back(std::stoul(c.name));
    }
    return out;
  }

  void SetUp() override {
    TaskCoreTest::SetUp();
    // The set-up loads the word stored here and passes it as a0 of the record query.
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 120, PLACED);
    psp_store_u16(ACTOR + 628, 100);  // size percent
    // A point target 2000 ahead: the prepared distance shows which margin was taken.
    psp_store_float(ACTOR + 1488, 2000.0f);
    // Reading the speed inside the fake proves that 1.0 was stored before the call, not after it.
    fake_fn(gt::actor_change_action::address, [this] {
      changes.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), psp_load_float(ACTOR + 1200)});
      reg(R_V0) = 0x1234;
    });
    // Storing a non-zero target makes the order visible: the turn set-up only finds it if the pick
    // ran first.
    fake_logged(gt::actor_pick_initial_target::address, "1", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_u16(ACTOR + 1290, 7);
    });
    fake_logged(eb::actor_place_from_spawn_record::address, "3");
    fake_fn(gt::actor_spawn_setup_forward::address, [] {});
    fake_fn(PLACED, [] {});
  }
  // Runs the method once from known values. The seeds -7.0, 0xAA and 0.5 differ from what the
  // set-up writes, so a skipped store shows. Both logs are cleared, so log() covers the latest
  // call only. Group and sub-action must arrive as whole words, although only their low halfwords
  // select the set-up.
  void change(u32 group, u32 sub, u32 mode = 2) {
    changes.clear();
    call_log.clear();
    psp_store_float(ACTOR + 1900, UNTOUCHED);
    psp_store_u8(ACTOR + 1591, 0xAA);
    psp_store_float(ACTOR + 1200, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = sub;
    reg(R_A3) = mode;
    run(gt::actor_change_action_with_setup::address);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].a0, ACTOR);
    EXPECT_EQ(changes[0].a1, group);
    EXPECT_EQ(changes[0].a2, sub);
    EXPECT_EQ(changes[0].a3, mode);
    EXPECT_EQ(std::bit_cast<u32>(changes[0].speed), 0x3F800000u);
    EXPECT_EQ(reg(R_V0), 0x1234u);
  }
};

TEST_F(ChangeActionSetupTest, TurnSubactionsPrepareTheTurnWithTheirMargin) {
  psp_store_u16(ACTOR + 1290, 7);
  struct Case {
    u32 group, sub;
    f32 left;  // UNTOUCHED: no turn set-up
  };
  // With the point 2000 away, margin 300 leaves 1700 and margin 100 leaves 1900. 0x10001 still
  // selects group 1, while 0x109 is not sub-action 9, since the comparison takes 16 bits, not 8.
  const Case cases[] = {
      {1, 9, 1700.0f},  {1, 10, 1700.0f},     {1, 0, 1900.0f},      {1, 1, 1900.0f},
      {1, 2, 1900.0f},  {1, 3, 1900.0f},      {1, 14, 1900.0f},     {1, 4, UNTOUCHED},
      {1, 8, UNTOUCHED}, {1, 11, UNTOUCHED},  {1, 13, UNTOUCHED},   {1, 15, UNTOUCHED},
      {0, 9, UNTOUCHED}, {3, 2, UNTOUCHED},   {6, 0, UNTOUCHED},    {0x10001, 9, 1700.0f},
      {1, 0x10002, 1900.0f}, {0x20001, 0x1000E, 1900.0f}, {1, 0x109, UNTOUCHED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group * 1000 + c.sub);
    change(c.group, c.sub);
    EXPECT_EQ(psp_load_float(ACTOR + 1900), c.left);
    EXPECT_EQ(psp_load_u8(ACTOR + 1591), c.left == UNTOUCHED ? 0xAAu : 1u);
    EXPECT_TRUE(log().empty());
  }
}

TEST_F(ChangeActionSetupTest, TargetIsPickedBeforeTheTurnOnlyWhenTheSwitchIsSet) {
  // No target yet: the turn falls back to the first distance unless the pick sets one.
  psp_store_u16(ACTOR + 1290, 0);
  // Without a target both margins give the same 1000, so nothing is subtracted from the fallback.
  for (u32 sub : {2u, 9u}) {
    change(1, sub);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(psp_load_float(ACTOR + 1900), 1000.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 1591), 0u);
  }

  psp_store_u8(ACTOR + 1755, 1);
  change(1, 2);
  EXPECT_EQ(log(), (std::vector<u32>{1}));
  EXPECT_EQ(psp_load_float(ACTOR + 1900), 1900.0f);
  // The fake pick left 7 here; clearing it makes the next result depend on a new pick.
  psp_store_u16(ACTOR + 1290, 0);
  change(1, 10);
  EXPECT_EQ(log(), (std::vector<u32>{1}));
  EXPECT_EQ(psp_load_float(ACTOR + 1900), 1700.0f);

  psp_store_u16(ACTOR + 1290, 0);
  // Group 4 has no set-up of its own, yet the pick still runs, because it depends on the switch
  // alone.
  change(4, 0, 0);
  EXPECT_EQ(log(), (std::vector<u32>{1}));
}

TEST_F(ChangeActionSetupTest, CollapseFourPlacesOnlyWhenTheRecordSaysSo) {
  // Captured by reference, so a later assignment changes the fake's reply.
  u32 answer = 0;
  fake_logged(eb::record_mode46_value::address, "2", [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    reg(R_V0) = answer;
  });
  change(5, 4);
  EXPECT_EQ(log(), (std::vector<u32>{2}));
  // The low byte is zero, so placement follows only if the whole word is tested.
  answer = 0x100;
  change(5, 4, 0);
  EXPECT_EQ(log(), (std::vector<u32>{2, 3}));
  change(0x50005, 0x20004, 1);
  EXPECT_EQ(log(), (std::vector<u32>{2, 3}));
  for (u32 sub : {0u, 3u, 5u, 9u}) {
    change(5, sub);
    EXPECT_TRUE(log().empty());
  }
  // Sub-action 4 alone isn't enough; the group must be 5 too.
  change(4, 4);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_float(ACTOR + 1900), UNTOUCHED);
}

}  // namespace
