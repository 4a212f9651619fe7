// The fixture of move set D's routine tests: move set C's logging fakes, and the pending
// reaction, the follow-up check, the evade check, the permission test, the stamina drain and
// the marker spawner faked by address; the answers are set by the test.
#pragma once

#include "game/game_task/object_field_cluster_3/moveset_c_test_fixture.h"

class MovesetDTest : public MovesetCTest {
 public:
  static constexpr u32 MATRIX_STEP = 0x09a8b4d0;
  static constexpr u32 FOLLOW_UP_D = 0x09ba7c70;
  static constexpr u32 EVADE_CHECK_B = 0x09a8b160;
  static constexpr u32 FLAG_CHECK = 0x09a8af58;
  static constexpr u32 DRAIN = 0x09a6a270;
  static constexpr u32 MARKER = 0x09c6f5e8;

 protected:
  u32 pending_answer = 0, evade_answer = 0, allowed = 1;
  bool fake_follow_up_d = true;  // the follow-up check's own tests run it
  f32 marker[4] = {};
  void SetUp() override {
    MovesetCTest::SetUp();
    fake_fn(MATRIX_STEP, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      EXPECT_EQ(reg(R_A1), 7u);
      log.push_back("pending");
      reg(R_V0) = pending_answer;
    });
    if (fake_follow_up_d) {
      fake_fn(FOLLOW_UP_D, [this] {
        EXPECT_EQ(reg(R_A0), PC);
        log.push_back("followd");
      });
    }
    fake_fn(EVADE_CHECK_B, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("evade check");
      reg(R_V0) = evade_answer;
    });
    fake_fn(FLAG_CHECK, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("may");
      reg(R_V0) = allowed;
    });
    fake_fn(DRAIN, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("drain " + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    fake_fn(MARKER, [this] {
      for (u32 i = 0; i < 4; ++i) marker[i] = psp_load_float(reg(R_A0) + 4 * i);
      log.push_back("marker " + std::to_string(reg(R_A1)) + " " + moveset_a_num(guest_regs.f[12]));
    });
  }
};
