// The plain ModelJoint's constructor: its class table, the five words it clears, nothing else.
#include "game/game_task/task_core/task_core_test_fixture.h"

#include "game_records/eboot/globals.h"

namespace {

constexpr u32 JOINT = 0x08C00000;
constexpr u32 SIZE = 592;

class ModelJointConstructTest : public TaskCoreTest {};

TEST_F(ModelJointConstructTest, WritesTheClassTableAndClearsTheLinksAndTracks) {
  for (u32 o = 0; o < SIZE + 8; o += 4) psp_store_u32(JOINT + o, 0xC0DE0000 + o);
  reg(R_A0) = JOINT;
  run(game::game_task::model_joint_construct::address);
  EXPECT_EQ(reg(R_V0), JOINT);
  EXPECT_EQ(reg(R_A0), JOINT);
  for (u32 o = 0; o < SIZE + 8; o += 4) {
    SCOPED_TRACE(o);
    u32 expected = 0xC0DE0000 + o;
    if (o == 0) expected = MODEL_JOINT_VTABLE;
    if (o == 324 || o == 328 || o == 332 || o == 436 || o == 564) expected = 0;  // parent, sibling, child, tracks
    EXPECT_EQ(psp_load_u32(JOINT + o), expected);
  }
}

}  // namespace
