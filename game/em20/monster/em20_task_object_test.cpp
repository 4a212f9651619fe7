// Em20TaskObject: the construct's copies and link, the start's record, delay and zone, the motion
// follow, the stop, the forwarders and the destruct.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em20/em20_task_object.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the em20 task-object routines by address on a hand-built object, owner actor and slot table
// in guest memory, with arguments and results passed through the guest registers. Their callees
// are replaced by fakes, most of which append to one log, so a test checks both the memory a
// routine leaves behind and the order of its calls. The set-check fake stays out of that log and
// lets a handler record through only when one of its words is nonzero. Object memory carries over
// between calls within a test, so fields are seeded with odd values first to prove a write or a
// clear.
constexpr u32 OBJECT = 0x08C40000, OWNER = 0x08C00000, MANAGER = 0x08A48000, SLOTS = 0x08A60000, OTHER = 0x08C50000;
constexpr u32 VTABLE = 0x08C60000, SLOT36 = 0x08C61000, SLOT40 = 0x08C62000;
constexpr u32 FLAGS = gt::task_object_set_flags192::address, LOAD = gt::task_object_load_record::address,
              SERIAL = gt::task_object_take_serial::address, ADD = gt::task_set3_add::address,
              REMOVE = gt::task_set3_remove::address, IS_SET = eb::member_pointer_is_set::address,
              DESTRUCT = gt::task_object_destruct::address, DELETE = gt::task_object_delete::address,
              CLEAR = gt::task_object_clear_state::address;

// One logged call. The defaulted comparison lets a whole log be checked against an expected
// vector, which fixes order and count as well as arguments.
struct Call {
  u32 fn, a0, a1;
  bool operator==(const Call&) const = default;
};

class Em20TaskObjectTest : public GuestTest {
 protected:
  // Builds the smallest world the routines need: the manager and slot pointers, one actor in the
  // slot table, the fakes, and nonzero start and motion handler records. The stop record is left
  // for its own test to fill.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // Slot 3 leads to OWNER. Start and follow find their actor through the object's owner index
    // and this table, not through the owner pointer stored in the object.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, OWNER);
    for (u32 fn : {FLAGS, LOAD, SERIAL, ADD, REMOVE, DESTRUCT, DELETE}) {
      fake_fn(fn, [this, fn] {
        // The serial and delete calls are made without setting a1 for them, so whatever the
        // register still holds is logged as 0 to keep the expected entries fixed.
        log.push_back({fn, reg(R_A0), fn == SERIAL || fn == DELETE ? 0u : reg(R_A1)});
        if (fn == LOAD) {
          EXPECT_EQ(reg(R_A3), EM20_TASK_RECORDS);
          // Start reads the delay and the word index only after this call, so the fake has to
          // supply them here. Index 2 makes start fetch the word at EM20_TASK_WORDS + 8.
          psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, delay);
          psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
        }
      });
    }
    fake_fn(IS_SET, [this] {
      // The record must be checked from its copy on the stack. Passing the global record's own
      // address would fail these bounds.
      EXPECT_GE(reg(R_A0), reg(R_SP));
      EXPECT_LT(reg(R_A0), GuestTest::STACK_TOP) << "the scratch copy in the frame";
      // The bitwise ors bind before the conditional, so the result is 1 when at least one of the
      // three words is nonzero.
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    // Each word gets its own value, so the second handler word tells which record was installed:
    // 0x101 after start, 0x201 after the motion ends.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(EM20_TASK_AFTER_START + 4 * i, 0x100 + i);
      psp_store_u32(EM20_TASK_AFTER_MOTION + 4 * i, 0x200 + i);
    }
  }
  // Runs start on an object of the given kind owned by slot 3. The log is cleared first, so it
  // holds the calls of this run alone.
  void start(u32 kind) {
    log.clear();
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, kind);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    reg(R_A0) = OBJECT;
    call(em::em20_task_object_start::address);
  }
  std::vector<Call> log;
  // Handed out by the record-load fake when start runs, so a test sets it before calling start. At
  // 0 the delay adjustment is skipped.
  u32 delay = 0;
};

