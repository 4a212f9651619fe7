// Em54TaskObjectB and Em54TaskObjectC: construction and deletion, the init's owner fields and
// list insertion, the start's record, word, area, delay and handler, the follow routine's second
// countdown and end test per variant and class, the stop, and the forwarders.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses spaced at least 0x10000 apart, so writes to one record's fields cannot spill
// into another's. OWNER is what init receives, while ACTOR is what start and follow reach through
// the slot table; keeping them apart shows which of the two a routine reads.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, ACTOR = 0x08C20000, MANAGER = 0x08C30000;
constexpr u32 SLOTS = 0x08C40000, VTABLE = 0x08C50000, SLOT36 = 0x08C60000, SLOT40 = 0x08C70000;

// The entry addresses and game-data addresses that differ between the two classes, so one test
// body can run over both. CLASSES fills it by position, so a member added or moved here needs the
// same change in both rows.
struct ClassCase {
  const char* name;
  u32 construct, destruct, init, start, follow, stop, slot36, slot40a, slot40b, slot40c, reset, noop_a, noop_b;
  u32 table, code, records, words, start_state, stop_state;
};
// The order matters: FollowCase::cls indexes this array (0 is B, 1 is C), and the stop test uses
// CLASSES[0] together with B's own stop record.
const ClassCase CLASSES[] = {
    {"B", em::em54_task_object_b_construct::address, em::em54_task_object_b_destruct::address,
     em::em54_task_object_b_init::address, em::em54_task_object_b_start::address,
     em::em54_task_object_b_follow_motion::address, em::em54_task_object_b_stop::address,
     em::em54_task_object_b_call_slot36::address, em::em54_task_object_b_call_slot40_a::address,
     em::em54_task_object_b_call_slot40_b::address, em::em54_task_object_b_call_slot40_c::address,
     em::em54_task_object_b_reset_state::address, em::em54_task_object_b_noop_a::address,
     em::em54_task_object_b_noop_b::address, CLASS_TABLE_B, 30, EM54_TASK_B_RECORD_TABLE, EM54_TASK_B_ROW_WORDS,
     EM54_TASK_B_START_STATE, EM54_TASK_B_STOP_STATE},
    {"C", em::em54_task_object_c_construct::address, em::em54_task_object_c_destruct::address,
     em::em54_task_object_c_init::address, em::em54_task_object_c_start::address,
     em::em54_task_object_c_follow_motion::address, em::em54_task_object_c_stop::address,
     em::em54_task_object_c_call_slot36::address, em::em54_task_object_c_call_slot40_a::address,
     em::em54_task_object_c_call_slot40_b::address, em::em54_task_object_c_call_slot40_c::address,
     em::em54_task_object_c_reset_state::address, em::em54_task_object_c_noop_a::address,
     em::em54_task_object_c_noop_b::address, CLASS_TABLE_C, 35, EM54_TASK_C_RECORD_TABLE, EM54_TASK_C_ROW_WORDS,
     EM54_TASK_C_START_STATE, EM54_TASK_C_STOP_STATE},
};

