// The em82 set-up entries: the part bits, the first motion, the hit points and the own fields'
// starting values; the entry that also enters (0, 1).
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace gt = game::game_task;

// Calls the three set-up entries on a monster whose fields were first filled with wrong values,
// then checks the fields and the order of the calls. The callees are fakes that add short words to
// one log string, so a single comparison covers which calls were made, their arguments and their
// order. The action change is reached through a vtable built in guest memory, as the code loads
// its address from there.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;

class Em82SetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The vtable pointer is the monster's first word; the code reads it, adds
    // GAME_ACTOR_VT_ACTION_CHANGE and calls the address found there.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_set_bit_1394::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("bit" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("motion" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("value" + std::to_string(reg(R_A1)));
      // The fake's result becomes both the hit points and their maximum.
      reg(R_V0) = value;
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Each value differs from the one set-up stores, so a skipped store shows up in
  // expect_started().
  void dirty() {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u16(MONSTER + EM82_MONSTER_COOLDOWN, 150);
    psp_store_u8(MONSTER + EM82_MONSTER_REACTION_FLAG, 0);
    psp_store_u8(MONSTER + EM82_MONSTER_LINKED_OBJECT, 3);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 12);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_MARKER, 7);
    psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 5);
    psp_store_u32(MONSTER + EM82_MONSTER_TILT_DECAY_X, 1);
    psp_store_u32(MONSTER + EM82_MONSTER_TURN_RATE, 1);
    psp_store_u32(MONSTER + EM82_MONSTER_TILT_DECAY_Z, 1);
    psp_store_u32(MONSTER + EM82_MONSTER_WORD_2016, 1);
    psp_store_u32(MONSTER + EM82_MONSTER_WORD_2012, 1);
    psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING, 0x8001);
  }
  // Hit points are compared with the low half of value: 0x12345 is stored as 0x2345.
  void expect_started() {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_COOLDOWN), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_REACTION_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_LINKED_OBJECT), 0xFFu);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), value & 0xFFFF);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), value & 0xFFFF);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MARKER), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 16384u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TILT_DECAY_X), 256u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), 512u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TILT_DECAY_Z), 256u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_WORD_2016), 8192u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_WORD_2012), 0u);
    // The fake for actor_set_bit_1394 changes nothing, so an unchanged 0x8001 proves that set-up
    // does not write the halfword itself.
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING), 0x8001u);  // only the callee sets bits
  }
  u32 value = 0x12345;  // only the low half is kept
  std::string log;
};

TEST_F(Em82SetupTest, BothSetUpEntriesStartTheMonster) {
  // The first entry runs straight into the second, so both must leave the same log and the same
  // fields.
  for (u32 entry : {u32{em::em82_setup_kind_values::address}, u32{em::em82_setup_kind_values_entry::address}}) {
    // Dirtied on each pass, since the first pass leaves the right values behind and would hide a
    // second entry that did nothing.
    dirty();
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    EXPECT_EQ(log, "bit3 bit4 bit8 motion1,0,0 value0");
    expect_started();
  }
}

TEST_F(Em82SetupTest, SetUpAndEnterBaseAction) {
  dirty();
  // 800 fits in 16 bits and is stored whole, unlike the default value.
  value = 800;
  reg(R_A0) = MONSTER;
  call(em::em82_setup_and_enter_base_action::address);
  // The action change comes last, after the hit points have been asked for, with group 0, action 1
  // and mode 0.
  EXPECT_EQ(log, "bit3 bit4 bit8 motion1,0,0 value0 C0,1,0");
  expect_started();
}

}  // namespace
