/*
 * Runs the em21 task-object functions at their guest addresses and checks what they leave in
 * registers, guest memory and the call log. SetUp builds one object with its own vtable, a manager
 * pointer and an actor in slot 3, and puts fakes in place of the functions that the code under
 * test calls. The fakes check their arguments on entry, and the logged ones also record their
 * address, so a test can compare logged_fns() with the wanted call order before it reads the
 * fields. Loops that compare the log clear call_log first, because it grows across calls.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/em21/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, ACTOR = 0x08C20000, MANAGER = 0x08D00000;
// SLOT36 and SLOT40 are function addresses, not data: fakes sit on them and the object's vtable
// points to them, so a virtual call appears in the log under these values.
constexpr u32 TASK = 0x08D80000, VTABLE = 0x08C30000, SLOT36 = 0x08C38000, SLOT40 = 0x08C38100;

class Em21TaskObjectTest : public GuestTest {
 protected:
  // The actor pointer that load_record was last given. It starts at all ones so that an expected
  // null actor differs from a fake that never ran.
  u32 loaded_actor = 0xFFFFFFFF;
  // R_S1 as it was just before a setup call. The load_record fake expects this value in the frame
  // of the function under test, so a test must store it before calling.
  u32 caller_s1 = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, TASK);
    // Slot 3 of an array of 4-byte pointers, so 12 bytes in. Tests reach ACTOR by giving the
    // object owner index 3.
    psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, ACTOR);
    fake_logged(gt::task_object_construct::address, "", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      // A fake runs with the stack pointer of its caller, so this reads the frame of the function
      // under test and proves that it saved ra before making the call.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // the 16-byte frame's ra
    });
    for (const u32 fn : {u32{gt::task_object_delete::address},
                         u32{gt::task_object_take_serial::address}, SLOT36, SLOT40}) {
      fake_logged(fn, "", [this] {
        EXPECT_EQ(reg(R_A0), OBJECT);
      });
    }
    fake_logged(gt::task_object_destruct::address, "", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0u);
      // The em21 table must be in place before the destruct call, not after it. SetUp stores a
      // different table, so the function under test has to write this one itself.
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM21_TASK_VTABLE);
    });
    fake_logged(gt::task_object_set_flags192::address, "", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x20u);
    });
    fake_logged(gt::task_object_load_record::address, "", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A2), 7u);
      EXPECT_EQ(reg(R_A3), EM21_TASK_RECORDS);
      loaded_actor = reg(R_A1);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);  // the 32-byte frame's ra
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 20), caller_s1);                 // and the caller's s1
    });
    fake_fn(ge::member_pointer_is_set::address, [this] {
      // ORs the raw bits of three consecutive words, so the result is 0 only when all three are
      // zero. For a float vector one nonzero component is enough to give 1, and -0.0f would count
      // as set because of its sign bit.
      u32 any = 0;
      for (u32 k = 0; k < 3; ++k) any |= psp_load_u32(reg(R_A0) + 4 * k);
      reg(R_V0) = any != 0 ? 1 : 0;
    });
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
  }
  void vector(u32 at, f32 x, f32 y, f32 z) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
  }
  f32 state(u32 k) const { return psp_load_float(OBJECT + TASK_OBJECT_STATE + 4 * k); }
};

TEST_F(Em21TaskObjectTest, ConstructSetsTheTable) {
  reg(R_A0) = OBJECT;
  call(em::em21_task_object_construct::address);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::task_object_construct::address});
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM21_TASK_VTABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
}

TEST_F(Em21TaskObjectTest, DestroyGivesBackOnlyForPositiveFlags) {
  // Only the low 16 bits count, read as a signed number that must be above zero. 0x7FFF is 32767
  // and deletes, 0xFFFF is -1 and does not, 0x10000 has a low half of 0, and 0x18000 has a low
  // half of 0x8000, which is negative.
  const struct {
    u32 flags;
    bool deleted;
  } CASES[] = {{1, true}, {0x7FFF, true}, {0, false}, {0xFFFF, false}, {0x10000, false}, {0x18000, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.flags);
    call_log.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flags;
    call(em::em21_task_object_destroy::address);
    std::vector<u32> want{gt::task_object_destruct::address};
    if (c.deleted) want.push_back(gt::task_object_delete::address);
    EXPECT_EQ(logged_fns(), want);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  // A null object returns null without a single logged call, even though flags of 1 would
  // otherwise ask for the delete.
  call_log.clear();
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em21_task_object_destroy::address);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em21TaskObjectTest, InitTakesTheOwnersFieldsAndLinksAtTheHead) {
  const u32 OLD = 0x08C50000;
  // The list starts with OLD at its head and a count of 4, so the links checked at the end show
  // the insertion in front of an existing object.
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OLD);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
  // Only the low byte reaches the object: 0x1203 gives owner index 3. The kind passed in R_A2 is
  // cut the same way, 0x107 to 7.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x1203);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 6);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1042);
  psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x11);
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12345678);
  psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x33);
  // Both bytes start nonzero, so the zeros expected below can only come from init writing back to
  // the owner.
  psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 9);
  psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 9);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 0x107;
  call(em::em21_task_object_init::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 20u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 6u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1042u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
  // The owner's yaw is kept twice: its low 16 bits here, and the full word in the middle one of
  // the three angles.
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x5678u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x12345678u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 0x33u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), OLD);
  EXPECT_EQ(psp_load_u32(OLD + TASK_OBJECT_PREV), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
}

TEST_F(Em21TaskObjectTest, SetupLoadsTheRowAndAdjustsItsValue) {
  // The blend is a signed halfword of which the size of the remainder by 100 is used. The sum is
  // value + remainder - start - 1, cut to a byte, and a result above 127 becomes 0. A value of 0
  // skips all of this.
  const struct {
    u8 value;
    u16 blend, start;
    u8 after;
  } CASES[] = {{40, 0xFE91, 10, 96},  // -367: remainder -67 made 67; 40 + 67 - 10 - 1
               {5, 0, 20, 0},         // 5 - 21 wraps to 240: 0
               {0, 77, 3, 0},         // no adjustment
               {100, 27, 0, 126},     // 100 + 27 - 1
               {100, 28, 0, 127},     // 127 is kept
               {100, 29, 0, 0}};      // 128: 0
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 7);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x1234);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
  // Row word index 2 selects the word 8 bytes into the table, 4 bytes for each index.
  psp_store_u32(EM21_TASK_ROW_WORDS + 8, 0xCAFE);
  vector(EM21_TASK_SETUP_VECTOR, 1.0f, 2.0f, 3.0f);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.value);
    call_log.clear();
    // The load_record fake writes nothing to the object, so the value stored here is the one that
    // setup adjusts. It must be stored again for each case because the call overwrites it.
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, c.value);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_START, c.start);
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 9);
    reg(R_A0) = OBJECT;
    caller_s1 = reg(R_S1);
    call(em::em21_task_object_setup::address);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::task_object_set_flags192::address, gt::task_object_load_record::address,
                                       gt::task_object_take_serial::address, SLOT36}));
    EXPECT_EQ(loaded_actor, ACTOR);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xCAFEu);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x1234u);
    EXPECT_EQ(state(0), 1.0f);
    EXPECT_EQ(state(2), 3.0f);
  }
}

TEST_F(Em21TaskObjectTest, SetupWithoutAnActorTakesZeroes) {
  // SetUp fills slot 3 only, so index 20 yields no actor: load_record gets a null pointer, and the
  // area, blend and start all count as 0.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 7);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, 10);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 5);
  vector(OBJECT + TASK_OBJECT_STATE, 7.0f, 7.0f, 7.0f);
  reg(R_A0) = OBJECT;
  caller_s1 = reg(R_S1);
  call(em::em21_task_object_setup::address);
  EXPECT_EQ(loaded_actor, 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 9u);  // 10 + 0 - 0 - 1
  EXPECT_EQ(state(0), 7.0f);  // an all-zero vector is not taken
}

TEST_F(Em21TaskObjectTest, RefreshDropsTheRowWhenTheMotionChanged) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1042);
  vector(EM21_TASK_REFRESH_VECTOR, 4.0f, 5.0f, 6.0f);
  // Kinds 14, 19, 23 and 24 get a duration of 99 and keep their phase here. Kind 7 keeps its
  // duration of 3, and loses its row if the actor's motion differs from the stored 1042 or if the
  // phase is already 0.
  const struct {
    u8 variant;
    u16 motion;
    u8 phase;
    bool dropped;
    u8 duration;
  } CASES[] = {{19, 1042, 1, false, 99}, {14, 1042, 1, false, 99}, {23, 1042, 1, false, 99}, {24, 1042, 1, false, 99},
               {7, 1042, 1, false, 3},   {7, 1043, 1, true, 3},    {7, 1042, 0, true, 3}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.variant);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.phase);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 3);
    // Cleared for each case, so that a 5.0 in the middle component proves a copy made by this very
    // call.
    vector(OBJECT + TASK_OBJECT_STATE, 0.0f, 0.0f, 0.0f);
    reg(R_A0) = OBJECT;
    call(em::em21_task_object_refresh::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), c.duration);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.dropped ? 0u : c.phase);
    EXPECT_EQ(state(1), c.dropped ? 5.0f : 0.0f);
  }
}

TEST_F(Em21TaskObjectTest, ResetDropsTheRowAndKeepsAZeroVectorOut) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
  vector(OBJECT + TASK_OBJECT_STATE, 7.0f, 7.0f, 7.0f);
  reg(R_A0) = OBJECT;
  call(em::em21_task_object_reset::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(state(0), 7.0f);
  // One nonzero component makes the whole vector count, so its zeros are copied as well and x
  // falls from 7 to 0.
  vector(EM21_TASK_RESET_VECTOR, 0.0f, 0.0f, 8.0f);
  reg(R_A0) = OBJECT;
  call(em::em21_task_object_reset::address);
  EXPECT_EQ(state(2), 8.0f);
  EXPECT_EQ(state(0), 0.0f);
}

TEST_F(Em21TaskObjectTest, ForwardersAndNoOps) {
  const struct {
    u32 entry, target;
  } CASES[] = {{em::em21_task_object_call_word36::address, SLOT36},
               {em::em21_task_object_call_word40_a::address, SLOT40},
               {em::em21_task_object_call_word40_b::address, SLOT40},
               {em::em21_task_object_call_word40_c::address, SLOT40}};
  for (const auto& c : CASES) {
    call_log.clear();
    reg(R_A0) = OBJECT;
    call(c.entry);
    EXPECT_EQ(logged_fns(), std::vector<u32>{c.target});
  }
  // This fake is counted rather than logged, so the check reads the counter instead of
  // logged_fns().
  u32 cleared = 0;
  fake_fn(gt::task_object_clear_state::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++cleared;
  });
  reg(R_A0) = OBJECT;
  call(em::em21_task_object_reset_vector::address);
  EXPECT_EQ(cleared, 1u);
  for (const u32 entry : {u32{em::em21_task_object_noop_a::address}, u32{em::em21_task_object_noop_b::address}}) {
    call_log.clear();
    reg(R_A0) = OBJECT;
    reg(R_V0) = 0x77;
    call(entry);
    EXPECT_TRUE(call_log.empty());
  }
}

}  // namespace
