// Em82EffectEmitter: the +0x40 and +0x80 entries, the destructor, the +0x118 emitter maker with its
// list append, the start, and the frame handler's pattern jump and limit finish.
#include <gtest/gtest.h>

#include <bit>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_effect_emitter.h"
#include "game_records/em82/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses for the emitter, an object already at the end of the manager's list, the source
// position and the object manager.
constexpr u32 OBJECT = 0x08C10000, OLD_TAIL = 0x08C10800, QUAD = 0x08C20000, MANAGER = 0x08C40000;
constexpr u32 TABLE = 0x08C60000, START_HOOK = 0x08C70000;

class Em82EmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    // A record counts as set when any of its three words is non-zero; the start and finish tests
    // rely on this to try empty and partly filled records.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
  }
  void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Compares all three words of the emitter's current handler record, so a partial copy fails too.
  // The tests preload 7, 8, 9 to recognise a record that was left alone.
  bool record_is(u32 a, u32 b, u32 c) {
    return psp_load_u32(OBJECT + MANAGED_OBJECT_STATE) == a && psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4) == b &&
           psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8) == c;
  }
};

TEST_F(Em82EmitterTest, EntriesAt40And80Construct) {
  // The base constructor's fake returns 0xDEAD, so v0 can only equal OBJECT if the constructor
  // restores it from s0 after the call.
  fake_fn(gs::managed_object_construct::address, [] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    psp_store_u32(OBJECT, 0x1111);
    kit::reg(R_V0) = 0xDEAD;
  });
  for (u32 entry : {u32{em::em82_entry_40::address}, u32{em::em82_emitter_construct::address}}) {
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    call(entry);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_VTABLE), 0x089BF508u);
  }
  // One base construction per entry: +0x40 runs on into the constructor exactly once.
  EXPECT_EQ(calls(gs::managed_object_construct::address), 2u);
}

TEST_F(Em82EmitterTest, DestructorDeletesForAPositiveFlagOnly) {
  // Whatever flag the caller passed, the base destructor must get 0. The em82 class table must
  // already be in the object by then, and since the test never stores it, the destructor has to.
  fake_fn(gs::managed_object_destruct::address, [] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_VTABLE), 0x089BF508u);
  });
  fake_fn(gs::managed_object_delete::address, [] { EXPECT_EQ(kit::reg(R_A0), OBJECT); });
  const struct {
    u32 flag, deletes;
  } cases[] = {{1, 1}, {0, 0}, {0xFFFF, 0}, {0x8000, 0}, {0x7FFF, 1}, {0x10000, 0}};
  for (const auto& c : cases) {
    // The call counter keeps growing across the cases, so each one checks only the difference.
    const u32 before = calls(gs::managed_object_delete::address);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    call(em::em82_emitter_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(calls(gs::managed_object_delete::address) - before, c.deletes) << std::hex << c.flag;
  }
  // A null object returns 0 and reaches neither callee, even with a deleting flag; the base
  // destructor's total therefore stays at 6, one for each case above.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em82_emitter_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 6u);
}

TEST_F(Em82EmitterTest, Entry118MakesAnEmitterAtTheQuad) {
  // Runs once with an empty list and once with an object already at its end, the two ways an
  // append can go.
  for (u32 tail : {0u, OLD_TAIL}) {
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, tail);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 3);
    psp_store_u32(OLD_TAIL + MANAGED_OBJECT_NEXT, 0);
    // Neighbouring bit patterns, compared as integers, show that the four words are copied exactly
    // and in order.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(QUAD + 4 * i, 0x41000000 + i);
    psp_store_u32(QUAD + 16, 0x77777777);             // past the quad: not copied
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x36000005);  // the factory's id stays
    fake_fn(gs::new_managed_class36::address, [] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER);
      EXPECT_EQ(kit::reg(R_A1), 82u);
      kit::reg(R_V0) = OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(kit::reg(R_A0), OBJECT); });
    reg(R_A0) = QUAD;
    // Each argument has bits above its field to show the truncation: 0x107 is stored as variant 7,
    // 0x12345 as pitch 0x2345 and 0xFFFF8001 as yaw 0x8001.
    reg(R_A1) = 0x107;
    reg(R_A2) = 0x12345;
    reg(R_A3) = 0xFFFF8001;
    guest_regs.f[12] = 2.0f;
    call(em::em82_entry_118::address);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_POSITION + 4 * i), 0x41000000 + i);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_ID), 0x36000005u);
    EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_VARIANT), 7u);
    EXPECT_EQ(psp_load_float(OBJECT + EM82_EFFECT_EMITTER_SCALE), 2.0f);
    EXPECT_EQ(psp_load_u16(OBJECT + EM82_EFFECT_EMITTER_PITCH), 0x2345u);
    EXPECT_EQ(psp_load_u16(OBJECT + EM82_EFFECT_EMITTER_YAW), 0x8001u);
    // The new object links back to the former tail, or to 0 when the list was empty.
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), tail);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), 0u);
    // Only a former tail has a next link to update; with an empty list there is no object to write
    // to.
    if (tail != 0) { EXPECT_EQ(psp_load_u32(OLD_TAIL + MANAGED_OBJECT_NEXT), OBJECT); }
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 4u);
  }
}

