// Em82TaskObject: the initialiser's copies and list push, the set-up's row load, word, area and
// delay, the record-duration override and owner-motion check, the vector steps, the forwarding
// methods and the deleting destructor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em82/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the em82 task-object routines on objects, actors and a manager laid out by hand in guest
// memory, then reads the same memory back. SetUp links the object to a slot actor through its
// owner index and the actor slot table, the path that set-up and the motion check use to find
// their actor. The resident routines that set-up calls are replaced by logging fakes, and the load
// fake also writes the row fields that the later steps of set-up read. The initialiser is the
// exception: it works from the owner passed in a1 and runs against the manager's list.
constexpr u32 OBJECT = 0x08C10000, OBJECT_2 = 0x08C10200, OWNER = 0x08C20000, SLOT_ACTOR = 0x08C30000;
constexpr u32 MANAGER = 0x08C40000, ACTORS = 0x08C50000;
constexpr u32 SLOT = 6;
using Names = std::vector<std::string>;

// Every test starts with OBJECT tied to SLOT_ACTOR as record 4. Tests that need no actor, another
// record or another motion overwrite just those fields before the call.
class Em82TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ACTORS);
    // The slot table holds 4-byte actor addresses, so slot 6 lies 24 bytes into it; the object's
    // owner index must name the same slot or the lookup finds another entry.
    psp_store_u32(ACTORS + TASK_ACTOR_SLOTS_ACTORS + 4 * SLOT, SLOT_ACTOR);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, SLOT);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 4);
    psp_store_u16(SLOT_ACTOR + GAME_ACTOR_AREA, 0x0123);
    // Entry 3 of the word table, matching the word index that the load fake writes into the row.
    // Set-up has to read the index after the load to arrive at this word.
    psp_store_u32(EM82_TASK_WORD_TABLE + 4 * 3, 0x0A0B0C0D);
    fake_logged(gt::task_object_set_flags192::address, "flags", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x20u);
    });
    // Stands in for the row loader by filling in the three row fields that the tests depend on. It
    // writes them on each call, so a delay stored straight into the object would be lost; tests
    // set row_delay instead.
    fake_logged(gt::task_object_load_record::address, "load", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A2), psp_load_u8(OBJECT + TASK_OBJECT_KIND));
      EXPECT_EQ(reg(R_A3), EM82_TASK_RECORD_TABLE);
      loaded_owner = reg(R_A1);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, row_delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 3);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
    });
    fake_logged(gt::task_object_take_serial::address, "serial", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    // Keeps the three words it was handed, so a test can tell which constant was copied, and
    // answers with a test on raw bits. A float comparison would treat -0.0 as zero and give
    // another answer.
    fake_logged(eb::vec3_bits_nonzero::address, "vector", [this] {
      // the routine sees a copy in the caller's frame, not the constant itself
      EXPECT_LT(reg(R_A0), STACK_TOP);
      EXPECT_GE(reg(R_A0), STACK_TOP - 0x100);
      vector_seen = {psp_load_u32(reg(R_A0)), psp_load_u32(reg(R_A0) + 4), psp_load_u32(reg(R_A0) + 8)};
      reg(R_V0) = (vector_seen[0] | vector_seen[1] | vector_seen[2]) != 0;
    });
  }
  void set_vector(u32 at, u32 x, u32 y, u32 z) {
    psp_store_u32(at, x);
    psp_store_u32(at + 4, y);
    psp_store_u32(at + 8, z);
  }
  // Reads the three words as raw bits, so that -0.0 and 0.0 compare as different.
  std::vector<u32> object_vector() {
    return {psp_load_u32(OBJECT + TASK_OBJECT_STATE), psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4),
            psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8)};
  }
  // loaded_owner starts at a value that no lookup here gives, so a loader called with owner 0 can
  // be told from one that was not called.
  u32 row_delay = 0, loaded_owner = 0xFFFFFFFF;
  std::vector<u32> vector_seen;
};

