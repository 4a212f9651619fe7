// Commands 64 and 46: the status off, or on with the kind's signed duration, and the parameter
// set handed to the actor core.
#include <gtest/gtest.h>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OPS = 0x08D00000;
constexpr u32 KIND = 9;

class StatusCommandsTest : public TaskCoreTest {
 protected:
  // a1 points at the operand itself, and the returned v0 must be one past it.
  u32 command(u32 handler, u32 operand) {
    psp_store_u8(OPS, operand);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(handler);
    return reg(R_V0);
  }
};

TEST_F(StatusCommandsTest, StatusOffOrOnForTheKindsDuration) {
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
  // The handler sign-extends this halfword: 65336 - 65536 = -200, which reaches a2 as 0xFFFFFF38.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + 328, 0xFF38);  // -200
  // 99 is no expected value, so the first case fails if the actor core is not called.
  u32 status = 99, duration = 99;
  fake_fn(gt::actor_set_status::address, [&status, &duration] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    status = kit::reg(R_A1);
    duration = kit::reg(R_A2);
  });
  // A zero operand passes duration 0 whatever the kind holds; a nonzero one, such as 200, is
  // passed as status 1.
  const struct {
    u32 operand, status, duration;
  } cases[] = {{0, 0, 0}, {1, 1, 0xFFFFFF38}, {200, 1, 0xFFFFFF38}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operand);
    EXPECT_EQ(command(gt::action_set_status_from_kind::address, c.operand), OPS + 1);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(duration, c.duration);
  }
}

TEST_F(StatusCommandsTest, ParameterSetByItsNumber) {
  u32 set = 99;
  fake_fn(gt::actor_set_1604_from_kind::address, [&set] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    set = kit::reg(R_A1);
  });
  // The operand is read as an unsigned byte, so 255 must arrive as 255 and not as 0xFFFFFFFF.
  for (u32 n : {0u, 3u, 255u}) {
    EXPECT_EQ(command(gt::action_select_kind_param_set::address, n), OPS + 1);
    EXPECT_EQ(set, n);
  }
}

}  // namespace