TEST_F(Em82EmitterTest, Entry118WithoutAnObjectDoesNothing) {
  fake_fn(gs::new_managed_class36::address, [] { kit::reg(R_V0) = 0; });
  // Initialising would write through a null object, so reaching this call at all is a failure.
  fake_fn(gs::managed_object_init::address, [] { ADD_FAILURE(); });
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 3);
  reg(R_A0) = QUAD;
  guest_regs.f[12] = 1.0f;
  call(em::em82_entry_118::address);
  // Neither the count nor the tail may move, since nothing was appended.
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 3u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), 0u);
}

TEST_F(Em82EmitterTest, EmptyOperationsChangeNothing) {
  for (u32 entry : {u32{em::em82_emitter_empty_09d1a390::address}, u32{em::em82_emitter_empty_09d1a398::address}}) {
    reg(R_A0) = OBJECT;
    // A marker in v0, which an operation that returned a value would overwrite.
    reg(R_V0) = 0x5555;
    call(entry);
    EXPECT_EQ(reg(R_V0), 0x5555u);
  }
}

TEST_F(Em82EmitterTest, StartClearsTheCountersAndInstallsTheEmitHandler) {
  psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, TABLE);
  psp_store_u32(TABLE + MANAGED_OBJECT_VT_START_HOOK, START_HOOK);
  fake_fn(START_HOOK, [] { EXPECT_EQ(kit::reg(R_A0), OBJECT); });
  const struct {
    u32 a, b, c;
    bool installed;
  } cases[] = {{0, 0, 0, false}, {0x09D1A428, 0, 0, true}, {0, 0xFFFFFFFF, 0, true}, {0, 0, 1, true}};
  for (const auto& c : cases) {
    // Non-zero beforehand, so the zeros checked after the call must come from the start itself.
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 9);
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 9);
    set_record(OBJECT + MANAGED_OBJECT_STATE, 7, 8, 9);
    set_record(EM82_EMIT_HANDLER, c.a, c.b, c.c);
    reg(R_A0) = OBJECT;
    call(em::em82_emitter_start::address);
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58), 0u);
    EXPECT_TRUE(c.installed ? record_is(c.a, c.b, c.c) : record_is(7, 8, 9)) << c.a << " " << c.b << " " << c.c;
  }
  // The object's own start operation runs in all four cases, including the one where no handler
  // was installed.
  EXPECT_EQ(calls(START_HOOK), 4u);
}

TEST_F(Em82EmitterTest, EmitJumpsToTheVariantsPattern) {
  constexpr u32 PATTERN = 0x08C70100;
  u32 seen = 0;
  // the pattern runs in the handler's frame with the emitter in s1, then leaves as the finish does
  fake_fn(PATTERN, [&] {
    seen = kit::reg(R_S1);
    const u32 sp = kit::reg(R_SP);
    // The handler jumps to a pattern instead of calling it, so control never comes back to close
    // the frame and this fake has to do it. The offsets 512, 548, 552, 556 and the size 560 repeat
    // EMIT_LAYOUT and must change along with it.
    for (int f = 20; f <= 28; ++f) guest_regs.f[f] = std::bit_cast<f32>(psp_load_u32(sp + 512 + 4 * (f - 20)));
    kit::reg(R_S0) = psp_load_u32(sp + 548);
    kit::reg(R_S1) = psp_load_u32(sp + 552);
    kit::reg(R_RA) = psp_load_u32(sp + 556);
    kit::reg(R_SP) = sp + 560;
  });
  for (u32 variant = 0; variant < 8; ++variant) {
    // Every slot holds the same fake, so the test proves that all eight variants jump with the
    // emitter in s1, not that each one picks its own slot.
    psp_store_u32(EM82_EMIT_PATTERNS + 4 * variant, PATTERN);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, variant);
    seen = 0;
    reg(R_A0) = OBJECT;
    for (int f = 20; f <= 28; ++f) guest_regs.f[f] = 100.0f + f;  // the pattern's frame keeps them
    call(em::em82_emitter_emit::address);
    EXPECT_EQ(seen, OBJECT) << variant;
  }
  EXPECT_EQ(calls(PATTERN), 8u);
}

