// Em02TaskObject: construction and deletion, the two initialisers with the list insertion, the
// set-up with its delay correction, the watch of the owner and the finishing step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em02/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the em02 task object's routines by address on objects laid out in guest memory, with the
// routines they call replaced by fakes, then reads registers and memory back. The base fixture
// points the manager and actor-slot globals at its own memory and puts the owner in slot 7; two
// derived fixtures add what the set-up and the watch need. State installs pass through a faked
// nonzero test, so `installs` records their order, while the object's state word shows which one
// was left standing. The set-up and watch helpers clear that list, which lets one test run a whole
// table of cases.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, SOURCE = 0x08C20000, MANAGER = 0x08C30000;
constexpr u32 SLOTS = 0x08C40000, OBJECT_VTABLE = 0x08D10000, SLOT36 = 0x08D20000, SLOT40 = 0x08D30000;

class Em02TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // Entries are four-byte pointers, so slot 7 lies 28 bytes into the table. The index has to
    // agree with the low byte of the task slot in setup_owner and with the owner index the derived
    // fixtures store.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 7, OWNER);
    // Returns 1 when at least one of the three words at a0 is nonzero. The address is logged
    // before the result is worked out, so an empty record would appear in `installs` as well,
    // although it never reaches the object's state.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      installs.push_back(reg(R_A0));
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    for (u32 a : {EM02_TASK_SETUP_STATE, EM02_TASK_LEFT_MOTION_STATE, EM02_TASK_ACTION_END_STATE,
                  EM02_TASK_MOTION_CHANGE_STATE, EM02_TASK_FINISH_STATE}) {
      // Each record holds its own address, then 1 and 2. The first word identifies the record once
      // it is copied into an object, and being nonzero it makes the fake above report the record
      // as present.
      psp_store_u32(a, a);
      psp_store_u32(a + 4, 1);
      psp_store_u32(a + 8, 2);
    }
  }
  void setup_owner() {
    // The task slot 0x1107 and the yaw 0x12345 are wider than some of the fields they end up in,
    // which exposes the truncation to 7 and 0x2345.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x1107);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 9);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1036);
    psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x11);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12345);
    psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x33);
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 5);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 5);
  }
  u32 state() const { return psp_load_u32(OBJECT + TASK_OBJECT_STATE); }
  std::vector<u32> installs;
};

// ---- construction and deletion ----

TEST_F(Em02TaskObjectTest, ConstructSetsTheClassTable) {
  fake_fn(gt::task_object_construct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // The base constructor leaves 0x1111 in the first word. Finding the class table there
    // afterwards proves the order: with the base called last, 0x1111 would remain.
    psp_store_u32(OBJECT, 0x1111);
  });
  reg(R_A0) = OBJECT;
  call(em::em02_task_object_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE7ACu);
  EXPECT_EQ(reg(R_V0), OBJECT);
}

