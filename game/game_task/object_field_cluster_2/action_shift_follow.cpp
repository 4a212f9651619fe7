// The four-variant shifting action of motions 1014 to 1016: the gauge spent and a sound on its
// first frame, shifts of the character in its own frame of reference during the early frames,
// the local player's follow-up choice near the motion's end (kinds 9 and 3) with the hand-over to
// action set 1 after a turn by the stick, and the return to idle when the motion ends. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

// The 48-byte frame (its layout is this routine's choice): the shift vector at +16, s0 (the
// character) +32, s1 (the variant) +36, s2 (the stick's base angle across the camera call) +40,
// ra +44.
constexpr u32 FRAME = 48;
constexpr u32 SHIFT = 16;

constexpr u32 GAUGE_COST = 0xFFFFFFB5;  // -75
constexpr u32 SKILL_SHIFT = 188;
constexpr u32 KIND_A = 9;               // its own plain shift, follow-ups and turn step
constexpr u32 KIND_B = 3;               // the gauge follow-up
constexpr u32 NO_FOLLOW_UP = 255;
constexpr u32 GAUGE_FOLLOW_UP = 254;
constexpr u32 STICK_BITS = 0xF00000;
constexpr u32 GAUGE_FOLLOW_UP_INPUT = 0x4000;
constexpr s32 GAUGE_FOLLOW_UP_MIN = 75;
constexpr s32 GAUGE_FOLLOW_UPS_MAX = 2;
constexpr u32 STICK_OFFSET = 5461;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 TURN_LEFT_FROM = 43691, TURN_RIGHT_FROM = 21845;

u32 ch() { return reg(R_S0); }
u32 variant() { return reg(R_S1); }
u32 kind() { return psp_load_u8(ch() + PLAYER_CHARACTER_KIND); }
u32 follow_up() { return psp_load_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_471); }
void set_follow_up(u32 n) { psp_store_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_471, n); }
f32 end_frame() { return psp_load_float(ch() + PLAYER_CHARACTER_LAYER0_END); }
bool answered_before() { return (reg(R_V0) & 0xFF) == 0; }
s32 signed_half(u32 field) { return kit::as_signed(kit::sext16(psp_load_u16(ch() + field))); }

// The vector (x, 0, z) in the character's own frame, kept in the frame's vector, added to the
// position through the orientation rows U, V, W; the height stays.
void local_shift(f32 x, f32 z) {
  const u32 v = reg(R_SP) + SHIFT;
  psp_store_float(v, x);
  psp_store_float(v + VEC4_Y, 0.0f);
  psp_store_float(v + VEC4_Z, z);
  psp_store_float(v + VEC4_W, 0.0f);
  const f32 vx = psp_load_float(v), vy = psp_load_float(v + VEC4_Y), vz = psp_load_float(v + VEC4_Z);
  const u32 rows = ch() + PLAYER_CHARACTER_ORIENTATION_ROWS;
  for (const u32 axis : {0u, 8u}) {  // x, then z
    f32 d = vx * psp_load_float(rows + axis);
    d = d + vy * psp_load_float(rows + MATRIX4_ROW_1 + axis);
    d = d + vz * psp_load_float(rows + MATRIX4_ROW_2 + axis);
    const u32 p = ch() + PLAYER_CHARACTER_POSITION_QUAD + axis;
    psp_store_float(p, psp_load_float(p) + d);
  }
}

}  // namespace

#define SHIFT_REACHED(n, FRAME_VALUE) guest_regs.f[12] = ((FRAME_VALUE)); KIT_CALL_NOADDR_WITH(n, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0)