class Em54TaskObjectsBCTest : public GuestTest {
 protected:
  // Prepares what start, follow and stop share: the manager and slot pointers, an actor in slot 6,
  // a stand-alone test for nonzero records, and recognisable handler records for both classes.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The actor table holds 4-byte pointers, so slot 6 lies 24 bytes in. It must match the owner
    // index stored on the next line, because start and follow find their actor by that index.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 6, ACTOR);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 6);
    // Read before any routine runs, since start and follow overwrite s1 with the slot actor. The
    // fake captures it by value because it is called long after this local is gone.
    const u32 s1_seed = reg(R_S1);
    fake_fn(eb::vec3_bits_nonzero::address, [this, s1_seed] {
      EXPECT_EQ(reg(R_A0), STACK_TOP - 32);  // the scratch copy in the frame
      EXPECT_EQ(psp_load_u32(STACK_TOP - 32 + 20), s1_seed);  // s1 saved at +20
      // The bitwise ORs bind tighter than the conditional, so the result is 1 when at least one of
      // the three words is nonzero. Install then copies the record into the object only on a
      // nonzero result.
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    // Walks the handler records in 16-byte steps, both ends included. The follow expectations rely
    // on every handler they name being hit by this walk, so the start record must come first and
    // the stop record last.
    for (u32 a = EM54_TASK_B_START_STATE; a <= EM54_TASK_B_STOP_STATE; a += 16) set_record(a);
    for (u32 a = EM54_TASK_C_START_STATE; a <= EM54_TASK_C_STOP_STATE; a += 16) set_record(a);
  }
  // Writes the record's own address as its first word, so an installed handler identifies its
  // source. The other two words are nonzero filler.
  static void set_record(u32 a) {
    psp_store_u32(a, a);
    psp_store_u32(a + 4, 1);
    psp_store_u32(a + 8, 2);
  }
  // Reads the first of the three handler words; after an install from a seeded record it equals
  // that record's address.
  u32 state() const { return psp_load_u32(OBJECT + TASK_OBJECT_STATE); }
};

TEST_F(Em54TaskObjectsBCTest, ConstructAndDestruct) {
  for (const ClassCase& k : CLASSES) {
    SCOPED_TRACE(k.name);
    fake_fn(gt::task_object_construct::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
    reg(R_A0) = OBJECT;
    call(k.construct);
    EXPECT_EQ(psp_load_u32(OBJECT), k.table);
    EXPECT_EQ(reg(R_V0), OBJECT);
    // Deletion is expected for flag 1 alone. 0 asks for none, and 0xFFFF, which is -1 as a signed
    // halfword, must not count as a request either.
    for (u32 flag : {1u, 0u, 0xFFFFu}) {
      u32 deletes = 0;
      fake_fn(gt::task_object_destruct::address, [this] {
        EXPECT_EQ(reg(R_A0), OBJECT);
        // The base destructor gets 0 whatever flag the caller passed, which leaves the deletion to
        // the class's own destructor.
        EXPECT_EQ(reg(R_A1), 0u);
      });
      fake_fn(gt::task_object_delete::address, [&] { ++deletes; });
      // Wipes the table pointer so that the later check proves the destructor wrote the class
      // table back.
      psp_store_u32(OBJECT, 0);
      reg(R_A0) = OBJECT;
      reg(R_A1) = flag;
      call(k.destruct);
      EXPECT_EQ(psp_load_u32(OBJECT), k.table);
      EXPECT_EQ(deletes, flag == 1 ? 1u : 0u);
      EXPECT_EQ(reg(R_V0), OBJECT);
    }
    // A null object with the delete flag set must come back as 0. The base destructor's fake still
    // expects OBJECT in a0, so reaching it with 0 would fail.
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    call(k.destruct);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(Em54TaskObjectsBCTest, InitTakesTheOwnerAndLinksFirst) {
  for (const ClassCase& k : CLASSES) {
    SCOPED_TRACE(k.name);
    // Emptied for each class, as the same object was linked on the previous pass. In an empty list
    // the new object becomes both head and tail, with a count of 1.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
    // The object keeps the slot as a byte, so 0x0209 is expected to arrive as 9.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0209);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 1);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1033);
    psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x11);
    // Wider than 16 bits on purpose: the owner-yaw halfword keeps 0x3456, while the angle word
    // keeps the full 0x23456.
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x23456);
    psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x33);
    psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 4);
    psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 4);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    // Init masks the variant to a byte, so 0x123 is stored as 0x23.
    reg(R_A2) = 0x123;
    call(k.init);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), k.code);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 0x23u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 9u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 1u);
    // Despite the field's name, this is the owner's motion code at init. Follow later compares it
    // with the current motion for variants that have no motion set of their own.
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1033u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x3456u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x23456u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 0x33u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 4u);  // only +829
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  }
}

