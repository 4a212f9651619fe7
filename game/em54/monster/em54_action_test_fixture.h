// A fixture for the em54 action handlers: the actor, fakes that log each call of a neighbour
// (what was called and its a1), the layer and step helpers, and a run of one handler call.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace em54_test {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 ACTOR_VTABLE = 0x08C20000;
constexpr u32 ACTOR_REQUEST = 0x08C30000;
constexpr u32 THE_CAMERA = 0x08D10000;

struct Call {
  std::string what;
  u32 arg;
  bool operator==(const Call&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.what << "(" << c.arg << ")"; }
using Calls = std::vector<Call>;

class Em54ActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    logged(game::game_task::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      blend = guest_regs.r[R_A3];
    });
    logged(game::em54::psp_func_09D211F8::address, "end", [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
    });
    fake_fn(game::game_task::actor_approach_step::address, [this] {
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
    layer(0, true);
    layer(1, true);
  }
  // A fake of a neighbour that takes the actor in a0 and logs its a1.
  void logged(u32 address, const char* what, std::function<void()> extra = [] {}) {
    fake_fn(address, [this, what, extra] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
      log.push_back({what, guest_regs.r[R_A1]});
      extra();
    });
  }
  // A fake of a neighbour that takes only the actor (a0): logged with 0.
  void noted(u32 address, const char* what) {
    fake_fn(address, [this, what] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
      log.push_back({what, 0});
    });
  }
  // The actor's action-request method (virtual +136), logged as "request G,N" with the mode.
  void fake_request() {
    psp_store_u32(ACTOR, ACTOR_VTABLE);
    psp_store_u32(ACTOR_VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, ACTOR_REQUEST);
    fake_fn(ACTOR_REQUEST, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"request " + std::to_string(guest_regs.r[R_A1]) + "," + std::to_string(guest_regs.r[R_A2]),
                     guest_regs.r[R_A3]});
    });
  }
  // The Camera object's request, logged as "camera" with its code.
  void fake_camera() {
    psp_store_u32(CAMERA_PTR, THE_CAMERA);
    fake_fn(game::eboot::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], THE_CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
  }
  // A frame test answering by the frame asked (as an integer): answer(frame) -> v0.
  void frame_test(u32 address, const char* what, std::function<u32(f32)>& answer) {
    fake_fn(address, [this, what, &answer] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR) << what;
      EXPECT_EQ(guest_regs.r[R_A1], 0u) << what;
      const f32 frame = guest_regs.f[12];
      log.push_back({what, static_cast<u32>(frame)});
      guest_regs.r[R_V0] = answer ? answer(frame) : 0;
    });
  }
  // One call of the handler at `address` in step `s` with a1 = `a1`; what it called.
  Calls at(u32 address, u32 s, u32 a1 = 0) {
    log.clear();
    step(s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    call(address);
    return log;
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  void layer(u32 n, bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 0x8001 : 0x8000); }
  void motion_code(u32 code) { psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code); }
  u32 selector() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  void selector(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_GROUND, s); }
  u32 flags() { return psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS); }
  u32 word(u32 offset) { return psp_load_u32(ACTOR + offset); }
  void word(u32 offset, u32 v) { psp_store_u32(ACTOR + offset, v); }
  f32 real(u32 offset) { return psp_load_float(ACTOR + offset); }
  void real(u32 offset, f32 v) { psp_store_float(ACTOR + offset, v); }

  Calls log;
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
