// Em14TaskObject: construction and deletion, the initialiser with the list insertion, the start
// with its delay shift, the watch of the owner, the phase clear and the forwarders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em14/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the task object's methods on a guest memory image with the base-class and eboot calls
// replaced by fakes. The object finds its owner through a slot byte: slot 7 of the actor table
// holds OWNER, and the start and the watch read the owner's fields from there. The base fixture
// fills four handler records and notes which of them a method offers for installation. The derived
// fixtures add what the start and the watch need, and their helpers reset the inputs so that one
// test can run many cases. Expected values are worked out by hand from the row, the owner's motion
// and the variant.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C30000;
constexpr u32 SLOTS = 0x08C40000, OBJECT_VTABLE = 0x08D10000, SLOT36 = 0x08D20000, SLOT40 = 0x08D30000;

class Em14TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 7, OWNER);
    // Stands in for the check before an install: true when any of the record's three words is not
    // zero. It notes the address even when the answer is no, so installs lists the records
    // offered, and only state() proves that one was copied.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      installs.push_back(reg(R_A0));
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    for (u32 a : {EM14_TASK_START_STATE, EM14_TASK_HELD_MOTION_STATE, EM14_TASK_WATCH_STATE,
                  EM14_TASK_PHASE_CLEAR_STATE}) {
      // The first word of each record is its own address, so state() tells which record was
      // installed. The words 1 and 2 show that the rest was copied too.
      psp_store_u32(a, a);
      psp_store_u32(a + 4, 1);
      psp_store_u32(a + 8, 2);
    }
  }
  void setup_owner() {
    // Only the low byte is kept as the owner index: 0x1107 becomes slot 7, the one that holds
    // OWNER.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x1107);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 9);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1036);
    psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x11);
    // Wider than 16 bits on purpose: the owner yaw field keeps 0x2345 while the angle field keeps
    // all of 0x12345.
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12345);
    psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x33);
    // The initialiser must clear this byte and the next one in the owner, so both start at a value
    // other than 0.
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 5);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 5);
  }
  u32 state() const { return psp_load_u32(OBJECT + TASK_OBJECT_STATE); }
  std::vector<u32> installs;
};

// ---- construction and deletion ----

TEST_F(Em14TaskObjectTest, ConstructSetsTheClassTable) {
  fake_fn(gt::task_object_construct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // The base constructor leaves its own table word here. The final value is right only if the
    // class writes its table after the base call.
    psp_store_u32(OBJECT, 0x1111);
  });
  reg(R_A0) = OBJECT;
  call(em::em14_task_object_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE930u);
  EXPECT_EQ(reg(R_V0), OBJECT);
}

TEST_F(Em14TaskObjectTest, DestructDeletesOnAPositiveFlag) {
  fake_fn(gt::task_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // The base destructor gets flag 0, and the deletion is a separate call made afterwards. The
    // class table must already be back in the object at this point.
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE930u);
  });
  fake_fn(gt::task_object_delete::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  struct Case {
    u32 object, flag, destructs, deletes;
  };
  // The counts add up over the cases. The flag is read as a signed 16-bit value, so 0xFFFF is -1
  // and 0x10000 is 0, and neither deletes. A null object calls neither function, so both counts
  // stay as they were.
  const Case cases[] = {{OBJECT, 0, 1, 0}, {OBJECT, 1, 2, 1}, {OBJECT, 0xFFFF, 3, 1}, {OBJECT, 0x10000, 4, 1},
                        {0, 1, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(em::em14_task_object_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(calls(gt::task_object_destruct::address), c.destructs);
    EXPECT_EQ(calls(gt::task_object_delete::address), c.deletes);
  }
}

// ---- the initialiser ----

TEST_F(Em14TaskObjectTest, InitialiserTakesTheOwnerAndLinksTheObject) {
  setup_owner();
  const u32 second = OBJECT + 0x1000;
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // The variant is stored as a byte, so 0x116 becomes 0x16.
  reg(R_A2) = 0x116;
  // The initialiser returns nothing; this mark shows that it leaves v0 alone.
  reg(R_V0) = 0x5A5A;
  call(em::em14_task_object_init::address);
  EXPECT_EQ(reg(R_V0), 0x5A5Au);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 18u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 0x16u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 9u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1036u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x12345u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 0x33u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), 0u);
  // A second object goes in front of the first: the head moves to it, its next is the first
  // object, and the first object's prev points back to it.
  reg(R_A0) = second;
  reg(R_A1) = OWNER;
  reg(R_A2) = 5;
  call(em::em14_task_object_init::address);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), second);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), second);
  EXPECT_EQ(psp_load_u32(second + TASK_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(second + TASK_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), second);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 2u);
}