TEST_F(Em54TaskObjectsBCTest, StartLoadsTheRecordAndTakesTheDelayOver) {
  struct Delay {
    u32 delay, blend, param, expected;
  };
  // With a parameter of 3, a delay of 20 becomes 21 or 23 depending on the blend. The third row
  // bottoms out at 0 instead of wrapping the byte, and the last shows that a delay of 0 stays 0
  // under the inputs that raise 20 to 21.
  const Delay DELAYS[] = {{20, 205, 3, 21}, {20, 0xFECD /* -307 */, 3, 23}, {10, 5, 40, 0}, {0, 205, 3, 0}};
  for (const ClassCase& k : CLASSES) {
    for (const Delay& d : DELAYS) {
      SCOPED_TRACE(testing::Message() << k.name << " " << d.delay << " " << d.blend);
      std::vector<int> order;
      fake_fn(gt::task_object_set_flags192::address, [&] {
        EXPECT_EQ(reg(R_A0), OBJECT);
        EXPECT_EQ(reg(R_A1), 32u);
        order.push_back(1);
      });
      fake_fn(gt::task_object_load_record::address, [&] {
        EXPECT_EQ(reg(R_A0), OBJECT);
        EXPECT_EQ(reg(R_A1), ACTOR);
        EXPECT_EQ(reg(R_A2), 13u);
        EXPECT_EQ(reg(R_A3), k.records);
        // The fake loader must supply what the real one would, because the next steps read it:
        // index 3 selects the word at byte 12 of the class's word table, and the delay is then
        // adjusted in place.
        psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 3);
        psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, d.delay);
        order.push_back(2);
      });
      fake_fn(gt::task_object_take_serial::address, [&] { order.push_back(3); });
      fake_fn(SLOT36, [&] {
        EXPECT_EQ(reg(R_A0), OBJECT);
        // The virtual call comes before the install, so the handler words must still be clear
        // here.
        EXPECT_EQ(state(), 0u);
        order.push_back(4);
      });
      psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0);
      psp_store_u32(OBJECT, VTABLE);
      psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
      psp_store_u8(OBJECT + TASK_OBJECT_KIND, 13);
      psp_store_u32(k.words + 12, 0xFACE);
      psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 7);
      psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x44);
      psp_store_u16(ACTOR + GAME_ACTOR_MOTION_HALF_BLEND, d.blend);
      psp_store_u16(ACTOR + GAME_ACTOR_MOTION_START, d.param);
      reg(R_A0) = OBJECT;
      call(k.start);
      EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xFACEu);
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
      EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x44u);
      EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), d.expected);
      EXPECT_EQ(state(), k.start_state);
    }
  }
}

TEST_F(Em54TaskObjectsBCTest, StopEndsThePhaseAndInstallsItsHandler) {
  for (const ClassCase& k : CLASSES) {
    SCOPED_TRACE(k.name);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
    reg(R_A0) = OBJECT;
    call(k.stop);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
    EXPECT_EQ(state(), k.stop_state);
  }
  // With all three words zero the install is skipped, so the 0x5 seeded below must survive the
  // stop.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(EM54_TASK_B_STOP_STATE + 4 * w, 0);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x5);
  reg(R_A0) = OBJECT;
  call(CLASSES[0].stop);
  EXPECT_EQ(state(), 0x5u);  // an empty record leaves the handler
}

TEST_F(Em54TaskObjectsBCTest, ForwardersResetAndNoOps) {
  for (const ClassCase& k : CLASSES) {
    SCOPED_TRACE(k.name);
    u32 c36 = 0, c40 = 0, resets = 0;
    fake_fn(SLOT36, [&] {
      EXPECT_EQ(reg(R_A1), 0x1111u);
      ++c36;
    });
    fake_fn(SLOT40, [&] {
      EXPECT_EQ(reg(R_A1), 0x1111u);
      ++c40;
    });
    fake_fn(gt::task_object_reset_vector120::address, [&] { ++resets; });
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
    // Of these seven entries, one reaches slot 36, three reach slot 40, one reaches the base reset
    // and two do nothing. The 0x1111 in a1 shows that the forwarders pass argument registers
    // through.
    for (u32 entry : {k.slot36, k.slot40a, k.slot40b, k.slot40c, k.reset, k.noop_a, k.noop_b}) {
      reg(R_A0) = OBJECT;
      reg(R_A1) = 0x1111;
      call(entry);
    }
    EXPECT_EQ(c36, 1u);
    EXPECT_EQ(c40, 3u);
    EXPECT_EQ(resets, 1u);
  }
}

// ---- the follow routine ----

struct FollowCase {
  // Inputs: cls indexes CLASSES, and latch is the state byte that stops the second countdown from
  // being set again once the trigger motion has been seen.
  u32 cls, variant, motion, kind, latch, phase;
  // Signed because follow sign-extends the stored halfword before comparing it with the motion.
  s16 init_motion;
  u32 duration_after, latch_after, phase_after, handler;  // handler 0: unchanged
};

