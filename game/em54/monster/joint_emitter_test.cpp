// The joint effect emitter: construction and deletion, the spawn's owner gates, fields and list
// append, the empty methods and the start's hook and state.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_joint_emitter.h"
#include "game_records/em54/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em54;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Calls the emitter's lifecycle routines one at a time on fixed guest addresses, with the
// base-class, allocation and hook calls faked. The fakes check their arguments and sometimes the
// object's memory at that moment, which pins the order of the steps as well as their results.
// Fields are filled with stale values beforehand, so a skipped store is visible.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C20000, TAIL = 0x08C30000;
constexpr u32 VTABLE = 0x08C40000, HOOK = 0x08C50000;
constexpr u32 TABLE = 0x089BED9C;

class Em54JointEmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
  }
};

TEST_F(Em54JointEmitterTest, ConstructAndDestruct) {
  fake_fn(gs::managed_object_construct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // Stands in for the base constructor's own table pointer; the check for TABLE after the call
    // passes only if the emitter stores its table after the base has run.
    psp_store_u32(OBJECT, 0x1111);
  });
  reg(R_A0) = OBJECT;
  call(em::joint_emitter_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), TABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
  u32 deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A1), 0u);
    // The test zeroes this word before each call, so the destructor must put its own table back
    // before it calls the base. The base gets flag 0, and deletion is a separate call.
    EXPECT_EQ(psp_load_u32(OBJECT), TABLE);
  });
  fake_fn(gs::managed_object_delete::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++deletes;
  });
  // Two deletes in four calls fit a flag read as a signed low halfword that must be above zero: 1
  // and 0x10001 (low half 1) delete, while 0 and 0xFFFF (-1) do not.
  for (u32 flag : {1u, 0u, 0xFFFFu, 0x10001u}) {
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    call(em::joint_emitter_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 2u);
  // A null object must come back as 0 without a fault.
  reg(R_A0) = 0;
  call(em::joint_emitter_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  call(em::psp_func_09D342E0::address);
  call(em::psp_func_09D342E8::address);
}

TEST_F(Em54JointEmitterTest, TheSpawnsGatesAndAppend) {
  u32 in_area = 1, made = OBJECT;
  fake_fn(eb::actor_id666_matches_record::address, [&] { reg(R_V0) = in_area; });
  fake_fn(gs::new_managed_class32::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), psp_load_u8(OWNER + GAME_ACTOR_KIND_BYTE));
    reg(R_V0) = made;
  });
  fake_fn(gs::managed_object_init::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  struct Case {
    u32 owner, state, kind, area, tail;
    bool made;
  };
  // The first two cases pass, one with a tail and one with an empty list. Each of the others
  // breaks one gate: a null owner, category 2, kind 54, and an area result of 0x100, whose low
  // byte is zero and so counts as no.
  const Case CASES[] = {{OWNER, 1, 64, 1, TAIL, true}, {OWNER, 1, 65, 1, 0, true},   {0, 1, 64, 1, 0, false},
                        {OWNER, 2, 64, 1, 0, false},   {OWNER, 1, 54, 1, 0, false},  {OWNER, 1, 64, 0x100, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.kind << " " << c.area);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, c.state);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, c.kind);
    in_area = c.area;
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, c.tail);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 3);
    // Stale links: an append to an empty list must still overwrite both with 0.
    psp_store_u32(OBJECT + MANAGED_OBJECT_PREV, 0x77);
    psp_store_u32(OBJECT + MANAGED_OBJECT_NEXT, 0x88);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0);
    reg(R_A0) = c.owner;
    // The high halves must be dropped: 0x1001F is stored as joint 0x1F and 0x20411 as motion
    // 0x411.
    reg(R_A1) = 0x1001F;
    reg(R_A2) = 0x20411;
    call(em::spawn_class32_at_joint::address);
    if (!c.made) {
      EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), 0u);
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 3u);
      continue;
    }
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + EM54_JOINT_EMITTER_JOINT), 0x1Fu);
    EXPECT_EQ(psp_load_u16(OBJECT + EM54_JOINT_EMITTER_MOTION), 0x411u);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), c.tail);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), 0u);
    if (c.tail != 0) { EXPECT_EQ(psp_load_u32(TAIL + MANAGED_OBJECT_NEXT), OBJECT); }
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 4u);
  }
  // The allocation now fails with every gate open. The init count covers the whole test, so it
  // must stay at the two from the passing cases.
  made = 0;
  psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 64);
  in_area = 1;
  reg(R_A0) = OWNER;
  call(em::spawn_class32_at_joint::address);
  EXPECT_EQ(calls(gs::managed_object_init::address), 2u);
}

TEST_F(Em54JointEmitterTest, TheStart) {
  fake_fn(HOOK, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  fake_fn(eb::vec3_bits_nonzero::address, [this] {
    // The start copies the record to +20 of its 32-byte frame. Three words end exactly at the
    // frame's top (20 + 12 = 32); a fourth would land on the caller's word at STACK_TOP.
    EXPECT_EQ(reg(R_A0), STACK_TOP - 32 + 20);
    reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
  });
  psp_store_u32(OBJECT, VTABLE);
  psp_store_u32(VTABLE + 32, HOOK);
  // The fourth word, 0x34, is there to be left behind: the state's word at +12 must stay 0.
  for (u32 w = 0; w < 4; ++w) psp_store_u32(EM54_EMITTER_START_STATE + 4 * w, 0x31 + w);
  psp_store_u32(STACK_TOP, 0xCA11E2u);  // the caller's word above the frame
  reg(R_A0) = OBJECT;
  call(em::joint_emitter_start::address);
  EXPECT_EQ(calls(HOOK), 1u);
  for (u32 w = 0; w < 3; ++w) EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4 * w), 0x31u + w);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 12), 0u);
  EXPECT_EQ(psp_load_u32(STACK_TOP), 0xCA11E2u);
  // Word 3 keeps its 0x34, so the record counts as empty by its first three words alone, and the
  // 0x55 already in the state must survive.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(EM54_EMITTER_START_STATE + 4 * w, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
  reg(R_A0) = OBJECT;
  call(em::joint_emitter_start::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x55u);
}

}  // namespace
