// The player character's pose actions (action group 6): poses held until the local player tilts
// the stick, the game mode ends them or another pose is chosen, two with extra work (the facing
// mark at the area's reference point, the charge that id 44 allows), and two that end with their
// motion. Main thread only, while the task overlay is loaded.
//
// Every handler takes the character in a0 and opens a 16-byte frame with ra at +12 and s0 (the
// character across its calls) at +8.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/facing_yaw.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_sub/area_orb_entry.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 POSE_HOLD_FRAMES = 60;
constexpr u32 STICK_ENDS_POSE = 40;  // PLAYER_CHARACTER_STICK_MAGNITUDE that ends a held pose
constexpr u32 POSE_NEXT_GROUP = 6;   // pose_until_frame_90 hands over to action (6, 4)
constexpr u32 POSE_NEXT_NUMBER = 4;
constexpr u32 FLAG_SECOND_MOTION = 0x20000;  // held during pose_two_motion_sequence's second motion

constexpr u32 FACING_TOLERANCE = 6144;          // 33.75 degrees either way
constexpr u32 FACING_MARK_TIMER = 300;

constexpr u32 CHARGE_ID = 44;                   // in the character's id list: the charge counts
constexpr u32 CHARGE_FRAMES = 150;
constexpr u32 CHARGE_BONUS = 15;
constexpr u32 CHARGE_BONUS_FRAMES = 600;
constexpr f32 CHARGE_SPAWN_VALUE = 4.0f;

bool stick_tilted_for_end(u32 pc) { return psp_load_u16(pc + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_ENDS_POSE; }
// A hold counter counts down to 0 and stays there.
void count_down_word(u32 at) {
  const u32 v = psp_load_u32(at);
  if (kit::as_signed(v) > 0) psp_store_u32(at, kit::sub(v, 1));
}

// The yaw that faces from the character to the area's reference point.
u32 yaw_toward_point(u32 pc, u32 area) {
  const f32 dx = psp_load_float(area + AREA_MANAGER_ORB_POSITION) - psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD);
  const f32 dz = psp_load_float(area + AREA_MANAGER_POINT_Z) - psp_load_float(pc + PLAYER_CHARACTER_Z);
  return kit::add(direction_units(dx, dz), 0x4000) & 0xFFFF;
}

}  // namespace

