// The fixture of the alert-network resident class's action tests: an actor with a virtual table
// whose action change is a fake, every callee of the actions faked and logged with its arguments,
// and layer 0 simulated for the frame tests (its current frame and step per update).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace rt_test {

namespace gt = game::game_task;
namespace ge = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 CHANGE = 0x08C18000;  // the class's change of action (slot +136), faked
constexpr u32 LIST = 0x08C20000;    // the task's list object
constexpr u32 PLAY_STATE = 0x08C30000;
constexpr u32 MENU = 0x08C38000;

class ResidentTTest : public TaskCoreTest {
 protected:
  // Layer 0 as the frame tests see it.
  float frame = 0.0f, frame_step = 1.0f;
  u32 turn_result = 0, ybp = 0, player_slot = 255, player_yaw = 0, record_answer = 0, linked_answer = 0;
  float root_forward = 0.0f;

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, CHANGE);
    psp_store_u32(0x09C121B0, LIST);
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_float(ACTOR + 544, 1.0f);
    auto logged = [this](u32 fn, auto answer) {
      fake_logged(fn, "", answer);
    };
    auto none = [] {};
    for (const u32 fn : std::initializer_list<u32>{gt::actor_set_motion::address, gt::actor_enter_action_0_1_or_0_13::address, CHANGE,
                         gt::actor_set_byte_975::address, gt::actor_gauge0_end::address,
                         gt::actor_gauge0_raise_threshold::address, gt::task_set0_remove::address,
                         ge::record_sequence_reset::address, gt::actor_turn_motion_start_toward::address,
                         gt::actor_begin_action::address, gt::resident_t_raise_alert::address,
                         gt::actor_gauge2_end::address, gt::actor_gauge2_raise_threshold::address,
                         gt::kind_scaled_behaviour_call::address, gt::actor_set_status::address,
                         ge::record_sequence_step::address, ge::tip_trigger::address,
                         gt::actor_create_linked_object::address, gt::actor_release_linked_object::address}) {
      logged(fn, none);
    }
    logged(gt::actor_turn_with_motion::address, [this] { reg(R_V0) = turn_result; });
    logged(gt::yaw_between_points::address, [this] { reg(R_V0) = ybp; });
    logged(gt::actor_update_linked_object::address, [this] { reg(R_V0) = linked_answer; });
    logged(ge::record_mode46_value::address, [this] { reg(R_V0) = record_answer; });
    logged(gt::actor_target_player_in_view::address, [this] {
      reg(R_V0) = player_slot;
      if (player_slot != 255) psp_store_u32(ACTOR + 1124, player_yaw);
    });
    logged(gt::actor_root_motion_scaled::address, [this] {
      psp_store_float(reg(R_A1), 0.0f);
      psp_store_float(reg(R_A1) + 4, 0.0f);
      psp_store_float(reg(R_A1) + 8, root_forward);
      psp_store_float(reg(R_A1) + 12, 0.0f);
    });
    logged(ge::animation_frame_reached_test::address, [this] { reg(R_V0) = frame >= guest_regs.f[12] ? 1 : 0; });
    logged(ge::animation_frame_window_test::address, [this] {
      const float f = guest_regs.f[12];
      reg(R_V0) = f >= frame && f < frame + frame_step ? 1 : 0;
    });
  }

  // One update of the handler at `fn` with the step byte at `step_byte` (a1 as given).
  void update(u32 fn, u32 step_byte, u32 a1 = 0) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // One update without touching the step byte.
  void again(u32 fn, u32 a1 = 0) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(fn);
  }
  void running(bool on) { psp_store_u16(ACTOR + 188, on ? 1 : 0); }
  u32 step() const { return psp_load_u8(ACTOR + 469); }
  u32 timer() const { return psp_load_u32(ACTOR + 1044); }
  u32 yaw() const { return psp_load_u32(ACTOR + 500); }

  // The records that actor_set_motion started, in order, each checked for (actor, r, 0, 0).
  std::vector<u32> motions() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn != gt::actor_set_motion::address) continue;
      EXPECT_EQ(c.a[0], ACTOR);
      out.push_back(c.a[1]);
    }
    return out;
  }
  int ended() const {
    int n = 0;
    for (const guest_call& c : call_log) {
      if (c.fn == gt::actor_enter_action_0_1_or_0_13::address) {
        EXPECT_EQ(c.a[0], ACTOR);
        ++n;
      }
    }
    return n;
  }
  // The change of action the handler asked for, {set, number, mode}; empty when none.
  std::vector<u32> change() const {
    for (const guest_call& c : call_log) {
      if (c.fn == CHANGE) {
        EXPECT_EQ(c.a[0], ACTOR);
        return {c.a[1], c.a[2], c.a[3]};
      }
    }
    return {};
  }
  int count(u32 fn) const {
    int n = 0;
    for (const guest_call& c : call_log) n += c.fn == fn ? 1 : 0;
    return n;
  }
  // The frames the frame tests were asked about, in order.
  std::vector<float> frames_asked() const {
    std::vector<float> out;
    for (const guest_call& c : call_log) {
      if (c.fn == ge::animation_frame_reached_test::address || c.fn == ge::animation_frame_window_test::address) {
        EXPECT_EQ(c.a[0], ACTOR + 128);
        EXPECT_EQ(c.a[1], 0u);
        out.push_back(c.f[0]);
      }
    }
    return out;
  }
};

}  // namespace rt_test
