// Em58TaskObject: construction and destruction, the init and the list link, the set-up with the
// first-phase adjustment, the owner check, the clear method and the forwarders.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;

// Spaced-apart guest addresses for the object, a second object, the owner, the manager and the
// slot table. SLOT36 and SLOT40 hold no data: they are call targets that fakes are bound to.
constexpr u32 OBJECT = 0x08C00000;
constexpr u32 OTHER = 0x08C01000;
constexpr u32 OWNER = 0x08C10000;
constexpr u32 MANAGER = 0x08C20000;
constexpr u32 SLOTS = 0x08C30000;
constexpr u32 SLOT36 = 0x08C40000;
constexpr u32 SLOT40 = 0x08C40010;

// Runs the real em58 bodies against fakes of the resident functions they call. Most fakes append a
// name to seen, so a test can check both which calls were made and their order.
class Em58TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // Index 7 is the filled slot; owner_of reaches OWNER through the table pointer, then 4 * 7
    // bytes into the actor words.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 7, OWNER);
    // Virtual calls are read from this table at run time, so a test reaches the fakes only after
    // the object's first word points at EM58_TASK_VTABLE.
    psp_store_u32(EM58_TASK_VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(EM58_TASK_VTABLE + TASK_OBJECT_VIRTUAL_SLOT40, SLOT40);
    fake_fn(gt::task_object_construct::address, [this] { seen.push_back("construct"); });
    // The base destructor must receive 0 whatever flags the caller passed, because deleting the
    // storage is a separate call made afterwards.
    fake_fn(gt::task_object_destruct::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      seen.push_back("destruct");
    });
    fake_fn(gt::task_object_delete::address, [this] { seen.push_back("delete"); });
    fake_fn(gt::task_object_set_flags192::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0x20u);
      seen.push_back("flags");
    });
    // Stands in for the record copy. It writes the delay and the row word index during the call,
    // so the set-up has to read both after it; a delay stored in the object beforehand is
    // overwritten here.
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
      EXPECT_EQ(guest_regs.r[R_A3], EM58_TASK_RECORDS);
      load_owner = guest_regs.r[R_A1];
      load_record = guest_regs.r[R_A2];
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, delay);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
      seen.push_back("load");
    });
    fake_fn(gt::task_object_take_serial::address, [this] { seen.push_back("serial"); });
    fake_fn(SLOT36, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
      seen.push_back("slot36");
    });
    // A record counts as set when any one of its three words is non-zero; the installers copy it
    // into the object only then.
    fake_fn(game::eboot::member_pointer_is_set::address, [] {
      const u32 v = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(v) | psp_load_u32(v + 4) | psp_load_u32(v + 8)) != 0 ? 1 : 0;
    });
  }
  void owner_at_slot() {
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 7);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 33);
  }
  // Writes a three-word handler record, either at a source vector or straight into the object's
  // state.
  void handler(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  u32 state(u32 i) { return psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4 * i); }
  // Sets a0 only; a test that needs a1 or a2 must store them in the registers before calling this.
  void run(u32 address, u32 a0 = OBJECT) {
    reg(R_A0) = a0;
    call(address);
  }
  std::vector<std::string> seen;
  // Starts at 0xFFFF so that an owner of 0, a valid result for a bad index, differs from a load
  // that never ran.
  u32 load_owner = 0xFFFF, load_record = 0xFFFF;
  u8 delay = 0;
};

TEST_F(Em58TaskObjectTest, ConstructStoresTheTable) {
  run(em::em58_task_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM58_TASK_VTABLE);
  EXPECT_EQ(seen, std::vector<std::string>{"construct"});
}

// The flags count as a signed halfword: 0x8000 is negative and 0x10000 has a zero low half, so
// neither deletes. A null object makes no calls, even with flag 1.
TEST_F(Em58TaskObjectTest, DestructByFlags) {
  struct Case { u32 a0, flags; std::vector<std::string> seen; };
  const Case CASES[] = {{0, 1, {}}, {OBJECT, 1, {"destruct", "delete"}}, {OBJECT, 0, {"destruct"}},
                        {OBJECT, 0x8000, {"destruct"}}, {OBJECT, 0x10000, {"destruct"}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    seen.clear();
    // Wiped for each case, so the table word checked below must come from this run.
    psp_store_u32(OBJECT, 0);
    reg(R_A1) = c.flags;
    run(em::em58_task_object_destruct::address, c.a0);
    EXPECT_EQ(reg(R_V0), c.a0);
    EXPECT_EQ(seen, c.seen);
    if (c.a0) { EXPECT_EQ(psp_load_u32(OBJECT), EM58_TASK_VTABLE); }
  }
}

// The inputs are wider than their byte and halfword fields: slot 0x107 is kept as 7, record 0x305
// as 5 and yaw 0x2ABCD as 0xABCD, while the angle word keeps the full yaw.
TEST_F(Em58TaskObjectTest, InitTakesTheOwnerAndLinks) {
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x107);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 9);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1020);
  psp_store_u32(OWNER + GAME_ACTOR_PITCH, 11);
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x2ABCD);
  psp_store_u32(OWNER + GAME_ACTOR_ROLL, 13);
  psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 1);
  psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 1);
  // OTHER goes in first, so linking OBJECT has to put it in front, with OTHER as its next.
  for (u32 o : {OTHER, OBJECT}) {
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x305;
    run(em::em58_task_object_init::address, o);
  }
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 32u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 5u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 9u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1020u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0xABCDu);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 11u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x2ABCDu);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 13u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), OTHER);
  EXPECT_EQ(psp_load_u32(OTHER + TASK_OBJECT_PREV), OBJECT);
}

