// The fixture of move set C's handler and support tests: move set B's logging fakes, and the
// resolver, cancel window, charge tick, direction test, charge effect, flag setter and camera
// heading faked by address; the answers are set by the test.
#pragma once

#include "game/game_task/object_field_cluster_3/moveset_b_test_fixture.h"
#include "game_records/eboot/player_character.h"

class MovesetCTest : public MovesetBTest {
 public:
  static constexpr u32 RESOLVE_C = 0x09ba6598;
  static constexpr u32 CANCEL = 0x09ba6220;
  static constexpr u32 TICK = 0x09ba66d0;
  static constexpr u32 STEP_A = 0x09a8b690;
  static constexpr u32 CLASS06 = 0x09c60ca0;
  static constexpr u32 FLAGS_SET = 0x08865a64;
  static constexpr u32 GUEST_CAMERA_HEADING = 0x088147c8;
  static constexpr u32 RESET_MODIFIERS = 0x09a8bb90;

 protected:
  u32 resolved_c = 0;   // moveset_c_sub_mode_resolve's answer
  u32 dirs = 0;         // the direction masks cx_object_step_a answers 1 for
  u32 heading = 0;      // camera_heading_get's answer
  u32 mask_answer = 0;  // actor_flag_mask_test's answer
  bool fake_support = true;  // the support routines' own tests run them
  void SetUp() override {
    MovesetBTest::SetUp();
    if (fake_support) fake_support_routines();
    fake_fn(STEP_A, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("dir " + std::to_string(reg(R_A1) >> 20));
      reg(R_V0) = (reg(R_A1) & dirs) != 0 ? 1 : 0;
    });
    fake_fn(CLASS06, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("effect " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + moveset_a_num(guest_regs.f[12]));
    });
    fake_fn(FLAGS_SET, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("flags " + std::to_string(reg(R_A1)));
    });
    fake_fn(GUEST_CAMERA_HEADING, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      reg(R_V0) = heading;
    });
    fake_fn(FLAG_MASK, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("mask " + std::to_string(reg(R_A1)));
      reg(R_V0) = mask_answer & reg(R_A1);
    });
    fake_fn(RESET_MODIFIERS, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("reset");
    });
  }
  // The reaction resolver, the cancel window and the charge tick, faked for the handlers' tests.
  void fake_support_routines() {
    fake_fn(RESOLVE_C, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("resolve");
      reg(R_V0) = resolved_c;
    });
    fake_fn(CANCEL, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("cancel " + std::to_string(reg(R_A1)));
    });
    fake_fn(TICK, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("tick");
    });
  }
  void local(bool on) { psp_store_u16(PC + 486, on ? LOCAL : LOCAL + 1); }
  // The held follow-up condition: bit 8 of +1040 and the charge button.
  void held(bool on) {
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, on ? 0x8 : 0);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, on ? 0x200 : 0);
  }
  void command(u32 c) { psp_store_u32(PC + 4384, c); }
};
