// The managed-object base: construct and destruct, the handler call, the slot methods and the
// base singleton's destructor.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/globals.h"
#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The three guest addresses are 0x10000 bytes apart, so the pattern fills and stores at the
// object, the slot and the owner's table never overlap.
constexpr u32 OBJECT = 0x08C00000;
constexpr u32 SLOT = 0x08C10000;
constexpr u32 OWNER_TABLE = 0x08C20000;

// Both delete routines are replaced by fakes that only record a0, so a test learns from deleted or
// freed whether a destructor reached its delete and with which object.
class ManagedBaseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    fake_fn(gs::managed_object_delete::address, [this] { deleted = kit::reg(R_A0); });
    fake_fn(eb::operator_delete::address, [this] { freed = kit::reg(R_A0); });
  }
  // Zero stands for "no delete seen"; a fake overwrites the value but never clears it, so a test
  // that checks several calls must reset it or put the deleting case last.
  u32 deleted = 0;
  u32 freed = 0;
};

TEST_F(ManagedBaseTest, ConstructSetsOnlyTableAndSlots) {
  // The fill makes stray stores visible: the constructor may change only the table word, the slot
  // count byte and the slots word, and the later checks at +64, +66 and the flags expect the
  // pattern intact.
  for (u32 k = 0; k < 96; k += 4) psp_store_u32(OBJECT + k, 0x11111111);
  reg(R_A0) = OBJECT;
  call(gs::managed_object_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), MANAGED_OBJECT_BASE_VTABLE);
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 0x11u);
  EXPECT_EQ(psp_load_u16(OBJECT + 66), 0x1111u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 0x11111111u);
}

TEST_F(ManagedBaseTest, DestructDeletesOnlyForAPositiveLowHalf) {
  struct Case {
    u32 flag;
    bool deletes;
  };
  // Only the low 16 bits count, read as signed: 0x00010001 gives 1 and deletes, 0x00010000 gives
  // 0, 0x8000 gives -32768 and 0xFFFFFFFF gives -1, so none of those three deletes.
  const Case cases[] = {{0x00010001, true}, {1, true}, {0x7FFF, true}, {0, false},
                        {0xFFFFFFFF, false}, {0x8000, false}, {0x00010000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    deleted = 0;
    // The previous round left the base table here, so the word is overwritten each time to show
    // that the destructor stores it itself.
    psp_store_u32(OBJECT, 0x089BDBC0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    call(gs::managed_object_destruct::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // the caller's ra is back
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), MANAGED_OBJECT_BASE_VTABLE);
    EXPECT_EQ(deleted, c.deletes ? OBJECT : 0u);
  }
  // A null object skips both the table store and the delete even with a positive flag, so the
  // count stays at the three positive cases above.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(gs::managed_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 3u);
}

TEST_F(ManagedBaseTest, RunHandlerCallsThroughASetRecord) {
  u32 asked = 0;
  // Like the check it stands in for, the fake leaves its answer in v0; on zero the handler call is
  // skipped and that same 0 is the result.
  fake_fn(eb::vec3_bits_nonzero::address, [&] {
    asked = kit::reg(R_A0);
    kit::reg(R_V0) = (psp_load_u32(kit::reg(R_A0)) | psp_load_u32(kit::reg(R_A0) + 4) |
                      psp_load_u32(kit::reg(R_A0) + 8)) != 0;
  });
  fake_fn(eb::member_function_pointer_call::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    EXPECT_EQ(kit::reg(R_T9), OBJECT + MANAGED_OBJECT_STATE);
    kit::reg(R_V0) = 0x5A5A;
  });
  reg(R_A0) = OBJECT;
  call(gs::managed_object_run_handler::address);
  EXPECT_EQ(asked, OBJECT + MANAGED_OBJECT_STATE);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 0u);

  // One non-zero word of the three is enough: 8 | 0 | 0 is non-zero, so the call is made and its
  // 0x5A5A comes back unchanged in v0.
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 8);  // only the adjustment is set
  reg(R_A0) = OBJECT;
  call(gs::managed_object_run_handler::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), 0x5A5Au);
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 1u);
}

