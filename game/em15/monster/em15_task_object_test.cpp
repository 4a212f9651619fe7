// The em15 task object: construction and destruction, the owner fields and the list link of the
// init, the row set-up with its layer adjustment and vector, the follow check and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em15/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// Runs each em15 task-object routine on an object, manager and slot table laid out at fixed guest
// addresses, with the routines they call replaced by recorders. The recorders append a name and
// the argument registers to a shared log, so a test can check both the order of calls and what was
// passed. Two fakes also act: the record loader fills in row bytes, and the vector test computes a
// real answer. The tests then read the results back out of guest memory. Several of them count on
// memory they did not write being zero.
constexpr u32 OBJECT = 0x08A80000, MANAGER = 0x08A90000, SLOTS = 0x08AA0000, OLD_HEAD = 0x08A81000;
constexpr u32 HOOK = 0x08C18200, VT = 0x08C18300;
using Names = std::vector<std::string>;

// Supplies the recorders and a call helper; a test places the owner itself, by slot or as an
// argument.
class Em15TaskObjectTest : public Em15ActionFixture {
 protected:
  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The last argument is how many argument registers are logged, starting from a0.
    note(gt::task_object_construct::address, "construct", 1);
    note(gt::task_object_destruct::address, "destruct", 2);
    note(gt::task_object_delete::address, "delete", 1);
    note(gt::task_object_set_flags192::address, "flags", 2);
    note(gt::task_object_take_serial::address, "serial", 1);
    note(HOOK, "hook", 1);
    // Setup reads these two bytes right after the load, so the fake has to write them or the
    // adjustment would see stale values. Index 3 selects the word at offset 12 of the row words.
    fake_fn(gt::task_object_load_record::address, [this] {
      log.push_back({"load", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}});
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, row_delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 3);
    });
    // Ors the raw bits of three words, so a vector holding only -0.0 counts as set.
    fake_fn(ge::member_pointer_is_set::address, [this] {
      log.push_back({"nonzero", {reg(R_A0)}});
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    // Has to match the virtual slot that setup calls through, or the hook would not appear in the
    // log.
    psp_store_u32(VT + 36, HOOK);
  }
  // The delay the fake loader writes; it is read when the fake runs, so a test sets it before
  // calling setup.
  u32 row_delay = 0;
  // Writes both halves of the lookup, the slot byte in the object and the table entry, so that the
  // owner resolves to ACTOR.
  void object_in_slot(u32 slot) {
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, slot);
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * slot, ACTOR);
  }
  // Clears the log first, so a check on it covers just the latest call. The object is always a0.
  void call_on(u32 fn, u32 a1 = 0, u32 a2 = 0) {
    log.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
  }
};

TEST_F(Em15TaskObjectTest, ConstructAndDestroy) {
  call_on(em::em15_task_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM15_TASK_OBJECT_CLASS_TABLE);
  EXPECT_EQ(log, (std::vector<Call>{{"construct", {OBJECT}}}));
  // The flag is taken as a signed halfword: 0xFFFF is -1 and does not delete, while 0x10001 is cut
  // to 1 and does.
  for (const auto& [flag, deletes] : {std::pair<u32, bool>{1, true}, {0, false}, {0xFFFF, false}, {0x10001, true}}) {
    // Wiped so that the check below proves destroy stores the table itself, rather than finding
    // the one construct left.
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, 0);
    call_on(em::em15_task_object_destroy::address, flag);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM15_TASK_OBJECT_CLASS_TABLE);
    std::vector<Call> expected{{"destruct", {OBJECT, 0}}};
    if (deletes) expected.push_back({"delete", {OBJECT}});
    EXPECT_EQ(log, expected) << flag;
  }
  log.clear();
  // Set by hand because call_on always passes OBJECT; a null object has to return 0 and reach
  // neither base routine.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em15_task_object_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  call_on(em::em15_task_object_noop::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em15TaskObjectTest, InitTakesTheOwnerAndLinks) {
  // The high byte is there to be dropped: the object keeps 7.
  psp_store_u16(ACTOR + GAME_ACTOR_TASK_SLOT, 0x0107);
  psp_store_u8(ACTOR + GAME_ACTOR_CATEGORY, 4);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 0x8123);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 11);
  // Wider than a halfword, so the yaw halfword (0x4567) and the full angle word can be told apart.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x00024567);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 33);
  psp_store_u8(ACTOR + GAME_ACTOR_LANDING_SELECTOR, 9);
  psp_store_u8(ACTOR + GAME_ACTOR_SPAWN_HOLD, 9);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
  // The kind is cut to a byte, so 0x1234 is stored as 0x34.
  call_on(em::em15_task_object_init::address, ACTOR, 0x1234);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 16u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 0x34u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 4u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 0x8123u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), ACTOR);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x4567u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 11u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x00024567u);
  // Reading the third angle at offset 8 from the first also pins the three angles as consecutive
  // words.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X + 8), 33u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPAWN_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0u);  // an empty list keeps the zero links
  // A second init in front of an existing head.
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OLD_HEAD);
  // A stale value, so that the zero expected below has to come from init.
  psp_store_u32(OBJECT + TASK_OBJECT_PREV, 0x77);
  call_on(em::em15_task_object_init::address, ACTOR, 1);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), OLD_HEAD);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(OLD_HEAD + TASK_OBJECT_PREV), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 6u);
}

