// The fixture of move set B's routine tests: move set A's logging fakes, the window test with
// its layer, and the callees of the shots, loads and commands faked by address, each logging
// its call as a line; the answers of the variant lookup, the load level, the shot level, the
// burst test, the pouch question and the skills are set by the test.
#pragma once

#include <string>
#include <vector>

#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/globals.h"

// Lets guest routines run against host lambdas placed at the addresses of their callees. SetUp
// runs the base fixture's set-up first, then seeds guest memory with a game state and a method
// table for the character, and installs the lambdas. Each lambda checks its fixed arguments; some
// add a line to log, so a test can compare the order and values of calls, while others only answer
// in v0. The answers are members read at the moment of the call, so a test can change them after
// SetUp. The checks are non-fatal, so a run goes on past a wrong argument.
class MovesetBTest : public MovesetATest {
 public:
  static constexpr u32 GAME_STATE = 0x08C70000;
  static constexpr u32 LOCAL = 2;
  static constexpr u32 VTABLE = 0x08A60000;
  static constexpr u32 CHANGE = 0x08A70000;
  static constexpr u32 STEP_B = 0x09a8b328;
  static constexpr u32 TILT_1408 = 0x09ba4240;
  static constexpr u32 UPDATE_B = 0x09a67910;
  static constexpr u32 VARIANT_FIND = 0x09ba43f8;
  static constexpr u32 SHOT_SPAWN = 0x09b63710;
  static constexpr u32 GUEST_CAMERA_2784 = 0x088130c4;
  static constexpr u32 SKILL_LIST = 0x088d6a1c;
  static constexpr u32 KIND_SWITCH = 0x0884fa5c;
  static constexpr u32 ITEM_GIVE = 0x088d72a4;
  static constexpr u32 KIND_SPAWN = 0x09ca8098;
  static constexpr u32 LOAD_LEVEL = 0x09ba4158;
  static constexpr u32 ATTACH = 0x09c6b460;
  static constexpr u32 HANDLER = 0x09a67778;
  static constexpr u32 KIND_DISPATCH = 0x09aa5eb0;
  static constexpr u32 SET_800 = 0x09a8b478;
  static constexpr u32 SHOT_LEVEL = 0x09a6f598;
  static constexpr u32 FLAG_MASK = 0x08865c88;
  static constexpr u32 BURST = 0x09ba42e8;

 protected:
  // At -1 a layer 1 query for frame 0 or later is answered 0, until the test names a frame.
  f32 passing1 = -1.0f;  // the frame the window test reports as passed on layer 1
  // These go back in v0 unchanged; with the default 0 the lookup picks record 0 and the yes/no
  // questions answer no.
  u32 variant = 0, load_level = 0, shot_level = 0, burst = 0, pouch_answer = 0, kind_answer = 0, flags_answer = 0;
  std::vector<u32> skills;
  void SetUp() override {
    MovesetATest::SetUp();
    // Routines reach the game state through this pointer word. The player number at +40 and the
    // character's own at +486 are both 2, so the character starts out as the local player.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u8(GAME_STATE + 40, LOCAL);
    psp_store_u16(PC + 486, LOCAL);
    // The character's first word is its method table. Only the entry at +108 is filled here, so an
    // indirect call through that slot lands in the "change" lambda.
    psp_store_u32(PC, VTABLE);
    psp_store_u32(VTABLE + 108, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("change " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PC + 128);
      // The query is logged before it is answered, so windows that did not pass show up in the log
      // too, with their layer.
      log.push_back("window" + std::to_string(reg(R_A1)) + " " + moveset_a_num(guest_regs.f[12]));
      // The match is exact and per layer: with passing = 44 and passing1 = -1, a query for 44
      // gives 1 on layer 0 and 0 on layer 1. A test must set precisely the frame value the routine
      // asks for.
      reg(R_V0) = guest_regs.f[12] == (reg(R_A1) == 1 ? passing1 : passing) ? 1 : 0;
    });
    fake_fn(STEP_B, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("tilt " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(TILT_1408, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("tilt 1408");
    });
    fake_fn(UPDATE_B, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("neutral_b " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(VARIANT_FIND, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = variant;
    });
    fake_fn(SHOT_SPAWN, [this] {
      EXPECT_EQ(reg(R_A0), TOM);
      EXPECT_EQ(reg(R_A1), PC);
      // The fifth integer argument travels in t0 and the first float in f12, so both are read from
      // there rather than from the stack.
      log.push_back("shot " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " +
                    std::to_string(reg(R_T0)) + " " + moveset_a_num(guest_regs.f[12]));
    });
    fake_fn(GUEST_CAMERA_2784, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), PC);
      log.push_back("camera2 " + std::to_string(reg(R_A1)));
    });
    // Answers 1 when the asked id is in skills and 0 otherwise, so an empty list means no skill.
    // The query leaves no log line, and a repeated id changes nothing.
    fake_fn(SKILL_LIST, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = 0;
      for (u32 s : skills) {
        if (s == reg(R_A1)) reg(R_V0) = 1;
      }
    });
    fake_fn(KIND_SWITCH, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = pouch_answer;
    });
    fake_fn(ITEM_GIVE, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      // The middle value is printed as signed, so taking one away reads as -1 and not 4294967295.
      log.push_back("give " + std::to_string(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(KIND_SPAWN, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("smoke " + std::to_string(reg(R_A1)));
    });
    fake_fn(LOAD_LEVEL, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      // The argument is logged, but the answer does not depend on it: every query gets load_level.
      log.push_back("level " + std::to_string(reg(R_A1)));
      reg(R_V0) = load_level;
    });
    fake_fn(ATTACH, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("attach " + std::to_string(reg(R_A1)));
    });
    fake_fn(HANDLER, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("handler " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(KIND_DISPATCH, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = kind_answer;
    });
    fake_fn(SET_800, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("set800");
    });
    fake_fn(SHOT_LEVEL, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("shot level " + std::to_string(reg(R_A1)));
      reg(R_V0) = shot_level;
    });
    fake_fn(FLAG_MASK, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      // The mask is checked and not logged, so a routine that asks for other bits fails here even
      // when flags_answer would suit it.
      EXPECT_EQ(reg(R_A1), 0x02001600u);
      reg(R_V0) = flags_answer;
    });
    fake_fn(BURST, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = burst;
    });
  }
  // Variant record V: its power factor, shot count and burst pattern.
  void variant_record(u32 v, f32 power, u32 shots, u32 pattern) {
    // Records lie 12 bytes apart: for v = 2 the power goes to +28, the shot count to +32 and the
    // pattern to +33. The two counts are stored as single bytes.
    psp_store_float(EQUIP_VARIANTS + 12 * v + 4, power);
    psp_store_u8(EQUIP_VARIANTS + 12 * v + 8, shots);
    psp_store_u8(EQUIP_VARIANTS + 12 * v + 9, pattern);
  }
  void at_step(u32 s) { psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, s); }
};
