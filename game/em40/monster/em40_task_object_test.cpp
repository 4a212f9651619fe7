// The em40 task object: construction and destruction, the owner fields and the list link of the
// init, the row set-up with its delay adjustment and start handler, the wait by spawn code, the
// re-arm and the forwarders.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// OBJECT and SECOND are two task objects in guest memory; SECOND is used where the list needs a
// second member. MANAGER and SLOTS become reachable once SetUp stores them behind their global
// pointers.
constexpr u32 OBJECT = 0x08A80000, SECOND = 0x08A81000, MANAGER = 0x08A90000, SLOTS = 0x08AA0000;
// CLASS is a virtual table that SetUp fills with the two hook addresses, so a call through slot 36
// or 40 of an object carrying it ends in a logging fake.
constexpr u32 CLASS = 0x08C18300, HOOK36 = 0x08C18200, HOOK40 = 0x08C18210;
constexpr u32 OWNER_NUMBER = 7;

// Each test prepares guest memory, enters one routine through call_on, then compares the log and
// the object's fields. The fakes share the log, so the order of its entries is the order of the
// neighbour calls.
class TaskObjectTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // Slots are four bytes wide, so owner number 7 is found at +28. An object whose owner index is
    // 7 therefore resolves to ACTOR.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * OWNER_NUMBER, ACTOR);
    object_noted(gt::task_object_construct::address, "construct");
    object_noted(gt::task_object_delete::address, "delete");
    object_noted(gt::task_object_take_serial::address, "serial");
    object_noted(HOOK36, "hook 36");
    object_noted(HOOK40, "hook 40");
    object_noted(gt::task_object_reset_vector120::address, "reset");
    // Logs a1 instead of the object, because that argument tells the base destructor whether to
    // delete; a0 is checked in place.
    fake_fn(gt::task_object_destruct::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back({"destruct", reg(R_A1)});
    });
    fake_fn(gt::task_object_set_flags192::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back({"flags", reg(R_A1)});
    });
    // Plays the part of the row load: it checks its arguments, then writes into the object the row
    // fields that the set-up reads afterwards. The word index 3 selects the table word at 4 * 3 =
    // +12.
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A2), 12u);
      EXPECT_EQ(reg(R_A3), EM40_TASK_OBJECT_RECORDS_PTR);
      log.push_back({"load", reg(R_A1)});
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, row_delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 3);
    });
    // A reference counts as set when at least one of its three words is non-zero. It writes
    // nothing to the log, so expected logs need no entry for it.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    psp_store_u32(CLASS + TASK_OBJECT_VIRTUAL_SLOT36, HOOK36);
    psp_store_u32(CLASS + TASK_OBJECT_VIRTUAL_SLOT40, HOOK40);
    // Each handler reference of the overlay's data is set, with its own first word.
    for (u32 ref : {EM40_TASK_OBJECT_START_STATE, EM40_TASK_OBJECT_STATE_28, EM40_TASK_OBJECT_STATE_19,
                    EM40_TASK_OBJECT_STATE_23, EM40_TASK_OBJECT_NEXT_STATE, EM40_TASK_OBJECT_REARM_STATE}) {
      // Each word holds its own address, which makes every reference distinct and lets handler()
      // notice a copy that took words from two references or stopped early.
      psp_store_u32(ref, ref);
      psp_store_u32(ref + 4, ref + 4);
      psp_store_u32(ref + 8, ref + 8);
    }
  }
  // Logs a0 without checking it, so the test's expected log must name the object.
  void object_noted(u32 address, const char* what) {
    fake_fn(address, [this, what] {
      log.push_back({what, reg(R_A0)});
    });
  }
  // Clears the log first, so an expectation covers just the latest call. The result stays in v0
  // for the test to read.
  void call_on(u32 fn, u32 object = OBJECT, u32 a1 = 0, u32 a2 = 0) {
    log.clear();
    reg(R_A0) = object;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
  }
  // The installed reference's first word; all three words are checked to belong to it.
  u32 handler() {
    // Zero means that no handler was installed, and 0x777 is a marker written to the first word
    // alone; neither has matching second and third words, so both skip the check.
    const u32 first = psp_load_u32(OBJECT + TASK_OBJECT_STATE);
    if (first != 0 && first != 0x777) {
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), first + 4);
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), first + 8);
    }
    return first;
  }
  void motion(u32 m) { psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, m); }
  // Phase 1 and duration 5 are starting values that differ from the results looked for, phase 0
  // and duration 99. The spawn motion goes into the frame counter field, where the init also puts
  // the owner's motion.
  void fresh_object(u32 code, u32 spawn_motion) {
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, OWNER_NUMBER);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, code);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, spawn_motion);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 5);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(OBJECT + TASK_OBJECT_STATE + i, 0);
  }
  // The delay that the load fake will write; set it before calling the set-up.
  u32 row_delay = 0;
};

