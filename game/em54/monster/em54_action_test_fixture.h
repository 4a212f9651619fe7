// A fixture for the em54 action handlers: the actor, fakes that log each call of a neighbour
// (what was called and its a1), the layer and step helpers, and a run of one handler call.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace em54_test {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 ACTOR_VTABLE = 0x08C20000;
constexpr u32 ACTOR_REQUEST = 0x08C30000;
constexpr u32 THE_CAMERA = 0x08D10000;

using monster_test::Call;
using Calls = std::vector<Call>;

class Em54ActionTest : public monster_test::MonsterTestOf<Call> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    register_module(game::em54::kit_register_module);
    layer_bits = 0x8000;
    logged(game::game_task::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      blend = guest_regs.r[R_A3];
    });
    logged(game::em54::psp_func_09D211F8::address, "end", [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
    });
    fake_logged(game::game_task::actor_approach_step::address, "approach", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 64u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      log.push_back({"approach", 0});
      guest_regs.r[R_V0] = approach_v0;
    });
    reached_fn = [this](f32 f) { return f <= current ? 1u : 0u; };
    crossed_fn = [this](f32 f) { return f == crossing ? 1u : 0u; };
    frame_test(game::eboot::animation_frame_reached_test::address, "reached", reached_fn);
    frame_test(game::eboot::animation_frame_window_test::address, "crossed", crossed_fn);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    running(true, 0);
    running(true, 1);
  }
  // A fake of a neighbour that takes only the actor (a0): logged with 0.
  void noted(u32 address, const char* what) {
    fake_logged(address, what, [this, what] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
      log.push_back({what, 0});
    });
  }
  // The actor's action-request method (virtual +136), logged as "request G,N" with the mode.
  void fake_request() {
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, ACTOR_VTABLE);
    psp_store_u32(ACTOR_VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, ACTOR_REQUEST);
    log_changes(ACTOR_REQUEST, "request ");
  }
  // The Camera object's request, logged as "camera" with its code.
  void fake_camera() {
    psp_store_u32(CAMERA_PTR, THE_CAMERA);
    fake_logged(game::eboot::camera_shake_from_actor::address, "camera", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], THE_CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
  }
  // A frame test answering by the frame asked (as an integer): answer(frame) -> v0.
  void frame_test(u32 address, const char* what, std::function<u32(f32)>& answer) {
    fake_logged(address, what, [this, what, &answer] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR) << what;
      EXPECT_EQ(guest_regs.r[R_A1], 0u) << what;
      const f32 frame = guest_regs.f[12];
      log.push_back({what, static_cast<u32>(frame)});
      guest_regs.r[R_V0] = answer ? answer(frame) : 0;
    });
  }
  void motion_code(u32 code) { psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code); }
  u32 selector() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  void selector(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_GROUND, s); }
  u32 word(u32 offset) { return psp_load_u32(ACTOR + offset); }
  void word(u32 offset, u32 v) { psp_store_u32(ACTOR + offset, v); }
  f32 real(u32 offset) { return psp_load_float(ACTOR + offset); }
  void real(u32 offset, f32 v) { psp_store_float(ACTOR + offset, v); }

  u32 approach_v0 = 0;
  u32 blend = 0;
  f32 current = -1.0f;   // layer 0's frame for the reached test
  f32 crossing = -1.0f;  // the frame the window test finds crossed
  std::function<u32(f32)> reached_fn;
  std::function<u32(f32)> crossed_fn;
};

inline Call motion(u32 m) { return {"motion", m}; }
inline Call end() { return {"end", 0}; }
inline Call approach() { return {"approach", 0}; }
inline Call reached(u32 f) { return {"reached", f}; }
inline Call crossed(u32 f) { return {"crossed", f}; }

}  // namespace em54_test
