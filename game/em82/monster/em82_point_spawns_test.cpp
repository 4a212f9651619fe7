// The em82 point spawns: point 11 by a tail jump, point 10 on every fifth frame.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em82;
namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C00000, STATE = 0x08C40000;

// Fakes the spawner to check its arguments and the stack depth at the call; each call adds its
// point number to the log.
class Em82PointSpawnsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      // The depth is 0 for the tail jump, which opens no frame, and 16 for the routine that calls
      // from its own frame.
      EXPECT_EQ(reg(R_SP), entry_sp - depth);
      log += "P" + std::to_string(reg(R_A1));
      reg(R_V0) = 0x77;
    });
  }
  // Loads a1, a2 and f12 with values that the fake would reject or log wrongly, so the routine has
  // to set all three itself.
  u32 run(u32 entry, u32 d) {
    log.clear();
    depth = d;
    entry_sp = reg(R_SP);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x98;
    reg(R_A2) = 0x99;
    guest_regs.f[12] = 7.0f;
    call(entry);
    EXPECT_EQ(reg(R_SP), entry_sp);
    return reg(R_V0);
  }
  u32 entry_sp = 0, depth = 0;
  std::string log;
};

TEST_F(Em82PointSpawnsTest, Point11ByTailJump) {
  // The routine puts the bits of 1.0 in v0 before jumping, so 0x77 shows that the spawner's result
  // reaches the caller.
  EXPECT_EQ(run(em::em82_spawn_class14_point11::address, 0), 0x77u);  // the spawner's v0
  EXPECT_EQ(log, "P11");
}

TEST_F(Em82PointSpawnsTest, Point10EveryFifthFrame) {
  const struct {
    u32 counter;
    // An empty log means no spawn. 65535 is 5 * 13107 and spawns, while 65534 leaves remainder 4.
    const char* log;
  } cases[] = {{0, "P10"}, {5, "P10"}, {65535, "P10"}, {65534, ""}, {1, ""}, {4, ""}, {10, "P10"}};
  for (const auto& c : cases) {
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    run(em::em82_tick5_point10_spawn::address, 16);
    EXPECT_EQ(log, c.log) << c.counter;
  }
}

}  // namespace
