// The em15 area test, the condition test and the two state bytes with their record copies.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

namespace em = game::em15;

// Calls the em15 area, condition and state byte routines by address, with the actor in a0 and a
// value or record in a1, and checks v0 or the bytes left in guest memory. The actor, the record
// and the game state sit at separate fixed addresses. The area tests steer the remapping by
// writing its tables directly.
constexpr u32 ACTOR = 0x08C00000, RECORD = 0x08C20000, STATE = 0x08A00000;

// Fixture that installs the em15 module and points the game state pointer at STATE, where the last
// test stores the player index. actor_begin_action becomes an empty fake, so only its call count
// matters.
class Em15StateBytesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(game::game_task::actor_begin_action::address, [] {});
  }
  // Runs the area test on one id. a0 gets a junk value because the id is taken from a1.
  u32 area_test(u32 id) {
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = id;
    call(em::em15_special_area_test::address);
    return reg(R_V0);
  }
};

TEST_F(Em15StateBytesTest, SpecialAreasAfterRemapping) {
  for (u32 id = 0; id < 300; ++id) {
    // The ten ids are written out again here, so a change to the routine's own list makes the loop
    // fail.
    const bool special = id == 82 || id == 154 || id == 155 || id == 159 || id == 206 || id == 208 ||
                         id == 209 || id == 232 || id == 235 || id == 236;
    // The bit above the low 16 must be ignored: 0x10052 counts as area 82.
    EXPECT_EQ(area_test(0x10000 | id), special ? 1u : 0u) << id;
  }
  EXPECT_EQ(area_test(0xFFFF), 0u);
  // Entries are two bytes wide and indexed by id, so area 10 sits at offset 20. The counterpart is
  // written first to show that it has no effect while the side entry is 0.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 10, 206);
  EXPECT_EQ(area_test(10), 0u);  // switch entry 0: tested unchanged
  psp_store_u16(AREA_SIDE_TABLE + 2 * 10, 1);
  EXPECT_EQ(area_test(10), 1u);  // remapped to 206
  psp_store_u16(AREA_SIDE_TABLE + 2 * 82, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 82, 0xFFFF);
  EXPECT_EQ(area_test(82), 1u);  // no remap: tested unchanged
  // Remapping also works the other way: 82 is special itself, but it now counts as area 5, which
  // is not.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 82, 5);
  EXPECT_EQ(area_test(82), 0u);
}

// Only the low byte of the mode counts, so 0x101 tests the ground code and 0x100 the area. Modes 2
// and 3 give 0 even though both conditions hold.
TEST_F(Em15StateBytesTest, ConditionTestByMode) {
  struct Case { u32 mode, ground, area; u32 result; };
  for (const Case c : {Case{1, 1, 0, 1}, Case{1, 0, 82, 0}, Case{0x101, 0x80, 0, 1}, Case{0, 0, 82, 1},
                       Case{0, 5, 83, 0}, Case{0x100, 0, 236, 1}, Case{2, 1, 82, 0}, Case{3, 1, 82, 0}}) {
    psp_store_u8(ACTOR + EM15_MONSTER_GROUND_CODE, c.ground);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.mode;
    // A leftover value that matches neither answer, so the routine has to write v0 itself.
    reg(R_V0) = 0x55;
    call(em::em15_condition_test::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.mode << " " << c.ground << " " << c.area;
  }
}

// Kinds 14 and 46 are neighbours of the accepted ones, and a controlled byte of 2 counts as much
// as 1.
TEST_F(Em15StateBytesTest, StateBytesSetOnlyForTheKindsWhileControlled) {
  struct Case { u32 kind, controlled; bool sets; };
  for (const Case c : {Case{15, 1, true}, Case{45, 2, true}, Case{45, 0, false}, Case{15, 0, false},
                       Case{14, 1, false}, Case{46, 1, false}}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A, 9);
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B, 9);
    reg(R_A0) = ACTOR;
    // Only the low byte is stored: 0x203 leaves 3, and 0x104 below leaves 4. A refused write
    // leaves the 9.
    reg(R_A1) = 0x203;
    call(em::em15_set_state_byte_a::address);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A), c.sets ? 3u : 9u) << c.kind;
    // Setting A must not touch B.
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B), 9u);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x104;
    call(em::em15_set_state_byte_b::address);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B), c.sets ? 4u : 9u) << c.kind;
  }
}