TEST_F(Em20TaskObjectTest, ConstructCopiesTheOwnerAndLinksFirst) {
  // Only the low byte is kept as the owner index: 0x1203 gives 3.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x1203);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 1);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1047);
  // The angle copy keeps the full word, while the owner yaw takes the low 16 bits, 0x2000. Kind 40
  // adds a half turn first: 0x2000 + 0x8000 = 0xA000.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x00012000);
  psp_store_u32(OWNER + GAME_ACTOR_PITCH, 7);
  psp_store_float(OWNER + GAME_ACTOR_POSITION, 5.0f);
  psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 1);
  psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 1);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OTHER);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
  // Kind 40 has to run first. Kind 22 writes the position, and a later kind 40 pass would find 5.0
  // there instead of the untouched 0.
  for (u32 kind : {40u, 22u}) {
    // The head is put back to OTHER before each pass. Otherwise the second pass would link the
    // object in front of itself.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OTHER);
    psp_store_u32(OBJECT + TASK_OBJECT_PREV, 0x55);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    // The extra bit checks that the kind is cut to a byte: 0x128 becomes 40 and 0x116 becomes 22.
    reg(R_A2) = 0x100 | kind;
    // Construct returns nothing, so a marker in v0 must survive the call.
    reg(R_V0) = 0x1234;
    call(em::em20_task_object_construct::address);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 17u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), kind);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 3u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 1u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1047u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x00012000u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), kind == 40 ? 0xA000u : 0x2000u);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION), kind == 22 ? 5.0f : 0.0f);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  }
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  // Started at 4, with one link made in each of the two passes.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 6u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), OTHER);
  EXPECT_EQ(psp_load_u32(OTHER + TASK_OBJECT_PREV), OBJECT);
}

// The new delay is delay + |blend % 100| - start - 1, cut to a byte, and a byte of 128 or more
// counts as negative and becomes 0.
TEST_F(Em20TaskObjectTest, StartShiftsTheDelayByTheSlotActorsMotion) {
  struct Case {
    u32 delay, blend, start, after;
  };
  // Traced: 20 + 5 - 3 - 1 = 21. For -307 the remainder is -7 and its size 7 is used, giving 23.
  // 10 + 5 - 40 - 1 = -26 wraps to 230 and is stored as 0. A zero delay skips the sum, which would
  // have given 1.
  const Case cases[] = {{20, 205, 3, 21}, {20, static_cast<u32>(-307), 3, 23}, {10, 5, 40, 0}, {0, 205, 3, 0}};
  psp_store_u32(EM20_TASK_WORDS + 8, 0x5151);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    delay = c.delay;
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, c.start);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x66);
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
    start(5);
    // The load receives the slot's actor in a1, and kind 5 adds no zone call after the serial.
    EXPECT_EQ(log, (std::vector<Call>{{FLAGS, OBJECT, 32}, {LOAD, OBJECT, OWNER}, {SERIAL, OBJECT, 0}}));
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0x5151u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x66u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), 0x101u);
  }
}

TEST_F(Em20TaskObjectTest, Kind22PublishesItsZone) {
  psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x66);
  // Construct is not run here, so the position it would have copied from the owner is seeded
  // directly.
  psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4, 8.0f);
  psp_store_u8(OBJECT + EM20_TASK_OBJECT_ZONE_BYTE, 9);
  start(22);
  EXPECT_EQ(psp_load_u8(OBJECT + EM20_TASK_OBJECT_ZONE_BYTE), 0u);
  // The zone is handed over by its address inside the object, and the follow routine later
  // withdraws it by that same address.
  EXPECT_EQ(log.back(), (Call{ADD, SLOTS, OBJECT + EM20_TASK_OBJECT_ZONE_POSITION}));
  EXPECT_EQ(psp_load_float(OBJECT + EM20_TASK_OBJECT_ZONE_POSITION + 4), 8.0f);
  EXPECT_EQ(psp_load_float(OBJECT + EM20_TASK_OBJECT_ZONE_RADIUS), 2000.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + EM20_TASK_OBJECT_ZONE_ID), 0x66u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM20_TASK_OBJECT_ZONE_HOLD), 5u);
}