// ---- the start ----

class Em14TaskSetupTest : public Em14TaskObjectTest {
 protected:
  void SetUp() override {
    Em14TaskObjectTest::SetUp();
    // A table made for the test replaces the class table, so that the call through virtual slot
    // +36 lands in a fake.
    psp_store_u32(OBJECT, OBJECT_VTABLE);
    psp_store_u32(OBJECT_VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 7);
    fake_logged(gt::task_object_set_flags192::address, "flags", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x20u);
    });
    // Plays the part of the row load. The delay and the word index must be written here, because
    // the start reads both only after this call returns.
    fake_logged(gt::task_object_load_record::address, "load", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), expected_owner);
      EXPECT_EQ(reg(R_A2), psp_load_u8(OBJECT + TASK_OBJECT_KIND));
      EXPECT_EQ(reg(R_A3), EM14_TASK_RECORDS);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 3);
    });
    fake_logged(gt::task_object_take_serial::address, "serial", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    fake_logged(SLOT36, "slot36", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    // The loaded index 3 selects this word, 4 * 3 bytes into the value table.
    psp_store_u32(EM14_TASK_VALUES + 4 * 3, 0xABCD);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x77);
  }
  void setup() {
    // Both logs are emptied so that the helper can run once per case in a loop.
    call_log.clear();
    installs.clear();
    reg(R_A0) = OBJECT;
    call(em::em14_task_object_start::address);
  }
  // The fake load reads both when it is called, so a test can change them after SetUp.
  u32 delay = 0, expected_owner = OWNER;
};

TEST_F(Em14TaskSetupTest, SetupLoadsTheRowAndInstallsItsState) {
  // A value other than 0, to show that the start clears this word.
  psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
  setup();
  // The order matters: the row has to be loaded before its delay is shifted, and the virtual call
  // comes last, just before the start record is installed.
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"flags", "load", "serial", "slot36"}));
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xABCDu);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x77u);
  EXPECT_EQ(installs, std::vector<u32>{EM14_TASK_START_STATE});
  EXPECT_EQ(state(), EM14_TASK_START_STATE);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 0u);  // 0: no correction
}

TEST_F(Em14TaskSetupTest, TheDelayShift) {
  struct Case {
    u32 delay, blend, param, after;
  };
  // The shift is d = |blend % 100| - param - 1, added to the delay in 8 bits. A sum with bit 7 set
  // counts as negative and becomes 0, so 127 is the largest delay that survives, as in the last
  // row, where d is 0.
  const Case cases[] = {
      {10, 0xFF33, 2, 12},  // blend -205: r = -5, d = 5 - 2 - 1 = 2
      {10, 0, 0, 9},        // d = -1
      {1, 0, 3, 0},         // d = -4: 253, negative
      {100, 41, 0, 0},      // d = 40: 140, negative
      {0, 55, 0, 0},        // no shift from 0
      {127, 1, 0, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delay << " " << c.blend << " " << c.param);
    delay = c.delay;
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, c.param);
    // The halfwords right after the two fields hold other values, so a read that is too wide or
    // two bytes too far would give a different shift.
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND + 2, 0x5555);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START + 2, 77);
    setup();
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);
  }
}

TEST_F(Em14TaskSetupTest, AnEmptyStateRecordIsNotInstalledAndNoSlotGivesNoOwner) {
  // With all three words zero the check says no, and the object must keep the state 0x4444 it had.
  for (u32 k = 0; k < 3; ++k) psp_store_u32(EM14_TASK_START_STATE + 4 * k, 0);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x4444);
  // 20 is the first index outside the table. The word there does point to OWNER, so only the range
  // check can make the owner come out as 0.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 20, OWNER);  // the word after the table is no slot
  expected_owner = 0;
  delay = 10;
  setup();
  EXPECT_EQ(state(), 0x4444u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 9u);  // r = 0, y = 0: d = -1
}

// ---- the watch and the phase clear ----

class Em14TaskWatchTest : public Em14TaskObjectTest {
 protected:
  void watch(u32 variant, u32 phase, u32 motion, u32 group) {
    installs.clear();
    // State 0 and duration 1 are known starting values: a record address in the state or 99 in the
    // duration can only come from this call.
    psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 7);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, variant);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, phase);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 1);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, group);
    reg(R_A0) = OBJECT;
    call(em::em14_task_object_watch_owner::address);
  }
  u32 phase() const { return psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE); }
  u32 duration() const { return psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION); }
};