// A and B hold different values, so a routine that read the wrong byte would fail: 5 differs from
// A but equals B. 0x107 equals A's 7 after masking.
TEST_F(Em15StateBytesTest, DiffersComparesTheLowByte) {
  psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A, 7);
  psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B, 5);
  struct Case { u32 fn, value, result; };
  for (const Case c : {Case{em::em15_state_byte_a_differs::address, 7, 0}, Case{em::em15_state_byte_a_differs::address, 0x107, 0},
                       Case{em::em15_state_byte_a_differs::address, 5, 1}, Case{em::em15_state_byte_b_differs::address, 0x105, 0},
                       Case{em::em15_state_byte_b_differs::address, 7, 1}, Case{em::em15_state_byte_b_differs::address, 4, 1}}) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.value;
    call(c.fn);
    EXPECT_EQ(reg(R_V0), c.result) << std::hex << c.fn << " " << c.value;
  }
}

TEST_F(Em15StateBytesTest, RecordCopiesBothWays) {
  for (const u32 fn : std::initializer_list<u32>{em::em15_state_bytes_to_record_a::address,
                                                 em::em15_state_bytes_to_record_b::address,
                                                 em::em15_state_bytes_to_record_c::address}) {
    // The fill value shows up any write outside offsets 30 and 31 in the first 40 bytes.
    for (u32 i = 0; i < 40; ++i) psp_store_u8(RECORD + i, 0xEE);
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A, 0x11);
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B, 0x22);
    reg(R_A0) = ACTOR;
    reg(R_A1) = RECORD;
    call(fn);
    for (u32 i = 0; i < 40; ++i)
      EXPECT_EQ(psp_load_u8(RECORD + i), i == 31 ? 0x11u : i == 30 ? 0x22u : 0xEEu) << std::hex << fn << " " << i;
  }
  for (const u32 fn : std::initializer_list<u32>{em::em15_state_bytes_from_record_a::address,
                                                 em::em15_state_bytes_from_record_b::address}) {
    psp_store_u8(RECORD + 31, 0x33);
    psp_store_u8(RECORD + 30, 0x44);
    // Cleared before each copy, so the second routine cannot pass on what the first one left.
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A, 0);
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = RECORD;
    call(fn);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A), 0x33u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B), 0x44u);
  }
}

// The action begins only when the player index equals the controller and B is non-zero. The second
// case finds B still 1 in the actor from the first, but the record brings 0 and nothing begins, so
// the copy must come before the check.
TEST_F(Em15StateBytesTest, FromRecordBeginsForTheControllingPlayerWithStateB) {
  struct Case { u32 player, controller, b; bool begins; };
  for (const Case c : {Case{2, 2, 1, true}, Case{2, 2, 0, false}, Case{1, 2, 1, false}, Case{0, 0, 0x80, true}}) {
    // The call count keeps growing over the cases, so each one compares the difference.
    const int before = calls(game::game_task::actor_begin_action::address);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, c.player);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLER, c.controller);
    psp_store_u8(RECORD + 31, 0x33);
    psp_store_u8(RECORD + 30, c.b);
    reg(R_A0) = ACTOR;
    reg(R_A1) = RECORD;
    call(em::em15_state_bytes_from_record_and_begin::address);
    EXPECT_EQ(calls(game::game_task::actor_begin_action::address) - before, c.begins ? 1 : 0) << c.player << c.b;
    // Both bytes are copied in every case, whether or not the action begins.
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A), 0x33u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B), c.b);
  }
}

}  // namespace
