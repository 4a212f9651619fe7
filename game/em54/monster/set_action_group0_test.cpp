// The em54 set-action routine of group 0: the speed, the table's preparations with their calls in
// order, the substitutions of action 3, the abandon for kinds 54 and 60, healing by 5 %, the
// numbers of 29 and more, and the frame the tail restores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;

// Runs the group 0 routine against a fake actor whose first word points to a fake method table, so
// the abandon path can be told from the ordinary change of action. Each fake callee appends its
// name, and its argument where that is a plain value, to one shared trace. A test plants a
// preparation's address in the guest table, makes the request and compares the whole trace, which
// checks the calls, their order and the absence of extra ones.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C50000, SET_ACTION = 0x08C60000;

class Em54SetActionGroup0Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, SET_ACTION);
    // Builds a fake that checks the actor and logs the call. Pass with_a1 as true when a1 carries
    // a value such as a heal amount or a flag; the other callees receive the work block's address
    // there, which is left out of the trace.
    auto log = [this](const char* name, bool with_a1) {
      return [this, name, with_a1] {
        EXPECT_EQ(reg(R_A0), ACTOR) << name;
        trace.push_back(with_a1 ? std::string(name) + "(" + std::to_string(reg(R_A1)) + ")" : std::string(name));
      };
    };
    fake_fn(gt::actor_halfword_1908_clear_bit::address, log("clear_bit", true));
    fake_fn(gt::actor_reset_gauge_block_b::address, log("reset_b", false));
    fake_fn(gt::actor_reset_gauge_block::address, log("reset", false));
    fake_fn(gt::actor_gauge0_end::address, log("g0_end", false));
    fake_fn(gt::actor_gauge1_end::address, log("g1_end", false));
    fake_fn(gt::actor_gauge0_raise_threshold::address, log("g0_raise", false));
    fake_fn(gt::actor_gauge1_raise_threshold::address, log("g1_raise", false));
    fake_fn(gt::actor_gauge2_raise_threshold::address, log("g2_raise", false));
    fake_fn(gt::actor_gauge3_raise_threshold::address, log("g3_raise", false));
    fake_fn(gt::actor_add_hp_clamped::address, log("heal", true));
    fake_fn(gt::actor_add_clamped_1172::address, log("add_1172", true));
    fake_fn(gt::actor_add_clamped_1176::address, log("add_1176", true));
    fake_fn(gt::actor_set_bytes_1324_1352::address, log("bytes_1324", false));
    fake_fn(gt::actor_set_bytes_1323_1353::address, log("bytes_1323", false));
    fake_fn(gt::actor_select_slot_triple::address, log("triple", true));
    fake_fn(em::em54_state_flag_set::address, log("flag", true));
    // Stands for the tail's change of action. The frame is still open during this call, so the
    // saved return address can be read from the stack here.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), 0x102u);  // the mode, unchanged
      // the 16-byte frame: ra at +12
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), RETURN_POINT);
      trace.push_back("change(" + std::to_string(reg(R_A2)) + ")");
    });
    // Reached through the actor's method table, and logged under a different name from the
    // ordinary change so that a trace shows which of the two paths was taken.
    fake_fn(SET_ACTION, [this] {
      trace.push_back("set(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(reg(R_A3)) + ")");
    });
    // A maximum of 1000 gives the heal(50) expected below, and the two limits differ so that
    // swapped counters would show in the trace.
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_A_LIMIT, 77);
    psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_B_LIMIT, 88);
  }
  // Plants the entry in the table slot that the number's low halfword selects, so any preparation
  // can be paired with any number. The speed starts at 0.5 and is checked on return, which covers
  // the abandon path as well as the tail.
  void request(u32 entry, u32 number) {
    trace.clear();
    psp_store_u32(EM54_GROUP0_PREPARATIONS + 4 * (number & 0xFFFF), entry);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = number;
    // A mode wider than a byte shows that the routine hands the full register on to the change of
    // action.
    reg(R_A2) = 0x102;
    call(em::em54_set_action_group0::address);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  std::vector<std::string> trace;
};