// Construction runs the base constructor on the same object, leaves the em40 class table in place
// and returns the object.
TEST_F(TaskObjectTest, ConstructAndDestruct) {
  call_on(em::em40_task_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM40_TASK_OBJECT_CLASS_TABLE);
  EXPECT_EQ(log, (std::vector<Call>{{"construct", OBJECT}}));
  // The flag acts as a signed 16-bit number that must be above zero: 0x8000 and 0xFFFF are
  // negative and do not delete, while 0x10001 is cut to 1 and does.
  for (const auto& [flag, deletes] : {std::pair<u32, bool>{1, true}, {0, false}, {0x8000, false}, {0xFFFF, false}, {0x10001, true}}) {
    // Cleared so that the check below proves the destructor itself puts the class table back.
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, 0);
    call_on(em::em40_task_object_destruct::address, OBJECT, flag);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM40_TASK_OBJECT_CLASS_TABLE);
    // The base destructor receives 0 even when the flag asks for deletion; the delete is a
    // separate call that comes after it.
    std::vector<Call> want{{"destruct", 0}};
    if (deletes) want.push_back({"delete", OBJECT});
    EXPECT_EQ(log, want) << flag;
  }
  // A null object returns null and makes no calls, even with the delete flag set.
  call_on(em::em40_task_object_destruct::address, 0, 1);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(TaskObjectTest, InitTakesTheOwnerAndLinksFirst) {
  // Wider than the field it feeds: the owner index keeps the low byte, so 0x307 gives 7. In the
  // same way code 0x113 becomes kind 0x13.
  psp_store_u16(ACTOR + GAME_ACTOR_TASK_SLOT, 0x307);
  set_byte(GAME_ACTOR_CATEGORY, 1);
  motion(1017);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x11);
  // Stored twice by the init: cut to 16 bits as the owner yaw, 0x2345, and as the full word in the
  // angle vector.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x13);
  // Both bytes start non-zero so that the zeros expected later show the init clearing them on the
  // owner.
  set_byte(GAME_ACTOR_LANDING_SELECTOR, 4);
  set_byte(GAME_ACTOR_SPAWN_HOLD, 4);
  call_on(em::em40_task_object_init::address, OBJECT, ACTOR, 0x113);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 25u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 0x13u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1017u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), ACTOR);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x12345u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X + 8), 0x13u);
  EXPECT_EQ(byte(GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_SPAWN_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  // Junk in the previous link shows that the init writes zero there. The second object goes in at
  // the head: its next is OBJECT, and OBJECT's previous link turns to it.
  psp_store_u32(SECOND + TASK_OBJECT_PREV, 0xDEADBEEF);
  call_on(em::em40_task_object_init::address, SECOND, ACTOR, 5);
  EXPECT_EQ(psp_load_u32(SECOND + TASK_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(SECOND + TASK_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), SECOND);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), SECOND);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), SECOND);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 2u);
}

TEST_F(TaskObjectTest, SetupLoadsTheRowAndMovesTheDelayOn) {
  psp_store_u32(EM40_TASK_OBJECT_ROW_WORDS + 12, 0xABCD);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x55);
  struct Case {
    u32 delay;
    u16 blend, start;
    u32 after;
  };
  // With the same delay and blend, start 30 gives 24 and start 60 gives 0. The sign of the blend
  // makes no difference, and a delay of 0 stays 0.
  const Case CASES[] = {{10, 345, 30, 24}, {10, 345, 60, 0}, {10, static_cast<u16>(-345), 30, 24}, {0, 345, 30, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.start);
    fresh_object(12, 0);
    row_delay = c.delay;
    // The set-up calls slot 36 through the object's own table, so the table must be in place
    // before the call.
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, CLASS);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_START, c.start);
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
    call_on(em::em40_task_object_setup::address);
    // The order matters here: flags, row load, serial, then the hook. The first two entries hold
    // a1, the last two the object.
    EXPECT_EQ(log, (std::vector<Call>{{"flags", 0x20}, {"load", ACTOR}, {"serial", OBJECT}, {"hook 36", OBJECT}}));
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xABCDu);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x55u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);
    EXPECT_EQ(handler(), EM40_TASK_OBJECT_START_STATE);
  }
  // An unset start handler leaves the current one.
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(EM40_TASK_OBJECT_START_STATE + i, 0);
  // Only the first word is replaced. With all three words of the start reference zero, the set-up
  // must leave this marker alone.
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x777);
  call_on(em::em40_task_object_setup::address);
  EXPECT_EQ(handler(), 0x777u);
}

