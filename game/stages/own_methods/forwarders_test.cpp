// stage099's forwarder: the call goes on to the object's slot +100 (with the record's byte and the
// record + 2) only while the id-list-54 entity is present (the low byte of the answer 1); else the
// answer comes back.
#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "kit_gen/stage099.h"
#include "kit_gen/stage124.h"
#include "kit_gen/stage139.h"

namespace {

// Calls three forwarding methods by guest address and checks which registers reach the method they
// hand over to and what comes back in v0. The object's first word points at a table whose word at
// +100, slot 25, holds the address of a fake target, so a forwarded call lands in the test. Each
// test loads its own stage module first, since the fakes only replace the callees and not the
// method under test.
constexpr u32 OBJECT = 0x09E10000, VTABLE = 0x09E10800, TARGET = 0x09E11000, RECORD = 0x09E12000;

class ForwarderTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(game::stage099::kit_register_module);
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(VTABLE + 100, TARGET);
    // The top bit of 0xC3 is set, so a3 equal to 0xC3 also shows that the byte is zero-extended; a
    // signed load would give 0xFFFFFFC3.
    psp_store_u8(RECORD, 0xC3);
    fake_fn(game::eboot::area_listed_actor_present::address, [this] {
      ++asked;
      // Checked inside the callee, while the forwarder's 16-byte frame is still open with its
      // return address at +12.
      EXPECT_EQ(reg(R_SP), STACK_TOP - 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      reg(R_V0) = present;
    });
    fake_fn(TARGET, [this] {
      ++forwarded;
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      EXPECT_EQ(reg(R_A2), RECORD + 2);
      EXPECT_EQ(reg(R_A3), 0xC3u);
      reg(R_V0) = 0x600D;
    });
  }
  u32 present = 0;
  int asked = 0, forwarded = 0;
};

TEST_F(ForwarderTest, ForwardsOnlyWhileTheEntityIsPresent) {
  struct Case {
    u32 present;
    int forwarded;
    u32 v0;
  };
  // Only the low byte of the answer is compared with 1, so 0x101 forwards and 0x100 does not. When
  // held back, v0 is the whole answer, 0x100 and not 0; when forwarded, the target's 0x600D
  // replaces it.
  const Case cases[] = {{1, 1, 0x600D}, {0x101, 1, 0x600D}, {0, 0, 0}, {0x100, 0, 0x100}, {2, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    present = c.present;
    asked = forwarded = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x1234;
    reg(R_A2) = RECORD;
    call(0x09D63260);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(forwarded, c.forwarded);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
}

class Stage124ForwardTest : public StageTest {};

// The mask is 0xC00: 0xF3FF has each other bit set and still forwards, while 0x400 and 0x800 each
// hold the call back alone. A running counter therefore forwards for 0 to 0x3FF, then again from
// 0x1000.
TEST_F(Stage124ForwardTest, ForwardsToSlot25WhileBits10And11OfTheCounterAreClear) {
  load_stage(game::stage124::kit_register_module);
  psp_store_u32(OBJECT, VTABLE);
  psp_store_u32(VTABLE + 100, TARGET);
  int forwarded = 0;
  fake_fn(TARGET, [this, &forwarded] {
    ++forwarded;
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0x1111u);
    EXPECT_EQ(reg(R_A2), 0x2222u);
    EXPECT_EQ(reg(R_A3), 4u);
    EXPECT_EQ(reg(R_SP), STACK_TOP - 16);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    reg(R_V0) = 0x600D;
  });
  struct Case {
    u16 counter;
    bool forwarded;
  };
  const Case cases[] = {{0, true}, {0x3FF, true}, {0xF3FF, true}, {0x400, false}, {0x800, false}, {0xC00, false}, {0xFFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    forwarded = 0;
    psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, c.counter);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x1111;
    reg(R_A2) = 0x2222;
    // Set again for each case, since a forwarded call leaves 0x600D behind and a held one must
    // return this mark unchanged.
    reg(R_V0) = 0xBEEF;
    call(0x09D631D8);
    EXPECT_EQ(forwarded, c.forwarded ? 1 : 0);
    EXPECT_EQ(reg(R_V0), c.forwarded ? 0x600Du : 0xBEEFu) << "no result of its own";
  }
}

class Stage139FrameStepTest : public StageTest {};

TEST_F(Stage139FrameStepTest, TheSlotIsAreaObjectsFrameStepWithTheCallersRegisters) {
  load_stage(game::stage139::kit_register_module);
  int steps = 0;
  fake_fn(game::eboot::area_object_frame_step::address, [this, &steps] {
    ++steps;
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0x1111u);
    EXPECT_EQ(reg(R_A2), 0x2222u);
    // A tail jump opens no frame, so the stack pointer is still the caller's and the frame step's
    // v0 goes straight back to the caller.
    EXPECT_EQ(reg(R_SP), STACK_TOP) << "no frame of its own";
    reg(R_V0) = 0x5EE;
  });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x1111;
  reg(R_A2) = 0x2222;
  call(0x09D63288);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(reg(R_V0), 0x5EEu);
}

}  // namespace