TEST_F(Em54SetActionGroup0Test, EachPreparationAndTheChange) {
  struct Case {
    u32 entry;
    std::vector<std::string> trace;
    u32 stage;  // +1170 afterwards, 0xFF unchanged
  };
  // Every row uses number 5, so an unchanged change(5) at the end shows that the preparation did
  // not replace the action. The last row enters the tail directly and expects no other call.
  const Case CASES[] = {
      {0x09d1f5d4, {"clear_bit(0)", "reset_b", "flag(0)", "change(5)"}, 0xFF},
      {0x09d1f5fc, {"g0_end", "flag(0)", "change(5)"}, 0xFF},
      {0x09d1f618, {"g1_end", "flag(0)", "change(5)"}, 0xFF},
      {0x09d1f634, {"clear_bit(0)", "heal(50)", "add_1172(77)", "bytes_1324", "change(5)"}, 0xFF},
      {0x09d1f688, {"g2_raise", "change(5)"}, 0xFF},
      {0x09d1f698, {"reset", "change(5)"}, 0xFF},
      {0x09d1f6a8, {"g0_raise", "change(5)"}, 0xFF},
      {0x09d1f6b8, {"triple(10000)", "change(5)"}, 0xFF},
      {0x09d1f6c8, {"g1_raise", "change(5)"}, 0xFF},
      {0x09d1f6d8, {"g3_raise", "change(5)"}, 0xFF},
      {0x09d1f6e8, {"heal(50)", "add_1176(88)", "bytes_1323", "change(5)"}, 0xFF},
      {0x09d1f798, {"flag(1)", "change(5)"}, 0xFF},
      {0x09d1f7a8, {"flag(1)", "change(5)"}, 1},
      {0x09d1f7bc, {"flag(1)", "change(5)"}, 2},
      {0x09d1f7d4, {"flag(1)", "change(5)"}, 3},
      {0x09d1f7e4, {"change(5)"}, 0xFF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    // 0xFF and the 9 below are values that no preparation writes, so an untouched byte can be told
    // from one that was stored.
    psp_store_u8(ACTOR + GAME_ACTOR_STAGE_VARIANT, 0xFF);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 9);
    request(c.entry, 5);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STAGE_VARIANT), c.stage);
    const bool clears_1410 = c.entry == 0x09d1f5d4 || c.entry == 0x09d1f634;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS), clears_1410 ? 0u : 9u);
  }
}

TEST_F(Em54SetActionGroup0Test, TheLowHalfwordSelectsAndTheFullNumberIsPassedOn) {
  // 0x10005 selects slot 5 by its low halfword, yet the change receives the whole number, 65541.
  request(0x09d1f688, 0x10005);
  EXPECT_EQ(trace, (std::vector<std::string>{"g2_raise", "change(65541)"}));
  trace.clear();
  // Number 29 is the first one past the range check. If the slot were read, g2_raise would appear
  // in the trace before the change.
  psp_store_u32(EM54_GROUP0_PREPARATIONS + 4 * 29, 0x09d1f688);  // never read
  reg(R_A0) = ACTOR;
  reg(R_A1) = 29;
  reg(R_A2) = 0x102;
  call(em::em54_set_action_group0::address);
  EXPECT_EQ(trace, (std::vector<std::string>{"change(29)"}));
}

TEST_F(Em54SetActionGroup0Test, HealingIsFivePercentTruncated) {
  // The maximum is read as a signed halfword and the product is cut towards zero: 39 gives 1.95
  // and heals 1, 19 gives 0.95 and heals 0, and -50 gives -2.5 and passes -2, which the trace
  // prints as an unsigned word.
  for (u32 max : {1000u, 39u, 19u, 0xFFCEu /* -50 */}) {
    SCOPED_TRACE(max);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, max);
    request(0x09d1f6e8, 2);
    const s32 heal = static_cast<s32>(static_cast<f32>(static_cast<s16>(max)) * 0.05f);
    EXPECT_EQ(trace.front(), "heal(" + std::to_string(static_cast<u32>(heal)) + ")");
  }
}

TEST_F(Em54SetActionGroup0Test, TheStatusOneSubstitutesActionThree) {
  // Status 1 turns request 7 into action 3; status 2 shows that another nonzero status leaves the
  // 7 alone.
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  request(0x09d1f5bc, 7);
  EXPECT_EQ(trace, (std::vector<std::string>{"change(3)"}));
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 2);
  request(0x09d1f5bc, 7);
  EXPECT_EQ(trace, (std::vector<std::string>{"change(7)"}));
}

TEST_F(Em54SetActionGroup0Test, TheFlagRequestTurnsItOnOrAbandonsOrSubstitutes) {
  struct Case {
    u32 target, flag, kind;
    std::vector<std::string> trace;
  };
  // With either the target or the flag missing, the flag is turned on and action 12 goes through,
  // whatever the kind. With both present the kind decides: 54 and 60 leave through the method
  // table with (3, 1, 1) and never reach the tail, while 55 and 64 continue to it with action 3.
  const Case CASES[] = {
      {0, 1, 54, {"flag(1)", "change(12)"}},
      {1, 0, 60, {"flag(1)", "change(12)"}},
      {1, 1, 54, {"set(3,1,1)"}},
      {1, 1, 60, {"set(3,1,1)"}},
      {1, 1, 55, {"change(3)"}},
      {1, 1, 64, {"change(3)"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.target << c.flag << c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.target);
    psp_store_u8(ACTOR + EM54_MONSTER_TIMED_FLAG, c.flag);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    request(0x09d1f72c, 12);
    EXPECT_EQ(trace, c.trace);
  }
}

}  // namespace