// The start of a held pose (step 0): step 1 and the pose motion on layer 0, its timer and the
// plain animation mode.
#define POSE_START(N, CODE, BLEND)                               \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);     \
  reg(R_A0) = reg(R_S0);                                         \
  reg(R_A1) = (CODE);                                            \
  reg(R_A2) = (BLEND);                                           \
  reg(R_A3) = 0;                                                 \
  KIT_CALL_NOADDR(N##1, eboot::actor_layer_motion_code_set);     \
  reg(R_A0) = reg(R_S0);                                         \
  reg(R_A1) = 0;                                                 \
  KIT_CALL_NOADDR(N##2, eboot::actor_layer_motion_timer_update); \
  reg(R_A0) = reg(R_S0);                                         \
  reg(R_A1) = 0;                                                 \
  reg(R_A2) = 0;                                                 \
  reg(R_A3) = 0;                                                 \
  KIT_CALL_NOADDR(N##3, cx_object_anim_step)

// The end choice of a held pose once its hold has run out: the stick tilted or the mode test's
// 1 goes to the function's end_pose; a pending pose starts and leaves through done; with neither,
// control runs on past the macro.
#define POSE_END_CHOICE(N)                                           \
  if (stick_tilted_for_end(reg(R_S0))) goto end_pose;                \
  reg(R_A0) = game_state();                                          \
  reg(R_A1) = 1;                                                     \
  KIT_CALL_NOADDR(N##1, eboot::byte46_kind_switch);                  \
  if ((reg(R_V0) & 0xFF) == 1) goto end_pose;                        \
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PENDING_POSE) != 0) { \
    reg(R_A0) = reg(R_S0);                                           \
    KIT_CALL_NOADDR(N##2, eboot::object_byte1381_vcall);             \
    goto done;                                                       \
  }

constexpr kit::frame_layout POSE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// A plain held pose: motion CODE with BLEND, 60 frames of hold, ended to the stance with
// END_BLEND by the local player.
#define PLAIN_POSE_BODY(F, CODE, BLEND, END_BLEND)                                                        \
  KIT_BODY(F) {                                                                                           \
    KIT_BEGIN(F);                                                                                         \
    KIT_FRAME_OPEN(POSE_FRAME);                                                                           \
    reg(R_S0) = reg(R_A0);                                                                                \
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {                                     \
      POSE_START(1, CODE, BLEND);                                                                         \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, POSE_HOLD_FRAMES);                           \
      goto done;                                                                                          \
    }                                                                                                     \
    count_down_word(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER);                                             \
    if (!pc_is_local(reg(R_S0)) || psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) != 0) goto done; \
    POSE_END_CHOICE(2);                                                                                   \
    goto done;                                                                                            \
  end_pose:                                                                                               \
    KIT_CALL_NOADDR_WITH(3, cx_object_update, reg(R_S0), 0, END_BLEND, 0);                                \
  done:                                                                                                   \
    KIT_FRAME_RETURN();                                                                                   \
    KIT_END();                                                                                            \
  }

// 0x09a8c4c0 pose_hold_622: motion 622 (blend 4), ends with blend 4.
PLAIN_POSE_BODY(pose_hold_622, 622, 4, 4)
// 0x09a8c5d8 pose_hold_627: motion 627 (blend 6), ends with blend 4.
PLAIN_POSE_BODY(pose_hold_627, 627, 6, 4)
// 0x09a8c7b0 pose_hold_625: motion 625 (blend 4), ends with blend 4.
PLAIN_POSE_BODY(pose_hold_625, 625, 4, 4)
// 0x09a8ca90 pose_hold_632: motion 632 (blend 4), ends with blend 10.
PLAIN_POSE_BODY(pose_hold_632, 632, 4, 10)
// 0x09a8cba8 pose_hold_633: motion 633 (blend 6), ends with blend 4.
PLAIN_POSE_BODY(pose_hold_633, 633, 6, 4)

// A frame event of pose_hold_with_frame_spawns: a task object of KIND when layer 0 crosses FRAME.
#define FRAME_SPAWN(N, FRAME, KIND)                          \
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;         \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME);                                \
  KIT_CALL_NOADDR(N##1, eboot::animation_frame_window_test); \
  if (reg(R_V0) != 0) {                                      \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);       \
    reg(R_A1) = reg(R_S0);                                   \
    reg(R_A2) = (KIND);                                      \
    reg(R_A3) = 0;                                           \
    KIT_CALL_NOADDR(N##2, spawn_task_object_01);             \
  }

// 0x09a8c2c8 pose_hold_with_frame_spawns: motion 628 (blend 6) held 60 frames, with task objects
// of kinds 96 and 97 as layer 0 crosses frames 48, 68, 168 and 190 (for every character); ends
// with blend 10.
KIT_BODY(pose_hold_with_frame_spawns) {
  KIT_BEGIN(pose_hold_with_frame_spawns);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    POSE_START(1, 628, 6);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, POSE_HOLD_FRAMES);
    goto done;
  }
  count_down_word(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER);
  FRAME_SPAWN(2, 48.0f, 96);
  FRAME_SPAWN(3, 68.0f, 97);
  FRAME_SPAWN(4, 168.0f, 97);
  FRAME_SPAWN(5, 190.0f, 96);
  if (!pc_is_local(reg(R_S0)) || psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) != 0) goto done;
  POSE_END_CHOICE(6);
  goto done;
end_pose:
  KIT_CALL_NOADDR_WITH(7, cx_object_update, reg(R_S0), 0, 10, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8c0b8 pose_until_frame_90: motion 623 (blend 6) without a hold; from frame 90 of layer 0
// the local player's stick or the mode test hands over to action (6, 4).
KIT_BODY(pose_until_frame_90) {
  KIT_BEGIN(pose_until_frame_90);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    POSE_START(1, 623, 6);
    goto done;
  }
  if (!pc_is_local(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = 90.0f;
  KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0) goto done;
  POSE_END_CHOICE(3);
  goto done;
end_pose:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = POSE_NEXT_GROUP;
  reg(R_A2) = POSE_NEXT_NUMBER;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, cx_object_handler_call);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8bcf0 pose_hold_facing_point: motion 620 (blend 6) held 60 frames, ended with blend 4;
// with nothing to end it, the local player facing the area's reference point within 33.75
// degrees gets the facing mark +4426 and 300 frames in +4342.
KIT_BODY(pose_hold_facing_point) {
  KIT_BEGIN(pose_hold_facing_point);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    POSE_START(1, 620, 6);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, POSE_HOLD_FRAMES);
    goto done;
  }
  count_down_word(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER);
  if (!pc_is_local(reg(R_S0)) || psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) != 0) goto done;
  POSE_END_CHOICE(2);
  {
    const u32 area = psp_load_u32(AREA_MANAGER_PTR);
    if (psp_load_u8(area + AREA_MANAGER_ORB_PRESENT) != 1) goto done;
    const u32 record = POSE_ACTIONS_AREA_TABLE + AREA_ORB_ENTRY_SIZE * psp_load_u16(area + AREA_MANAGER_AREA_NUMBER);
    if (psp_load_u8(record + AREA_ORB_ENTRY_SHOWN) != 1 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FACING_MARK) != 0) goto done;
    const u32 d = kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW), yaw_toward_point(reg(R_S0), area)) & 0xFFFF;
    if (d <= FACING_TOLERANCE || d >= 0x10000 - FACING_TOLERANCE) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FACING_MARK, 1);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FOLLOW_A, FACING_MARK_TIMER);
    }
  }
  goto done;
