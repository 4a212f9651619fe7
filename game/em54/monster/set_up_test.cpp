// The em54 monster's set-up: the kind's set-up forwarder, the attached objects by kind, and the
// reset of the action state with its hit points by slot and its carried state by bit 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08C40000;

// Base for both groups of tests. It registers the module and points the play state at a known
// address, which the reset later has to pass on.
class Em54SetUpTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
  }
  std::vector<std::string> trace;
};

TEST_F(Em54SetUpTest, TheKindSetUpRunsWithTheSameRegisters) {
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // An arbitrary value in a register the forwarder has no use for, showing that it hands the
    // registers on untouched.
    EXPECT_EQ(reg(R_A1), 0x77u);
  });
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x77;
  call(em::em54_run_kind_setup::address);
  // Expectations inside a fake pass silently if the fake is never called, so the call itself is
  // counted.
  EXPECT_EQ(calls(gt::actor_kind_setup_virtual_calls::address), 1u);
}

TEST_F(Em54SetUpTest, AttachedObjectsByKind) {
  fake_fn(gs::managed_object_spawn_class_a::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    trace.push_back("a(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + ")");
  });
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    trace.push_back("01(" + std::to_string(reg(R_A1)) + ")");
  });
  fake_fn(gs::spawn_class1c_on_entity_entry::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // The size travels in a float register and not among the integer arguments, so it is checked
    // apart from the trace.
    EXPECT_EQ(guest_regs.f[12], 2.5f);
    trace.push_back("1c(" + std::to_string(reg(R_A1)) + ")");
  });
  psp_store_float(MONSTER + GAME_ACTOR_SIZE, 2.5f);
  struct Case {
    u32 kind;
    std::vector<std::string> trace;
  };
  // Kinds 54 and 60 get value 12 and kinds 64 and 65 get 29 for the third object. Kind 70 stands
  // for the others, which stop after the first two.
  const Case CASES[] = {{54, {"a(34,0)", "01(0)", "1c(12)"}}, {60, {"a(34,0)", "01(0)", "1c(12)"}},
                        {64, {"a(34,0)", "01(0)", "1c(29)"}}, {65, {"a(34,0)", "01(0)", "1c(29)"}},
                        {70, {"a(34,0)", "01(0)"}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    trace.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    reg(R_A0) = MONSTER;
    call(em::em54_attach_effects::address);
    EXPECT_EQ(trace, c.trace);
  }
}

// Adds fakes for what the reset calls. A test chooses the path by setting slot and carried before
// it calls reset().
class Em54ResetTest : public Em54SetUpTest {
 protected:
  void SetUp() override {
    Em54SetUpTest::SetUp();
    fake_fn(gt::actor_step_halfword_1394::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      trace.push_back("bit(" + std::to_string(reg(R_A1)) + ")");
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      trace.push_back("motion(" + std::to_string(reg(R_A1)) + ")");
    });
    // The answer 255 means that the kind has no slot and sends the reset to the kind's own hit
    // points; another low byte sends it to the game record.
    fake_fn(eb::kind_slot_lookup::address, [this] {
      EXPECT_EQ(reg(R_A1), psp_load_u8(MONSTER + GAME_ACTOR_KIND_BYTE));
      reg(R_V0) = slot;
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      // The extra 0x10000 lies above the 16 bits that are stored, so the hit points must come out
      // as 321 and not be disturbed by the upper half.
      reg(R_V0) = 0x10000 + 321;
    });
    fake_fn(eb::actor_kind_setup_a::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      trace.push_back("setup_a");
    });
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      // The carried state is asked for by bit number 2.
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = carried;
    });
  }
  // Fills the fields with values the reset should not leave behind, so that a zero found
  // afterwards was really written. Hit points are deliberately not among them, because one test
  // presets those itself.
  void reset(u32 kind, u32 motion_flags = 0x4001) {
    trace.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_VARIANT_768, 5);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 5);
    psp_store_u16(MONSTER + EM54_MONSTER_TIMED_FLAG_TIMER, 5);
    psp_store_u8(MONSTER + EM54_MONSTER_HOLD, 5);
    psp_store_u8(MONSTER + EM54_MONSTER_TIMED_FLAG, 5);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 5);
    psp_store_u8(MONSTER + GAME_ACTOR_STAGE_VARIANT, 5);
    psp_store_u32(MONSTER + EM54_MONSTER_WORD_2012, 5);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, motion_flags);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 0x10);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATE, 7);
    reg(R_A0) = MONSTER;
    call(em::em54_reset_action_state::address);
  }
  // By default the kind has no slot and the carried state is off.
  u32 slot = 255, carried = 0;
};

TEST_F(Em54ResetTest, TheStartingValuesWithHitPointsFromTheKind) {
  reset(54);
  // The two part bits must be handled in this order, and before the motion record is chosen.
  EXPECT_EQ(trace, (std::vector<std::string>{"bit(3)", "bit(4)", "motion(1)"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 321u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 321u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM54_MONSTER_TIMED_FLAG_TIMER), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM54_MONSTER_HOLD), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x4000u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STAGE_VARIANT), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM54_MONSTER_TIMED_FLAG), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM54_MONSTER_WORD_1984), 256u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM54_MONSTER_TURN_STEP), 512u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM54_MONSTER_WORD_1992), 256u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM54_MONSTER_WORK_BLOCK), 8192u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM54_MONSTER_WORD_2012), 0u);
  // bit 2 clear: +768 = 1 and the final bit cleared
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_VARIANT_768), 1u);
  // The flags went in as 0x4001. Clearing 0x4000 leaves 1, so the neighbouring bit survives.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 1u);
  // The marks and the part state are written only in the carried branch, so here they keep the
  // values reset() put in.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FINAL_MARKS), 0x10u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_STATE), 7u);
}

TEST_F(Em54ResetTest, TheGameRecordSetsTheHitPointsOfASlottedKind) {
  slot = 3;
  // Neither reset() nor the faked record routine writes hit points, so finding 9 afterwards shows
  // that the action reset leaves them to the record routine.
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 9);
  reset(54);
  EXPECT_EQ(trace.back(), "setup_a");
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 9u);
  // The two sources exclude each other: with a slot the kind's scaled value is not even computed.
  EXPECT_EQ(calls(gt::kind_value_scaled::address), 0u);
}

TEST_F(Em54ResetTest, TheCarriedStateByKind) {
  carried = 1;
  for (u32 kind : {54u, 60u, 64u, 65u}) {
    SCOPED_TRACE(kind);
    // Starting without 0x4000 makes the raised bit visible: 0x1 becomes 0x4001.
    reset(kind, 0x1);  // the final bit is raised
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_VARIANT_768), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x4001u);
    // Bit 0 is added to the 0x10 already there, not stored over it.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FINAL_MARKS), 0x11u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_STATE), kind == 54 || kind == 60 ? 1u : 2u);
  }
}

}  // namespace
