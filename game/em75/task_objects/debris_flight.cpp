// The em75 task object E's debris flight: the closed-form position on the path, and the
// per-frame step that flies the piece, plays its impact two frames ahead, lands it on the
// ground, fades it out and keeps its model and shadow slots in place. Game thread only, while
// em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em75/task_objects/task_object_shapes.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace task_shapes;
namespace forms = game_task::task_forms;
namespace vec = game_task::vec;

constexpr f32 TWO_PI = 6.2831855f;
constexpr u32 FLIGHT = 0, STRUCK = 1, LANDED = 2;
constexpr u32 SLOT_UNQUEUED = 4;
constexpr u32 IMPACT_SOUND = 59, IMPACT_EFFECT = 41, POINT_EFFECT_KIND = 2;

// The step's frame: the look-ahead point +0..+15, the state image's copy +16, s0 +32, s1 +36,
// ra +44.
constexpr u32 STEP_FRAME = 48, FRAME_AHEAD = 0, STEP_COPY = 16, STEP_S0 = 32, STEP_S1 = 36, STEP_RA = 44;
// The position routine's frame: ra +12.
constexpr u32 POS_FRAME = 16, POS_RA = 12;

u32 phase(u32 o) { return psp_load_u8(o + TASK_OBJECT_STATE_BYTE1); }
void set_slot_flag(u32 slot, bool unqueued) {
  const u32 f = psp_load_u32(slot + TASK_SLOT_FLAGS);
  psp_store_u32(slot + TASK_SLOT_FLAGS, unqueued ? (f | SLOT_UNQUEUED) : (f & ~SLOT_UNQUEUED));
}

}  // namespace