TEST_F(TaskObjectTest, WaitByCode) {
  struct Case {
    u32 code, spawn_motion, motion, group;
    bool waits;
    u32 duration, next;
  };
  // Codes 23 and 19 wait in their own motions while the action group is 2 or 3, and move on in
  // groups 4 and 5. Codes 28 and 12 wait while the motion equals the spawn motion, whatever the
  // group. Duration 99 can be written even on the call that ends the wait, as in the row with 23,
  // 1104 and group 5.
  const Case CASES[] = {
      {23, 0, 1104, 2, true, 99, 0},
      {23, 0, 1101, 2, true, 5, 0},
      {23, 0, 1101, 4, false, 5, EM40_TASK_OBJECT_STATE_23},
      {23, 0, 1104, 5, false, 99, EM40_TASK_OBJECT_STATE_23},
      {23, 0, 1017, 2, false, 5, EM40_TASK_OBJECT_STATE_23},
      {19, 0, 1017, 2, true, 99, 0},
      {19, 0, 1001, 3, true, 5, 0},
      {19, 0, 1001, 4, false, 5, EM40_TASK_OBJECT_STATE_19},
      {19, 0, 1104, 2, false, 5, EM40_TASK_OBJECT_STATE_19},
      {28, 1050, 1050, 4, true, 99, 0},
      {28, 1050, 1051, 2, false, 99, EM40_TASK_OBJECT_STATE_28},
      {12, 1050, 1050, 4, true, 5, 0},
      {12, 1050, 1104, 2, false, 5, EM40_TASK_OBJECT_NEXT_STATE},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.motion) + " " + std::to_string(c.group));
    fresh_object(c.code, c.spawn_motion);
    motion(c.motion);
    set_action(c.group, 0);
    call_on(em::em40_task_object_wait::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), c.duration);
    // Waiting leaves phase 1 and no handler; moving on clears the phase and installs the handler
    // for the code.
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.waits ? 1u : 0u);
    EXPECT_EQ(handler(), c.next);
  }
}

// The motion equals the spawn motion, which would hold code 12 in phase 1. The re-arm clears the
// phase, so the wait no longer compares motions and installs the next state at once.
TEST_F(TaskObjectTest, RearmThenTheWaitMovesOnInTheSameMotion) {
  fresh_object(12, 1050);
  motion(1050);
  call_on(em::em40_task_object_rearm::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(handler(), EM40_TASK_OBJECT_REARM_STATE);
  call_on(em::em40_task_object_wait::address);
  EXPECT_EQ(handler(), EM40_TASK_OBJECT_NEXT_STATE);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0);
  call_on(em::em40_task_object_wait::address);  // installed again on every later call
  EXPECT_EQ(handler(), EM40_TASK_OBJECT_NEXT_STATE);
}

TEST_F(TaskObjectTest, ForwardersAndEmptyMethods) {
  psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, CLASS);
  call_on(em::psp_func_09D2F548::address);
  EXPECT_EQ(log, (std::vector<Call>{{"hook 36", OBJECT}}));
  const u32 first = em::psp_func_09D2F558::address;  // and its two twins 16 and 32 bytes on
  // The three entries lie 16 bytes apart and behave alike: each forwards the object to slot 40 of
  // its table.
  for (u32 entry : {first, first + 0x10, first + 0x20}) {
    call_on(entry);
    EXPECT_EQ(log, (std::vector<Call>{{"hook 40", OBJECT}})) << std::hex << entry;
  }
  call_on(em::psp_func_09D2F588::address);
  EXPECT_EQ(log, (std::vector<Call>{{"reset", OBJECT}}));
  call_on(em::psp_func_09D2F048::address);
  call_on(em::psp_func_09D2F590::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
