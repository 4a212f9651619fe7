/*
 * Checks the placed trap's life outside its step routine: construction, placing ahead of the
 * owner, the start that takes a node, finish, release, destruction and the per-player count. The
 * base routines and two virtual methods are faked so that they log their arguments, which lets a
 * test check the order of calls as well as the fields written. Fields are seeded with values the
 * routine should not leave behind, so that a missing write shows. The trap owns its node from the
 * start until finish or destruction gives it back to the manager.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 VT = 0x08CA0000, START_FN = 0x08CA1000, UNCOUNT_FN = 0x08CA1100;
constexpr u32 NODE = 0x08C5A000, OLD_HEAD = 0x08C4F000;
// The address that the constructor and the destructor store in the object's first word; the tests
// put VT there beforehand, so the write is visible.
constexpr u32 TRAP_TABLE = 0x089BD548;

using Events = std::vector<std::string>;

class TaskPlacedTrapTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT, VT);
    // Init has to reach the start through slot +68 and release has to reach the uncount through
    // slot +72. Logging those slots of VT shows that the calls go by the object's own table.
    psp_store_u32(VT + 68, START_FN);
    psp_store_u32(VT + 72, UNCOUNT_FN);
    logged(START_FN, "start", {R_A0, R_A1});
    logged(UNCOUNT_FN, "uncount", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    logged(gt::task_object_load_record_plain::address, "row", {R_A0, R_A1, R_A2});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_destruct::address, "base", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    // Hands the object back in v0, the value the constructor test expects from the derived
    // constructor as well.
    fake_fn(gt::task_object_construct::address, [this] {
      log("construct " + hex(reg(R_A0)));
      reg(R_V0) = reg(R_A0);
    });
  }
  // Consecutive words let one check tell which record was copied: 0x501 can only be the second
  // word of the record that starts at 0x500. A first of 0 gives the all-zero record that is not
  // installed.
  void set_record(u32 at, u32 first) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(at + 4 * i, first == 0 ? 0 : first + i);
  }
};

TEST_F(TaskPlacedTrapTest, ConstructSetsTheTable) {
  reg(R_A0) = OBJECT;
  run(gt::task_placed_trap_construct::address);
  EXPECT_EQ(take(), Events{"construct " + hex(OBJECT)});
  EXPECT_EQ(psp_load_u32(OBJECT), TRAP_TABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
}

// The destructor gives a set node back (keeping +132), deletes only for a positive flag and
// returns at once for a null object.
TEST_F(TaskPlacedTrapTest, DestructFreesTheNodeAndDeletesForAPositiveFlag) {
  // The flag counts as a signed 16-bit value: 0xFFFF is -1 and does not delete, while 0x10001 has
  // 1 in its low half and does.
  const struct {
    u32 object, node, flag;
  } cases[] = {{OBJECT, NODE, 1}, {OBJECT, 0, 0}, {OBJECT, NODE, 0xFFFF}, {OBJECT, 0, 0x10001}, {0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node + c.flag);
    psp_store_u32(OBJECT, VT);
    psp_store_u32(OBJECT + 132, c.node);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gt::task_placed_trap_destruct::address);
    Events want;
    if (c.object != 0) {
      if (c.node) want.push_back("free " + hex(MANAGER) + " " + hex(NODE));
      // The base destructor gets flag 0 whatever the caller passed. The deletion is a separate
      // call afterwards, so the node goes back first and the object's memory last.
      want.push_back("base " + hex(OBJECT) + " 0");
      if (c.flag == 1 || c.flag == 0x10001) want.push_back("delete " + hex(OBJECT));
      EXPECT_EQ(psp_load_u32(OBJECT), TRAP_TABLE);
      EXPECT_EQ(psp_load_u32(OBJECT + 132), c.node);
    } else {
      // A null object must leave memory alone, so the table stored above is still VT, and v0 comes
      // back as 0.
      EXPECT_EQ(psp_load_u32(OBJECT), VT);
    }
    EXPECT_EQ(take(), want);
    EXPECT_EQ(reg(R_V0), c.object);
  }
}

// The trap lands 80 units ahead along the owner's yaw; its fields come from the owner, the start
// runs through virtual +68 and then the object heads the manager's list.
TEST_F(TaskPlacedTrapTest, InitPlacesTheTrapAheadAndLinksIt) {
  // A full turn is 65,536 units, so 16,384 is a quarter turn and moves the 80 units from z to x.
  // 0xFFFFC000 is -16,384, the quarter turn the other way, hence -80.
  const struct {
    u32 yaw;
    f32 dx, dz;
  } cases[] = {{0, 0.0f, 80.0f}, {16384, 80.0f, 0.0f}, {0xFFFFC000, -80.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    // The list starts with a head and a count of 4, so the insertion in front of an existing
    // object is tested, not just the empty list.
    psp_store_u32(MANAGER + 0x502c, OLD_HEAD);
    psp_store_u32(MANAGER + 0x5034, 4);
    psp_store_u32(OWNER + 500, c.yaw);
    psp_store_float(OWNER + 512, 100.0f);
    psp_store_float(OWNER + 516, -7.0f);
    psp_store_float(OWNER + 520, 300.0f);
    // Only the low byte of this half-word is kept: 0x0203 gives 3 in the object's +21. In the same
    // way the third argument, 0x1105, gives sub-kind 5.
    psp_store_u16(OWNER + 486, 0x0203);
    psp_store_u16(OWNER + 666, 41);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x1105;
    run(gt::task_placed_trap_init::address);
    EXPECT_EQ(take(), Events{"start " + hex(OBJECT) + " " + hex(OWNER)});
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 12u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), 5u);
    // The offset comes from a sine and a cosine, so x and z are compared with a tolerance; y is
    // copied unchanged and must match exactly.
    EXPECT_NEAR(psp_load_float(OBJECT + 64), 100.0f + c.dx, 1e-3);
    EXPECT_EQ(psp_load_float(OBJECT + 68), -7.0f);
    EXPECT_NEAR(psp_load_float(OBJECT + 72), 300.0f + c.dz, 1e-3);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 3u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 41u);
    EXPECT_EQ(psp_load_u8(OBJECT + 117), 1u);
    // The link works both ways: the new object's +4 points to the old head and the old head's +8
    // points back to the new object.
    EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_HEAD);
    EXPECT_EQ(psp_load_u32(OLD_HEAD + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x5030), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x5034), 5u);
  }
}

// The start: state 0, the row of sub-kind + 1, the node with the trap's draw record, +26 =
// 0xFFFF, a serial and the step; a null record is not installed; no node: only the reset.
TEST_F(TaskPlacedTrapTest, StartTakesANodeAndTheStep) {
  const struct {
    u32 node;
    bool draw, step;
  } cases[] = {{NODE, true, true}, {NODE, false, false}, {0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node + c.draw);
    // The fake is installed anew for each case and captures c by value, so it returns that case's
    // node and keeps no reference to the loop's variable.
    fake_fn(gt::task_slot_alloc::address, [this, c] {
      log("alloc " + hex(reg(R_A0)));
      reg(R_V0) = c.node;
    });
    // Sub-kind 0 must load row 1, the "1" in the expected row event.
    psp_store_u8(OBJECT + 13, 0);
    for (u32 f : {137u, 138u, 15u}) psp_store_u8(OBJECT + f, 9);
    psp_store_u16(OBJECT + 194, 9);
    psp_store_u16(OBJECT + 196, 9);
    psp_store_u16(OBJECT + 26, 0x1234);
    psp_store_u32(OBJECT + 56, 9);
    psp_store_u32(TASK_PLACED_TRAP_START_WORD, 0xABCD);
    set_record(TASK_PLACED_TRAP_DRAW_RECORD, c.draw ? 0x500 : 0);
    set_record(TASK_PLACED_TRAP_STEP_RECORD, c.step ? 0x600 : 0);
    set_record(OBJECT + 120, 0x700);
    psp_store_u32(NODE + 48, 0);
    set_record(NODE + 52, 0x800);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_trap_start::address);
    // The flags, the row and the request for a node come in this order whether or not a node is
    // found; the outcome only decides whether a reset or a serial follows.
    Events want{"flags " + hex(OBJECT) + " 0", "row " + hex(OBJECT) + " 1 " + hex(RECORD_TABLE), "alloc " + hex(MANAGER)};
    if (c.node == 0) {
      want.push_back("reset " + hex(OBJECT));
    } else {
      want.push_back("serial " + hex(OBJECT));
    }
    EXPECT_EQ(take(), want);
    for (u32 f : {137u, 138u, 15u}) EXPECT_EQ(psp_load_u8(OBJECT + f), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xABCDu);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), c.node);
    // Without a node the start ends early: +26 keeps 0x1234, and the handler triple keeps 0x702 as
    // its third word, because the faked reset only logs. With a node but an all-zero draw record,
    // the node's owner word and its 0x800 triple stay as they were.
    EXPECT_EQ(psp_load_u16(OBJECT + 26), c.node ? 0xFFFFu : 0x1234u);
    EXPECT_EQ(psp_load_u32(NODE + 48), c.node && c.draw ? OBJECT : 0u);
    EXPECT_EQ(psp_load_u32(NODE + 56), c.node && c.draw ? 0x501u : 0x801u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), c.node && c.step ? 0x602u : 0x702u);
  }
}

// Finish clears +132 after giving the node back, unlike the destructor, so a later destruction
// finds no node to free a second time. With node 0 nothing is freed, but +20 is still cleared.
TEST_F(TaskPlacedTrapTest, FinishGivesTheNodeBack) {
  for (u32 node : {NODE, 0u}) {
    for (bool set : {true, false}) {
      psp_store_u8(OBJECT + 20, 1);
      psp_store_u32(OBJECT + 132, node);
      set_record(TASK_PLACED_TRAP_FINISHED_RECORD, set ? 0x900 : 0);
      set_record(OBJECT + 120, 0x700);
      reg(R_A0) = OBJECT;
      run(gt::task_placed_trap_finish::address);
      EXPECT_EQ(take(), node ? Events{"free " + hex(MANAGER) + " " + hex(NODE)} : Events{});
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
      EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
      EXPECT_EQ(psp_load_u32(OBJECT + 120), set ? 0x900u : 0x700u);
    }
  }
}

// The release uncounts only a counted trap (leaving the mark) and always resets the state.
TEST_F(TaskPlacedTrapTest, ReleaseUncountsACountedTrap) {
  for (u32 counted : {0u, 1u}) {
    psp_store_u8(OBJECT + 139, counted);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_trap_release::address);
    Events want;
    if (counted) want.push_back("uncount " + hex(OBJECT));
    want.push_back("reset " + hex(OBJECT));
    EXPECT_EQ(take(), want);
    // The mark survives because release does not clear it, and the faked uncount only logs. The
    // hold state, by contrast, clears the mark when it uncounts.
    EXPECT_EQ(psp_load_u8(OBJECT + 139), counted);
  }
}

// Only the local player's trap counts; the uncount wraps at 8 bits and looks at no mark.
TEST_F(TaskPlacedTrapTest, CountsTheLocalPlayer) {
  psp_store_u8(STATE + 40, 2);
  psp_store_u8(STATE + 910, 0xFF);
  psp_store_u16(OWNER + 486, 3);
  // The later runs in this test load no registers, so they rely on the a0 and a1 set here.
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  run(gt::task_placed_trap_count_player::address);
  EXPECT_EQ(psp_load_u8(STATE + 910), 0xFFu);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 0u);
  // Player 3 did not match the local player 2, so nothing changed above. Now the owner matches:
  // the count goes from 0xFF to 0 and the trap is marked.
  psp_store_u16(OWNER + 486, 2);
  run(gt::task_placed_trap_count_player::address);
  EXPECT_EQ(psp_load_u8(STATE + 910), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 1u);
  // The mark is cleared on purpose, yet both uncounts still subtract: 0 becomes 0xFF and then
  // 0xFE.
  psp_store_u8(OBJECT + 139, 0);
  run(gt::task_placed_trap_uncount_player::address);
  run(gt::task_placed_trap_uncount_player::address);
  EXPECT_EQ(psp_load_u8(STATE + 910), 0xFEu);
  EXPECT_EQ(psp_load_u8(STATE + 908), 0u);
}

}  // namespace
