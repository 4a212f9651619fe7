// The em02 monster's per-group part method: the members of a group, their level bytes and the
// part method of each kind.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace eb = game::eboot;

// MODEL is only handed on to the two faked lookups; LIST holds one member byte per entry and PARTS
// the 16-byte records which those bytes select.
constexpr u32 MONSTER = 0x08C00000, MODEL = 0x08C10000, PARTS = 0x08C20000, LIST = 0x08C30000;
constexpr u32 GAME_STATE = 0x08CB0000, GE_LIST = 0x08CE0000;
constexpr u32 LEVEL_1450 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 5 * ACTOR_DAMAGE_GAUGE_SIZE;
constexpr u32 LEVEL_1466 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 7 * ACTOR_DAMAGE_GAUGE_SIZE;
constexpr u32 PART_LEVEL = 3, PART_VARIANT = 8;
constexpr u32 RECORD = PARTS + 16 * 4;

// Runs the real group routine with its model lookups and the kinds' methods faked, so the checks
// concern member order, level bytes and the registers at each call.
class Em02PartGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, PARTS);
  }

  void set_levels(u32 l1410, u32 l1450, u32 l1466) {
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, l1410);
    psp_store_u8(MONSTER + LEVEL_1450, l1450);
    psp_store_u8(MONSTER + LEVEL_1466, l1466);
  }
  void set_phase(bool flag, u32 counter, u32 phase) {
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, flag ? 0x20 : 0);
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE_COUNTER, counter);
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE, phase);
  }
  void enter(u32 address, u32 group, u32 i, u32 record) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = i;
    reg(R_A3) = record;
    call(address);
  }
  u32 level() const { return psp_load_u8(RECORD + PART_LEVEL); }
  u32 variant() const { return psp_load_u8(RECORD + PART_VARIANT); }
};

// ---- the per-group method ----

TEST_F(Em02PartGroupsTest, GroupUpdateResetsEachMemberAndCallsTheKindsMethod) {
  // Each member's record number differs from its position in the list, so the two cannot be
  // confused: position 0 must reach record 5, at PARTS + 0x50.
  const u32 list[] = {5, 2, 9};
  for (u32 k = 0; k < 3; ++k) psp_store_u8(LIST + k, list[k]);
  // The returned 0x103 must be cut to 3; used whole it would run the loop 259 times.
  fake_fn(eb::model_record_byte16::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0xFFFFFFFDu);  // the group read signed
    reg(R_V0) = 0x103;                  // a byte count
  });
  fake_fn(eb::model_record_halfword18::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0xFFFFFFFDu);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = LIST;
  });
  struct Kind {
    u32 kind, method;
  };
  // Kind 3 matches none of the three, so its members get the level byte but no method call.
  const Kind kinds[] = {{71, em::em02_part_method_kind71::address},
                        {36, em::em02_part_colour_kind36::address},
                        {2, em::em02_part_rules_kind2::address},
                        {3, 0}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    // All three methods are faked for every kind, so a call to the wrong one is caught as well as
    // a missing one.
    for (u32 a : std::initializer_list<u32>{em::em02_part_method_kind71::address,
                                            em::em02_part_colour_kind36::address, em::em02_part_rules_kind2::address}) {
      const bool expected = a == k.method;
      fake_logged(a, "method", [this, expected] {
        EXPECT_TRUE(expected);
        EXPECT_EQ(reg(R_A0), MONSTER);
        EXPECT_EQ(psp_load_u8(reg(R_A3) + PART_LEVEL), 0x44u);  // reset before the method
      });
    }
    // Without this the calls of the earlier kinds would stay in the log and the count of 3 would
    // fail.
    call_log.clear();
    // Ten records reach the highest listed member, 9, and the seven not listed must keep 0x11.
    for (u32 j = 0; j < 10; ++j) psp_store_u8(PARTS + 16 * j + PART_LEVEL, 0x11);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, k.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 0x44);
    // Only the low half of 0x1FFFD is used; 0xFFFD sign-extends to 0xFFFFFFFD, the group that the
    // lookups and the methods must see.
    enter(em::em02_part_group_update::address, 0x1FFFD, 0, 0);
    for (u32 j = 0; j < 10; ++j) {
      EXPECT_EQ(psp_load_u8(PARTS + 16 * j + PART_LEVEL), (j == 5 || j == 2 || j == 9) ? 0x44u : 0x11u) << j;
    }
    if (k.method == 0) {
      EXPECT_TRUE(call_log.empty());
    } else {
      ASSERT_EQ(call_log.size(), 3u);
      for (u32 n = 0; n < 3; ++n) {
        EXPECT_EQ(call_log[n].arg(1), 0xFFFFFFFDu);  // the group
        EXPECT_EQ(call_log[n].arg(2), n);            // the index in it
        EXPECT_EQ(call_log[n].arg(3), PARTS + 16 * list[n]);  // the part
      }
    }
  }
}

// A count of 0x100 is cut to 0. The loop tests its count only after a member, so the check before
// it must leave at once; otherwise member byte 0 would put 0x44 in record 0 and call the method of
// kind 2.
TEST_F(Em02PartGroupsTest, AnEmptyGroupCallsNoMethod) {
  fake_fn(eb::model_record_byte16::address, [this] { reg(R_V0) = 0x100; });
  fake_fn(eb::model_record_halfword18::address, [this] { reg(R_V0) = LIST; });
  fake_fn(em::em02_part_rules_kind2::address, [] { ADD_FAILURE(); });
  psp_store_u8(LIST, 0);
  psp_store_u8(PARTS + PART_LEVEL, 0x11);
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 2);
  psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 0x44);
  enter(em::em02_part_group_update::address, 4, 0, 0);
  EXPECT_EQ(psp_load_u8(PARTS + PART_LEVEL), 0x11u);
}

}  // namespace
