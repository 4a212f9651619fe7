// The em01 slot entry, attached objects and set-up, and the shared hand-overs and layer keepers.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;

// Groundwork for the tests below: the layer-motion starter is replaced by a fake that logs each
// start, such as "layer 1 1201" for layer 1 and code 1201, so a test compares the whole list of
// calls and an unexpected start shows up as an extra entry.
class Em01CoreTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_layer_motion();
  }
};

// The tail jump must leave nothing of its own behind: an opened frame would lower sp and a real
// call would put another address in ra, so the fake checks sp and keeps the ra it sees.
TEST_F(Em01CoreTest, SlotEntriesContinueInTheKindSetUpWithTheCallersRegisters) {
  u32 seen_ra = 0;
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0x1234u);
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP);
    seen_ra = reg(R_RA);
  });
  for (u32 entry : {u32{em::em01_overlay_entry::address}, u32{em::psp_func_09D1A200::address}}) {
    reg(R_A1) = 0x1234;
    run(entry);
    EXPECT_EQ(seen_ra, GuestTest::RETURN_POINT) << std::hex << entry;  // a jump, not a call
  }
  EXPECT_EQ(calls(gt::actor_kind_setup_virtual_calls::address), 2u);
}

// The second value of each entry is a2. Both zeros come from the routine, which writes a2 before
// each call, so the second call does not depend on what the first leaves in that register.
TEST_F(Em01CoreTest, AttachedObjectsAreTheClass13ObjectThenTheJointObject) {
  actor_fake(gs::managed_object_spawn_class_a::address, "class13", {R_A1, R_A2});
  actor_fake(gs::spawn_class01_on_entity::address, "class01", {R_A1, R_A2});
  EXPECT_EQ(run(em::em01_spawn_attached_objects::address), (Log{"class13 34,0 @0", "class01 0,0 @0"}));
}

class Em01InitTest : public Em01CoreTest {
 protected:
  void SetUp() override {
    Em01CoreTest::SetUp();
    // Sets the bit for real besides logging it, so the end state can be checked: 0x8001 with bits
    // 3, 4 and 8 added is 0x8119, with the two primed bits kept.
    fake_fn(gt::actor_set_bit_halfword_1394::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("bit " + std::to_string(reg(R_A1)));
      psp_store_u16(ACTOR + GAME_ACTOR_PART_SCALING,
                    psp_load_u16(ACTOR + GAME_ACTOR_PART_SCALING) | (1u << reg(R_A1)));
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("kind motion " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);  // the group is written first
      note("hp");
      reg(R_V0) = hp;
    });
    prime();
  }

  // Nonzero starting values make the routine's zero stores visible, and all motion flags set shows
  // that bit 0x4000 alone is cleared. It runs again before each entry, as the first pass leaves
  // the fields already set up.
  static void prime() {
    psp_store_u16(ACTOR + GAME_ACTOR_PART_SCALING, 0x8001);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u16(ACTOR + EM01_MONSTER_TOUCHDOWN_TIME, 150);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 2);
    psp_store_u32(ACTOR + EM01_MONSTER_WORD_1964, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFFF);
  }

  void expect_set_up() {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_PART_SCALING), 0x8119u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_TOUCHDOWN_TIME), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), hp & 0xFFFF);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), hp & 0xFFFF);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x4000u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_PITCH_STEP), 256u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 512u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_ROLL_STEP), 256u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_WORD_1968), 8192u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_WORD_1964), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_VARIANT_768), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0xFFFFBFFFu);
  }

  u32 hp = 0x18123;  // kept as its low halfword: 0x8123 in both signed halfwords
};

TEST_F(Em01InitTest, BothEntriesOfTheInitialisationSetUpTheActorInOrder) {
  const Log order{"bit 3 @0", "bit 4 @0", "bit 8 @0", "kind motion 1 @0", "hp @0"};
  for (u32 entry : {u32{em::em01_init_actor::address}, u32{em::psp_func_09D1A280::address}}) {
    SCOPED_TRACE(entry);
    prime();
    EXPECT_EQ(run(entry), order);
    expect_set_up();
  }
}

TEST_F(Em01InitTest, InitAndStartAsksForTheFirstActionAfterTheSetUp) {
  EXPECT_EQ(run(em::em01_init_and_start::address),
            (Log{"bit 3 @0", "bit 4 @0", "bit 8 @0", "kind motion 1 @0", "hp @0", "next 0,1,0 @0"}));
  expect_set_up();
}

