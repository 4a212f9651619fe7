// The exchange screen's price check against the money counter.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;

constexpr u32 GAME_STATE = 0x08A00000;

class ExchangeRecordTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
};

TEST_F(ExchangeRecordTest, CounterCoversAPriceComparedUnsigned) {
  struct Case {
    u32 balance, price, covered;
  };
  const Case cases[] = {{500, 500, 1}, {500, 501, 0}, {501, 500, 1}, {0, 0, 1}, {0, 1, 0},
                        {9999999, 0x80000000u, 0}, {0x80000000u, 5, 1}};
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + GAME_STATE_BALANCE, c.balance);
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = c.price;
    reg(R_V0) = 0x77;
    call(lt::counter_696f0_at_least::address);
    EXPECT_EQ(reg(R_V0), c.covered) << c.balance << " " << c.price;
  }
}

}  // namespace
