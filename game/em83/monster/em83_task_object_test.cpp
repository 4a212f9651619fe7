// Em83TaskObject: the destructor, the initialiser with its list append, the start with its row
// and delay adjustment, the motion watch, the deactivation and the forwarding methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em83/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Calls the methods of the em83 task object as guest code, with arguments in registers, and checks
// the registers and memory they leave. The object, its owner, the list manager and the actor slot
// table sit at fixed addresses far enough apart not to overlap. Called functions are mostly fakes
// that log their arguments, while appending to the manager's list runs for real. The three
// state-handler records carry different first words, so the word found in the object afterwards
// tells which record was installed.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C20000, SLOTS = 0x08C30000;
// SLOT36 and SLOT40 are just addresses for fakes to answer at. The methods reach them through the
// table at VTABLE, so a wrong slot offset misses them.
constexpr u32 VTABLE = 0x08C40000, SLOT36 = 0x08C50000, SLOT40 = 0x08C51000;

// Shared set-up: a vtable with two faked slots, an owner reachable by index, and the handler
// records.
class Em83TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The start and the watch find the owner by the index byte in the object, here 3, so its
    // pointer goes into the fourth entry, 12 bytes into the array. An index of 20 or more would
    // give no owner.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
    fake_fn(SLOT36, [this] { log.push_back("slot36(" + hex(reg(R_A0)) + ")"); });
    fake_fn(SLOT40, [this] { log.push_back("slot40(" + hex(reg(R_A0)) + "," + hex(reg(R_A1)) + ")"); });
    // Stands for the check made before a handler record is copied. It looks at all three words, so
    // a record counts as set even when just one of them is not zero.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      log.push_back("record(" + hex(reg(R_A0)) + ")");
      // The conditional binds more loosely than |, so the three words are joined first and the
      // result is 1 or 0.
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    // Just the first word of each record is written, which is enough for the check to pass and for
    // state_word() to tell them apart.
    const std::pair<u32, u32> records[] = {{EM83_TASK_START_VECTOR, 0x111}, {EM83_TASK_WATCH_VECTOR, 0x222},
                                           {EM83_TASK_DEACTIVATE_VECTOR, 0x333}};
    for (const auto& r : records) psp_store_u32(r.first, r.second);
  }
  // Prints without a 0x prefix, so expected entries such as "load(14)" and "flags(20)" are
  // hexadecimal: 14 is subtype 20.
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // The first of the three words that installing a handler copies.
  u32 state_word() { return psp_load_u32(OBJECT + TASK_OBJECT_STATE); }
  std::vector<std::string> log;
};

// The base destructor runs for each flag value; the storage is freed just for a flag above 0.
TEST_F(Em83TaskObjectTest, DestroyFreesByFlag) {
  u32 deletes = 0;
  fake_fn(gt::task_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    // Checked inside the fake because the order matters: the class's own table must be in place
    // before the base destructor starts. SetUp stored a different one, so a missing store fails.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM83_TASK_OBJECT_VTABLE);
    log.push_back("destruct");
  });
  fake_fn(gt::task_object_delete::address, [&deletes] { ++deletes; });
  // The flag is the low halfword of a1, taken as signed. 0xFFFF is -1 and 0x8000 is -32768, so
  // neither frees, while 0x10001 keeps just its low half, 1, and does.
  const std::pair<u32, u32> flags[] = {{1, 1}, {0, 0}, {0xFFFF, 0}, {0x10001, 1}, {0x8000, 0}};
  for (const auto& f : flags) {
    deletes = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = f.first;
    call(em::em83_task_object_destroy::address);
    // The object's address comes back in v0 even when its storage was freed.
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(deletes, f.second) << f.first;
  }
  log.clear();
  // A null object returns 0 before the destructor is reached, although the flag asks for freeing;
  // the empty log shows it.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em83_task_object_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

// Source values are wider than the fields they go to, so each narrowing store shows in the result.
TEST_F(Em83TaskObjectTest, InitKeepsTheOwnerAndAppends) {
  // The owner index is one byte, so 0x0207 is kept as 7. In the same way the subtype 0x114 becomes
  // 0x14.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0207);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 2);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1103);
  psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x10);
  // The yaw is kept twice: its low half, 0x5678, in the halfword field and the whole word among
  // the three angles.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12345678);
  psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x30);
  // Non-zero beforehand, as the initialiser is expected to clear these two bytes in the owner and
  // not in the object.
  psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 9);
  psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 9);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 0x114;
  call(em::em83_task_object_init::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 46u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 0x14u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 2u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1103u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x5678u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x10u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x12345678u);
  // The third angle, read as the word after the second.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 0x30u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  // With the list empty before the call, the object becomes head and tail at once and has no next
  // entry.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0u);
}

