// The fixture of move set E's routine tests: move set C's logging fakes, and the pending
// reaction, the cancel window, the permission test, the evade try and the item routines faked
// by address; the answers are set by the test.
#pragma once

#include "game/game_task/object_field_cluster_3/moveset_c_test_fixture.h"

class MovesetETest : public MovesetCTest {
 public:
  static constexpr u32 LAYOUT_SET = 0x09a8b550;
  static constexpr u32 CANCEL_E = 0x09ba8d30;
  static constexpr u32 FLAG_CHECK = 0x09a8af58;
  static constexpr u32 EVADE_TRY = 0x09a8b000;
  static constexpr u32 ITEM_CHECK = 0x09aa6d70;
  static constexpr u32 ITEM_USE = 0x09aa7480;

 protected:
  u32 pending_answer = 0, allowed = 1;
  bool fake_cancel_e = true;  // the cancel window's own tests run it
  void SetUp() override {
    MovesetCTest::SetUp();
    fake_fn(LAYOUT_SET, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      EXPECT_EQ(reg(R_A1), 5u);
      log.push_back("pending");
      reg(R_V0) = pending_answer;
    });
    if (fake_cancel_e) {
      fake_fn(CANCEL_E, [this] {
        EXPECT_EQ(reg(R_A0), PC);
        log.push_back("cancel");
      });
    }
    fake_fn(FLAG_CHECK, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("may");
      reg(R_V0) = allowed;
    });
    fake_fn(EVADE_TRY, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("evade try");
    });
    fake_fn(ITEM_CHECK, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("item check " + std::to_string(reg(R_A1)));
    });
    fake_fn(ITEM_USE, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("item use " + std::to_string(reg(R_A1)));
    });
  }
};
