// The em15 action ends: the fields each puts back, the one collision bit cleared, and the
// request made in tail position, whose v0 reaches the caller.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em15.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em15;

// The ends are given only the actor, so a request reaches CHANGE only if the code loads the class
// table from the actor and then the change slot from that table.
constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, CHANGE = 0x08C18000;

// The four argument registers as the change operation finds them on entry. The defaulted
// comparison covers all four, so a leftover a3 fails a case just as a wrong action does.
struct Request {
  u32 a0, a1, a2, a3;
  bool operator==(const Request&) const = default;
};

class Em15ActionEndsTest : public monster_test::MonsterTest {
 protected:
  std::vector<Request> log;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em15::kit_register_module, VTABLE, CHANGE);
    fake_fn(CHANGE, [this] {
      log.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 0x77;
    });
  }
  // Seeds every checked field with a value the end must not leave there, runs the end, then checks
  // what the three ends have in common. The sub-state and the countdown differ by end and are left
  // to the caller.
  void end(u32 fn) {
    log.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.25f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    // A marker value: an end that does not write the countdown leaves 0xAA, which two of the cases
    // below expect.
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, 0xAA);
    reg(R_A0) = ACTOR;
    call(fn);
    EXPECT_EQ(reg(R_V0), 0x77u);  // the request's result reaches the caller
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
};

TEST_F(Em15ActionEndsTest, EachEndPutsBackAndRequestsItsAction) {
  struct Case { u32 fn, sub_state, countdown; Request request; };
  for (const Case c : {Case{em::em15_action_end_idle::address, 0, 0xAA, {ACTOR, 0, 1, 0}},
                       Case{em::em15_action_end_to_2_25::address, 2, 5, {ACTOR, 2, 25, 0}},
                       Case{em::em15_action_end_to_2_14::address, 2, 0xAA, {ACTOR, 2, 14, 0}}}) {
    end(c.fn);
    // Comparing with a one-element list also fails an end that makes its request twice.
    EXPECT_EQ(log, (std::vector<Request>{c.request})) << std::hex << c.fn;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.sub_state);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), c.countdown);
  }
}

TEST_F(Em15ActionEndsTest, OnlyCollisionBitTwoIsCleared) {
  for (const u32 fn : std::initializer_list<u32>{em::em15_action_end_idle::address, em::em15_action_end_to_2_25::address,
                                                 em::em15_action_end_to_2_14::address}) {
    // Here the upper bits start at 0, so this also shows that the end sets none of them: 0x3 &
    // 0xFFFFFFFD = 0x1.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    reg(R_A0) = ACTOR;
    call(fn);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u) << std::hex << fn;
  }
}

}  // namespace