TEST_F(ManagedBaseTest, SlotResetOwnerAndNotify) {
  for (u32 k = 0; k < MANAGED_SLOT_SIZE; k += 4) psp_store_u32(SLOT + k, 0x22222222);
  reg(R_A0) = SLOT;
  call(gs::managed_slot_reset::address);
  // Words 1 to 3 and word 9 (the owner, at +36) are reset; word 0, the vector from word 4 and word
  // 8 with its byte at +32 keep the fill.
  const u32 want[12] = {0x22222222, 3, 0, 0, 0x22222222, 0x22222222, 0x22222222, 0x22222222,
                        0x22222222, 0, 0x22222222, 0x22222222};
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(psp_load_u32(SLOT + 4 * k), want[k]) << "word " << k;

  constexpr u32 NOTIFY = 0x09C99990;
  u32 seen_owner = 0, seen_slot = 0;
  fake_fn(NOTIFY, [&] {
    seen_owner = kit::reg(R_A0);
    seen_slot = kit::reg(R_A1);
  });
  // This depends on the reset above: without it the owner word would still be 0x22222222 and be
  // followed as an object.
  reg(R_A0) = SLOT;
  call(gs::managed_slot_notify_owner::address);  // no owner: nothing
  EXPECT_EQ(calls(NOTIFY), 0u);

  // Notify loads twice, the table from the owner's first word and then the function from the
  // table, so both words must be in place before the call.
  psp_store_u32(OBJECT, OWNER_TABLE);
  psp_store_u32(OWNER_TABLE + MANAGED_OBJECT_VIRTUAL_DRAW_SLOT, NOTIFY);
  reg(R_A0) = SLOT;
  reg(R_A1) = OBJECT;
  call(gs::managed_slot_set_owner::address);
  EXPECT_EQ(psp_load_u32(SLOT + MANAGED_SLOT_OWNER), OBJECT);
  reg(R_A0) = SLOT;
  call(gs::managed_slot_notify_owner::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(calls(NOTIFY), 1u);
  EXPECT_EQ(seen_owner, OBJECT);
  EXPECT_EQ(seen_slot, SLOT);
}

TEST_F(ManagedBaseTest, SingletonDestructClearsThePointer) {
  psp_store_u32(MANAGED_BASE_SINGLETON_PTR, MANAGED_BASE_SINGLETON);
  // With a null object the global keeps its value, although the flag alone would ask for a delete.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(gs::managed_base_singleton_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(MANAGED_BASE_SINGLETON_PTR), MANAGED_BASE_SINGLETON);

  reg(R_A0) = MANAGED_BASE_SINGLETON;
  reg(R_A1) = 0;
  call(gs::managed_base_singleton_destruct::address);
  EXPECT_EQ(psp_load_u32(MANAGED_BASE_SINGLETON_PTR), 0u);
  EXPECT_EQ(freed, 0u);

  psp_store_u32(MANAGED_BASE_SINGLETON_PTR, MANAGED_BASE_SINGLETON);
  reg(R_A0) = MANAGED_BASE_SINGLETON;
  reg(R_A1) = 0xFFFFFFFF;  // as the static destructors call it
  call(gs::managed_base_singleton_destruct::address);
  EXPECT_EQ(reg(R_V0), MANAGED_BASE_SINGLETON);
  EXPECT_EQ(psp_load_u32(MANAGED_BASE_SINGLETON_PTR), 0u);
  EXPECT_EQ(freed, 0u);

  psp_store_u32(MANAGED_BASE_SINGLETON_PTR, MANAGED_BASE_SINGLETON);
  reg(R_A0) = MANAGED_BASE_SINGLETON;
  // The low half is 1, so this call frees despite the set high half. It comes last because freed
  // is never reset between the cases.
  reg(R_A1) = 0x00020001;
  call(gs::managed_base_singleton_destruct::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(psp_load_u32(MANAGED_BASE_SINGLETON_PTR), 0u);
  EXPECT_EQ(freed, MANAGED_BASE_SINGLETON);
}

TEST_F(ManagedBaseTest, SingletonStaticInitSetsThePointerAndRegistersItsDestructor) {
  std::vector<std::array<u32, 4>> registered;  // a0, a1, a2 and the pointer at the call
  fake_fn(eb::register_static_destructor::address, [&] {
    // Reading the global inside the fake proves the order: the pointer is already stored when the
    // destructor is registered.
    registered.push_back({kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), psp_load_u32(MANAGED_BASE_SINGLETON_PTR)});
  });
  psp_store_u32(MANAGED_BASE_SINGLETON_PTR, 0x5A5A5A5A);
  call(gs::managed_base_singleton_static_init::address);
  EXPECT_EQ(psp_load_u32(MANAGED_BASE_SINGLETON_PTR), MANAGED_BASE_SINGLETON);
  // Comparing the whole list also requires exactly one registration.
  const std::vector<std::array<u32, 4>> want{
      {MANAGED_BASE_SINGLETON, gs::managed_base_singleton_destruct::address, 0x09D1A068u, MANAGED_BASE_SINGLETON}};
  EXPECT_EQ(registered, want);
}

}  // namespace
