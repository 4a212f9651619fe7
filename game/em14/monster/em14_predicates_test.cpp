// The em14 predicates, the action-entry routines and the layer idle-motion sync.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;

// The fixture puts fakes at the addresses the routines call. A fake checks the argument registers
// it is handed and appends a short text to order, so comparing order with the expected list
// catches a missing call, an extra one or a wrong sequence.
class Em14PredicatesTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, CHANGE);
    // This is reached through the monster's own function table, not by a fixed address. The text
    // holds a1, a2 and a3, so action 2/1 with mode 0 reads "change 2/1 0".
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("change " + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + " " +
                      std::to_string(reg(R_A3)));
    });
    // The whole word of in_area goes back in v0, so a case can set bits above the low byte that
    // the routine must mask off.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("area?");
      reg(R_V0) = in_area;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 60.0f);
      order.push_back("frame?");
      reg(R_V0) = reached;
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("seeded " + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)));
    });
    // The routine moves the layer number to t0 before it overwrites a1 with the motion, so the
    // text takes the layer from t0 and the motion from a1.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)));
    });
  }

  // Clearing order first keeps one case's calls out of the next. The returned v0 is meaningful for
  // the predicates; the tests of the entry routines and the layer sync ignore it.
  u32 run(u32 function, u32 a1 = 0) {
    order.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(function);
    return reg(R_V0);
  }

  using V = std::vector<std::string>;
  V order;
  u32 in_area = 1, reached = 1;
};

// The area answer counts by its low byte: 0x101 gives 1 and passes, 0x100 gives 0 and fails.
// 0xFFFFFFBF sets all flag bits except 0x40, so no other bit may block the result. The area call
// comes before the flag and mode checks, which is why the failing cases log it too.
TEST_F(Em14PredicatesTest, LocalMode4Test) {
  const struct {
    u32 area, flags, mode, expect;
  } cases[] = {{1, 0, 4, 1}, {0x101, 0xFFFFFFBFu, 4, 1}, {1, 0x40, 4, 0}, {1, 0, 2, 0},
               {0x100, 0, 4, 0}, {0, 0, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area * 100 + c.mode);
    in_area = c.area;
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.flags);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.mode);
    EXPECT_EQ(run(em::em14_local_mode4_test::address), c.expect);
    EXPECT_EQ(order, V{"area?"});
  }
}

// The lift mask 0xC0000003 covers bits 31, 30, 1 and 0; the cases try each alone, and 4 is a bit
// outside it. Byte +638 counts as set for any nonzero value, hence the 5, yet the result must
// still be exactly 1.
TEST_F(Em14PredicatesTest, Frame60ReadyTest) {
  const struct {
    u32 b1458, reached, lifted, b638, expect;
    // False where byte +1458 is 2 or more: the routine then returns before it asks for the frame.
    // The lift word and byte +638 are read after that call, so cases failing on them still log
    // "frame?".
    bool frame_tested;
  } cases[] = {{0, 1, 0x40000000u, 1, 1, true}, {1, 1, 0x80000000u, 5, 1, true}, {0, 1, 1, 1, 1, true},
               {0, 1, 2, 1, 1, true},          {0, 1, 4, 1, 0, true},          {0, 0, 0x40000000u, 1, 0, true},
               {0, 1, 0x40000000u, 0, 0, true}, {2, 1, 0x40000000u, 1, 0, false}, {0xFF, 1, 3, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.b1458 * 1000 + c.lifted);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.b1458);
    reached = c.reached;
    psp_store_u32(MONSTER + GAME_ACTOR_LIFTED, c.lifted);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_638, c.b638);
    EXPECT_EQ(run(em::em14_frame60_ready_test::address, 0x55), c.expect);  // a1 is set to layer 0 itself
    EXPECT_EQ(order, c.frame_tested ? V{"frame?"} : V{});
  }
}

TEST_F(Em14PredicatesTest, Motion1096To1098) {
  // The range check is one unsigned subtraction. 1098 - 1096 = 2 passes and 1099 gives 3, which
  // fails; 1095 and 0 wrap to huge values, so they fail without a separate lower bound.
  for (u32 code : {1095u, 1096u, 1097u, 1098u, 1099u, 0u, 0xFFFFu}) {
    SCOPED_TRACE(code);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, code);
    EXPECT_EQ(run(em::em14_motion_1096_1098_test::address), code >= 1096 && code <= 1098 ? 1u : 0u);
  }
}

// The failing pairs mostly join a group with an index that is valid only for the other group, such
// as 4/29 or 0/23, so testing group and index separately would not pass.
TEST_F(Em14PredicatesTest, ActionInSet) {
  const struct {
    u32 group, index, expect;
  } cases[] = {{0, 29, 1}, {4, 6, 1},  {4, 13, 1}, {4, 14, 1}, {4, 17, 1}, {4, 18, 1}, {4, 22, 1},
               {4, 23, 1}, {0, 6, 0},  {4, 29, 0}, {0, 23, 0}, {4, 7, 0},  {1, 29, 0}, {3, 6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group * 100 + c.index);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.index);
    EXPECT_EQ(run(em::em14_action_in_set::address), c.expect);
  }
}

// The starting values differ from the expected ones, so a skipped store shows up. Flag word 0x43
// has bits 6, 1 and 0 set; clearing bit 1 must leave 0x41, with the other two bits kept.
TEST_F(Em14PredicatesTest, EnterActionRoutinesLeaveThePlainState) {
  const struct {
    u32 function, mode;
    const char* change;
  } cases[] = {{em::em14_enter_action_0_1::address, 0, "change 0/1 0"},
               {em::em14_enter_action_2_1::address, 4, "change 2/1 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    run(c.function);
    EXPECT_EQ(order, V{c.change});
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.mode);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

// The flag is judged by its low byte: 0x100 counts as clear and changes the action, 0x80 counts as
// set and does not. The plain state is written in both cases, so the checks on the fields are the
// same for all rows.
TEST_F(Em14PredicatesTest, EnterAction214ChangesOnlyWithTheFlagClear) {
  const struct {
    u32 flag;
    V calls;
  } cases[] = {{0, {"seeded 2/14"}}, {0x100, {"seeded 2/14"}}, {1, {}}, {0x80, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFFu);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    run(em::em14_enter_action_2_14::address, c.flag);
    EXPECT_EQ(order, c.calls);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

// Bit 0 of the layer's flag halfword decides: 0xFFFE has it clear and restarts the layer, 0x8001
// has it set and does not. Layers 3 and 4 have the bit clear as well, so there it is the range
// check that must hold back the call.
TEST_F(Em14PredicatesTest, LayerMotionSyncRestartsRunOutLayers) {
  const struct {
    u32 layer, flags;
    V calls;
  } cases[] = {{0, 0, {"layer 0 1001"}}, {1, 0xFFFE, {"layer 1 1201"}}, {2, 2, {"layer 2 1401"}},
               {0, 1, {}},              {1, 0x8001, {}},                 {2, 1, {}},
               {3, 0, {}},              {4, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer * 0x10000 + c.flags);
    // The other layers get 0xFFFF, so in a restart case reading the wrong layer's flags would find
    // bit 0 set and lose the expected call. The loop runs to 5 so that the out-of-range layers 3
    // and 4 also have defined flags.
    for (u32 n = 0; n < 5; ++n) psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * n, n == c.layer ? c.flags : 0xFFFF);
    // The idle motion starts again even when the layer already plays it.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2 * (c.layer % 3), 1001 + 200 * (c.layer % 3));
    run(em::em14_layer_motion_sync::address, c.layer);
    EXPECT_EQ(order, c.calls);
  }
}

}  // namespace