TEST_F(Em15TaskObjectTest, SetupAdjustsTheRowFromTheOwnersLayer) {
  object_in_slot(5);
  psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VT);
  // Word 3 of the table, the index the fake loader writes.
  psp_store_u32(EM15_TASK_OBJECT_ROW_WORDS + 12, 0xCAFE);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x21);
  // s and u are the two owner halfwords of layer 0, and after is the delay expected from them.
  struct Case { u32 row, delay; u16 s, u; u32 after; };
  const Case cases[] = {{1, 10, 250, 3, 56},           // r = 50, d = 46
                        {1, 10, 0xFFF9, 20, 0},        // -7: a = 7, d = -14, 252 is negative
                        {1, 100, 99, 0, 0},            // 198 is negative as a byte
                        {1, 0, 250, 3, 0},             // no adjustment at 0
                        {3, 10, 250, 3, 12}};          // row 3 reads layer 1: 12 and 7 give 10 + 4
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    row_delay = c.delay;
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.row);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_HALF_BLEND, c.s);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_START, c.u);
    // Layer 1 is filled for every case, so a row that read the wrong layer would give a different
    // delay.
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_HALF_BLEND + 2, 12);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_START + 2, 7);
    call_on(em::em15_task_object_setup::address);
    // Row 3 is compared with 14 directly: 12 - 7 - 1 = 4, added to the delay of 10.
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.row == 3 ? 14u : c.after);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xCAFEu);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    // Dirtied so that the next pass shows setup clearing it again.
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 5);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x21u);
    // Pins the order: the record is loaded before the serial and the hook, and the vector is
    // tested last.
    EXPECT_EQ(log, (std::vector<Call>{{"flags", {OBJECT, 0x20}}, {"load", {OBJECT, ACTOR, c.row, EM15_TASK_OBJECT_RECORDS_PTR}},
                                      {"serial", {OBJECT}}, {"hook", {OBJECT}},
                                      {"nonzero", {EM15_TASK_OBJECT_SETUP_VECTOR}}}));
  }
  // The set-up vector is stored only when some bit of it is set; -0.0 counts.
  psp_store_float(OBJECT + TASK_OBJECT_STATE, 5.0f);
  // The set-up vector is still all zero here, so the 5.0 must survive.
  call_on(em::em15_task_object_setup::address);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE), 5.0f);
  // Only the sign bit of the last component is set, yet all three words are copied, which also
  // replaces the 5.0 with 0.
  psp_store_float(EM15_TASK_OBJECT_SETUP_VECTOR + 8, -0.0f);
  call_on(em::em15_task_object_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), 0x80000000u);
}

TEST_F(Em15TaskObjectTest, FollowCheckAndReset) {
  object_in_slot(2);
  // The two vectors differ in component and value, so the state shows which one was copied.
  psp_store_float(EM15_TASK_OBJECT_FOLLOW_VECTOR, 1.0f);
  psp_store_float(EM15_TASK_OBJECT_RESET_VECTOR + 4, 2.0f);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1005);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1005);
  // Row 30 is the control: the other four have their duration forced to 99, and it keeps its 7.
  for (const u32 row : {29u, 31u, 41u, 44u, 30u}) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, row);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 7);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 3);
    call_on(em::em15_task_object_follow_check::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), row == 30 ? 7u : 99u) << row;
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 3u);
    // While the row is kept, the follow vector is not even tested.
    EXPECT_TRUE(log.empty());
  }
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1006);
  call_on(em::em15_task_object_follow_check::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE), 1.0f);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1005);
  // Zeroed so that the 1.0 below can only come from a second copy; the phase is still 0 from the
  // call before.
  psp_store_float(OBJECT + TASK_OBJECT_STATE, 0.0f);
  call_on(em::em15_task_object_follow_check::address);  // the same motion but no active row
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE), 1.0f);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 0x8005);  // a negative id never matches
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 0x8005);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 3);
  call_on(em::em15_task_object_follow_check::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  // Raised again because the check above has just cleared it.
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 3);
  call_on(em::em15_task_object_reset::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_STATE + 4), 2.0f);
  EXPECT_EQ(log, (std::vector<Call>{{"nonzero", {EM15_TASK_OBJECT_RESET_VECTOR}}}));
}

TEST_F(Em15TaskObjectTest, ASlotPastTheTableHasNoOwner) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  // A real actor sits in the word just past the table, so reading it would show up as a nonzero
  // owner in the load call.
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 20, ACTOR);  // the word past the table is not read
  psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VT);
  row_delay = 10;
  call_on(em::em15_task_object_setup::address);
  // Entry 0 is the flags call, so entry 1 is the load, here with owner 0 and row 0.
  EXPECT_EQ(log.at(1), (Call{"load", {OBJECT, 0, 0, EM15_TASK_OBJECT_RECORDS_PTR}}));
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 9u);  // 10 + (0 - 0 - 1)
  // The phase has to be nonzero, or the check would end the row whatever the motion ids were.
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 0);
  call_on(em::em15_task_object_follow_check::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 2u);  // motion 0 against no owner's 0
}

}  // namespace
