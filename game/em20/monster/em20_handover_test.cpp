// The em20 hand-over services: the finish straight into the default-action request, the
// selector of the (2, 14) / (2, 15) hand-over, and the area entry at joint 2 with its type table.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace {

namespace em = game::em20;
namespace eb = game::eboot;

constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, START = 0x08C28000;
constexpr u32 PLAY = 0x08A40000, SELECTOR_RECORD = 0x08A48000;

// The group, sub-action and mode that a start-action call carries in a1, a2 and a3. The defaulted
// comparison lets whole lists of calls be checked at once.
struct Start {
  u32 group, sub, mode;
  bool operator==(const Start&) const = default;
};

// Stands in for the start-action routine that the code under test fetches from the actor's table,
// and supplies the play state from which the area slot test reads its selector.
class Em20HandoverTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em20::kit_register_module, VTABLE, START);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // Offset 76 of the play state holds the pointer to the record with the selector byte, so it
    // must be set before em20_take_area_slot_at_joint2 runs.
    psp_store_u32(PLAY + 76, SELECTOR_RECORD);
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Checked inside the fake because the order matters: a flag stored only after the start call
      // would look the same once the routine has returned.
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u) << "the action is over before the start";
      // In the 16-byte frame the return address is kept at +12. Finding the test's return point
      // there shows that the frame belongs to the routine that returns straight to the test.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      starts.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }
  // Collects the start calls in order. Tests that loop over cases must empty it before each one.
  std::vector<Start> starts;
};

TEST_F(Em20HandoverTest, FinishGoesOnIntoTheDefaultActionRequest) {
  // A jump: the request's frame is the only one, and it returns to our caller (the start fake
  // finds our return point in the request's ra slot).
  fake_fn(START, [this] {
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    starts.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
  });
  // A zero ground byte selects the on-foot default, so the expected start is (0, 1) in mode 0.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = ACTOR;
  call(em::em20_finish_action::address);
  EXPECT_EQ(starts, (std::vector<Start>{{0, 1, 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
}

TEST_F(Em20HandoverTest, ActionEndStartsTheDefaultByTheMovementMode) {
  // Only zero counts as on foot. Both 1 and 0xFF must give (2, 2), so the routine may not compare
  // with one particular nonzero value.
  for (auto [mode, want] : {std::pair<u32, Start>{0, {0, 1, 0}}, std::pair<u32, Start>{1, {2, 2, 0}},
                            std::pair<u32, Start>{0xFF, {2, 2, 0}}}) {
    SCOPED_TRACE(mode);
    starts.clear();
    // The flag goes back to 0 for each case, so that the 1 found afterwards comes from this call
    // and not from the previous case.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, mode);
    reg(R_A0) = ACTOR;
    // Leftover values in a1 to a3 show that the routine sets all three arguments itself, including
    // the zero mode.
    reg(R_A1) = 0x77;
    reg(R_A2) = 0x88;
    reg(R_A3) = 0x99;
    call(em::em20_action_end::address);
    EXPECT_EQ(starts, std::vector<Start>{want});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), mode);
  }
}

// Checks the arguments, the order of the two spawns and the actor's survival across the first one.
TEST_F(Em20HandoverTest, AttachedObjectsAreTheManagedType34AndTheClass01Object) {
  fake_logged(game::game_sub::managed_object_spawn_class_a::address, "", [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 34u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    // With a0 overwritten here, the second spawn receives the actor only if the routine kept it in
    // s0 and loads a0 from there again.
    reg(R_A0) = 0x1234;  // a callee leaves a0 as it likes
    reg(R_V0) = 0x08D00000;
  });
  fake_logged(game::game_sub::spawn_class01_on_entity::address, "", [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_S0), ACTOR);
  });
  reg(R_A0) = ACTOR;
  // These values must not get through: the first spawn has to see 34 and 0 in a1 and a2, and the
  // second 0 in a1.
  reg(R_A1) = 7;
  reg(R_A2) = 9;
  call(em::em20_spawn_attached_objects::address);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{game::game_sub::managed_object_spawn_class_a::address,
                                             game::game_sub::spawn_class01_on_entity::address}));
}

