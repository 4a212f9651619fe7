// The fixture of move set A's action routine tests: every shared step's callee faked by
// address, each logging its call as a line; layer 0's frame, the frame the window test reports
// as passed and the reaction resolver's answer are set by the test.
#pragma once

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

inline std::string moveset_a_num(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

class MovesetATest : public GuestTest {
 public:
  static constexpr u32 PC = 0x08A00000;
  static constexpr u32 TOM = 0x08A40000;
  static constexpr u32 CAMERA = 0x08A50000;
  static constexpr u32 A1406 = 0x09ba0bd8;
  static constexpr u32 A1407 = 0x09ba1008;
  static constexpr u32 A1428 = 0x09ba14d8;
  static constexpr u32 ANIM_STEP = 0x09a6f4c0;
  static constexpr u32 NEUTRAL = 0x09a677f8;
  static constexpr u32 FOLLOW_UP = 0x09ba2d68;
  static constexpr u32 RESOLVE = 0x09ba31e8;
  static constexpr u32 SPAWN_FOR_ACTOR = 0x09c5f6e0;
  static constexpr u32 SPAWN_CLASS00 = 0x09c571d0;
  static constexpr u32 SPAWN_TASK_OBJECT = 0x09b62e48;

 protected:
  std::vector<std::string> log;
  f32 frame = 0.0f;     // layer 0's current frame
  f32 passing = -1.0f;  // the frame the window test reports as passed
  u32 resolved = 0;
  bool fake_resolver = true;  // the resolver's own tests run it
  bool fake_follow_up = true;  // and the follow-up check's its own
  u32 forward_w = 0xFFFFFFFF;  // the fourth word of the last forward point
  u32 forward_pattern = 0;     // what the dead stack held there
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gt::kit_register_module);
    psp_store_u32(0x09C18FD0, TOM);
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("motion " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(eb::actor_layer_motion_timer_update::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("apply");
    });
    fake_fn(SPAWN_TASK_OBJECT, [this] {
      EXPECT_EQ(reg(R_A0), TOM);
      EXPECT_EQ(reg(R_A1), PC);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("attack " + std::to_string(reg(R_A2)));
    });
    fake_fn(ANIM_STEP, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("mode " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(NEUTRAL, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("neutral " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), PC);
      log.push_back("camera " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PC + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PC + 128);
      log.push_back("window " + moveset_a_num(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] == passing ? 1 : 0;
    });
    if (fake_follow_up) fake_fn(FOLLOW_UP, [this] { log.push_back("follow " + std::to_string(reg(R_A1))); });
    if (fake_resolver) {
      fake_fn(RESOLVE, [this] {
        log.push_back("resolve " + std::to_string(reg(R_A1)));
        reg(R_V0) = resolved;
      });
    }
    fake_fn(SPAWN_FOR_ACTOR, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("spawn " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(SPAWN_CLASS00, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), 1u);
      forward_w = psp_load_u32(reg(R_A2) + 12);
      forward_pattern = GuestTest::stack_pattern(reg(R_A2) + 12);
      log.push_back("forward " + moveset_a_num(psp_load_float(reg(R_A2))) + " " + moveset_a_num(psp_load_float(reg(R_A2) + 4)) + " " +
                    moveset_a_num(psp_load_float(reg(R_A2) + 8)));
    });
  }
  void running(bool on) { psp_store_u16(PC + PLAYER_CHARACTER_LAYER0_FLAGS, on ? 0xFF01 : 0xFF00); }
  void run(u32 routine, u32 variant) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = variant;
    enter(routine);
  }
  // call() with a pattern below sp, so that a frame slot read back from the wrong offset shows,
  // and ra checked: call() enters with ra = 0, which a routine restores before it returns.
  void enter(u32 routine) {
    call(routine);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored";
  }
  u32 step() { return psp_load_u8(PC + PLAYER_CHARACTER_ACTION_STEP); }
};