// 0x09aa4170 action_motion1014_shift_follow: a0 = character, a1 = variant (0 to 3).
constexpr kit::frame_layout ACTION_MOTION1014_SHIFT_FOLLOW_FRAME{
    FRAME, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(action_motion1014_shift_follow);
KIT_BODY(action_motion1014_shift_follow) {
  KIT_BEGIN(action_motion1014_shift_follow);
  KIT_FRAME_OPEN(ACTION_MOTION1014_SHIFT_FOLLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  do {
    if (pa::step_of(ch()) == 0) {
      pa::set_step(ch(), 1);
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
      KIT_CALL_NOADDR_WITH(3, cx_object_set_862, kit::reg(R_S0), 6);
      KIT_CALL_NOADDR_WITH(4, cx_layout_loop_scaled, kit::reg(R_S0), GAUGE_COST);
      KIT_CALL_NOADDR_WITH(5, game_sub::entity_sound_request_alt, kit::reg(R_S0));
      set_follow_up(NO_FOLLOW_UP);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), variant() == 1 ? 1015 : (variant() == 2 || variant() == 3) ? 1016 : 1014, 2, 0);
      break;
    }
    // The plain shift, then the skill's; both may apply in one frame.
    if (variant() == 3) {
      SHIFT_REACHED(7, 28.0f);
      if (answered_before()) local_shift(0.0f, -8.0f);
    } else if ((variant() == 0 || variant() == 1) && kind() == KIND_A) {
      SHIFT_REACHED(8, 20.0f);
      if (answered_before()) local_shift(variant() == 0 ? 9.0f : -9.0f, 0.0f);
    }
    KIT_CALL_NOADDR_WITH(9, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_SHIFT);
    if (reg(R_V0) == 1 && variant() <= 3) {
      SHIFT_REACHED(10, variant() <= 1 ? 20.0f : 28.0f);
      if (answered_before()) {
        if (variant() <= 1) {
          local_shift(variant() == 0 ? 10.0f : -10.0f, 0.0f);
        } else {
          local_shift(0.0f, -10.0f);
        }
      }
    }
    // The follow-up window: the local player's last 30 frames.
    SHIFT_REACHED(11, end_frame() - 30.0f);
    if (!answered_before() && pc_is_local(ch())) {
      const s32 window = kit::as_signed(psp_load_u32(ch() + PLAYER_CHARACTER_STATE_4384));
      if (kind() == KIND_A) {
        if (window == 2) {
          set_follow_up(0);
        } else if (window == 1) {
          if (psp_load_u8(ch() + PLAYER_CHARACTER_BOUND_FILL) < psp_load_u8(ch() + PLAYER_CHARACTER_BOUND_CAPACITY)) {
            set_follow_up(27);
          }
        } else if (window == 3) {
          set_follow_up(4);
        }
      } else if (kind() == KIND_B) {
        if (window == 2) {
          set_follow_up(0);
        } else if (window == 1) {
          set_follow_up(1);
        } else {
          SHIFT_REACHED(12, end_frame() - 20.0f);
          if (!answered_before() && variant() != 3 && signed_half(PLAYER_CHARACTER_KIND_TIMER) < GAUGE_FOLLOW_UPS_MAX &&
              (psp_load_u32(ch() + PLAYER_CHARACTER_PAD_PRESSED) & GAUGE_FOLLOW_UP_INPUT) != 0 &&
              signed_half(PLAYER_CHARACTER_COUNTER) >= GAUGE_FOLLOW_UP_MIN) {
            set_follow_up(GAUGE_FOLLOW_UP);
          }
        }
      }
      // The hand-over, 10 frames from the end.
      SHIFT_REACHED(13, end_frame() - 10.0f);
      if (!answered_before() && follow_up() != NO_FOLLOW_UP) {
        if (kind() == KIND_B && follow_up() == GAUGE_FOLLOW_UP) {
          KIT_CALL_NOADDR_WITH(14, stick_quadrant_action_start, kit::reg(R_S0));
          if (reg(R_V0) != 1) {
            set_follow_up(NO_FOLLOW_UP);
            break;  // no end test on this frame
          }
          psp_store_u16(ch() + PLAYER_CHARACTER_KIND_TIMER, kit::add(psp_load_u16(ch() + PLAYER_CHARACTER_KIND_TIMER), 1));
        } else {
          if (kind() == KIND_B) psp_store_u16(ch() + PLAYER_CHARACTER_KIND_TIMER, 0);
          if ((psp_load_u32(ch() + PLAYER_CHARACTER_PAD_HELD) & STICK_BITS) != 0) {
            reg(R_S2) = kit::sub(psp_load_u16(ch() + PLAYER_CHARACTER_STICK_ANGLE), STICK_OFFSET) & 0xFFFF;
            if (kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_STICK_MODE)) == 1) {
              reg(R_A0) = psp_load_u32(CAMERA_PTR);
              KIT_CALL_NOADDR(15, eboot::camera_heading_angle);
              reg(R_S2) = kit::add(kit::sub(kit::add(reg(R_V0), reg(R_S2)), psp_load_u32(ch() + PLAYER_CHARACTER_YAW)),
                                   QUARTER_TURN) & 0xFFFF;
            }
            const u32 step = kind() == KIND_A ? 5461 : 4096;
            const u32 target = psp_load_u16(ch() + PLAYER_CHARACTER_YAW_TARGET);
            if (reg(R_S2) >= TURN_LEFT_FROM) {
              psp_store_u16(ch() + PLAYER_CHARACTER_YAW_TARGET, kit::sub(target, step) & 0xFFFF);
            } else if (reg(R_S2) >= TURN_RIGHT_FROM) {
              psp_store_u16(ch() + PLAYER_CHARACTER_YAW_TARGET, kit::add(target, step) & 0xFFFF);
            }
          }
          reg(R_A0) = ch();
          reg(R_A1) = 1;
          reg(R_A2) = follow_up();
          reg(R_A3) = 12;
          KIT_CALL_NOADDR(16, pc_set_action);
        }
      }
    }
    if (pa::motion_ended(ch())) KIT_CALL_NOADDR_WITH(17, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, variant() == 2 ? 6 : 8, 0);
  } while (false);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SHIFT_REACHED

}  // namespace game::game_task