TEST_F(Em20HandoverTest, SelectorPicksSub15Or14ByItsLowByte) {
  struct Case {
    u32 selector;
    std::vector<Start> want;
  };
  // Only the low byte counts: 0x101 gives 1 and starts (2, 15), while 0x200 gives 0 and starts (2,
  // 14). 2 and 0xFF start nothing, yet the flag and the speed are still written.
  const Case cases[] = {{1, {{2, 15, 0}}}, {0x101, {{2, 15, 0}}}, {0, {{2, 14, 0}}}, {0x200, {{2, 14, 0}}},
                        {2, {}},          {0xFF, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    starts.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    // A speed other than 1.0 is stored first, so that the check below proves the routine wrote it.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.selector;
    call(em::em20_enter_action_2_14_or_15::address);
    EXPECT_EQ(starts, c.want);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

// Follows one entry from the selector and kind to the record and position handed to
// area_point_add, then to the slot byte kept in the actor.
TEST_F(Em20HandoverTest, AreaSlotAtJoint2ByTypeTable) {
  struct Case {
    bool flag;
    u32 selector, kind, type;
  };
  // The flag outranks the selector byte: with it set, selector 3 and kind 20 give 1083, not 1028.
  // Without it, 6, 5 and 4 have types of their own and the rest share the last pair, including
  // 0xFF, which is sign-extended to -1.
  const Case cases[] = {{true, 3, 20, 1083}, {true, 3, 6, 1084},  {false, 6, 20, 1083}, {false, 5, 20, 1066},
                        {false, 5, 39, 1067}, {false, 4, 20, 1042}, {false, 4, 0, 1050},  {false, 3, 20, 1028},
                        {false, 0xFF, 7, 1048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.selector << " " << c.kind);
    // The clear case sets every bit except 0x400000, so a test of the wrong bit would fail in one
    // of the two states.
    psp_store_u32(PLAY + 40, c.flag ? 0x400000 : 0xFFBFFFFF);
    psp_store_u8(SELECTOR_RECORD + 68, c.selector);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x1234);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 77.5f);
    // The first fake notes the buffer address here, so that the second can check it is given the
    // same vector.
    u32 vector = 0;
    fake_fn(eb::model_joint_position_get::address, [&vector] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A2), 2u);
      EXPECT_EQ(kit::reg(R_SP), GuestTest::STACK_TOP - 64) << "the 64-byte frame";
      vector = kit::reg(R_A1);
      // Three different coordinates make it visible that only the middle one is replaced by the
      // ground height before the entry is added.
      psp_store_float(vector, 1.0f);
      psp_store_float(vector + 4, 2.0f);
      psp_store_float(vector + 8, 3.0f);
    });
    fake_fn(eb::area_point_add::address, [&vector, &c] {
      EXPECT_EQ(kit::reg(R_A0), PLAY);
      EXPECT_EQ(kit::reg(R_A2), vector);
      EXPECT_EQ(psp_load_float(vector), 1.0f);
      EXPECT_EQ(psp_load_float(vector + 4), 77.5f) << "the landing height, not the joint's";
      EXPECT_EQ(psp_load_float(vector + 8), 3.0f);
      const u32 r = kit::reg(R_A1);
      EXPECT_EQ(psp_load_float(r + 12), 333.0f);
      EXPECT_EQ(psp_load_u16(r + 16), c.type);
      EXPECT_EQ(psp_load_u16(r + 18), 3u);
      EXPECT_EQ(psp_load_u16(r + 20), 2u);
      EXPECT_EQ(psp_load_u16(r + 24), 0x1234u);
      EXPECT_EQ(psp_load_u8(r + 26), 1u);
      EXPECT_EQ(psp_load_u16(r + 28), 0u);
      // The record has to lie within the 64-byte frame. It starts 16 bytes above the stack
      // pointer, which is 48 below the top.
      EXPECT_LT(r, GuestTest::STACK_TOP);
      EXPECT_GE(r, GuestTest::STACK_TOP - 64);
      kit::reg(R_V0) = 0x107;  // the low byte is held
    });
    psp_store_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT, 3);  // a held slot is overwritten
    reg(R_A0) = ACTOR;
    call(em::em20_take_area_slot_at_joint2::address);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT), 7u);
  }
}

// A result of -1 is stored through the same low-byte cut, so no slot reads back as 0xFF. The joint
// fake leaves the vector unset because the position plays no part here.
TEST_F(Em20HandoverTest, NoFreeSlotHoldsNone) {
  fake_fn(eb::model_joint_position_get::address, [] {});
  fake_fn(eb::area_point_add::address, [] { kit::reg(R_V0) = 0xFFFFFFFF; });
  reg(R_A0) = ACTOR;
  call(em::em20_take_area_slot_at_joint2::address);
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT), 0xFFu);
}

}  // namespace
