// The em59 set-up methods: the kind set-up's two calls, the class-0x01 spawn's second argument,
// the field set-up's order of calls, its hit points by the kind's index, every initial value,
// the lasting state of bit 1 of +1908 and the two other entries.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;

// The blocks lie 0x10000 apart, so field writes at the offsets used here cannot run from one into
// the next.
constexpr u32 ACTOR = 0x08C00000, PLAY = 0x08C10000, VTABLE = 0x08C20000, CHANGE = 0x08C30000;

// Each faked callee checks its arguments and appends a digit or letter to order, so one string
// comparison proves the whole call sequence. "348misfb" reads as the three flag calls, the motion,
// the index lookup, the scaled hit points, the state flag and the test of bit 1; "a" replaces "s"
// when the kind has an index.
class Em59SetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // The idle action is called through the actor's virtual table, so the slot must point at an
    // address that can be faked.
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 0x3B);
    fake_fn(gt::actor_kind_setup_virtual_calls::address, [this] {
      expect_actor("k");
      expect_frame();
    });
    // Stores the 1 that expect_initial_values looks for. As dirty() fills the monster's own block
    // with 0xA5, finding the 1 shows that the call was made and that no later store overwrote it.
    fake_fn(em::em59_state_flag_set::address, [this] {
      expect_actor("f");
      psp_store_u8(ACTOR + EM59_MONSTER_STATE_FLAG, 1);
    });
    // Appends the flag number itself, which gives "348" for the calls with 3, 4 and 8.
    fake_fn(gt::actor_flag_1394_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      order += std::to_string(reg(R_A1));
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      expect_actor("m");
    });
    fake_fn(game::eboot::special_kind_index::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), 0x3Bu);
      order += 'i';
      reg(R_V0) = index;
    });
    // The result is wider than 16 bits on purpose: just 0x2345 may reach the two hit point
    // halfwords.
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      expect_actor("s");
      reg(R_V0) = 0x12345;
    });
    // Writes two different values, so a set-up that overwrote them or copied one over the other
    // would be noticed.
    fake_fn(game::eboot::actor_kind_setup_a::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      order += 'a';
      psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 700);
      psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 800);
    });
    fake_fn(gt::actor_flag_1908_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      expect_actor("b");
      // The mode fields are all written before the test.
      EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_MODE), 2u);
      // The field set-up keeps the monster's own block in s0 and the monster in s1, in a 16-byte
      // frame with ra at +12.
      EXPECT_EQ(reg(R_S0), ACTOR + 1936);
      EXPECT_EQ(reg(R_S1), ACTOR);
      expect_frame();
      reg(R_V0) = lasting;
    });
    // The tag must be appended before expect_frame runs, because that helper looks for "c" in
    // order to know that the inner set-up has returned.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      expect_actor("c");
      expect_frame();
    });
  }
  void expect_actor(const char* tag) {
    EXPECT_EQ(reg(R_A0), ACTOR) << tag;
    order += tag;
  }
  // The caller's sp less 16, with the return address at +12. (Inside the field set-up called by
  // the set-up with the idle, the inner frame's +12 holds the outer one's resume.)
  void expect_frame() {
    // With the idle entry, calls made by the nested field set-up sit below two 16-byte frames,
    // hence 32. Once "c" is logged just the outer frame is left, hence 16. The other entries have
    // one frame throughout.
    const u32 depth = order.find('c') == std::string::npos && outer ? 32 : 16;
    EXPECT_EQ(reg(R_SP), entry_sp - depth);
    if (depth == 16) { EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), RETURN_POINT); }
  }
  // Sets only a0, so a test can preload a1 and a2 beforehand. The stack pointer is taken before
  // the call because expect_frame measures from it.
  void run(u32 address) {
    order.clear();
    entry_sp = reg(R_SP);
    outer = address == game::em59::em59_monster_init_and_idle::address;
    reg(R_A0) = ACTOR;
    call(address);
  }
  // Every field the set-up writes, dirty.
  void dirty() {
    // Covers 104 bytes from the start of the monster's own block. The motion flags, final marks,
    // part state and variant lie outside what is dirtied here; the lasting-state test presets
    // those itself.
    for (u32 a = ACTOR + 1936; a < ACTOR + 2040; a += 4) psp_store_u32(a, 0xA5A5A5A5);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 9);
    psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, 9);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 2);
  }
  // Holds whichever way the hit points and the lasting state were chosen, so those are checked by
  // their own tests.
  void expect_initial_values() {
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x4000u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM59_MONSTER_PITCH_LEVEL_RATE), 256u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM59_MONSTER_TURN_RATE), 512u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM59_MONSTER_ROLL_LEVEL_RATE), 256u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM59_MONSTER_WORD_1960), 8192u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_STATE_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_FADE_TARGET), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_FADE_LEVEL), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM59_MONSTER_WORD_1956), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + EM59_MONSTER_MODE_HOLD), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(ACTOR + EM59_MONSTER_MODE_PERIOD), 900u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_MODE), 2u);
    // Neighbours of the written fields stay as they were.
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_FADE_LEVEL + 1), 0xA5u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM59_MONSTER_MODE - 1), 0xA5u);
  }
  // index and lasting are what the fakes return for the kind lookup and the bit test. The defaults
  // select the scaled hit points and no lasting state.
  u32 index = 255, lasting = 0, entry_sp = 0;
  bool outer = false;
  std::string order;
};

