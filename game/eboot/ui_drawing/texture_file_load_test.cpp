// The texture file load step: the step dispatch into the loader's continuations, which get the
// context in s0 and the file id in s1 inside the step's frame, and the choice of the file.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 LOAD_STEP = 0x0883f0cc;
constexpr u32 READ_START = 0x0883f174;
constexpr u32 READ_POLL = 0x0883f1dc;
constexpr u32 READ_FINISH = 0x0883f23c;
constexpr u32 STEP_PENDING = 0x0883f258;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 GAME_STATE = 0x09000000;

struct Continued {
  u32 at, s0, s1;
  bool operator==(const Continued&) const = default;
};

class TextureFileLoadTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    const u32 cases[6] = {0x0883f144, 0x0883f14c, 0x0883f158, 0x0883f14c, 0x0883f144, 0x0883f158};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931144 + 4 * i, cases[i]);
    psp_store_u32(0x0893B49C + 4 * 3, 0x00012345);
    // The continuations close the step's frame (s0 +0, s1 +4, ra +8) on their way out.
    for (const auto& [at, result] : {std::pair{READ_START, 0u}, std::pair{READ_POLL, 0u},
                                     std::pair{READ_FINISH, 1u}, std::pair{STEP_PENDING, 0u}}) {
      fake_fn(at, [this, at = at, result = result] {
        seen.push_back({at, reg(R_S0), reg(R_S1)});
        EXPECT_EQ(reg(R_SP), STACK_TOP - 16);
        reg(R_S0) = psp_load_u32(reg(R_SP) + 0);
        reg(R_S1) = psp_load_u32(reg(R_SP) + 4);
        reg(R_RA) = psp_load_u32(reg(R_SP) + 8);
        reg(R_SP) += 16;
        reg(R_V0) = result;
      });
    }
  }
  u32 step(u32 state, u32 selector) {
    seen.clear();
    psp_store_u32(CONTEXT + 4504, state);
    psp_store_u16(GAME_STATE + 0x6AF12, selector);
    psp_store_u8(GAME_STATE + 0x6AF10, 3);
    reg(R_A0) = CONTEXT;
    call(LOAD_STEP);
    return reg(R_V0);
  }
  std::vector<Continued> seen;
};

TEST_F(TextureFileLoadTest, StepsGoToTheirContinuations) {
  struct Case {
    u32 state, result, at;
  } cases[] = {{2, 1, READ_FINISH}, {1, 0, READ_POLL}, {3, 0, STEP_PENDING}, {0xFFFFFFFF, 0, STEP_PENDING}};
  for (const Case& c : cases) {
    EXPECT_EQ(step(c.state, 20001), c.result) << c.state;
    ASSERT_EQ(seen.size(), 1u) << c.state;
    EXPECT_EQ(seen[0].at, c.at) << c.state;
    EXPECT_EQ(seen[0].s0, CONTEXT);
  }
}

TEST_F(TextureFileLoadTest, FileChosenByTheSelector) {
  struct Case {
    u32 selector, file;
  } cases[] = {{20001, 5371}, {20002, 5372}, {20003, 0x12345}, {20004, 5372}, {20005, 5371},
               {20006, 0x12345}, {20000, 0x12345}, {20007, 0x12345}, {0, 0x12345}, {0xFFFF, 0x12345}};
  for (const Case& c : cases) {
    EXPECT_EQ(step(0, c.selector), 0u);
    EXPECT_EQ(seen, (std::vector<Continued>{{READ_START, CONTEXT, c.file}})) << c.selector;
  }
}

}  // namespace
