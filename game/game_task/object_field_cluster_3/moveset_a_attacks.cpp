// Move set A's mirrored attacks on motions 1406 and 1407: an optional lead-in (turning by an
// eighth of a turn for variants 3 and 4), the main motion with its attack object, a follow-up
// range, one reaction per action and the hold after it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// The yaw is kept to 16 bits, so a full turn is 65,536 and eight of these make one turn. The same
// amount turns the other way when it is subtracted.
constexpr u32 EIGHTH_TURN = 8192;

// One routine's constants. Lead-ins are indexed by variant - 1.
struct MirroredAttack {
  // Variant 0 starts this motion at once with blend 4 from frame 0. Variants 1 to 4 start it when
  // the lead-in has ended, with their own main_blend and main_frame. Either way the step byte is 1
  // from then on.
  u32 main_motion;
  // Read as lead_motion[s1 - 1], so variant 1 takes entry 0 and variant 4 entry 3. Variant 0 has
  // no entry: its branch comes first in step 0, otherwise 0 - 1 would index far outside the array.
  u32 lead_motion[4];
  // Passed as the third argument when the lead-in is set. In both records the turned variants 3
  // and 4 have 0 here, and their yaw jumps in the same call that starts the motion.
  u32 lead_blend[4];
  // The sum is cut to 16 bits and stored in both the yaw and the yaw target, so the two agree
  // after the turn. It is added only in the call that starts the lead-in, which byte 470 limits to
  // one, so later frames of the lead-in do not turn the character again.
  u32 turn;  // added to the yaw for variants 3 and 4 (wraps)
  // Used only after a lead-in. Variant 0 passes a literal 4 instead, so a change here leaves it as
  // it was.
  u32 main_blend[4];
  // The frame at which the main motion is entered after a lead-in, which skips its opening. Every
  // entry lies below range1_from, and for motion 1407 below forward_frame too, so the follow-up
  // range and the effect are still ahead. A larger value could cut into them.
  u32 main_frame[4];
  // Read on the variant 0 path only, after the main motion is set. When true, a zero goes straight
  // into the layer timer and the update call is left out. Variants 1 to 4 make the update call for
  // both records, once before the lead-in motion is set and once after the main motion is set.
  bool variant0_clears_timer;  // else it applies the motion
  // Handed to spawn_task_object_01 in the same call that starts the main motion, not during the
  // lead-in. Since that call also leaves step 0, one pass through the action spawns one attack
  // object.
  u32 attack_kind;
  // Guards the two fields below. With false the window test is not called at all, so the zeros in
  // the 1406 record are never used.
  bool forward_effect;
  // The frame given to the window test in step 1. The effect also needs byte 471 to be 0, so a
  // reaction taken before this frame suppresses it for the rest of the action.
  f32 forward_frame;
  // An x, y, z offset in the character's own axes, not in world axes: it is turned by the
  // character's matrix rows and added to its position, with y raised by 15. The 1407 record's (30,
  // 0, -150) therefore follows the way the character faces.
  f32 forward_offset[3];
  // The first pair applies in step 1, the second from step 3 on, after the reaction and its hold;
  // step 2 checks neither. The start is included and the end is not: with 72 and 98, frames 72 and
  // 97.5 give the follow-up and frame 98 does not.
  f32 range1_from, range1_to, range3_from, range3_to;
  // The same set serves both ranges, so a reaction changes when a follow-up can come but not which
  // set is checked.
  u32 follow_up_set;
};

// Variant 3 from yaw 60,000: 60,000 + 8,192 = 68,192, cut to 16 bits is 2,656. Motion 1423 then
// runs with blend 0, and motion 1406 follows with blend 2 from frame 26. After a reaction the
// follow-up range lies 6 frames later, 78 to 104 instead of 72 to 98.
constexpr MirroredAttack MOTION_1406 = {1406,  {1417, 1421, 1423, 1427}, {4, 4, 0, 0}, EIGHTH_TURN,
                                        {2, 2, 2, 0}, {26, 44, 26, 44}, false, 2, false, 0.0f, {0, 0, 0},
                                        72.0f, 98.0f, 78.0f, 104.0f, 1};
// The turn is the unsigned form of -8,192, so the shared addition also turns the other way: from
// yaw 4,000 the sum is -4,192, which the 16-bit mask makes 61,344. Here both follow-up ranges are
// equal, and the forward effect at 106 comes 10 frames before they open.
constexpr MirroredAttack MOTION_1407 = {1407,  {1416, 1419, 1422, 1425}, {4, 4, 0, 0}, 0u - EIGHTH_TURN,
                                        {2, 0, 0, 0}, {64, 66, 66, 66}, true, 1, true, 106.0f, {30, 0, -150},
                                        116.0f, 192.0f, 116.0f, 192.0f, 2};

// The comparison is unsigned, so 0xFFFFFFFF becomes 0 just as 5 does. The result is 0 to 4, and
// the s1 - 1 index used for variants 1 to 4 stays within 0 to 3.
u32 lead_variant(u32 a1) { return a1 >= 1 && a1 <= 4 ? a1 : 0; }

}  // namespace

