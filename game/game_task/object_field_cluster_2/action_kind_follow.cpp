// The set-0 actions that may hand over to the kind's follow-up action in set 1: the motion-28
// action of four variants (after the lead-in 22 for variant 1, or 1011 for the lean stance of
// kinds 2 and 8) with a skill's forward push, and the motion-1012 action of two variants with a
// skill's side step; both start with a gauge spend and a sound. Also the kind-6 follow-up that
// starts action (1, 17). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 GAUGE_COST = 0xFFFFFFB5;  // -75
constexpr u32 HALF_862_VARIANT_3 = 16;
constexpr u32 HALF_862_OTHERS = 6;
constexpr u32 JOINT_OBJECT_TYPE = 4;
constexpr u32 SKILL_PUSH = 188;
// Added on every frame inside the push window, so the total distance grows with the number of
// frames run there.
constexpr f32 PUSH_DISTANCE = 10.0f;
constexpr f32 FRAME_PUSH_FROM = 10.0f;   // also where the kind 4/6 window opens
constexpr f32 FRAME_PUSH_TO = 40.0f;     // also kind 2's follow-up frame
constexpr f32 FRAME_WINDOW_TO = 58.0f;
constexpr f32 FRAME_HAND_OVER = 44.0f;
constexpr f32 FRAME_1012_WINDOW_TO = 48.0f;
constexpr f32 FRAME_1012_HAND_OVER = 42.0f;
constexpr f32 SIDE_STEP = 8.0f;
constexpr u32 KIND_OWN_MOTIONS = 7;      // plays 1007 and 1006 in place of 1013 and 1012
constexpr u32 FOLLOW_17_SET = 1;
constexpr u32 FOLLOW_17_NUMBER = 17;
constexpr u32 FOLLOW_17_MODE = 4;
constexpr u32 FOLLOW_WINDOW_OPEN = 2;    // PLAYER_CHARACTER_STATE_4384 while the kind 4/6 follow-up may be asked
constexpr u32 PAD_FOLLOW = 0x200;        // in PLAYER_CHARACTER_PAD_HELD: kind 2's follow-up
constexpr u32 STICK_ONE_WAY = 0x800000;
constexpr u32 STICK_OTHER_WAY = 0x200000;
constexpr u32 TURN = 8192;               // an eighth of a turn

// Sub-steps of +470 once the kind 4/6 follow-up is asked.
constexpr u32 FOLLOW_STRAIGHT = 1;
// The turn is only noted when the follow-up is asked; the yaw changes later, at the hand-over
// frame.
constexpr u32 FOLLOW_TURN_PLUS = 2;
constexpr u32 FOLLOW_TURN_MINUS = 3;

// 0 means that no follow-up has been asked yet; any other value stops the window and the stick
// from being read again.
u32 sub_step(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470); }
// Turns the character at once and sets the yaw target to the same heading, so the two do not
// disagree after the turn. The target keeps the low 16 bits: yaw 60000 plus 8192 is stored as
// 68192, and the target becomes 68192 - 65536 = 2656.
void turn_by(u32 pc, u32 delta) {
  psp_store_u32(pc + PLAYER_CHARACTER_YAW, kit::add(psp_load_u32(pc + PLAYER_CHARACTER_YAW), delta));
  psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(pc + PLAYER_CHARACTER_YAW));
}

}  // namespace

// cx_object_step_a (s0, MASK); v0 1 when the stick points that way.
#define KIND_STICK(n, MASK) KIT_CALL_NOADDR_WITH(n, cx_object_step_a, kit::reg(R_S0), MASK)

