// The request word's setters (which bit each raises, what they leave in v1 and a1) and the skip
// byte.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;

constexpr u32 CTL = 0x09B40000;
constexpr u32 WORD = CTL + SCENE_REQUEST_CONTROLLER_REQUESTS;

class RequestFlagsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
  }
  void run(u32 address, u32 word, u32 a1 = 0) {
    psp_store_u32(WORD, word);
    reg(R_A0) = CTL;
    reg(R_A1) = a1;
    reg(R_V1) = 0x0BAD0003;
    call(address);
  }
};

struct Setter {
  u32 address;
  u32 bit;
};

TEST_F(RequestFlagsTest, EachSetterRaisesItsBitAndKeepsTheOthers) {
  const Setter CASES[] = {
      {lt::ctl_request_4::address, 0x4},       {lt::ctl_request_8::address, 0x8},
      {lt::ctl_request_10::address, 0x10},     {lt::ctl_request_8000::address, 0x8000},
      {lt::ctl_request_20::address, 0x20},     {lt::ctl_request_40::address, 0x40},
      {lt::ctl_request_80::address, 0x80},     {lt::ctl_request_100::address, 0x100},
      {lt::ctl_request_200::address, 0x200},   {lt::ctl_request_400::address, 0x400},
      {lt::ctl_request_800::address, 0x800},   {lt::ctl_request_1000::address, 0x1000},
      {lt::ctl_request_2000::address, 0x2000}, {lt::ctl_request_4000::address, 0x4000},
  };
  for (const Setter& c : CASES) {
    SCOPED_TRACE(c.address);
    run(c.address, 0);
    EXPECT_EQ(psp_load_u32(WORD), c.bit);
    EXPECT_EQ(reg(R_V1), c.bit);  // the new word
    run(c.address, 0x80000001u);  // bits already raised stay
    EXPECT_EQ(psp_load_u32(WORD), 0x80000001u | c.bit);
    EXPECT_EQ(reg(R_V1), 0x80000001u | c.bit);
    run(c.address, c.bit);  // raising a raised bit changes nothing
    EXPECT_EQ(psp_load_u32(WORD), c.bit);
  }
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP), 0u);  // only the word is written
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_LIST_POSITION), 0u);
}

TEST_F(RequestFlagsTest, MainRequestRaisesTheSecondBitOnlyWithAFlag) {
  struct Case {
    u32 word, a1, expected;
  };
  const Case CASES[] = {
      {0, 0, 0x1},          // a1 = 0: only 0x1
      {0, 5, 0x3},          // any non-zero a1 adds 0x2
      {0, 0x100, 0x3},      // the whole word counts, not its low byte
      {0x4000, 1, 0x4003},  // others stay
      {0x2, 0, 0x3},        // 0x2 is never cleared here
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a1);
    run(lt::ctl_request_main::address, c.word, c.a1);
    EXPECT_EQ(psp_load_u32(WORD), c.expected);
    EXPECT_EQ(reg(R_V1), c.expected);
  }
}

TEST_F(RequestFlagsTest, ClearWithdrawsOnlyTheMainRequest) {
  run(lt::ctl_request_clear::address, 0x10007);
  EXPECT_EQ(psp_load_u32(WORD), 0x10004u);
  EXPECT_EQ(reg(R_A1), 0x10007u);  // the old word
  EXPECT_EQ(reg(R_V1), 0x10004u);
  run(lt::ctl_request_clear::address, 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(WORD), 0xFFFFFFFCu);
}

TEST_F(RequestFlagsTest, LayoutRequestGoesByTheSignedLowByte) {
  struct Case {
    u32 a1, expected_word, expected_a1, expected_v1;
  };
  const Case CASES[] = {
      {1, 0x20008, 1, 0x20008},                   // layout 7
      {0x101, 0x20008, 1, 0x20008},               // only the low byte counts
      {0, 0x10008, 0, 0x10008},                   // layout 6
      {0x200, 0x10008, 0, 0x10008},               // low byte 0
      {0xFF, 0x8, 0xFFFFFFFF, 1},                 // -1 as a byte: nothing, 1 left in v1
      {2, 0x8, 2, 1},                             // any other kind: nothing
      {0x80, 0x8, 0xFFFFFF80, 1},                 // -128
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a1);
    run(lt::ctl_request_10000_20000::address, 0x8, c.a1);
    EXPECT_EQ(psp_load_u32(WORD), c.expected_word);
    EXPECT_EQ(reg(R_A1), c.expected_a1);
    EXPECT_EQ(reg(R_V1), c.expected_v1);
  }
}

TEST_F(RequestFlagsTest, SkipByteReadsBackAsWritten) {
  for (u32 value : {0u, 1u, 2u, 0xFFu}) {
    SCOPED_TRACE(value);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, value);
    reg(R_A0) = CTL;
    reg(R_V0) = 0x0BAD0002;
    call(lt::ctl_skip_get::address);
    EXPECT_EQ(reg(R_V0), value);
  }
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE, 9);
  reg(R_A0) = CTL;
  call(lt::ctl_skip_set::address);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 1u);
  EXPECT_EQ(reg(R_V1), 1u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE), 9u);  // its neighbours stay
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 0u);
}

}  // namespace