TEST_F(Em82TaskObjectTest, InitCopiesTheOwnerAndPushesTheObjectOnTheList) {
  // Just the low byte of the halfword becomes the owner index, so 0x1207 gives 7.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x1207);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 0x44);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1033);
  // Four consecutive angle words with different low halves, so a swapped or skipped word shows up.
  // The yaw is the second of them, which is why its low half is expected to be 0x0001.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(OWNER + GAME_ACTOR_PITCH + 4 * i, 0x11110000 + i);
  // Both owner bytes start nonzero so that the later checks for 0 prove the initialiser cleared
  // them.
  psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 9);
  psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 9);
  // The count starts at 5, apart from the real length of the list, to show that a push adds one to
  // the stored number: two pushes give 7.
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 5);
  for (u32 object : {OBJECT, OBJECT_2}) {
    reg(R_A0) = object;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x1FF;  // the low byte is the record index
    call(em::em82_task_object_init::address);
  }
  // The checks wait until both objects are pushed, because the second push also writes the back
  // link of the first.
  for (u32 object : {OBJECT, OBJECT_2}) {
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_CLASS_CODE), 47u);
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_KIND), 0xFFu);
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_OWNER_INDEX), 7u);
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_OWNER_STATE), 0x44u);
    EXPECT_EQ(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER), 1033u);
    EXPECT_EQ(psp_load_u32(object + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(object + TASK_OBJECT_OWNER_YAW), 0x0001u);  // low half of the yaw word
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(object + TASK_OBJECT_ANGLE_X + 4 * i), 0x11110000 + i);
  }
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  // the first into an empty list keeps its links; the second becomes the head before it
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), OBJECT_2);
  EXPECT_EQ(psp_load_u32(OBJECT_2 + TASK_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT_2 + TASK_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT_2);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT_2);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 7u);
}

TEST_F(Em82TaskObjectTest, SetupLoadsTheRowForTheSlotActor) {
  // A leftover value that set-up must clear; the check below expects 0.
  psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 0xDEAD);
  set_vector(EM82_SETUP_VECTOR, 0x3F800000, 0, 0x40000000);
  // Three words only: the word past the vector is neither copied nor overwritten.
  psp_store_u32(EM82_SETUP_VECTOR + 12, 0x40400000);
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0x5EED);
  reg(R_A0) = OBJECT;
  call(em::em82_task_object_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0x5EEDu);
  // The order matters: the load provides the word index and delay that set-up uses before it takes
  // the serial, and the vector step comes last.
  EXPECT_EQ(logged_names(), (Names{"flags", "load", "serial", "vector"}));
  EXPECT_EQ(loaded_owner, SLOT_ACTOR);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0x0A0B0C0Du);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x0123u);
  EXPECT_EQ(object_vector(), (std::vector<u32>{0x3F800000, 0, 0x40000000}));
}

// The new delay is the row delay plus the blend's absolute value mod 100, less the start and less
// 1, kept as a byte. A result of 128 or more becomes 0: 101 + 27 - 0 - 1 = 127 is kept, while 102
// + 27 - 0 - 1 = 128 gives 0.
TEST_F(Em82TaskObjectTest, SetupRunsTheDelayAheadByTheOwnersMotion) {
  const struct {
    u32 delay, blend, start, expected;
  } cases[] = {
      {0, 0xFF06, 3, 0},   // no delay: the actor's halfwords stay unread
      {10, 0xFF06, 3, 56}, // |-250| mod 100 = 50; 10 + 50 - 3 - 1
      {10, 250, 3, 56},
      {5, 0, 20, 0},       // 240 is 128 or more: below zero
      {5, 0, 5, 0},        // 255
      {200, 0, 0, 0},      // 199: at or above 128 too
      {100, 27, 0, 126},   // 100 + 27 - 1
      {101, 27, 0, 127},
      {102, 27, 0, 0},
      {1, 0, 0, 0},
      {2, 0, 0, 1},
  };
  for (const auto& c : cases) {
    row_delay = c.delay;
    psp_store_u16(SLOT_ACTOR + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(SLOT_ACTOR + GAME_ACTOR_MOTION_START, c.start);
    reg(R_A0) = OBJECT;
    call(em::em82_task_object_setup::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.expected) << c.delay << " " << c.blend << " " << c.start;
  }
}

// Owner index 20 leads to no actor here. Set-up still runs to its end, passing owner 0 to the
// loader and taking 0 for each actor halfword.
TEST_F(Em82TaskObjectTest, SetupWithoutASlotActor) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  row_delay = 10;
  reg(R_A0) = OBJECT;
  call(em::em82_task_object_setup::address);
  EXPECT_EQ(loaded_owner, 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 9u);  // 10 + 0 - 0 - 1
}