TEST_F(Em02TaskObjectTest, DestructDeletesOnAPositiveFlag) {
  fake_fn(gt::task_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // The base destructor gets flag 0, which leaves the deletion to the routine under test. The
    // class table must already be back in the first word at this point.
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE7ACu);
  });
  fake_fn(gt::task_object_delete::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  struct Case {
    u32 object, flag, destructs, deletes;
  };
  // The counts run on from row to row. The flag acts as a signed halfword: 1 deletes, while 0xFFFF
  // is -1 and 0x10000 is 0, so neither adds a delete. The null object in the last row adds neither
  // call, even with flag 1.
  const Case cases[] = {{OBJECT, 0, 1, 0}, {OBJECT, 1, 2, 1}, {OBJECT, 0xFFFF, 3, 1}, {OBJECT, 0x10000, 4, 1},
                        {0, 1, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(em::em02_task_object_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(calls(gt::task_object_destruct::address), c.destructs);
    EXPECT_EQ(calls(gt::task_object_delete::address), c.deletes);
  }
}

// ---- the initialisers ----

TEST_F(Em02TaskObjectTest, InitialisersTakeTheOwnerAndLinkTheObject) {
  setup_owner();
  // The second initialiser finds its owner in the source's word at 12 and its position in the
  // three floats from 16 on.
  psp_store_u32(SOURCE + 12, OWNER);
  psp_store_float(SOURCE + 16, 1.0f);
  psp_store_float(SOURCE + 20, 2.0f);
  psp_store_float(SOURCE + 24, 3.0f);
  const u32 second = OBJECT + 0x1000;
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // The kind is kept in one byte, so 0x105 arrives as 5.
  reg(R_A2) = 0x105;
  call(em::em02_task_object_init_from_actor::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 4u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 5u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 9u);
  // Despite its name the counter receives the owner's motion id. The watch later compares it with
  // the motion the owner is in.
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1036u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
  // The yaw is kept twice: cut to 16 bits here, and whole in the y angle below.
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x2345u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x12345u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 0x33u);
  // Taking an owner also writes to it: both bytes go from 5 to 0.
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), 0u);
  // Insertion into an empty list makes the object head and tail at once, with null links on both
  // sides.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), 0u);
  reg(R_A0) = second;
  reg(R_A1) = SOURCE;
  reg(R_A2) = 30;
  call(em::em02_task_object_init_from_object::address);
  EXPECT_EQ(psp_load_u32(second + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u8(second + TASK_OBJECT_KIND), 30u);
  EXPECT_EQ(psp_load_float(second + TASK_OBJECT_POSITION), 1.0f);
  EXPECT_EQ(psp_load_float(second + TASK_OBJECT_POSITION + 4), 2.0f);
  EXPECT_EQ(psp_load_float(second + TASK_OBJECT_POSITION + 8), 3.0f);
  // This byte tells the two origins apart: 0 when started from an actor, 1 when started from
  // another object.
  EXPECT_EQ(psp_load_u8(second + TASK_OBJECT_STATE_BYTE1), 1u);
  // New objects enter at the head. The old head's back link has to change along with the new
  // object's forward link, or a walk from the tail would miss the newcomer.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), second);
  EXPECT_EQ(psp_load_u32(second + TASK_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), second);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 2u);
}

// ---- the set-up ----

class Em02TaskSetupTest : public Em02TaskObjectTest {
 protected:
  void SetUp() override {
    Em02TaskObjectTest::SetUp();
    psp_store_u32(OBJECT, OBJECT_VTABLE);
    psp_store_u32(OBJECT_VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 7);
    fake_logged(gt::task_object_set_flags192::address, "flags", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x20u);
    });
    // Does the loader's work for the test: after checking the four arguments it writes the row's
    // delay and word index, which the set-up uses afterwards. `delay` and `expected_owner` are
    // read at the moment of the call, so a test sets them before setup().
    fake_logged(gt::task_object_load_record::address, "load", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), expected_owner);
      EXPECT_EQ(reg(R_A2), psp_load_u8(OBJECT + TASK_OBJECT_KIND));
      EXPECT_EQ(reg(R_A3), EM02_TASK_RECORDS);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 3);
    });
    fake_logged(gt::task_object_take_serial::address, "serial", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    fake_logged(SLOT36, "slot36", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    // The row's word index 3 selects this entry, 12 bytes into the table. Finding 0xABCD in the
    // object therefore shows that the lookup comes after the row load.
    psp_store_u32(EM02_TASK_VALUES + 4 * 3, 0xABCD);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x77);
  }
  void setup() {
    call_log.clear();
    installs.clear();
    reg(R_A0) = OBJECT;
    call(em::em02_task_object_setup::address);
  }
  u32 delay = 0, expected_owner = OWNER;
};

TEST_F(Em02TaskSetupTest, SetupLoadsTheRowAndInstallsItsState) {
  // A leftover 9 shows that the set-up clears this word instead of keeping what it finds.
  psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
  setup();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"flags", "load", "serial", "slot36"}));
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xABCDu);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x77u);
  EXPECT_EQ(installs, std::vector<u32>{EM02_TASK_SETUP_STATE});
  EXPECT_EQ(state(), EM02_TASK_SETUP_STATE);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 0u);  // 0: no correction
}

