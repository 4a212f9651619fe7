// stage046's forwarder: the object's own slot +32 runs with the caller's arguments and its result
// comes back; the caller's ra is where the forwarded method returns.
#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "kit_gen/stage046.h"

namespace {

constexpr u32 OBJECT = 0x09E00000, VTABLE = 0x09E00800, METHOD = 0x09E01000, OTHER = 0x09E01100;

class Stage046ForwardTest : public StageTest {};

TEST_F(Stage046ForwardTest, RunsTheObjectsSlot32WithTheArgumentsUnchanged) {
  load_stage(&game::stage046::kit_register_module);
  for (u32 slot = 0; slot < 48; slot += 4) psp_store_u32(VTABLE + slot, OTHER);
  psp_store_u32(VTABLE + AREA_OBJECT_VT_FRAME, METHOD);
  psp_store_u32(OBJECT, VTABLE);
  fake_fn(OTHER, [] { ADD_FAILURE() << "another slot ran"; });
  fake_fn(METHOD, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0x11111111u);
    EXPECT_EQ(reg(R_A2), 0x22222222u);
    EXPECT_EQ(reg(R_A3), 0x33333333u);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "a jump, not a call";
    reg(R_V0) = 0x5EC0ED;
  });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x11111111;
  reg(R_A2) = 0x22222222;
  reg(R_A3) = 0x33333333;
  call(game::stage046::stage046_call_slot32::address);
  EXPECT_EQ(calls(METHOD), 1u);
  EXPECT_EQ(reg(R_V0), 0x5EC0EDu);
}

}  // namespace