// All three routines share the same vector step, so one table of cases covers them. The second
// case is -0.0 and the third has only its lowest bit set; both count as set because the bits are
// tested, not the float value.
TEST_F(Em82TaskObjectTest, VectorStepsTakeOnlyVectorsWithBitsSet) {
  const struct {
    u32 x, y, z;
    bool taken;
  } cases[] = {
      {0, 0, 0, false}, {0x80000000, 0, 0, true}, {0, 0, 1, true}, {0, 0x3F800000, 0, true},
  };
  const struct {
    u32 entry, vector;
  } steps[] = {
      {em::em82_task_object_setup::address, EM82_SETUP_VECTOR},
      {em::em82_task_object_check_motion::address, EM82_CHECK_VECTOR},
      {em::em82_task_object_deactivate::address, EM82_DEACTIVATE_VECTOR},
  };
  // Without a difference in motion the check would return early, since the load fake has left the
  // phase at 1, and its vector step would never run.
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1001);  // the slot actor's motion is 0: changed
  for (const auto& s : steps) {
    for (const auto& c : cases) {
      set_vector(s.vector, c.x, c.y, c.z);
      // Refilled before each call, so a vector that was not taken shows these words rather than
      // those of the case before.
      set_vector(OBJECT + TASK_OBJECT_STATE, 0xAAAA, 0xBBBB, 0xCCCC);
      reg(R_A0) = OBJECT;
      call(s.entry);
      EXPECT_EQ(vector_seen, (std::vector<u32>{c.x, c.y, c.z}));
      const std::vector<u32> expected = c.taken ? std::vector<u32>{c.x, c.y, c.z} : std::vector<u32>{0xAAAA, 0xBBBB, 0xCCCC};
      EXPECT_EQ(object_vector(), expected) << std::hex << s.entry << " " << c.x << " " << c.z;
    }
  }
}

// The motion matches and the phase is 1 throughout, so the check returns early each time. That
// shows the duration is overridden before the early return, with no vector step.
TEST_F(Em82TaskObjectTest, CheckMotionOverridesTheDurationOfThreeRecords) {
  psp_store_u16(SLOT_ACTOR + GAME_ACTOR_MOTION_ID, 1040);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1040);
  for (u32 record = 0; record < 40; ++record) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, record);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 7);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
    call_log.clear();
    // The call may change the argument register, so a0 is loaded again for each record.
    reg(R_A0) = OBJECT;
    call(em::em82_task_object_check_motion::address);
    const bool full = record == 19 || record == 23 || record == 28;
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), full ? 99u : 7u) << record;
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 1u);  // still in its motion: active
    EXPECT_EQ(logged_names(), Names{});
  }
}

TEST_F(Em82TaskObjectTest, CheckMotionDropsTheFlagOnceTheMotionChanges) {
  // The object stays active only when the motion equals the recorded one and the phase is not 0.
  // The phase is not normalised: a 2 remains 2.
  const struct {
    u32 motion, recorded, phase;
    bool dropped;
  } cases[] = {
      {1040, 1040, 1, false}, {1040, 1040, 2, false}, {1041, 1040, 1, true},
      {1040, 1040, 0, true},  // already inactive: the vector step runs again
      {0xFFFF, 0xFFFF, 1, true},  // the recorded code is compared signed: -1 against 65535
      {0x7FFF, 0x7FFF, 1, false},
  };
  set_vector(EM82_CHECK_VECTOR, 0, 1, 0);
  for (const auto& c : cases) {
    psp_store_u16(SLOT_ACTOR + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, c.recorded);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.phase);
    call_log.clear();
    reg(R_A0) = OBJECT;
    call(em::em82_task_object_check_motion::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.dropped ? 0u : c.phase) << c.motion;
    EXPECT_EQ(logged_names(), c.dropped ? Names{"vector"} : Names{}) << c.motion;
  }
}

// With no actor the motion reads as 0, so a recorded 0 still matches and the object stays active,
// while a recorded 1001 differs and makes it inactive.
TEST_F(Em82TaskObjectTest, CheckMotionWithoutASlotActorComparesWithZero) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 25);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 0);
  reg(R_A0) = OBJECT;
  call(em::em82_task_object_check_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 1u);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1001);
  reg(R_A0) = OBJECT;
  call(em::em82_task_object_check_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
}