TEST_F(Em02TaskSetupTest, TheDelayCorrection) {
  struct Case {
    u32 record, delay;
    u32 x, y;  // owner's layer-0 (or layer-1 for record 3) halfwords +820 / +812
    u32 after;
  };
  // d is r - y - 1 and is added to the delay as a byte: 50 - 3 - 1 = 46 turns 10 into 56. A sum
  // with bit 7 set becomes 0, so 127 is the largest delay that survives. The sign of x drops out,
  // as -250 and 250 give the same r.
  const Case cases[] = {
      {5, 10, 0xFF06, 3, 56},   // x = -250: r = 50, d = 46
      {5, 10, 0xFF06, 60, 0},   // d = -11: 10 + 245 = 255, bit 7 set
      {5, 10, 250, 3, 56},
      {5, 100, 0, 0, 99},       // d = -1
      {5, 127, 1, 0, 127},
      {5, 120, 10, 0, 0},       // 120 + 9 = 129: bit 7
      {3, 10, 0xFF06, 3, 56},   // record 3 reads the layer-1 halfwords
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.record << " " << c.delay << " " << c.x << " " << c.y);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.record);
    delay = c.delay;
    // The two layers' halfwords are neighbours, so layer 1 is 2 bytes on. The other layer, at 2 -
    // layer, is filled with unrelated values to reveal a read of the wrong pair.
    const u32 layer = c.record == 3 ? 2 : 0;
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND + layer, c.x);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START + layer, c.y);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND + (2 - layer), 0x5555);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START + (2 - layer), 77);
    setup();
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);
  }
}

TEST_F(Em02TaskSetupTest, AnEmptyStateRecordIsNotInstalledAndNoSlotGivesNoOwner) {
  // Three zero words fail the nonzero test, so the 0x4444 already in the object has to survive.
  for (u32 k = 0; k < 3; ++k) psp_store_u32(EM02_TASK_SETUP_STATE + 4 * k, 0);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x4444);
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  // A valid pointer is planted at index 20 so that a bound one too high is caught: the loader
  // would then receive OWNER instead of the expected 0.
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 20, OWNER);  // the word after the table is no slot
  expected_owner = 0;
  delay = 10;
  setup();
  EXPECT_EQ(state(), 0x4444u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 9u);  // r = 0, y = 0: d = -1
}

// ---- the watch and the finish ----

class Em02TaskWatchTest : public Em02TaskObjectTest {
 protected:
  // Runs one watch step from known values. The duration starts at 1 so that a write of 60 or 99
  // shows, and the state at 0 so that an untouched state differs from an installed one. The frame
  // counter is not set here; a test that depends on it stores it first.
  void watch(u32 record, u32 step, u32 phase, u32 motion, u32 group = 0, u32 number = 0) {
    installs.clear();
    psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 7);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, record);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, step);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, phase);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 1);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(OWNER + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = OBJECT;
    call(em::em02_task_object_watch_owner::address);
  }
  u32 phase() const { return psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE); }
  u32 duration() const { return psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION); }
};

TEST_F(Em02TaskWatchTest, OtherRecordsStayWhileTheMotionLasts) {
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1010);
  struct Case {
    u32 record, phase, motion;
    bool stays;
    u32 duration;
  };
  // Staying takes both a nonzero phase and a motion still equal to 1010. If either fails, the
  // phase is zeroed and the motion-change state goes in. Record 2 gets duration 99 whether it
  // stays or leaves.
  const Case cases[] = {{5, 5, 1010, true, 1}, {5, 5, 1011, false, 1}, {5, 0, 1010, false, 1},
                        {2, 5, 1010, true, 99}, {2, 5, 1011, false, 99}, {0, 0, 1010, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.record << " " << c.phase << " " << c.motion);
    watch(c.record, 0, c.phase, c.motion);
    EXPECT_EQ(installs, c.stays ? std::vector<u32>{} : std::vector<u32>{EM02_TASK_MOTION_CHANGE_STATE});
    EXPECT_EQ(phase(), c.stays ? c.phase : 0u);
    EXPECT_EQ(state(), c.stays ? 0u : EM02_TASK_MOTION_CHANGE_STATE);
    EXPECT_EQ(duration(), c.duration);
  }
}