// The action goes on only while the recorded motion equals the slot actor's and the record timer
// is nonzero; either one failing ends it.
TEST_F(Em20TaskObjectTest, FollowMotionEndsWithAnotherMotionOrAFinishedTimer) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
  struct Case {
    u32 kind, code, slot_code, phase;
    bool ends;
  };
  // In the 0x8001 row the recorded id is sign-extended and the actor's is not, so equal 16-bit
  // values compare as different and the action ends. Kind 20 shows that a neighbour of 19 gets no
  // held duration.
  const Case cases[] = {{5, 1047, 1047, 1, false}, {23, 1047, 1047, 1, false}, {5, 1047, 1048, 1, true},
                        {5, 1047, 1047, 0, true},  {5, 0x8001, 0x8001, 1, true}, {22, 1047, 1048, 2, true},
                        {19, 1047, 1047, 1, false}, {28, 1047, 1047, 1, false}, {20, 1047, 1047, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.code << " " << c.slot_code);
    log.clear();
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.kind);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, c.code);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.slot_code);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.phase);
    // The 7 stays for kinds that do not hold the duration, and the others must overwrite it with
    // 99.
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 7);
    psp_store_u16(OBJECT + EM20_TASK_OBJECT_ZONE_HOLD, 0);
    // Cleared for each row, so that 0x201 can only come from an install made in this call.
    psp_store_u32(OBJECT + TASK_OBJECT_STATE + 4, 0);
    reg(R_A0) = OBJECT;
    call(em::em20_task_object_follow_motion::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), (c.kind == 23 || c.kind == 19 || c.kind == 28) ? 99u : 7u);
    EXPECT_EQ(psp_load_u16(OBJECT + EM20_TASK_OBJECT_ZONE_HOLD), c.kind == 22 ? 5u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.ends ? 0u : c.phase);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), c.ends ? 0x201u : 0u);
    if (c.kind == 22) { EXPECT_EQ(log, (std::vector<Call>{{REMOVE, SLOTS, OBJECT + EM20_TASK_OBJECT_ZONE_POSITION}})); }
  }
}

TEST_F(Em20TaskObjectTest, StopEndsTheTimerAndAnEmptyRecordKeepsTheHandler) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x77);
  reg(R_A0) = OBJECT;
  call(em::em20_task_object_stop::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), 0x77u) << "all-zero record: no change";
  // One nonzero word is enough to install the record, and then all three words are copied, so the
  // old 0x77 is replaced by 0.
  psp_store_u32(EM20_TASK_AFTER_STOP + 8, 5);
  reg(R_A0) = OBJECT;
  call(em::em20_task_object_stop::address);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), 5u);
}

TEST_F(Em20TaskObjectTest, ForwardersAndReset) {
  psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VTABLE);
  psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
  psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
  u32 seen = 0;
  for (u32 s : {SLOT36, SLOT40, CLEAR}) {
    fake_fn(s, [&seen, s] {
      // An unchanged return address shows that the routine jumps to its target rather than calling
      // it, so the target returns straight to the original caller.
      EXPECT_EQ(kit::reg(R_RA), GuestTest::RETURN_POINT);
      EXPECT_EQ(kit::reg(R_A1), 0xA1u);
      seen = s;
    });
  }
  const std::pair<u32, u32> routes[] = {{em::em20_task_object_call_slot36::address, SLOT36},
                                        {em::em20_task_object_call_slot40_a::address, SLOT40},
                                        {em::em20_task_object_call_slot40_b::address, SLOT40},
                                        {em::em20_task_object_call_slot40_c::address, SLOT40},
                                        {em::em20_task_object_reset_state::address, CLEAR}};
  for (auto [entry, target] : routes) {
    // Reset for each route, so that a jump that never happens cannot pass on the previous target's
    // mark.
    seen = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0xA1;
    call(entry);
    EXPECT_EQ(seen, target);
  }
  reg(R_V0) = 0x99;
  call(em::em20_task_object_noop::address);
  EXPECT_EQ(reg(R_V0), 0x99u);
}

TEST_F(Em20TaskObjectTest, DestructDeletesByTheFlag) {
  // The flag is read as a signed 16-bit value and deletes only above zero: 0x10000 is cut to 0 and
  // 0xFFFF reads as -1.
  for (auto [flag, deletes] : {std::pair<u32, bool>{0, false}, std::pair<u32, bool>{1, true},
                               std::pair<u32, bool>{0x10000, false}, std::pair<u32, bool>{0xFFFF, false}}) {
    SCOPED_TRACE(flag);
    log.clear();
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    call(em::em20_task_object_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), 0x089BEA4Cu);
    // The base destruct gets 0 in a1 whatever the flag, and the delete follows as a separate call.
    std::vector<Call> want = {{DESTRUCT, OBJECT, 0}};
    if (deletes) want.push_back({DELETE, OBJECT, 0});
    EXPECT_EQ(log, want);
  }
  log.clear();
  // With a null object even a deleting flag makes no call, and v0 returns the 0 passed in.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em20_task_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
