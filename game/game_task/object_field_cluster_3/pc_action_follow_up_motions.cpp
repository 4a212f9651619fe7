// The player character's motions 1413 and 1414: each creates its task object, gives way to the
// interruption the matrix step requests, ends through the common end of an action, and chains a
// follow-up from input buffered in a frame window (1413 also slides forward in variant 1).
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/pc_action_set.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {
namespace {

// Must differ from the three latch codes below, since the playing step compares against it to
// decide between reading input and acting on a stored choice.
constexpr u32 LATCH_NONE = 255;
constexpr u32 LATCH_COMMAND = 4;    // command 1: requests (1, 4)
constexpr u32 LATCH_CROSS = 18;     // cross: requests (1, 18) once the gauge affords it
constexpr u32 LATCH_HELD = 19;      // command state 2: requests (1, 19)
constexpr u32 INTERRUPT_NUMBER = 16;
constexpr f32 SLIDE_STEP = 3.0f;    // local z per frame, variant 1 before frame 50

}  // namespace

// cx_object_matrix_step (character, 16): v0 1 when it has requested (1, 16, 0).
#define FUM_INTERRUPTED(n, CH) KIT_CALL_NOADDR_WITH(n, cx_object_matrix_step, kit::reg(CH), INTERRUPT_NUMBER)

// 0x09bb5730 pc_action_motion_1413: a0 the character, a1 the variant (0; any other takes the
// lead-in 1014, and 1 slides). 16-byte frame: ra +12, s1 the character +8, s0 the variant +4.
KIT_BODY(pc_action_motion_1413) {
  // Step 0 sets up, step 1 waits for the lead-in to end, and any later step plays motion 1413. The
  // step stays in v0 across the first two tests because each branch that makes calls also returns;
  // past them, v0 holds call results.
  KIT_BEGIN(pc_action_motion_1413);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V0) = pc_set::step_of(kit::reg(R_S1));
  if (kit::reg(R_V0) == 0) {
    // Emptied before the motion starts, because a code left from an earlier action would skip the
    // input window and be acted on from frame 44.
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, LATCH_NONE);
    if (kit::reg(R_S0) == 0) {
      // Without a lead-in there is nothing to wait for, so variant 0 goes past step 1 and creates
      // its task object at once.
      pc_set::set_step(kit::reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1413, 4, 0);
      KIT_CALL_NOADDR_WITH(2, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), TASK_OBJECT_KIND_1413, 0);
    } else {
      pc_set::set_step(kit::reg(R_S1), 1);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1014, 2, 0);
      if (psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_REQUEST) != 0) {
        // Cleared before the attach, so one marker leads to one attach and a later start does not
        // repeat it.
        psp_store_u16(kit::reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
        KIT_CALL_NOADDR_WITH(4, game_sub::managed_object_attach_joint, kit::reg(R_S1), 4);
      }
    }
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    pc_set::set_action_flag(kit::reg(R_S1));
    KIT_FRAME_RETURN();
  }
  if (kit::reg(R_V0) == 1) {
    // While the lead-in runs, neither the interruption nor any input is looked at.
    if (pc_set::motion_running(kit::reg(R_S1))) KIT_FRAME_RETURN();
    pc_set::set_step(kit::reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1413, 4, 24);
    // Created here and not in step 0, so that on this path the object appears together with motion
    // 1413, not with the lead-in.
    KIT_CALL_NOADDR_WITH(8, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), TASK_OBJECT_KIND_1413, 0);
    KIT_FRAME_RETURN();
  }
  FUM_INTERRUPTED(9, R_S1);
  // The interruption has already requested its action, so the frame must stop here; going on could
  // add an end or a follow-up request on top of it.
  if ((kit::reg(R_V0) & 0xFF) == 1) KIT_FRAME_RETURN();
  if (!pc_set::motion_running(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  // Input is read only while the latch is empty, so the first choice stands and later presses
  // cannot replace it. A cross at frame 40 stores 18, which then waits until frame 44.
  if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) == LATCH_NONE) {
    // The window [34, 64): the first rule that holds latches its follow-up.
    guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    // The first test must have passed and the second must not: frame 63.9 still latches, frame 64
    // does not. Each threshold travels in f12, which is set again before every call.
    if ((kit::reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (64.0f); KIT_CALL_NOADDR_WITH(12, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((kit::reg(R_V0) & 0xFF) == 0) {
        const u32 pc = kit::reg(R_S1);
        // Order decides when several inputs arrive together: command 1 with cross stores 4, not
        // 18. The gauge is not looked at yet, so an unaffordable cross still takes the latch and
        // shuts out the other two.
        if (psp_load_u32(pc + PLAYER_CHARACTER_STATE_4384) == 1 && psp_load_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK) == 0 && !pc_set::trigger_kept(pc)) {
          psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, LATCH_COMMAND);
        } else if (pc_set::pressed(pc, PLAYER_CHARACTER_PAD_CROSS)) {
          psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, LATCH_CROSS);
        } else if (psp_load_u32(pc + PLAYER_CHARACTER_HELD_COMMAND) == 2) {
          psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, LATCH_HELD);
        }
      }
    }
  } else {
    // A choice latched before 44 is held until then; one latched later, say at frame 50, is acted
    // on in the next frame that reaches this branch, since latching and acting are alternatives
    // within one frame.
    guest_regs.f[12] = (44.0f); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((kit::reg(R_V0) & 0xFF) != 0) {
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470);
      if (kit::reg(R_V0) == LATCH_CROSS) {
        // With too little gauge nothing is requested and the latch stays 18, so the gauge is
        // tested again on the next frame.
        if (pc_set::gauge_affords(kit::reg(R_S1))) KIT_CALL_NOADDR_WITH(14, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 18, 4);
      } else if (kit::reg(R_V0) == LATCH_COMMAND) {
        // The refresh comes before the request, as in the choosers' command 1 rule.
        KIT_CALL_NOADDR_WITH(15, pc_item_slot_param_refresh, kit::reg(R_S1));
        KIT_CALL_NOADDR_WITH(16, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 4, 4);
      } else if (kit::reg(R_V0) == LATCH_HELD) {
        KIT_CALL_NOADDR_WITH(17, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 19, 4);
      }
      // Returns even when no request was made, so a waiting latch also ends the slide from frame
      // 44 on.
      KIT_FRAME_RETURN();
    }
  }
  // Variant 2 takes the lead-in but does not slide.
  if (kit::reg(R_S0) == 1) {
    guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(18, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((kit::reg(R_V0) & 0xFF) == 0) {
      const f32 local[3] = {0.0f, 0.0f, SLIDE_STEP};
      f32 world[3];
      // Turns the local forward step into world space. If the third orientation row is (0.5, 0.25,
      // -2), the step becomes (1.5, 0.75, -6); only x and z are added below, so the slide never
      // changes the height.
      player_action::orientation_transform(kit::reg(R_S1), local, world);
      const u32 position = kit::reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
      psp_store_float(position, psp_load_float(position) + world[0]);
      psp_store_float(position + VEC4_Z, psp_load_float(position + VEC4_Z) + world[2]);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb5aa8 pc_action_motion_1414: a0 the character. 16-byte frame: ra +12, s0 the character +8.
KIT_BODY(pc_action_motion_1414) {
  KIT_BEGIN(pc_action_motion_1414);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Any step other than 0 counts as playing. This motion has no lead-in and no latch.
  if (pc_set::step_of(kit::reg(R_S0)) == 0) {
    pc_set::set_step(kit::reg(R_S0), 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1414, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), TASK_OBJECT_KIND_1414, 0);
    KIT_FRAME_RETURN();
  }
  FUM_INTERRUPTED(4, R_S0);
  if ((kit::reg(R_V0) & 0xFF) == 1) KIT_FRAME_RETURN();
  if (!pc_set::motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  // Nothing is buffered here: cross must be newly pressed in a frame from 80 on, so a press at
  // 79.5 is lost. The window has no upper bound except the end of the motion, which was tested
  // above.
  guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((kit::reg(R_V0) & 0xFF) != 0 && pc_set::pressed(kit::reg(R_S0), PLAYER_CHARACTER_PAD_CROSS) &&
      pc_set::gauge_affords(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 18, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
