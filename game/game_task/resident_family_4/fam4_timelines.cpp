// Family 4's effect timelines: the entry that takes the timeline id from the layer-0 motion code
// and hands the actor to the timeline dispatcher of its kind, the periodic effect of the
// enraged actors, and the small routines the timelines and actions use to place effects and
// sounds on an actor. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_turning.h"
#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
// The effect and sound routines' 48 bytes: their vector at +16, ra +44, s0 +40, s1 +36, s2 +32,
// f20 +28.
constexpr u32 WIDE_FRAME = 48, W_VECTOR = 16, W_RA = 44, W_S0 = 40, W_S1 = 36, W_S2 = 32, W_F20 = 28;
constexpr u32 RAGE_BIT = 0x20;  // in the motion flags +1592
constexpr u32 SOUND_T2 = 6;
constexpr u32 PART_HIT_BIT = 2;

// The timeline id follows the layer-0 motion code.
void refresh_timeline_id(u32 actor) {
  const u32 code = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  if (code != kit::sext16(psp_load_u16(actor + FAMILY4_ACTOR_TIMELINE_ID))) {
    psp_store_u16(actor + FAMILY4_ACTOR_TIMELINE_ID, code);
  }
}
bool periodic_timeline(u32 id) {
  const u32 ids[] = {1001, 1003, 1005, 1006, 1007, 1008, 1009, 1042, 1043, 1044, 1051, 1052, 1053, 1054, 1062, 1087};
  for (u32 listed : ids) {
    if (id == listed) return true;
  }
  return false;
}
constexpr kit::frame_layout WIDE_FRAME_LAYOUT{
    WIDE_FRAME, {{R_RA, W_RA}, {R_S0, W_S0}, {R_S1, W_S1}, {R_S2, W_S2}, {kit::float_reg(20), W_F20}}};
void open_wide() { kit::frame<WIDE_FRAME_LAYOUT>::open(); }
void close_wide() { kit::frame<WIDE_FRAME_LAYOUT>::close(); }

}  // namespace

// 0x09b41b50 fam4_timeline_select_by_kind: a0 = actor. Refreshes the timeline id and runs the
// timeline dispatcher of the actor's kind: c for 53 and 89, b for 62, 85 and 52, a for the others.
constexpr kit::frame_layout FAM4_TIMELINE_SELECT_BY_KIND_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(fam4_timeline_select_by_kind, resume(0x09b41bd0), resume(0x09b41be0), resume(0x09b41bf0));
KIT_BODY(fam4_timeline_select_by_kind) {
  KIT_BEGIN(fam4_timeline_select_by_kind);
  KIT_FRAME_OPEN(FAM4_TIMELINE_SELECT_BY_KIND_FRAME);
  refresh_timeline_id(reg(R_A0));
  if (kind_of(reg(R_A0)) == 53 || kind_of(reg(R_A0)) == 89) {
    KIT_CALL(0x09b41bc8, motion_cue_set_c);
  } else if (kind_of(reg(R_A0)) == 62 || kind_52_85(reg(R_A0))) {
    KIT_CALL(0x09b41bd8, motion_cue_set_b);
  } else {
    KIT_CALL(0x09b41be8, sound_cue_dispatch_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b41930 fam4_timeline_periodic_effect: a0 = actor, a1 = the timeline id. For the listed
// timelines of an enraged actor: a class-0x1c effect in the actor's own rhythm (type 39 every 16
// frames for kinds 53 and 89, type 7 every 45 frames at the actor's size for the others).
constexpr kit::frame_layout FAM4_TIMELINE_PERIODIC_EFFECT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(fam4_timeline_periodic_effect) {
  KIT_BEGIN(fam4_timeline_periodic_effect);
  if (!periodic_timeline(reg(R_A1)) || (psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & RAGE_BIT) == 0) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FAM4_TIMELINE_PERIODIC_EFFECT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, family4_kind_is_53_89);
  {
    const u32 counter = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER);
    const u32 phase = kit::mul(psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT), 2);
    reg(R_A0) = reg(R_S0);
    if ((reg(R_V0) & 0xFF) == 1) {
      if ((counter & 15) != phase) goto leave;
      reg(R_A1) = 39;
      guest_regs.f[12] = 1.0f;
    } else {
      if (counter % 45 != phase) goto leave;
      reg(R_A1) = 7;
      guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE);
    }
  }
  KIT_CALL_NOADDR(2, game_sub::spawn_class1c_on_entity_wrapper);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b418a8 spawn_class0d_at_actor_joint: a0 = actor, a1 = joint, a2 = object type (low byte),