// The kind 4/6 follow-up: asked inside frames [10, WINDOW_TO) while the window word is open,
// the stick choosing a turn, and carried out from frame HAND_OVER (also when asked later).
#define KIND_FOLLOW_4_6(N, WINDOW_TO, HAND_OVER)                                                                                                                    \
  do {                                                                                                                                                              \
    if (sub_step(reg(R_S0)) == 0 && psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == FOLLOW_WINDOW_OPEN) {                                                  \
      guest_regs.f[12] = (FRAME_PUSH_FROM); KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0); \
      if (reg(R_V0) == 1) {                                                                                                                                         \
        guest_regs.f[12] = ((WINDOW_TO)); KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);   \
        if (reg(R_V0) == 0) {                                                                                                                                       \
          psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, FOLLOW_STRAIGHT);                                                                              \
          KIND_STICK(N##3, STICK_ONE_WAY);                                                                                                                          \
          if (reg(R_V0) == 1) {                                                                                                                                     \
            psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, FOLLOW_TURN_PLUS);                                                                           \
          } else {                                                                                                                                                  \
            KIND_STICK(N##4, STICK_OTHER_WAY);                                                                                                                      \
            if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, FOLLOW_TURN_MINUS);                                                      \
          }                                                                                                                                                         \
        }                                                                                                                                                           \
      }                                                                                                                                                             \
    }                                                                                                                                                               \
    if (sub_step(reg(R_S0)) == 0) goto leave;                                                                                                                       \
    guest_regs.f[12] = ((HAND_OVER)); KIT_CALL_NOADDR_WITH(N##5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);       \
    if (reg(R_V0) != 1) goto leave;                                                                                                                                 \
    if (sub_step(reg(R_S0)) == FOLLOW_TURN_PLUS) {                                                                                                                  \
      turn_by(reg(R_S0), TURN);                                                                                                                                     \
    } else if (sub_step(reg(R_S0)) == FOLLOW_TURN_MINUS) {                                                                                                          \
      turn_by(reg(R_S0), kit::neg(TURN));                                                                                                                           \
    }                                                                                                                                                               \
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 4) {                                                                                                      \
      KIT_CALL_NOADDR_WITH(N##6, moveset_e_enter_action_11, kit::reg(R_S0));                                                                                        \
    } else {                                                                                                                                                        \
      KIT_CALL_NOADDR_WITH(N##7, player_request_action_17, kit::reg(R_S0));                                                                                         \
    }                                                                                                                                                               \
  } while (0)

// 0x09a9dac0 action_motion28_kind_follow: a0 = character, a1 = variant (0..3). The character in s0,
// the variant in s1.
constexpr kit::frame_layout ACTION_MOTION28_KIND_FOLLOW_FRAME{48, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};
// Runs one phase a frame, chosen by the step: 0 starts the action, 1 waits out the lead-in of
// variant 1, and any later step is the main motion with its push and follow-up. Each phase leaves
// before the next is tested, so a step set in this frame takes effect in the next one. The
// character and the variant are kept in s0 and s1 because the calls in between may overwrite the
// argument registers.
KIT_BODY(action_motion28_kind_follow) {
  KIT_BEGIN(action_motion28_kind_follow);
  KIT_FRAME_OPEN(ACTION_MOTION28_KIND_FOLLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (pa::step_of(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, cx_object_set_862, kit::reg(R_S0), reg(R_S1) == 3 ? HALF_862_VARIANT_3 : HALF_862_OTHERS);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(2, object_reset_1556, kit::reg(R_S0));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    // Must be cleared on entry: a value left from an earlier action would read as a follow-up
    // already asked, and the hand-over would come without the window being tested.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    // The spend and the sound belong to step 0, which both branches below leave, so they happen
    // once per start of the action.
    KIT_CALL_NOADDR_WITH(4, cx_counter_step_scaled, kit::reg(R_S0), GAUGE_COST);
    KIT_CALL_NOADDR_WITH(5, game_sub::entity_sound_request_alt, kit::reg(R_S0));
    // A pending request is used up here: it is cleared before the joint object is attached, so one
    // request attaches one object.
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);
      KIT_CALL_NOADDR_WITH(6, game_sub::managed_object_attach_joint, kit::reg(R_S0), JOINT_OBJECT_TYPE);
    }
    // Variant 1 is the one that enters step 1; the others skip the lead-in and go straight to step
    // 2.
    if (reg(R_S1) == 1) {
      pa::set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 22, 0, 0);
    } else {
      pa::set_step(reg(R_S0), 2);
      const u32 kind = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
      // Variant 1 has already branched off, so the lean motion is left to variants 0 and 3 of
      // kinds 2 and 8 with the flag set. Kind 2 with variant 0 and the flag plays 1011; the same
      // character with variant 2 plays 28.
      const bool lean = reg(R_S1) != 2 && (kind == 2 || kind == 8) &&
                        (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0;
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), lean ? 1011 : 28, 2, 0);
    }
    goto leave;
  }
  if (pa::step_of(reg(R_S0)) == 1) {
    // When the lead-in ends, the main motion starts and the frame is over. The end test below
    // therefore first runs a frame later, on motion 28 and not on the finished lead-in.
    if (pa::motion_ended(reg(R_S0))) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 28, 0, 6);
    }
    goto leave;
  }
  // The end is tested before the push and the follow-up, so a frame on which the motion has ended
  // neither moves the character nor asks for anything. Variant 2 leaves through the handler call
  // with (2, 30); the others change to action 8 of set 0.
  if (pa::motion_ended(reg(R_S0))) {
    if (reg(R_S1) == 2) {
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 2, 30, 0);
    } else {
      KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
    }
    goto leave;
  }
  // The push comes before the local-player test, so it moves remote characters too.
  KIT_CALL_NOADDR_WITH(12, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_PUSH);
  if (reg(R_V0) == 1) {
    guest_regs.f[12] = (FRAME_PUSH_FROM); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 1) {
      guest_regs.f[12] = (FRAME_PUSH_TO); KIT_CALL_NOADDR_WITH(14, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
      // The first test must answer 1 and this one 0, which gives the half-open range from frame 10
      // up to but not including 40.
      if (reg(R_V0) == 0) {
        // Moves along the character's own z axis, in x and z alone; the height is left as it is.
        // With axis x 0.6 and z 0.8, a frame adds 6 to x and 8 to z.
        psp_store_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD) +
                                                          PUSH_DISTANCE * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_AXIS_Z));
        psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Z, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Z) +
                                                              PUSH_DISTANCE * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_AXIS_Z + 8));
      }
    }
  }
  // From here on the code decides on a follow-up, which is for the local player, variants 0 and 3
  // and a character with the flag set. Everyone else just waits for the motion's end.
  if (!pc_is_local(reg(R_S0)) || (reg(R_S1) != 0 && reg(R_S1) != 3) ||
      (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0) {
    goto leave;
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 2) {
    // Kind 2 has no separate asking step: from frame 40 until the motion ends, the pad bit is
    // tested every frame, and the first frame that finds it set enters the follow-up. Nothing is
    // remembered from before frame 40.
    guest_regs.f[12] = (FRAME_PUSH_TO); KIT_CALL_NOADDR_WITH(15, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 1 && (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & PAD_FOLLOW) != 0) {
      KIT_CALL_NOADDR_WITH(16, moveset_c_enter_action_3, kit::reg(R_S0));
    }
    goto leave;
  }
  // Kinds other than 2, 4 and 6 have no follow-up in this action.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != 4 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != 6) goto leave;
  // Asking is open in frames [10, 58) and the hand-over starts at 44. Asked at frame 20 with the
  // stick one way, +470 becomes 2, and at 44 the yaw grows by 8192 before the follow-up starts;
  // asked at frame 50, it is carried out in that same frame. Kind 4 then enters
  // moveset_e_enter_action_11 and kind 6 player_request_action_17. The leading 2 numbers the
  // macro's calls 21 to 27, clear of 1 to 16 above; the macro also jumps to leave, so the body
  // must have that label.
  KIND_FOLLOW_4_6(2, FRAME_WINDOW_TO, FRAME_HAND_OVER);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f7e8 action_motion1012_kind_follow: a0 = character, a1 = variant (0 or 1). The character in
// s0, the variant in s1.
constexpr kit::frame_layout ACTION_MOTION1012_KIND_FOLLOW_FRAME{48, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};
// Has two phases where the motion-28 action has three: step 0 starts the motion, and any other
// step tests its end, then the side step, then the follow-up. There is no lead-in, so both
// variants go to step 1.
KIT_BODY(action_motion1012_kind_follow) {
  KIT_BEGIN(action_motion1012_kind_follow);
  KIT_FRAME_OPEN(ACTION_MOTION1012_KIND_FOLLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    // Cleared for the same reason as in the motion-28 action: the follow-up code takes a nonzero
    // value as already asked.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, cx_object_set_862, kit::reg(R_S0), HALF_862_OTHERS);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, cx_counter_step_scaled, kit::reg(R_S0), GAUGE_COST);
    KIT_CALL_NOADDR_WITH(4, game_sub::entity_sound_request_alt, kit::reg(R_S0));
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    // Kind 7 has its own pair of motions. In both pairs variant 0 takes the higher number: 1007
    // against 1006, 1013 against 1012.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == KIND_OWN_MOTIONS) {
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), reg(R_S1) == 0 ? 1007 : 1006, 2, 0);
    } else {
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), reg(R_S1) == 0 ? 1013 : 1012, 2, 0);
    }
    goto leave;
  }
  // As the end leaves at once, a follow-up that was asked but not yet carried out is dropped if
  // the motion ends first.
  if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
    goto leave;
  }
  // The same skill and the same frames [10, 40) as the forward push, again for local and remote
  // characters alike; only the axis and the distance differ.
  KIT_CALL_NOADDR_WITH(8, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_PUSH);
  if (reg(R_V0) == 1) {
    guest_regs.f[12] = (FRAME_PUSH_FROM); KIT_CALL_NOADDR_WITH(9, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) == 1) {
      guest_regs.f[12] = (FRAME_PUSH_TO); KIT_CALL_NOADDR_WITH(10, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
      if (reg(R_V0) == 0) {
        // Along the side axis, the first orientation row: back for variant 0.
        const f32 d = reg(R_S1) == 0 ? -SIDE_STEP : SIDE_STEP;
        psp_store_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD,
                        psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD) + d * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_ORIENTATION_ROWS));
        // The offset 4 * 2 picks the third float of the row, its z part; the second, the height,
        // is not applied.
        psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Z, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Z) +
                                                              d * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_ORIENTATION_ROWS + 4 * 2));
      }
    }
  }
  // Unlike the motion-28 action there is no variant test here, so both variants can hand over.
  if (!pc_is_local(reg(R_S0)) || (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0) goto leave;
  // Kind 2 has no follow-up here; this leaves kinds 4 and 6, which the macro tells apart by
  // testing for 4 and treating the rest as 6.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != 6 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != 4) goto leave;
  // Asking is open in frames [10, 48) and the hand-over starts at 42, so a follow-up asked at 45
  // is carried out in the same frame. The leading 1 numbers the macro's calls 11 to 17, clear of 1
  // to 10 above.
  KIND_FOLLOW_4_6(1, FRAME_1012_WINDOW_TO, FRAME_1012_HAND_OVER);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baac60 player_request_action_17: a0 = character. The kind-6 follow-up: the mark of +4380
// bit 0x800 cleared, the 4372 reset, then the action-change method itself with (1, 17, 4) (its
// lock applies; bit 2 of +1040 is not set). 16-byte frame: s0 (the character) at +8, ra at +12.
KIT_BODY(player_request_action_17) {
  // Reached from the follow-up macro for kind 6, after any turn has been applied, so the new
  // action starts with the turned yaw.
  KIT_BEGIN(player_request_action_17);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Clears the one mark and keeps the other bits of the word.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_ATTACK_MARK);
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, kit::reg(R_S0));
  // The arguments are loaded after the reset call, which may overwrite the argument registers; the
  // character comes back from s0, which survives the call.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FOLLOW_17_SET;
  reg(R_A2) = FOLLOW_17_NUMBER;
  reg(R_A3) = FOLLOW_17_MODE;
  KIT_CALL_NOADDR(2, pc_set_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
