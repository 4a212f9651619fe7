// A trace of the neighbours a task routine calls: each traced fake appends its name and the
// arguments it was given (in decimal), and answers a value the test holds, so one table of
// expected lines checks the calls, their order and their arguments at once.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"

class TaskTraceTest : public TaskCoreTest {
 protected:
  using Trace = std::vector<std::string>;
  struct Traced {
    u32 address;
    const char* name;
    int args;                  // a0, a1, a2, a3, t0, t1, t2, t3 in that order
    const u32* answer = nullptr;  // v0 after the call; nullptr: v0 = 0
  };

  void trace_calls(std::initializer_list<Traced> list) {
    for (const Traced& t : list) {
      fake_fn(t.address, [this, t] {
        static constexpr int arg_regs[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
        std::string line = t.name;
        for (int i = 0; i < t.args; ++i) line += " " + std::to_string(reg(arg_regs[i]));
        trace.push_back(line);
        reg(R_V0) = t.answer != nullptr ? *t.answer : 0;
      });
    }
  }
  // The game's vec3_bits_nonzero: 1 when any of the three words at a0 is non-zero.
  void fake_vec3_bits_nonzero();
  // The neighbours of the task's world update and draw (translated, with their own tests) answered
  // quietly, but for one traced line each: "world_update" and "world_draw". Fakes vec3_bits_nonzero.
  void quiet_world_frame();
  static std::string n(u32 v) { return std::to_string(v); }

  Trace trace;
};

inline void TaskTraceTest::quiet_world_frame() {
  namespace eb = game::eboot;
  namespace gs = game::game_sub;
  namespace gt = game::game_task;
  for (const u32 a : std::initializer_list<u32>
       {eb::players_mark_event::address, gs::actors_collision_prepare::address, eb::music_controller_frame::address,
        eb::player_table_get::address, eb::players_first_step::address, eb::players_second_step::address,
        eb::camera_mode_set::address, eb::render_state_camera_vector_copy::address,
        gs::managed_objects_update::address, gt::task_objects_update::address, eb::area_call_pair_b::address,
        gt::task_actor_timers_b::address, gt::task_actor_timers_a::address, eb::area_record_vcall::address,
        eb::input_object_call_2::address, eb::world_list_submit_visible::address, gs::managed_objects_draw::address,
        eb::area_draw_walk::address, eb::save_flag_6af1a_test::address, gt::task_objects_draw::address})
    fake_fn(a, [] { kit::reg(R_V0) = 0; });
  fake_vec3_bits_nonzero();
  fake_fn(eb::object_virtual_call::address, [this] { trace.push_back("world_update"); });
  fake_fn(eb::stage_draw_queue::address, [this] { trace.push_back("world_draw"); });
}

inline void TaskTraceTest::fake_vec3_bits_nonzero() {
  fake_fn(game::eboot::vec3_bits_nonzero::address, [this] {
    const u32 a = reg(R_A0);
    reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
  });
}
