// A fixture for the em75 action handlers: the actor with its virtual action request, and fakes
// that log each call of a neighbour (what was called and one argument), with frame tests that
// answer from a set of frames.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace em75_test {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 ACTION_REQUEST = 0x08C30000;

using monster_test::Call;
inline Call request(u32 group, u32 index, u32 mode) {
  return {"request " + std::to_string(group) + "," + std::to_string(index), mode};
}
using Log = std::vector<Call>;

class Em75StepTest : public monster_test::MonsterTestOf<Call> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em75::kit_register_module, VTABLE, ACTION_REQUEST);
    log_changes(ACTION_REQUEST, "request ");
    layer_bits = 0x8000;
    logged(game::game_task::actor_set_motion::address, "motion", [this] {
      log.back().what += "@" + std::to_string(guest_regs.r[R_A3]);
      if (guest_regs.r[R_A2] != 0) log.back().what += "/" + std::to_string(guest_regs.r[R_A2]);
    });
    fake_logged(game::em75::em75_action_finish::address, "finish", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      log.push_back({"finish", 0});
    });
    frame_test(game::eboot::animation_frame_window_test::address, "window", crossed);
    frame_test(game::eboot::animation_frame_reached_test::address, "reached", reached);
  }
  // A fake of a neighbour that takes only the actor (a0): logged with 0.
  void noted(u32 address, const char* what) {
    fake_logged(address, what, [this, what] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
      log.push_back({what, 0});
    });
  }
  // A fake that logs f12 as an integer, for the spawners that take a size.
  void sized(u32 address, const char* what) {
    fake_logged(address, what, [this, what] { log.push_back({what, static_cast<u32>(guest_regs.f[12] * 10.0f)}); });
  }
  // A frame test that answers 1 for the frames in its set; not logged (the callers' effects are).
  void frame_test(u32 address, const char* what, std::set<f32>& answers) {
    fake_fn(address, [what, &answers] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR) << what;
      EXPECT_EQ(guest_regs.r[R_A1], 0u) << what;
      guest_regs.r[R_V0] = answers.count(guest_regs.f[12]) ? 1 : 0;
    });
  }
  // One call of the handler at ADDRESS in step S with a1 = A1; the calls it made.
  Log at(u32 address, u32 s, u32 a1 = 0xDEAD0005) { return run_at(address, s, a1); }
  using MonsterTestOf::step;
  void step(u32 s) { set_step(s); }
  void kind(u32 k) { psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k); }
  u8 byte(u32 offset) { return psp_load_u8(ACTOR + offset); }
  void set_byte(u32 offset, u32 v) { psp_store_u8(ACTOR + offset, v); }
  u32 flags() { return psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS); }
  // The start's fields before a call at step 0 (posture 2, every flag bit set).
  void dirty_start() {
    set_byte(GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  void expect_started(u32 posture = 0) {
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), posture);
    EXPECT_EQ(flags(), 0xFFFFFFFDu);
  }

  std::set<f32> crossed, reached;
};

// actor_set_motion(actor, m, blend, from) as logged.
inline Call motion(u32 m, u32 from = 0, u32 blend = 0) {
  return {"motion@" + std::to_string(from) + (blend ? "/" + std::to_string(blend) : ""), m};
}
inline const Call FINISH{"finish", 0};

}  // namespace em75_test
