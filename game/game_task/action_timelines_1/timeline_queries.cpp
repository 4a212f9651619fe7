// Small routines of the timeline actor that its action code, the game's data and the resident
// sub-overlay's objects use: the state test by selector, the timeline block's flag, the listed-
// area test, a sound at a joint at once, and the start of the kind's motion 35 with the pose
// applied. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/game_task/timeline_actor.h"

namespace game::game_task {
namespace {

constexpr u32 LISTED_AREAS[] = {236, 235, 232, 166, 159, 155, 154, 82};
constexpr u32 KIND_MOTION_35 = 35;
// actor_joint_sound_ex6's frame: the joint position at +0, s1 (the sound) at +20, s0 (the
// actor) at +24, ra at +28.
constexpr u32 SOUND_FRAME = 32;
constexpr u32 SOUND_VECTOR = 0;
constexpr u32 SOUND_S1 = 20;
constexpr u32 SOUND_S0 = 24;
constexpr u32 SOUND_RA = 28;
constexpr u32 SOUND_PROFILE = 6;
// actor_start_kind_motion_35's frame: s0 (the actor) at +0, ra at +4.
constexpr u32 MOTION_FRAME = 16;
constexpr u32 MOTION_S0 = 0;
constexpr u32 MOTION_RA = 4;

}  // namespace

// 0x09b28d00 timeline_actor_state_test: a0 = actor, a1 = selector (low byte). v0 = 0 or 1.
KIT_BODY(timeline_actor_state_test) {
  KIT_ENTER(timeline_actor_state_test);
  const u32 a = reg(R_A0);
  const u32 selector = reg(R_A1) & 0xFF;
  u32 answer = 0;
  if (selector == 1) {
    answer = psp_load_u8(a + GAME_ACTOR_BYTE_1555) != 0;
  } else if (selector >= 2 && selector <= 5) {
    const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
    const bool pair = kind == 67 || kind == 87;
    if (selector == 2) {
      answer = pair ? psp_load_u8(a + TIMELINE_ACTOR_AREA_LISTED) != 0 : 1;
    } else if (selector == 3) {
      answer = !pair || (psp_load_u8(a + GAME_ACTOR_BYTE_1426) >= 2 && psp_load_u8(a + TIMELINE_ACTOR_BLOCK_STAGE) < 2);
    } else if (selector == 4) {
      answer = pair && kit::sext16(psp_load_u16(a + GAME_ACTOR_SIZE_VARIANT)) == 0;
    } else {
      answer = !pair || psp_load_u8(a + GAME_ACTOR_BYTE_1426) >= 2;
    }
  }
  reg(R_V0) = answer;
  KIT_RETURN();
}

// 0x09b28e50 actor_byte_2009_nonzero: a0 = actor; v0 = 1 when the timeline block's flag is set.
// Followed by actor_joint_sound_ex6, an entry of its own laid out in this body.
constexpr kit::frame_layout ACTOR_BYTE_2009_NONZERO_FRAME{
    SOUND_FRAME, {{R_S0, SOUND_S0}, {R_S1, SOUND_S1}, {R_RA, SOUND_RA}}};
KIT_ENTRIES(actor_byte_2009_nonzero, inner(0x09b28e60));
KIT_BODY(actor_byte_2009_nonzero) {
  KIT_BEGIN(actor_byte_2009_nonzero);
  reg(R_V0) = psp_load_u8(reg(R_A0) + TIMELINE_ACTOR_BLOCK_FLAG) != 0 ? 1 : 0;
  KIT_RETURN();
  // 0x09b28e60 actor_joint_sound_ex6: a0 = actor, a1 = sound, a2 = joint. Requests the sound
  // at the joint's position now, with the kind's level byte and distance profile 6.
  KIT_LABEL(0x09b28e60);
  KIT_FRAME_OPEN(ACTOR_BYTE_2009_NONZERO_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  for (u32 i = 0; i < 3; ++i)
    psp_store_float(reg(R_SP) + SOUND_VECTOR + 4 * i, psp_load_float(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + 4 * i));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(::ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + SOUND_VECTOR;
  reg(R_T2) = SOUND_PROFILE;
  KIT_CALL_NOADDR(3, actor_request_sound);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b28ee8 area_id_listed_test: a1 = area id (low halfword; a0 is not read). v0 = 1 when the
// id, after the replacement its remap flag asks for, is one of the eight listed areas.
KIT_BODY(area_id_listed_test) {
  KIT_ENTER(area_id_listed_test);
  const u32 id = area_counts_as(reg(R_A1));
  reg(R_V0) = 0;
  for (u32 listed : LISTED_AREAS) {
    if (id == listed) reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09b28ff0 actor_start_kind_motion_35: a0 = actor. Starts motion record 35 of the kind's table
// on every layer and applies the pose at once.
constexpr kit::frame_layout ACTOR_START_KIND_MOTION_35_FRAME{MOTION_FRAME, {{R_S0, MOTION_S0}, {R_RA, MOTION_RA}}};
KIT_ENTRIES(actor_start_kind_motion_35);
KIT_BODY(actor_start_kind_motion_35) {
  KIT_BEGIN(actor_start_kind_motion_35);
  KIT_FRAME_OPEN(ACTOR_START_KIND_MOTION_35_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = KIND_MOTION_35;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_layers_apply_if_posed);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