// A nonzero group wins over the selector, as (2, 1) shows. The selector counts as a halfword:
// 0x10001 has the low half 1 and picks 17, while 0x0101 is 257 and falls to action (0, 1), which a
// byte compare would get wrong.
TEST_F(Em01CoreTest, EndActionChoosesByTheGroupThenTheSelector) {
  const struct {
    u32 group, selector;
    const char* next;
  } cases[] = {{2, 1, "next 2,2,0 @0"},    {2, 0, "next 2,2,0 @0"},      {1, 0, "next 2,2,0 @0"},
               {0, 1, "next 0,17,0 @0"},   {0, 0x10001, "next 0,17,0 @0"}, {0, 2, "next 0,1,0 @0"},
               {0, 0xFFFF, "next 0,1,0 @0"}, {0, 0, "next 0,1,0 @0"},    {0, 0x0101, "next 0,1,0 @0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.group);
    reg(R_A1) = c.selector;
    EXPECT_EQ(run(em::em01_end_action::address), Log{c.next});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

// Here the choice counts as a byte, so 0x101 acts as 1 and 0x100 as 0. For 2 and 0xFF no action is
// asked for, yet the end flag and the speed are still written, so both are checked for all rows.
TEST_F(Em01CoreTest, EnterAction2ChoosesByTheChoiceByte) {
  const struct {
    u32 choice;
    Log next;
  } cases[] = {{1, {"next 2,15,0 @0"}}, {0x101, {"next 2,15,0 @0"}}, {0, {"next 2,14,0 @0"}},
               {0x100, {"next 2,14,0 @0"}}, {2, {}}, {0xFF, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A1) = c.choice;
    EXPECT_EQ(run(em::em01_enter_action_2_14_or_15::address), c.next);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

// Bit 0 alone means running: 2 and 0xFFFE leave it clear and start the motion. Started codes are
// 1001 plus 200 per layer, so layer 2 gets 1401. Layer 0xFFFFFFFF is refused because the compare
// is unsigned.
TEST_F(Em01CoreTest, KeepMotion1RestartsALayerWhoseMotionEnded) {
  const struct {
    u32 layer, flags;
    Log calls;
  } cases[] = {{0, 0, {"layer 0 1001 @0"}}, {1, 2, {"layer 1 1201 @0"}}, {2, 0xFFFE, {"layer 2 1401 @0"}},
               {0, 1, {}},                  {2, 3, {}},                  {3, 0, {}},
               {0xFFFFFFFF, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    for (u32 l = 0; l < 4; ++l) layer_flags(l, c.layer == l ? c.flags : 1);
    reg(R_A1) = c.layer;
    EXPECT_EQ(run(em::em01_layer_keep_motion_1::address), c.calls);
  }
}

// A code counts just on its own layer: 1229 is motion 29 on layer 1, but 1029 there matches
// nothing. Code 1629 would fit the same pattern on layer 3, and the range check is what stops it.
TEST_F(Em01CoreTest, LeaveMotion29Or51PutsTheLayerOnMotion1) {
  const struct {
    u32 layer, code;
    Log calls;
  } cases[] = {{0, 1029, {"layer 0 1001 @0"}}, {1, 1229, {"layer 1 1201 @0"}}, {2, 1429, {"layer 2 1401 @0"}},
               {0, 1051, {"layer 0 1001 @0"}}, {1, 1251, {"layer 1 1201 @0"}}, {2, 1451, {"layer 2 1401 @0"}},
               {0, 1030, {}},                  {1, 1029, {}},                  {2, 1051, {}},
               {0, 1001, {}},                  {3, 1629, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    for (u32 l = 0; l < 4; ++l) layer_code(l, c.layer == l ? c.code : 0);
    reg(R_A1) = c.layer;
    EXPECT_EQ(run(em::em01_layer_leave_motion_29_51::address), c.calls);
  }
}

// The two tests in the routine are separate rather than an else chain. The fake stores 1251 on
// layer 1, so the first start for 1229 is followed by a second one for 1251.
TEST_F(Em01CoreTest, LeaveMotion29Or51ReadsTheCodeAgainAfterTheFirstStart) {
  // A fake that leaves motion 51 behind where it was asked for motion 1: the second test sees it.
  fake_fn(gt::actor_set_layer_motion::address, [this] {
    note("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)));
    layer_code(reg(R_T0), 1051 + 200 * reg(R_T0));
  });
  layer_code(1, 1229);
  reg(R_A1) = 1;
  EXPECT_EQ(run(em::em01_layer_leave_motion_29_51::address), (Log{"layer 1 1201 @0", "layer 1 1201 @0"}));
}

}  // namespace
