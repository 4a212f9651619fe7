// The lobby quad object's constructor: the base construction, the class's virtual table and the
// template's four vertices.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_marker.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;

constexpr u32 OBJECT = 0x08A10000;

// The base constructor is faked and its calls are counted, so the tests see just what the derived
// constructor adds.
class LobbyQuadObjectTest : public GuestTest {
 protected:
  u32 constructed = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // The template is 4 vertices of 24 bytes. The 24 bytes after it are non-zero too, so that a
    // fifth vertex, if copied, would carry visible data.
    for (u32 b = 0; b < 96 + 24; ++b) psp_store_u8(CHAR_MARKER_VERTICES + b, 0x30 + b);  // and what follows it
    fake_fn(gs::managed_object_construct::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++constructed;
      // A placeholder table that the constructor has to overwrite; storing its own table before
      // the base call would lose it.
      psp_store_u32(reg(R_A0) + MANAGED_OBJECT_VTABLE, 0x12345678);
      psp_store_u32(reg(R_A0) + 8, 0xABCD);
      // The junk v0 shows that the object is returned from the saved s0, not passed on from the
      // base call.
      reg(R_V0) = 0xDEAD;
    });
  }
};

TEST_F(LobbyQuadObjectTest, TheQuadIsBuiltFromTheTemplate) {
  reg(R_A0) = OBJECT;
  call(lt::lobby_gs_object_ctor::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(constructed, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_VTABLE), CHAR_MARKER_VTABLE);
  EXPECT_EQ(psp_load_u32(OBJECT + 8), 0xABCDu);  // the base part is the base's
  for (u32 b = 0; b < 96; ++b) EXPECT_EQ(psp_load_u8(OBJECT + LOBBY_CHAR_MARKER_VERTICES + b), 0x30u + b) << b;
  // The object's last 8 bytes stay zero, so the vertex copy ends before them.
  for (u32 b = 200; b < 208; ++b) EXPECT_EQ(psp_load_u8(OBJECT + b), 0u) << b;
}

}  // namespace