end_pose:
  KIT_CALL_NOADDR_WITH(3, cx_object_update, reg(R_S0), 0, 4, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8c8c8 pose_hold_charged: motion 630 (blend 16) with a 60-frame hold in +471; a character
// whose id list holds 44 counts +1044 up to 150 and then gets its joint-10 object (and, for the
// local player, +980 = 15 for 600 frames); step 2 only holds. Ends with blend 10.
KIT_BODY(pose_hold_charged) {
  KIT_BEGIN(pose_hold_charged);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V1) == 0) {
    POSE_START(1, 630, 16);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, POSE_HOLD_FRAMES);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    goto done;
  }
  if (reg(R_V1) != 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CHARGE_ID;
    KIT_CALL_NOADDR(2, eboot::player_save_list_contains);
    if (reg(R_V0) != 1) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, kit::add(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP), 1));
    } else {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
      if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) >= kit::as_signed(CHARGE_FRAMES)) {
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, kit::add(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP), 1));
        if (pc_is_local(reg(R_S0))) {
          psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, CHARGE_BONUS);
          psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_A_TIMER, CHARGE_BONUS_FRAMES);
        }
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 0;
        reg(R_A2) = 2;
        reg(R_A3) = 10;
        reg(R_T0) = 0;
        guest_regs.f[12] = CHARGE_SPAWN_VALUE;
        KIT_CALL_NOADDR(3, game_sub::spawn_class06_at_joint);
      }
    }
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, kit::sub(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471), 1));
  }
  if (!pc_is_local(reg(R_S0)) || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) goto done;
  POSE_END_CHOICE(4);
  goto done;
end_pose:
  KIT_CALL_NOADDR_WITH(5, cx_object_update, reg(R_S0), 0, 10, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8c1d0 pose_two_motion_sequence: motion 624 (blend 6), then motion 207 (blend -4, from
// frame 60) with flag 0x20000 held on every call, and the stance with blend 4 when it ends.
KIT_BODY(pose_two_motion_sequence) {
  KIT_BEGIN(pose_two_motion_sequence);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V1) == 0) {
    POSE_START(1, 624, 6);
    goto done;
  }
  if (reg(R_V1) == 1) {
    if (!pc_motion_finished(reg(R_S0))) goto done;
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FLAG_SECOND_MOTION;
    KIT_CALL_NOADDR(2, eboot::actor_flags_set);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 207;
    reg(R_A2) = kit::neg(4);
    reg(R_A3) = 60;
    KIT_CALL_NOADDR(3, eboot::actor_layer_motion_code_set);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_SECOND_MOTION;
  KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  if (!pc_motion_finished(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_SECOND_MOTION;
  KIT_CALL_NOADDR(5, eboot::actor_flags_clear);
  KIT_CALL_NOADDR_WITH(6, cx_object_update, reg(R_S0), 0, 4, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8c6f0 pose_play_from_table: a0 = the character, a1 = the variant; plays the variant's
// motion of the pose table (blend 4) and ends to the stance with the table's blend when it ends.
KIT_BODY(pose_play_from_table) {
  KIT_BEGIN(pose_play_from_table);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    POSE_START(1, kit::sext16(psp_load_u16(POSE_ACTIONS_POSE_TABLE + 4 * reg(R_A1))), 4);
    goto done;
  }
  if (pc_motion_finished(reg(R_S0))) {
    reg(R_A2) = kit::sext16(psp_load_u16(POSE_ACTIONS_POSE_TABLE + 4 * reg(R_A1) + 2));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, cx_object_update);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