TEST_F(Em54TaskObjectsBCTest, FollowRulesPerVariantAndClass) {
  // Differs from 99 and from the lengths 1, 12, 31 and 32, so a surviving value proves that follow
  // did not write the countdown.
  constexpr u32 KEEP = 0xEE;  // +29 untouched
  // Each row is one follow call. In the fifth, 1041 is a keeping motion, yet the phase is already
  // 0, so the handler is installed anyway. In the last, the motion reads as 32769 while the stored
  // 0x8001 sign-extends to a negative value; they never match, and the phase ends.
  const FollowCase CASES[] = {
      // B, variant 29: 1041 keeps the phase without triggering, 1033 triggers; later calls leave +29
      {0, 29, 1041, 54, 0, 1, 0, 99, 0, 1, 0},
      {0, 29, 1033, 54, 0, 1, 0, 32, 1, 1, 0},
      {0, 29, 1033, 54, 1, 1, 0, KEEP, 1, 1, 0},
      {0, 29, 1076, 54, 1, 1, 0, KEEP, 1, 0, EM54_TASK_B_MOTION29_STATE},
      {0, 29, 1041, 54, 1, 0, 0, KEEP, 1, 0, EM54_TASK_B_MOTION29_STATE},  // the timer finished
      // C, variant 36 and 29: trigger 1076, 12; 1041, 1033, 1076 keep
      {1, 36, 1076, 54, 0, 1, 0, 12, 1, 1, 0},
      {1, 36, 1033, 54, 1, 1, 0, KEEP, 1, 1, 0},
      {1, 29, 1076, 54, 0, 1, 0, 12, 1, 1, 0},
      {1, 36, 1012, 54, 1, 1, 0, KEEP, 1, 0, EM54_TASK_C_MOTION29_STATE},
      // B, variant 36: no rule of its own
      {0, 36, 1050, 54, 0, 1, 1050, KEEP, 0, 1, 0},
      {0, 36, 1076, 54, 0, 1, 1050, KEEP, 0, 0, EM54_TASK_B_MOTION_END_STATE},
      // variants 26 and 9
      {0, 26, 1014, 54, 0, 1, 0, 1, 1, 1, 0},
      {1, 9, 1014, 54, 0, 1, 0, 31, 1, 1, 0},
      {1, 9, 1012, 54, 0, 1, 0, 99, 0, 1, 0},
      {0, 9, 1013, 54, 0, 1, 0, 99, 0, 1, 0},
      {1, 8, 1079, 64, 0, 1, 0, 99, 0, 1, 0},
      {0, 9, 1015, 54, 0, 1, 0, 99, 0, 0, EM54_TASK_B_MOTION9_STATE},
      {1, 26, 1020, 54, 0, 1, 0, 99, 0, 0, EM54_TASK_C_MOTION9_STATE},
      // variant 8: held at 99; C's kind 64 has its own codes and handler
      {0, 8, 1021, 64, 0, 1, 0, 99, 0, 1, 0},
      {1, 8, 1021, 64, 0, 1, 0, 99, 0, 0, EM54_TASK_C_MOTION8_KIND64_STATE},
      {1, 8, 1021, 65, 0, 1, 0, 99, 0, 1, 0},
      {1, 8, 1078, 64, 0, 1, 0, 99, 0, 1, 0},
      {1, 8, 1024, 65, 0, 1, 0, 99, 0, 0, EM54_TASK_C_MOTION8_STATE},
      {0, 8, 1077, 64, 0, 1, 0, 99, 0, 0, EM54_TASK_B_MOTION8_STATE},
      // variant 25 holds +29 and follows the motion at init
      {0, 25, 1060, 54, 0, 1, 1060, 99, 0, 1, 0},
      {1, 25, 1061, 54, 0, 1, 1060, 99, 0, 0, EM54_TASK_C_MOTION_END_STATE},
      // variant 2: no rule
      {1, 2, 1060, 54, 0, 2, 1060, KEEP, 0, 2, 0},
      {0, 2, 1060, 54, 0, 0, 1060, KEEP, 0, 0, EM54_TASK_B_MOTION_END_STATE},
      {1, 2, 0x8001, 54, 0, 1, static_cast<s16>(0x8001), KEEP, 0, 0, EM54_TASK_C_MOTION_END_STATE},
  };
  for (const FollowCase& c : CASES) {
    SCOPED_TRACE(testing::Message() << CLASSES[c.cls].name << " variant " << c.variant << " motion " << c.motion
                                    << " latch " << c.latch);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.variant);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE1, c.latch);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.phase);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, static_cast<u16>(c.init_motion));
    // Reseeded for every row, along with the latch, phase and handler, since the previous call may
    // have changed them.
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, KEEP);
    psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x77);
    reg(R_A0) = OBJECT;
    call(CLASSES[c.cls].follow);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), c.duration_after);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE1), c.latch_after);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.phase_after);
    // 0x77 is no record's address, so finding it afterwards means nothing was installed.
    EXPECT_EQ(state(), c.handler == 0 ? 0x77u : c.handler);
  }
}

}  // namespace