TEST_F(Em02TaskWatchTest, RecordThirtyWatchesMotion1036AndItsActions) {
  struct Case {
    u32 step, phase, motion, group, number;
    u32 step_after, duration;
    std::vector<u32> installs;
    u32 phase_after;
  };
  // Two checks run in one call. The first goes by step: at 0, motion 1036 moves on to step 1 with
  // duration 60, another motion gives 99; at 1, a zero phase or another motion ends the row; at 2
  // the motion has no effect. The second goes by the owner's action: 3/12, 3/13 and 3/20 pass,
  // while 3/14, 2/20 and 4/12 end the row. When both fail, the action-end record comes last.
  const Case cases[] = {
      {0, 30, 1036, 3, 12, 1, 60, {}, 30},
      {0, 30, 1036, 3, 14, 1, 60, {EM02_TASK_ACTION_END_STATE}, 0},
      {0, 30, 1035, 3, 13, 0, 99, {}, 30},
      {1, 30, 1036, 3, 20, 1, 1, {}, 30},
      {1, 0, 1036, 3, 20, 1, 1, {EM02_TASK_LEFT_MOTION_STATE}, 0},
      {1, 30, 1035, 3, 20, 1, 1, {EM02_TASK_LEFT_MOTION_STATE}, 0},
      {1, 30, 1035, 2, 20, 1, 1, {EM02_TASK_LEFT_MOTION_STATE, EM02_TASK_ACTION_END_STATE}, 0},
      {2, 30, 1035, 3, 12, 2, 1, {}, 30},
      {2, 30, 1035, 4, 12, 2, 1, {EM02_TASK_ACTION_END_STATE}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " " << c.phase << " " << c.motion << " " << c.group << "/" << c.number);
    watch(30, c.step, c.phase, c.motion, c.group, c.number);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE2), c.step_after);
    EXPECT_EQ(duration(), c.duration);
    EXPECT_EQ(installs, c.installs);
    EXPECT_EQ(phase(), c.phase_after);
  }
}

TEST_F(Em02TaskObjectTest, FinishLeavesTheRow) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 4);
  reg(R_A0) = OBJECT;
  call(em::em02_task_object_finish::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(installs, std::vector<u32>{EM02_TASK_FINISH_STATE});
  EXPECT_EQ(state(), EM02_TASK_FINISH_STATE);
  // The 1 and 2 show that the whole three-word record was copied, not just its first word.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), 2u);
}

// ---- the forwarders ----

TEST_F(Em02TaskObjectTest, ForwardersReachTheirSlots) {
  psp_store_u32(OBJECT, OBJECT_VTABLE);
  psp_store_u32(OBJECT_VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
  psp_store_u32(OBJECT_VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
  fake_fn(SLOT36, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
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
  // Each target returns its own number in v0, so the result names the routine that was reached.
  // Three entries lead to slot 40, two of them given by bare address.
  const Case cases[] = {{em::em02_task_object_call_v36::address, 36}, {em::em02_task_object_call_v40_a::address, 40},
                        {0x09d28c78, 40}, {0x09d28c88, 40}, {em::em02_task_object_reset_state::address, 120},
                        {em::em02_task_object_noop_a::address, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    reg(R_A0) = OBJECT;
    // Presetting v0 to 7 makes the no-op visible: it leaves the 7 alone, while a forwarder
    // overwrites it with its target's result.
    reg(R_V0) = 7;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

}  // namespace