// 0x09d518d8 em75_task_e_debris_position: a0 the object, a1 the four-float out, a2 the object +
// 240, a3 the frame t. O + Ry(heading) . (Rx(pitch) . (v t) - (0, (0.9409 g t) squared, 0)).
constexpr kit::frame_layout EM75_TASK_E_DEBRIS_POSITION_FRAME{POS_FRAME, {{R_RA, POS_RA}}};
KIT_BODY(em75_task_e_debris_position) {
  KIT_BEGIN(em75_task_e_debris_position);
  KIT_FRAME_OPEN(EM75_TASK_E_DEBRIS_POSITION_FRAME);
  {
    const u32 out = reg(R_A1), base = reg(R_A2);
    const f32 t = static_cast<f32>(kit::as_signed(reg(R_A3)));
    const u32 v = base + (EM75_TASK_OBJECT_E_LAUNCH - EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT);
    f32 p[4];
    for (u32 i = 0; i < 4; ++i) p[i] = psp_load_float(v + 4 * i) * t;
    const f32 theta =
        static_cast<f32>(psp_load_u16(reg(R_A0) + EM75_TASK_OBJECT_E_PITCH)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
    const f32 ct = vec::vcos(theta), st = vec::vsin(theta);
    const f32 y1 = p[1] * ct - p[2] * st, z1 = p[1] * st + p[2] * ct;
    const f32 fall = t * psp_load_float(base + (EM75_TASK_OBJECT_E_FALL - EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT)) * std::bit_cast<f32>(0x3F70DED3u);
    const f32 y2 = y1 - fall * fall;
    const f32 phi = psp_load_float(base + (EM75_TASK_OBJECT_E_HEADING - EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT));
    const f32 cp = vec::vcos(phi), sp = vec::vsin(phi);
    psp_store_float(out, p[0] * cp + z1 * sp);
    psp_store_float(out + 4, y2);
    psp_store_float(out + 8, z1 * cp - p[0] * sp);
    psp_store_float(out + 12, p[3]);
    reg(R_A0) = out;
    reg(R_A1) = out;
    reg(R_A2) = base + (EM75_TASK_OBJECT_E_ORIGIN - EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT);
  }
  KIT_CALL_NOADDR(1, eboot::vec4_add);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The spin added to the spin angles (call N).
#define EM75_E_SPIN(N)                                            \
  reg(R_A0) = reg(R_S0) + EM75_TASK_OBJECT_E_SPIN_ANGLES;         \
  reg(R_A1) = reg(R_A0);                                          \
  reg(R_A2) = reg(R_S0) + EM75_TASK_OBJECT_E_SPIN;                \
  KIT_CALL_NOADDR(N, eboot::vec4_add)

// 0x09d51510 em75_task_e_debris: a0 the debris piece. In flight it follows its path with its
// spin and, from frame 1, plays the impact when the point two frames ahead is under the ground;
// after the impact it lands once its height drops below the ground; landed it sinks and fades by
// 16 a frame and ends below 17. Its slot follows it; the shadow lies under it on the ground.
KIT_BODY(em75_task_e_debris) {
  KIT_BEGIN(em75_task_e_debris);
  KIT_FRAME_OPEN(task_frame(STEP_FRAME, STEP_S0, STEP_S1, STEP_RA));
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  set_slot_flag(psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY), false);
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_SECOND_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
  if (phase(reg(R_S0)) == LANDED) {
    KIT_CALL_NOADDR_WITH(1, em75_task_e_debris_position, reg(R_S0), reg(R_S0) + TASK_OBJECT_POSITION,
                         reg(R_S0) + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT,
                         kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)));
    if (psp_load_u8(reg(R_S0) + EM75_TASK_OBJECT_E_OPACITY) < 17) {
      set_slot_flag(psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY), true);
      EM75_TASK_STATE(2, EM75_TASK_E_FADED_STATE, STEP_COPY);
    } else {
      psp_store_u8(reg(R_S0) + EM75_TASK_OBJECT_E_OPACITY, kit::sub(psp_load_u8(reg(R_S0) + EM75_TASK_OBJECT_E_OPACITY), 16) & 0xFF);
    }
  } else if (phase(reg(R_S0)) == STRUCK) {
    KIT_CALL_NOADDR_WITH(3, em75_task_e_debris_position, reg(R_S0), reg(R_S0) + TASK_OBJECT_POSITION,
                         reg(R_S0) + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT,
                         kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)));
    EM75_E_SPIN(4);
    KIT_CALL_NOADDR_WITH(5, game_sub::collision_probe_a, psp_load_u32(COLLISION_MAP_PTR),
                         reg(R_S0) + TASK_OBJECT_POSITION, 0);
    psp_store_float(reg(R_S0) + EM75_TASK_OBJECT_E_GROUND, guest_regs.f[0]);
    if (psp_load_float(reg(R_S0) + EM75_TASK_OBJECT_E_GROUND) > psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4)) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, psp_load_float(reg(R_S0) + EM75_TASK_OBJECT_E_GROUND));
      psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE1, LANDED);
    }
  } else if (phase(reg(R_S0)) == FLIGHT) {
    KIT_CALL_NOADDR_WITH(6, em75_task_e_debris_position, reg(R_S0), reg(R_S0) + TASK_OBJECT_POSITION,
                         reg(R_S0) + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT,
                         kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)));
    KIT_CALL_NOADDR_WITH(7, game_sub::collision_probe_a, psp_load_u32(COLLISION_MAP_PTR),
                         reg(R_S0) + TASK_OBJECT_POSITION, 0);
    psp_store_float(reg(R_S0) + EM75_TASK_OBJECT_E_GROUND, guest_regs.f[0]);
    EM75_E_SPIN(8);
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER))) > 0) {
      KIT_CALL_NOADDR_WITH(9, em75_task_e_debris_position, reg(R_S0), sp_at(FRAME_AHEAD),
                           reg(R_S0) + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT,
                           kit::sext16(kit::add(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 2) & 0xFFFF));
      KIT_CALL_NOADDR_WITH(10, game_sub::collision_probe_a, psp_load_u32(COLLISION_MAP_PTR),
                           sp_at(FRAME_AHEAD), 0);
      if (guest_regs.f[0] > psp_load_float(sp_at(FRAME_AHEAD + 4))) {
        psp_store_float(sp_at(FRAME_AHEAD + 4), guest_regs.f[0]);
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = POINT_EFFECT_KIND;
        reg(R_A2) = sp_at(FRAME_AHEAD);
        KIT_CALL_NOADDR(11, eboot::camera_point_effect_request);
        reg(R_A0) = sp_at(FRAME_AHEAD);
        reg(R_A1) = IMPACT_EFFECT;
        reg(R_A2) = psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
        guest_regs.f[12] = std::bit_cast<f32>(0x3FA66666u);
        KIT_CALL_NOADDR(12, game_sub::spawn_class1c_at_point);
        // The impact's sound needs the owner; a piece whose owner has gone plays none.
        if (reg(R_S1) != 0) {
          reg(R_A0) = reg(R_S1);
          KIT_CALL_NOADDR(13, eboot::model_draw_flags);
          {
            const u32 kind = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
            reg(R_A3) = reg(R_V0);
            reg(R_A0) = reg(R_S1);
            reg(R_A1) = IMPACT_SOUND;
            reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + kind));
            reg(R_T0) = psp_load_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE);
            reg(R_T1) = sp_at(FRAME_AHEAD);
            reg(R_T2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_FALLOFFS + kind));
          }
          KIT_CALL_NOADDR(14, game_task::actor_request_sound);
        }
        psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE1, STRUCK);
      }
    }
  }
  {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    task_object_copy_words(slot + TASK_SLOT_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
    const u32 shadow = psp_load_u32(reg(R_S0) + EM75_TASK_OBJECT_E_SHADOW_SLOT);
    if (phase(reg(R_S0)) != LANDED && shadow != 0) {
      set_slot_flag(shadow, false);
      task_object_copy_words(shadow + TASK_SLOT_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
      psp_store_float(shadow + TASK_SLOT_POSITION + 4, psp_load_float(reg(R_S0) + EM75_TASK_OBJECT_E_GROUND));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