// The body of one mirrored attack with the constants C: s0 the character, s1 the variant (0 for
// anything outside 1..4); the forward point at +16.
constexpr kit::frame_layout MOVESET_A_MIRRORED_ATTACK_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
// Step 0 repeats its flag, byte 471 and timer stores on each frame of a lead-in; byte 470 tells
// the starting frame from the waiting ones. The body sets byte 470 but does not clear it, so it
// must be 0 on entry: otherwise variants 1 to 4 skip the lead-in and its turn. In step 1 the
// reaction is tried first and leaves through done, so that frame gives no effect or follow-up. A
// motion that ends calls cx_object_update with 4 in step 1 and with 6 from step 3 on.
#define MOVESET_A_MIRRORED_ATTACK(F, C)                                                                                                                              \
  KIT_ENTRIES(F);                                                                                                                                                    \
  KIT_BODY(F) {                                                                                                                                                      \
    KIT_BEGIN(F);                                                                                                                                                    \
    KIT_FRAME_OPEN(MOVESET_A_MIRRORED_ATTACK_FRAME);                                                                                                                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                                                                 \
    kit::reg(R_S1) = lead_variant(kit::reg(R_A1));                                                                                                                   \
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);                                                                                     \
    if (kit::reg(R_V1) == 0) {                                                                                                                                       \
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_BIT_800);       \
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);                                                                                            \
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, MA_HOLD_VALUE);                                                                                  \
      if (kit::reg(R_S1) == 0) {                                                                                                                                     \
        psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);                                                                                              \
        KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, (C).main_motion, 4, 0);                                                                   \
        if ((C).variant0_clears_timer) {                                                                                                                             \
          psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);                                                                                           \
        } else {                                                                                                                                                     \
          KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_timer_update, MA_PC, 0);                                                                                 \
        }                                                                                                                                                            \
        KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, (C).attack_kind, 0);                                             \
        kit::reg(R_A0) = kit::reg(R_S0);                                                                                                                             \
        kit::reg(R_A1) = 0;                                                                                                                                          \
        kit::reg(R_A2) = 1;                                                                                                                                          \
        kit::reg(R_A3) = 0;                                                                                                                                          \
        KIT_CALL_NOADDR(4, cx_object_anim_step);                                                                                                                     \
      } else if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {                                                                              \
        psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);                                                                                          \
        KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_timer_update, MA_PC, 0);                                                                                   \
        if (kit::reg(R_S1) >= 3) {                                                                                                                                   \
          const u32 yaw = kit::add(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW), (C).turn) & 0xFFFF;                                                          \
          psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW, yaw);                                                                                                 \
          psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, yaw);                                                                                          \
        }                                                                                                                                                            \
        KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, (C).lead_motion[kit::reg(R_S1) - 1], (C).lead_blend[kit::reg(R_S1) - 1], 0);              \
      } else if (!ma_motion_running(kit::reg(R_S0))) {                                                                                                               \
        psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, kit::add(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP), 1) & 0xFF);                 \
        KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, MA_PC, (C).main_motion, (C).main_blend[kit::reg(R_S1) - 1], (C).main_frame[kit::reg(R_S1) - 1]); \
        KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_timer_update, MA_PC, 0);                                                                                   \
        KIT_CALL_NOADDR_WITH(9, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, (C).attack_kind, 0);                                             \
      }                                                                                                                                                              \
    } else if (kit::reg(R_V1) == 1) {                                                                                                                                \
      if (!ma_motion_running(kit::reg(R_S0))) {                                                                                                                      \
        KIT_CALL_NOADDR_WITH(10, cx_object_update, MA_PC, 0, 4, 0);                                                                                                  \
      } else {                                                                                                                                                       \
        MA_REACTION_STEP(11, 0, 2, done)                                                                                                                             \
        if ((C).forward_effect && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {                                                             \
          guest_regs.f[12] = ((C).forward_frame); KIT_CALL_NOADDR_WITH(14, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);                \
          if (kit::reg(R_V0) == 1) {                                                                                                                                 \
            MA_FORWARD_EFFECT(15, (C).forward_offset)                                                                                                                \
          }                                                                                                                                                          \
        }                                                                                                                                                            \
        MA_FOLLOW_UP_RANGE(17, (C).range1_from, (C).range1_to, (C).follow_up_set)                                                                                    \
      }                                                                                                                                                              \
    } else if (kit::reg(R_V1) == 2) {                                                                                                                                \
      MA_HOLD_STEP(18)                                                                                                                                               \
    } else if (!ma_motion_running(kit::reg(R_S0))) {                                                                                                                 \
      KIT_CALL_NOADDR_WITH(19, cx_object_update, MA_PC, 0, 6, 0);                                                                                                    \
    } else {                                                                                                                                                         \
      MA_FOLLOW_UP_RANGE(20, (C).range3_from, (C).range3_to, (C).follow_up_set)                                                                                      \
    }                                                                                                                                                                \
  done:                                                                                                                                                              \
    KIT_FRAME_RETURN();                                                                                                                                              \
    KIT_END();                                                                                                                                                       \
  }

// 0x09ba0bd8 moveset_a_motion_1406_action: a0 the character, a1 the variant 0..4. Lead-ins turn
// by +8,192; attack object 2; follow-up set 1.
MOVESET_A_MIRRORED_ATTACK(moveset_a_motion_1406_action, MOTION_1406)

// 0x09ba1008 moveset_a_motion_1407_action: a0 the character, a1 the variant 0..4. Lead-ins turn
// by -8,192; attack object 1, the forward effect at frame 106; follow-up set 2.
MOVESET_A_MIRRORED_ATTACK(moveset_a_motion_1407_action, MOTION_1407)

}  // namespace game::game_task