TEST_F(Em14TaskWatchTest, TheVariantsAndTheirConditions) {
  struct Case {
    u32 variant, phase, motion, group;
    bool stays;
    u32 duration;
  };
  // Phase 0 or owner group 4 or 5 ends each variant. Variants 14, 22 and 34 also end unless the
  // motion is 1017 or 1100, while 5 and 21 ignore the motion. Only 14 and 22 refill the duration
  // to 99, and they do so before the decision, so it is 99 even in the cases that end.
  const Case cases[] = {
      {22, 1, 1017, 0, true, 99},  {22, 1, 1018, 0, false, 99}, {14, 1, 1100, 3, true, 99},
      {14, 1, 1100, 4, false, 99}, {34, 1, 1017, 5, false, 1},  {34, 1, 1100, 2, true, 1},
      {34, 0, 1017, 0, false, 1},  {5, 1, 1018, 0, true, 1},    {5, 1, 1017, 4, false, 1},
      {5, 0, 1017, 0, false, 1},   {5, 3, 0, 5, false, 1},      {21, 1, 0, 6, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.phase << " " << c.motion << " " << c.group);
    watch(c.variant, c.phase, c.motion, c.group);
    // The record depends on the variant alone and not on the reason for ending: {34, 1, 1017, 5}
    // ends because of the group but still installs the held-motion record.
    const u32 record = c.variant == 5 || c.variant == 21 ? EM14_TASK_WATCH_STATE : EM14_TASK_HELD_MOTION_STATE;
    EXPECT_EQ(installs, c.stays ? std::vector<u32>{} : std::vector<u32>{record});
    EXPECT_EQ(phase(), c.stays ? c.phase : 0u);
    EXPECT_EQ(state(), c.stays ? 0u : record);
    EXPECT_EQ(duration(), c.duration);
  }
}

TEST_F(Em14TaskWatchTest, NoOwnerReadsAsMotionZeroInGroupZero) {
  // Any index from 20 up has no actor, and its fields read as 0. Group 0 is neither 4 nor 5, so
  // variant 5 stays. Motion 0 is not one of the two held motions, so variant 34 ends.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 25);
  installs.clear();
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 5);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  reg(R_A0) = OBJECT;
  call(em::em14_task_object_watch_owner::address);
  EXPECT_TRUE(installs.empty());
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 34);
  // a0 still holds the object, because the first call stayed and so never loaded a record address
  // into it. The phase is also still 2, which leaves the motion as the only reason to end.
  call(em::em14_task_object_watch_owner::address);
  EXPECT_EQ(installs, std::vector<u32>{EM14_TASK_HELD_MOTION_STATE});
}

TEST_F(Em14TaskObjectTest, PhaseClearInstallsItsRecord) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 4);
  reg(R_A0) = OBJECT;
  call(em::em14_task_object_phase_clear::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(installs, std::vector<u32>{EM14_TASK_PHASE_CLEAR_STATE});
  EXPECT_EQ(state(), EM14_TASK_PHASE_CLEAR_STATE);
  // The install copies three words, so the second and third are checked as well as the first.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), 2u);
}

// ---- the forwarders ----

TEST_F(Em14TaskObjectTest, ForwardersReachTheirSlots) {
  psp_store_u32(OBJECT, OBJECT_VTABLE);
  psp_store_u32(OBJECT_VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
  psp_store_u32(OBJECT_VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
  fake_fn(SLOT36, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // Each fake returns its own number in v0, so the result shows which target an entry jumped to.
    reg(R_V0) = 36;
  });
  fake_fn(SLOT40, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    reg(R_V0) = 40;
  });
  fake_fn(gt::task_object_reset_vector120::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    reg(R_V0) = 120;
  });
  struct Case {
    u32 entry, result;
  };
  // The last two entries are the empty methods that follow the initialiser and the reset handler.
  // They return at once, so v0 must still hold the 7 set before the call.
  const Case cases[] = {{em::em14_task_object_call_slot36::address, 36},
                        {em::em14_task_object_call_slot40_a::address, 40},
                        {em::em14_task_object_call_slot40_b::address, 40},
                        {em::em14_task_object_call_slot40_c::address, 40},
                        {em::em14_task_object_reset_handler::address, 120},
                        {0x09d29710, 7},
                        {0x09d29b18, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    reg(R_A0) = OBJECT;
    reg(R_V0) = 7;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

}  // namespace
