// The em58 monster's scripted event at a fixed point of the stage: two sounds, three effects and
// a camera request at one of two points, chosen by the area the monster stands in.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 NEAR_AREA = 176;
constexpr u32 SOUND_A = 69;
constexpr u32 SOUND_B = 68;
constexpr u32 SOUND_RANGE = 10;
constexpr u32 SHAKE_MODE = 2;

// The sound request's registers but a3 (the draw flags, asked for just before).
void sound_args(u32 m, u32 sound) {
  reg(R_A0) = m;
  reg(R_A1) = sound;
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(m + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = kit::add(reg(R_SP), 16);
  reg(R_T2) = SOUND_RANGE;
}

void class02_args(u32 m, u32 a3) {
  reg(R_A0) = m;
  reg(R_A1) = 0;
  reg(R_A2) = 9;
  reg(R_A3) = a3;
  reg(R_T0) = kit::add(reg(R_SP), 16);
  guest_regs.f[12] = 3.0f;
}

}  // namespace

// 0x09d20fe8 em58_area_point_effects: a0 = monster; sounds 69 and 68, two class-0x02 effects, a
// class-0x0d effect and a camera request at (10069, 1630, 16847) in area 176, else at (7300,
// 1500, 12400). 32-byte frame: s0 = monster at +8, ra at +12, the point at +16.
constexpr kit::frame_layout EM58_AREA_POINT_EFFECTS_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_area_point_effects) {
  KIT_BEGIN(em58_area_point_effects);
  KIT_FRAME_OPEN(EM58_AREA_POINT_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const bool near = game_task::area_counts_as(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) == NEAR_AREA;
    const u32 p = kit::add(reg(R_SP), 16);
    psp_store_float(p, near ? 10069.0f : 7300.0f);
    psp_store_float(p + 4, near ? 1630.0f : 1500.0f);
    psp_store_float(p + 8, near ? 16847.0f : 12400.0f);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  sound_args(reg(R_S0), SOUND_A);
  KIT_CALL_NOADDR(2, game_task::actor_request_sound);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  sound_args(reg(R_S0), SOUND_B);
  KIT_CALL_NOADDR(4, game_task::actor_request_sound);
  class02_args(reg(R_S0), 0);
  KIT_CALL_NOADDR(5, game_sub::spawn_class02_on_entity);
  class02_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(6, game_sub::spawn_class02_on_entity);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  reg(R_A2) = 34;
  guest_regs.f[12] = 30.0f;
  KIT_CALL_NOADDR(7, game_sub::spawn_class0d_at_position_if_matched);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = SHAKE_MODE;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = SHAKE_MODE;
  KIT_CALL_NOADDR(8, eboot::camera_shake_from_actor_ranged);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