TEST_F(Em58TaskObjectTest, SetupLoadsAndInstalls) {
  owner_at_slot();
  psp_store_u32(OBJECT, EM58_TASK_VTABLE);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 12);
  // The load fake sets row word index 2, hence byte offset 4 * 2 = 8.
  psp_store_u32(EM58_TASK_ROW_WORDS + 8, 0xCAFE);
  psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 5);
  // Only the last word is non-zero, which is enough for the record to be installed.
  handler(EM58_TASK_SETUP_VECTOR, 0, 0, 0x09d20000);
  run(em::em58_task_object_setup::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"flags", "load", "serial", "slot36"}));
  EXPECT_EQ(load_owner, OWNER);
  EXPECT_EQ(load_record, 12u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xCAFEu);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 33u);
  EXPECT_EQ(state(2), 0x09d20000u);
  // An all-zero record keeps the current one.
  handler(EM58_TASK_SETUP_VECTOR, 0, 0, 0);
  run(em::em58_task_object_setup::address);
  EXPECT_EQ(state(2), 0x09d20000u);
}

TEST_F(Em58TaskObjectTest, FirstPhaseAdjustment) {
  struct Case { u8 delay; u16 blend; u16 start; u8 after; };
  // 40 + (|blend % 100| - start - 1), bit 7 giving 0: 199 % 100 = 99 gives 138, bit 7 set.
  const Case CASES[] = {{40, 250, 0, 89}, {40, static_cast<u16>(-250), 0, 89}, {40, 250, 60, 29},
                        {40, 250, 100, 0}, {0, 250, 0, 0}, {40, 199, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << int(c.delay) << " " << c.blend << " " << c.start);
    owner_at_slot();
    psp_store_u32(OBJECT, EM58_TASK_VTABLE);
    // Passed through the fake, since the load writes the delay that the set-up then adjusts.
    delay = c.delay;
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, c.blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, c.start);
    run(em::em58_task_object_setup::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), c.after);
  }
}

TEST_F(Em58TaskObjectTest, SetupWithoutOwnerReadsNoOwner) {
  psp_store_u32(OBJECT, EM58_TASK_VTABLE);
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 20, OWNER);  // the word past the table is no slot
  psp_store_u16(OWNER + GAME_ACTOR_AREA, 33);
  // Non-zero beforehand, so the 0 expected below shows that the area was written.
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 9);
  delay = 40;
  run(em::em58_task_object_setup::address);
  EXPECT_EQ(load_owner, 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 39u);  // 40 + (0 - 0 - 1)
}

TEST_F(Em58TaskObjectTest, OwnerCheck) {
  owner_at_slot();
  handler(EM58_TASK_CHECK_VECTOR, 1, 2, 3);
  struct Case { u8 record; u16 made_in; u16 now; u8 phase; bool installs; u8 duration; };
  // Record 1 gets 99 although its motion changed, because the duration is written before the
  // comparison. Record 16 installs on phase 0 alone. For 0x8001 the stored motion is sign-extended
  // and the owner's is not, so equal halfwords still compare as different.
  const Case CASES[] = {{5, 1020, 1020, 1, false, 7}, {21, 1020, 1020, 1, false, 99}, {1, 1020, 1021, 1, true, 99},
                        {16, 1020, 1020, 0, true, 99}, {17, 1020, 1020, 2, false, 99}, {4, 0x8001, 0x8001, 1, true, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.record));
    // Emptied for each case, so a 1 in the first word means this case installed the record.
    handler(OBJECT + TASK_OBJECT_STATE, 0, 0, 0);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.record);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, c.made_in);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.now);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, c.phase);
    // 7 is a marker that survives unless the record is one of the held ones.
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 7);
    run(em::em58_task_object_check_owner_action::address);
    EXPECT_EQ(state(0), c.installs ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), c.installs ? 0u : c.phase);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), c.duration);
  }
}

// Unlike the owner check, clearing looks at neither motion nor phase: phase 3 drops to 0 and all
// three words are copied.
TEST_F(Em58TaskObjectTest, ClearInstallsItsRecord) {
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 3);
  handler(EM58_TASK_CLEAR_VECTOR, 4, 5, 6);
  run(em::em58_task_object_clear::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(state(0), 4u);
  EXPECT_EQ(state(1), 5u);
  EXPECT_EQ(state(2), 6u);
}

TEST_F(Em58TaskObjectTest, ForwardersAndKill) {
  psp_store_u32(OBJECT, EM58_TASK_VTABLE);
  u32 s40 = 0;
  // The forwarders jump rather than call, so a1 must reach the slot untouched.
  fake_fn(SLOT40, [&s40] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x1111u);
    ++s40;
  });
  for (u32 f : {u32{em::em58_task_object_forward40::address}, u32{em::psp_func_09D25D78::address},
                u32{em::psp_func_09D25D88::address}}) {
    reg(R_A1) = 0x1111;
    run(f);
  }
  EXPECT_EQ(s40, 3u);
  run(em::em58_task_object_forward36::address);
  EXPECT_EQ(seen, std::vector<std::string>{"slot36"});
  u32 cleared = 0;
  // The kill method passes its a0 straight on to the base class.
  fake_fn(gt::task_object_clear_state::address, [&cleared] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
    ++cleared;
  });
  run(em::em58_task_object_kill::address);
  EXPECT_EQ(cleared, 1u);
  for (u32 f : {u32{em::em58_task_object_noop::address}, u32{em::em58_task_object_noop2::address}}) {
    // A preset v0 shows that the empty methods leave the result register alone.
    reg(R_V0) = 0x55;
    run(f);
    EXPECT_EQ(reg(R_V0), 0x55u);
  }
}

}  // namespace