TEST_F(Em82EmitterTest, FinishInstallsTheEndHandlerAtTheLimit) {
  const struct {
    // Count and limit are compared as signed values, but the count is a halfword and the limit a
    // full word. A limit of 0xFFFFFFFF is -1 and ends at count 0, while 0x8000 is 32768, which a
    // count of at most 32767 never reaches; a count of 0x8000 reads as -32768.
    u32 count, limit;
    bool ends;
  } cases[] = {
      {0, 1, false}, {1, 1, true},       {2, 1, true},        {0, 0, true},      {0, 0xFFFFFFFF, true},
      {0xFFFF, 0, false},  // -1 below 0: the count is a signed halfword
      {0x7FFF, 0x8000, false}, {0x8000, 0x8000, false}, {0x7FFF, 0x7FFF, true},
  };
  set_record(EM82_END_HANDLER, 0x09D1A390, 0, 0);
  for (u32 variant : {0u, 3u, 7u}) {
    // Entering at the finish leaves the count as the test set it, so the comparison sees exactly
    // the value in the table.
    psp_store_u32(EM82_EMIT_PATTERNS + 4 * variant, em::em82_emit_finish_entry::address);  // a pattern making nothing
    for (const auto& c : cases) {
      psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, variant);
      psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, c.count);
      psp_store_u32(EM82_EMIT_LIMITS + 4 * variant, c.limit);
      set_record(OBJECT + MANAGED_OBJECT_STATE, 7, 8, 9);
      reg(R_A0) = OBJECT;
      call(em::em82_emitter_emit::address);
      EXPECT_TRUE(c.ends ? record_is(0x09D1A390, 0, 0) : record_is(7, 8, 9)) << variant << " " << c.count << " " << c.limit;
    }
  }
}

TEST_F(Em82EmitterTest, FinishKeepsTheOldRecordForAnEmptyEndHandler) {
  // The test sets neither the variant nor its limit and relies on both reading 0, so a count of 5
  // is past the limit and only the empty record prevents the swap.
  psp_store_u32(EM82_EMIT_PATTERNS, em::em82_emit_finish_entry::address);
  set_record(EM82_END_HANDLER, 0, 0, 0);
  set_record(OBJECT + MANAGED_OBJECT_STATE, 7, 8, 9);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 5);
  reg(R_A0) = OBJECT;
  call(em::em82_emitter_emit::address);
  EXPECT_TRUE(record_is(7, 8, 9));
}

// These variants skip the jump table, yet the finish still uses them as an index into the limits.
// The test therefore depends on the emit handler record directly following the eight limit words.
TEST_F(Em82EmitterTest, VariantsOfEightOrMoreOnlyFinish) {
  // the limit word of such a variant lies past the limit table: variant 8 reads the emit
  // handler's first word, 9 its second
  set_record(EM82_EMIT_HANDLER, 6, 3, 0);
  set_record(EM82_END_HANDLER, 0x09D1A398, 0, 0);
  // Variant 8 gets the limit 6 and variant 9 the limit 3 from the record above; each is tried one
  // below its limit and exactly at it.
  const struct {
    u32 variant, count;
    bool ends;
  } cases[] = {{8, 5, false}, {8, 6, true}, {9, 2, false}, {9, 3, true}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, c.count);
    set_record(OBJECT + MANAGED_OBJECT_STATE, 7, 8, 9);
    reg(R_A0) = OBJECT;
    call(em::em82_emitter_emit::address);
    EXPECT_TRUE(c.ends ? record_is(0x09D1A398, 0, 0) : record_is(7, 8, 9)) << c.variant << " " << c.count;
  }
}

}  // namespace