// f12 = size multiplier. For an actor of the current area, a class-0x0d object at the joint's x
// and z, at the actor's ground height, of the actor's size times the multiplier.
KIT_BODY(spawn_class0d_at_actor_joint) {
  KIT_BEGIN(spawn_class0d_at_actor_joint);
  open_wide();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), W_VECTOR);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  psp_store_float(kit::add(reg(R_SP), W_VECTOR + 4), psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = kit::add(reg(R_SP), W_VECTOR);
  reg(R_A1) = reg(R_S2) & 0xFF;
  guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * guest_regs.f[20];
  KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
leave:
  close_wide();
  KIT_RETURN();
  KIT_END();
}

// 0x09b41820 psp_func_09B41820: a0 = actor, a1 = sound, a2 = joint. Requests the sound at the
// joint's position with the kind's sound level and the model's draw flags.
KIT_BODY(psp_func_09B41820) {
  KIT_BEGIN(psp_func_09B41820);
  open_wide();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(kit::add(reg(R_SP), W_VECTOR + i), psp_load_float(reg(R_V0) + 256 + i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + kind_of(reg(R_S0))));
  reg(R_T0) = 0;
  reg(R_T1) = kit::add(reg(R_SP), W_VECTOR);
  reg(R_T2) = SOUND_T2;
  KIT_CALL_NOADDR(3, actor_request_sound);
  close_wide();
  KIT_RETURN();
  KIT_END();
}

// 0x09b41ab8 actor_frame_cue_record_2752: a0 = actor, a1 = frame, a2 = the request. When layer 0
// crosses the frame (frame 2 scaled by a motion speed other than 1.0), the camera's request.
constexpr kit::frame_layout ACTOR_FRAME_CUE_RECORD_2752_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(actor_frame_cue_record_2752) {
  KIT_BEGIN(actor_frame_cue_record_2752);
  KIT_FRAME_OPEN(ACTOR_FRAME_CUE_RECORD_2752_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  {
    f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    if (speed != 1.0f && frame == 2.0f) frame = frame * speed;
    guest_regs.f[12] = frame;
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_2752_set_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b417a8 fam4_part4_update_1910: a0 = actor, a1 = part (signed byte). For kinds 51 and 84, a hit
// part 4 that has been counted requests condition 2.
KIT_BODY(fam4_part4_update_1910) {
  KIT_ENTER(fam4_part4_update_1910);
  if (!kind_51_84(reg(R_A0)) || kit::sext8(reg(R_A1)) != FAMILY4_ACTOR_WATCHED_PART) KIT_RETURN();
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * FAMILY4_ACTOR_WATCHED_PART + ACTOR_DAMAGE_GAUGE_BREAKS) == 0 ||
      (psp_load_u8(reg(R_A0) + GAME_ACTOR_PART_STATES + FAMILY4_ACTOR_WATCHED_PART) & PART_HIT_BIT) == 0) {
    KIT_RETURN();
  }
  reg(R_A1) = 2;
  KIT_TAIL(actor_halfword_1910_update);
}

// 0x09b41b48 gt_empty_routine: returns at once.
KIT_BODY(gt_empty_routine) {
  KIT_ENTER(gt_empty_routine);
  KIT_RETURN();
}

}  // namespace game::game_task