// Deactivation looks at neither the motion nor the previous phase: it clears the phase and runs
// the vector step.
TEST_F(Em82TaskObjectTest, DeactivateClearsTheFlag) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
  reg(R_A0) = OBJECT;
  call(em::em82_task_object_deactivate::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(logged_names(), Names{"vector"});
}

// The routine jumps to the base one, so the object must still be in a0 on arrival there.
TEST_F(Em82TaskObjectTest, ResetVectorContinuesInTheBase) {
  fake_fn(gt::task_object_clear_state::address, [] { EXPECT_EQ(kit::reg(R_A0), OBJECT); });
  reg(R_A0) = OBJECT;
  call(em::em82_task_object_reset_vector::address);
  EXPECT_EQ(calls(gt::task_object_clear_state::address), 1u);
}

// The table is made up by the test and stored in the object, so a forwarder that used a fixed
// address would miss these slots. a1 and a3 must arrive unchanged.
TEST_F(Em82TaskObjectTest, ForwardersFollowTheObjectsOwnTable) {
  constexpr u32 TABLE = 0x08C60000, SLOT36 = 0x08C70000, SLOT40 = 0x08C70100;
  psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, TABLE);
  psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
  psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
  u32 seen = 0;
  fake_fn(SLOT36, [&] { seen = 36; EXPECT_EQ(reg(R_A1), 0x1111u); EXPECT_EQ(reg(R_A3), 0x3333u); });
  fake_fn(SLOT40, [&] { seen = 40; EXPECT_EQ(reg(R_A1), 0x1111u); EXPECT_EQ(reg(R_A3), 0x3333u); });
  const struct {
    u32 entry, slot;
  } cases[] = {
      {em::em82_task_object_call_vslot36::address, 36},
      {em::em82_task_object_call_vslot40_a::address, 40},
      {em::em82_task_object_call_vslot40_b::address, 40},
      {em::em82_task_object_call_vslot40_c::address, 40},
  };
  for (const auto& c : cases) {
    // Reset so that a forwarder which calls nothing cannot pass on the value left by the previous
    // case.
    seen = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x1111;
    reg(R_A3) = 0x3333;
    call(c.entry);
    EXPECT_EQ(seen, c.slot) << std::hex << c.entry;
  }
}

TEST_F(Em82TaskObjectTest, NoopChangesNothing) {
  reg(R_A0) = OBJECT;
  // A marker in v0 that a routine returning a value would overwrite.
  reg(R_V0) = 0x5555;
  call(em::em82_task_object_noop::address);
  EXPECT_EQ(reg(R_V0), 0x5555u);
}

TEST_F(Em82TaskObjectTest, DestructorRunsTheBaseAndDeletesForAPositiveFlag) {
  // By the time the base destructor runs, the object must already carry the class's own table and
  // a1 must be 0, which tells the base not to free the memory.
  fake_fn(gt::task_object_destruct::address, [] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), 0x089BF530u);
  });
  fake_fn(gt::task_object_delete::address, [] { EXPECT_EQ(kit::reg(R_A0), OBJECT); });
  // Only the low halfword of the flag counts, read as signed: 0x8000 and 0xFFFF are negative and
  // 0x10000 has a low half of 0, so none of them deletes, while 0x10001 reads as 1 and does.
  const struct {
    u32 flag, deletes;
  } cases[] = {{1, 1}, {0, 0}, {0xFFFF, 0}, {0x7FFF, 1}, {0x8000, 0}, {0x10000, 0}, {0x10001, 1}};
  for (const auto& c : cases) {
    // The call counter runs on through the whole test, so each case compares the difference.
    const u32 before = calls(gt::task_object_delete::address);
    // A wrong table address on purpose, so the check in the base fake passes only if the
    // destructor wrote the right one during this call.
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, 0x12345678);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    call(em::em82_task_object_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(calls(gt::task_object_delete::address) - before, c.deletes) << std::hex << c.flag;
  }
  // The base destructor runs once for each of the seven flags, whether or not the delete follows.
  EXPECT_EQ(calls(gt::task_object_destruct::address), 7u);
}

// A null object skips both calls even with a positive flag, and the 0 comes back in v0.
TEST_F(Em82TaskObjectTest, DestructorOfNoObject) {
  fake_fn(gt::task_object_destruct::address, [] { ADD_FAILURE(); });
  fake_fn(gt::task_object_delete::address, [] { ADD_FAILURE(); });
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em82_task_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
