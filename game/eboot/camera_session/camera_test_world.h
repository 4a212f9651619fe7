// The guest world the camera controller tests share: a Camera with its focus actor, setup record
// and GameState, stale stack words, and the neighbours of the controllers faked by address with
// answers a test can set.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "game/eboot/camera_session/camera_controller.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace camera_test {

namespace eb = game::eboot;

constexpr u32 CAM = 0x09998D30;
constexpr u32 STATE = 0x08B00000;
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SETUP = 0x08D00000;
constexpr u32 MAP = 0x08D80000;

inline u32 controller(u32 k) { return CAM + CAMERA_VIEWS + CAMERA_CONTROLLER_SIZE * k; }

class CameraWorld : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(CAMERA_PTR, CAM);
    psp_store_u32(CAM + CAMERA_FOCUS_ACTOR, ACTOR);
    psp_store_u32(CAM + CAMERA_ZONE_ENTRY, SETUP);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
  }
  void put(u32 a, f32 v) { psp_store_float(a, v); }
  void put3(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
  f32 at(u32 a) const { return psp_load_float(a); }
  // A fake whose float result f0 comes from `answer`.
  void fake_float(u32 address, std::function<f32()> answer) {
    fake_fn(address, [answer] { guest_regs.f[0] = answer(); });
  }
  void fake_word(u32 address, std::function<u32()> answer) {
    fake_fn(address, [answer] { guest_regs.r[R_V0] = answer(); });
  }
};

}  // namespace camera_test