TEST_F(Em59SetupTest, KindSetupAndTheClass01Spawn) {
  run(em::em59_kind_setup::address);
  EXPECT_EQ(order, "kf");
  fake_fn(game::game_sub::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x77u);
  });
  // The 0x55 must be replaced by 0, while the 0x77 must pass through, since the entry changes only
  // a1 before continuing in the spawn.
  reg(R_A1) = 0x55;
  reg(R_A2) = 0x77;
  run(em::em59_attach_class01_object::address);
  EXPECT_EQ(calls(game::game_sub::spawn_class01_on_entity::address), 1u);
}

TEST_F(Em59SetupTest, HitPointsByTheKindsIndex) {
  struct Case {
    u32 index;
    const char* order;
    u32 hp, max;
  };
  // Only the low byte of the index is compared with 255, so 0x1FF takes the same branch as 255.
  // Index 0 is a valid one and goes to the kind's tables.
  const Case CASES[] = {
      {255, "348mi" "sfb", 0x2345, 0x2345},  // the scaled base value, low 16 bits, in both
      {0x1FF, "348mi" "sfb", 0x2345, 0x2345},
      {0, "348mi" "afb", 700, 800},  // the kind's tables
      {7, "348mi" "afb", 700, 800},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    dirty();
    index = c.index;
    run(em::em59_monster_init::address);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), c.hp);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), c.max);
    expect_initial_values();
  }
}

TEST_F(Em59SetupTest, LastingStateFromBit1Of1908) {
  struct Case {
    u32 lasting, flags, marks, part, variant, flags_after, marks_after, part_after;
  };
  // Without the lasting state, bit 14 is cleared, so 0xFFFFFFFF becomes 0xFFFFBFFF, and marks and
  // part state stay as they were. With it, bit 14 is set, the marks gain bit 0 (0xF0 becomes 0xF1)
  // and the part state is replaced by 1 rather than combined, so 0xFF becomes 0x01.
  const Case CASES[] = {
      {0, 0xFFFFFFFF, 0xF0, 0x7F, 1, 0xFFFFBFFF, 0xF0, 0x7F},
      {0x100, 0x00004000, 0x00, 0x05, 1, 0x00000000, 0x00, 0x05},  // only the low byte counts
      {1, 0x00000000, 0xF0, 0xFF, 0, 0x00004000, 0xF1, 0x01},
      {0xFF, 0x12340001, 0x01, 0x00, 0, 0x12344001, 0x01, 0x01},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    dirty();
    lasting = c.lasting;
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, c.part);
    // 9 is neither possible result, so both branches must be seen to write the variant.
    psp_store_u8(ACTOR + GAME_ACTOR_VARIANT_768, 9);
    run(em::em59_monster_init::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_VARIANT_768), c.variant);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), c.flags_after);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FINAL_MARKS), c.marks_after);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), c.part_after);
  }
}

// The second address continues in the field set-up without a frame of its own, so the order and
// stack depth match a direct call. The idle entry must add "c" at the very end, because the action
// change has to find the fields already set up.
TEST_F(Em59SetupTest, SecondEntryAndTheIdleAfterTheSetUp) {
  dirty();
  run(em::em59_monster_init_b::address);
  EXPECT_EQ(order, "348misfb");
  expect_initial_values();
  dirty();
  run(em::em59_monster_init_and_idle::address);
  EXPECT_EQ(order, "348misfbc");
  expect_initial_values();
}

}  // namespace
