// One frame of play: the fade overlay, then the world update (or, while paused, the paused step),
// then the world draw, each a fixed order of calls on the records behind the game's guest words.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

// Follows the pointer in EVENT_OBJECT_PTR and reads the event object's requested word, both loaded
// again at each use, so the tests within one frame can differ if a call between them changes the
// word. The pointer must already be set.
bool in_event() { return word(word(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED) != 0; }

}  // namespace

// 0x09a62640 task_frame_run: a0 = GameTask. GameTask in s0.
constexpr kit::frame_layout FRAME_OF_TASK_FRAME_RUN{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_frame_run) {
  KIT_BEGIN(task_frame_run);
  KIT_FRAME_OPEN(FRAME_OF_TASK_FRAME_RUN);
  // Later calls need a0 for their own arguments, so the task is kept in s0, whose old value the
  // frame saves, and is copied back before each call that takes it.
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, task_fade_overlay_draw);
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::save_flag_6af1a_test);
  // Only the low byte of the result decides: 0x101 takes the paused step, while 0x100 takes the
  // world update although the word is not zero.
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, task_paused_step);
    reg(R_A0) = word(GAME_STATE_PTR);
    // Comes after the paused step, and task_world_draw then runs the flag test again instead of
    // reusing this branch's result, so the draw sees the state that this call leaves.
    KIT_CALL_NOADDR(4, eboot::save_byte_6af1a_expire);
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, task_world_update);
    KIT_CALL_NOADDR(6, game_sub::actors_post_update);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, task_world_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a626b8 task_world_update: a0 = GameTask. GameTask in s0. The event word is read afresh for
// the player handler and for the collision preparation.
constexpr kit::frame_layout TASK_WORLD_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_world_update) {
  KIT_BEGIN(task_world_update);
  KIT_FRAME_OPEN(TASK_WORLD_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // Loaded ahead of the test because both branches take the player manager; in_event reads memory
  // only and leaves a0 alone.
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  if (!in_event()) {
    KIT_CALL_NOADDR(1, eboot::object_virtual_call);
  } else {
    KIT_CALL_NOADDR(2, eboot::players_mark_event);
  }
  reg(R_A0) = word(TASK_ACTOR_SLOTS_PTR);
  KIT_CALL_NOADDR(3, task_actor_hook_run);
  // Only the preparation depends on the event word; the collision pass below runs in either case.
  if (!in_event()) KIT_CALL_NOADDR(4, game_sub::actors_collision_prepare);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(5, eboot::music_controller_frame);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_collision_pass);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(7, eboot::players_first_step);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(8, eboot::players_second_step);
  reg(R_A0) = word(CAMERA_PTR);
  KIT_CALL_NOADDR(9, eboot::camera_mode_set);
  reg(R_A0) = word(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(10, eboot::render_state_camera_vector_copy);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(11, game_sub::managed_objects_update);
  reg(R_A0) = word(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(12, task_objects_update);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(13, eboot::area_call_pair_b);
  reg(R_A0) = word(TASK_ACTOR_SLOTS_PTR);
  // The b timers run before the a timers, and both sit between the two area calls, a place the
  // frame test pins down.
  KIT_CALL_NOADDR(14, task_actor_timers_b);
  reg(R_A0) = word(TASK_ACTOR_SLOTS_PTR);
  KIT_CALL_NOADDR(15, task_actor_timers_a);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(16, eboot::area_record_vcall);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(17, eboot::menu_context_frame_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a627c8 task_paused_step: a0 not read.
constexpr kit::frame_layout TASK_PAUSED_STEP_FRAME{16, {{R_RA, 12}}};
KIT_BODY(task_paused_step) {
  KIT_BEGIN(task_paused_step);
  KIT_FRAME_OPEN(TASK_PAUSED_STEP_FRAME);
  // The same call ends task_world_update, so the menu is updated on paused and unpaused frames
  // alike.
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(1, eboot::menu_context_frame_update);
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::pause_screen_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a627f8 task_world_draw: a0 not read.
constexpr kit::frame_layout FRAME_OF_TASK_WORLD_DRAW{16, {{R_RA, 12}}};
KIT_BODY(task_world_draw) {
  KIT_BEGIN(task_world_draw);
  KIT_FRAME_OPEN(FRAME_OF_TASK_WORLD_DRAW);
  // The condition covers this one call; the rest of the draw also runs while the event word is
  // set.
  if (!in_event()) KIT_CALL_NOADDR(1, eboot::input_object_call_2);
  KIT_CALL_NOADDR(2, memory_list3_run);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(3, game_sub::managed_objects_draw);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(4, eboot::area_draw_walk);
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(5, eboot::save_flag_6af1a_test);
  // Hands on the whole word, not its low byte, so 0x101 arrives as 0x101. It is taken from v0
  // here, before another call can replace it.
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = word(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(6, task_objects_draw);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(7, eboot::stage_draw_queue);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
