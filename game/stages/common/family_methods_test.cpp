// The family methods as their host serves them (the plain stage class's, in stage183): the init handing over to
// AreaObject's with every register as it was, the getter, the constant queries, the empty
// delete routine and the accessors reading whatever record the object's slot +40 returns.
#include "game/kit/prelude.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_test_fixture.h"
#include "kit_gen/stage183.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace s = game::stage183;

constexpr u32 OBJECT = 0x09D63410, VTABLE = 0x089C7C6C;

class PlainMethodsTest : public StageTest {
 protected:
  // The base fixture is set up first, then the module is loaded, so its entries are registered
  // before a test calls them. The object's first word has to hold VTABLE, because the accessors
  // find slot +40 through it.
  void SetUp() override {
    StageTest::SetUp();
    load_stage(s::kit_register_module);
    psp_store_u32(OBJECT, VTABLE);
  }
};

TEST_F(PlainMethodsTest, InitContinuesInAreaObjectsInitWithEveryRegister) {
  fake_fn(game::eboot::area_object_init_base::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0xA1A1A1A1u);
    EXPECT_EQ(reg(R_V0), 0x0B0B0B0Bu);
    EXPECT_EQ(reg(R_SP), STACK_TOP) << "no frame of its own";
    // These two writes stand for results of the base init. Finding 480 and 272 after the call
    // shows that the stage's init neither restores nor overwrites registers on the way back.
    reg(R_A1) = 480;
    reg(R_V1) = 272;
  }, {regs(R_V0, R_V1, R_A1)});
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0xA1A1A1A1;
  reg(R_V0) = 0x0B0B0B0B;
  call(s::stage_init::address);
  EXPECT_EQ(calls(game::eboot::area_object_init_base::address), 1u);
  EXPECT_EQ(reg(R_V0), 0x0B0B0B0Bu);  // the base sets none
  EXPECT_EQ(reg(R_A1), 480u);
  EXPECT_EQ(reg(R_V1), 272u);
}

TEST_F(PlainMethodsTest, LeavesAnswerTheirConstantsAndTouchNothingElse) {
  // v0 counts only when sets_v0 is true. For the empty delete routine it is ignored, and the value
  // planted in R_V0 before the call must survive instead.
  struct Case {
    u32 address;
    bool sets_v0;
    u32 v0;
  };
  const Case cases[] = {
      {s::stage_descriptor_get::address, true, 0x09D632C0}, {s::psp_func_09D63138::address, true, 1},
      {s::psp_func_09D63140::address, true, 0},             {s::psp_func_09D63148::address, true, 0},
      {s::stage_delete_noop::address, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0xA1;
    reg(R_V0) = 0x77777777;
    reg(R_V1) = 0x66666666;
    call(c.address);
    EXPECT_EQ(reg(R_V0), c.sets_v0 ? c.v0 : 0x77777777u);
    EXPECT_EQ(reg(R_V1), 0x66666666u);
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0xA1u);
  }
}

TEST_F(PlainMethodsTest, AccessorsReadTheRecordTheObjectsSlot40Returns) {
  constexpr u32 OTHER = 0x09D64800;  // a subclass's record
  // One record's bytes rise and the other's fall, so a read from the wrong record or offset gives
  // a different value. 72 bytes reach past the furthest field read, the byte at 64.
  for (u32 i = 0; i < 72; ++i) {
    psp_store_u8(0x09D632C0 + i, 0x80 + i);
    psp_store_u8(OTHER + i, 0xF0 - i);
  }
  // Words are little-endian: in the rising record bytes 52 to 55 are B4, B5, B6, B7, which read as
  // 0xB7B6B5B4. In the falling one they are BC, BB, BA, B9, giving 0xB9BABBBC.
  struct Case {
    u32 address, getter, value;
  };
  const u32 other_getter = 0x09D64F00;
  fake_fn(other_getter, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A2), 0xA2A2A2A2u) << "the argument registers pass through";
    reg(R_V0) = OTHER;
  });
  const Case cases[] = {
      {s::psp_func_09D63150::address, s::stage_descriptor_get::address, 0x80 + 63},  // 191: not sign-extended
      {s::psp_func_09D63178::address, s::stage_descriptor_get::address, 0xB7B6B5B4},
      {s::psp_func_09D631A0::address, s::stage_descriptor_get::address, 0x80 + 64},
      {s::psp_func_09D631C8::address, s::stage_descriptor_get::address, 0xBBBAB9B8},
      {s::psp_func_09D63150::address, other_getter, 0xF0 - 63},
      {s::psp_func_09D63178::address, other_getter, 0xB9BABBBC},
      {s::psp_func_09D631A0::address, other_getter, 0xF0 - 64},
      {s::psp_func_09D631C8::address, other_getter, 0xB5B6B7B8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Rewriting the slot for each case sends the same object to another record, which an accessor
    // with a fixed record address would miss.
    psp_store_u32(VTABLE + AREA_OBJECT_VT_DESCRIPTOR, c.getter);
    reg(R_A0) = OBJECT;
    reg(R_A2) = 0xA2A2A2A2;
    call(c.address);
    EXPECT_EQ(reg(R_V0), c.value);
  }
}

TEST_F(PlainMethodsTest, AnAccessorResumedAfterItsCallReadsTheReturnedRecord) {
  psp_store_u32(0x09D64000 + STAGE_DESCRIPTOR_SOUND_ZONES, 0xC0FFEE56);
  // Entering at the resume point skips the accessor's opening half, so the test builds the 16-byte
  // frame that the second half pops; the final stack check depends on it.
  kit::frame_open(16);
  psp_store_u32(reg(R_SP) + 12, 0);  // ra: back to the host
  // R_V0 plays the record address the getter would have just returned.
  reg(R_V0) = 0x09D64000;
  psp_lookup(0x09D631E0)();
  EXPECT_EQ(reg(R_V0), 0xC0FFEE56u);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

}  // namespace