// The new delay is delay + |blend % 100| - start - 1, cut to a byte, and 128 or more becomes 0. A
// delay of 0 skips the sum.
TEST_F(Em83TaskObjectTest, StartLoadsTheRowAndAdjustsItsDelay) {
  struct Case {
    u32 delay;
    u32 blend, start;
    u32 after;
  };
  // In order: 10 + 50 - 3 - 1 = 56; 0xFFF9 is -7, so 10 + 7 - 20 - 1 = -4, which is 252 as a byte
  // and becomes 0; a delay of 0 stays 0; 1 - 1 = 0; 200 - 1 = 199 becomes 0; 127 + 1 - 1 = 127 is
  // the largest value kept.
  const Case cases[] = {{10, 250, 3, 56}, {10, 0xFFF9, 20, 0}, {0, 250, 3, 0}, {1, 0, 0, 0}, {200, 0, 0, 0}, {127, 1, 0, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    log.clear();
    fake_fn(gt::task_object_set_flags192::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("flags(" + hex(reg(R_A1)) + ")");
    });
    // Fills in the row bytes the start reads right after this call. Setting them before the start
    // instead would let a read made too early pass.
    fake_fn(gt::task_object_load_record::address, [this, c] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A3), EM83_TASK_RECORDS);
      log.push_back("load(" + hex(reg(R_A2)) + ")");
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, c.delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
    });
    fake_fn(gt::task_object_take_serial::address, [this] { log.push_back("serial"); });
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 20);
    // The row's index byte is 2, so the word is taken from 4 * 2 = 8 bytes into the table.
    psp_store_u32(EM83_TASK_ROW_WORDS + 8, 0xABCD);
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 33);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, c.start);
    // Cleared on each pass, so that the handler word found later comes from this pass.
    psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0);
    reg(R_A0) = OBJECT;
    call(em::em83_task_object_start::address);
    // Fixes the order of the calls: the row is loaded before the serial is taken, slot 36 runs
    // after that, and the handler record is checked last.
    EXPECT_EQ(log, (std::vector<std::string>{"flags(20)", "load(14)", "serial", "slot36(8c00000)", "record(9d30250)"}));
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xABCDu);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 33u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);
    EXPECT_EQ(state_word(), 0x111u);
  }
}

// The second handler goes in when the owner's motion differs from the stored one or when the phase
// byte is already 0; either is enough.
TEST_F(Em83TaskObjectTest, WatchTheOwnersMotion) {
  struct Case {
    u32 motion, phase;
    bool installs;
  };
  const Case cases[] = {{1103, 1, false}, {1104, 1, true}, {1103, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    log.clear();
    // Subtype 0 keeps the duration rules of subtypes 10 and 11 out of these cases.
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 0);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1103);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.phase);
    psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0);
    reg(R_A0) = OBJECT;
    call(em::em83_task_object_watch_motion::address);
    EXPECT_EQ(state_word(), c.installs ? 0x222u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.installs ? 0u : c.phase);
  }
}

// The motion matches and the phase is 1 throughout, so no handler is installed and the duration
// byte is the thing under test.
TEST_F(Em83TaskObjectTest, WatchSubtypes10And11) {
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1103);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1103);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 11);
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_watch_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 99u);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 10);
  // 5 is neither of the two values the method writes, so the 99 read next must be a fresh store.
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 5);
  psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, 0);
  psp_store_u8(OWNER + GAME_ACTOR_ACTION_NUMBER, 2);
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_watch_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 99u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), 0u);
  // Action set 0 with number 3 is the pair subtype 10 waits for. It stores 1 as the duration and
  // sets the latch byte, while up to then each call stored 99.
  psp_store_u8(OWNER + GAME_ACTOR_ACTION_NUMBER, 3);
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_watch_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), 1u);
  // The owner has left that action. Without the latch this call would store 99 over the 7.
  psp_store_u8(OWNER + GAME_ACTOR_ACTION_SET, 4);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 7);
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_watch_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 7u);  // latched: not written again
  // A subtype next to the two special ones, showing that the duration is left alone outside 10 and
  // 11.
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 12);
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_watch_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), 7u);
}

// The phase byte is cleared whatever the record holds; the handler is replaced just when the
// record is not all zero.
TEST_F(Em83TaskObjectTest, DeactivateAndZeroRecords) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 3);
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_deactivate::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(state_word(), 0x333u);
  psp_store_u32(EM83_TASK_DEACTIVATE_VECTOR, 0);  // a zero record leaves the handler alone
  // A value found in none of the records, so a copy made by mistake would show, even one of zeros.
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x999);
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_deactivate::address);
  EXPECT_EQ(state_word(), 0x999u);
}

// The forwarding methods jump on with the registers as they came, so the target sees the caller's
// own arguments.
TEST_F(Em83TaskObjectTest, ForwardingAndEmptyMethods) {
  const u32 forward40[] = {em::em83_task_object_call_slot40_a::address, em::em83_task_object_call_slot40_b::address,
                           em::em83_task_object_call_slot40_c::address};
  for (u32 f : forward40) {
    log.clear();
    reg(R_A0) = OBJECT;
    // A second argument the forwarders have no use for; finding it in the log shows that a1 was
    // passed through untouched.
    reg(R_A1) = 0x77;
    call(f);
    EXPECT_EQ(log, std::vector<std::string>{"slot40(8c00000,77)"});
  }
  log.clear();
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_call_slot36::address);
  EXPECT_EQ(log, std::vector<std::string>{"slot36(8c00000)"});
  u32 resets = 0;
  fake_fn(gt::task_object_clear_state::address, [&resets] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    ++resets;
  });
  reg(R_A0) = OBJECT;
  call(em::em83_task_object_reset_handler::address);
  EXPECT_EQ(resets, 1u);
  reg(R_A0) = OBJECT;
  // The empty methods pass simply by returning, with nothing to read back.
  call(em::em83_task_object_noop_a::address);
  call(em::em83_task_object_noop_b::address);
}

}  // namespace
