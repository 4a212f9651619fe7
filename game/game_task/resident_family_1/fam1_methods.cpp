// Family 1's methods beside its actions, reached through the class's virtual table: effect objects
// at fixed frames of some motions, an effect every 60 game frames, the reaction that sends the
// actor into group 4, a query over the task's actor list, the destructor, and the part alpha that
// keeps one of the first four parts of a group visible on a 98-frame cycle. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/resident_family_1/fam1_destroy.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/family1_actor.h"
#include "game_records/game_task/family1_work.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 CYCLE_LENGTH = 98;
constexpr u32 CYCLE_TABLE_PHASES = 8;
constexpr u32 GAUGE_2_STATE = 0x08;  // in GAME_ACTOR_GAUGE_FULL
constexpr u32 REACTION_EVENT = 10;

u32 frame_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }

// Frames: ra at +12, s0 = actor at +8, s1 at +4; the part alpha keeps s2 at +0.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4, S2_SLOT = 0;
// The emitter's 32-byte frame: ra at +12, the offset vector at +16.
constexpr u32 EMIT_FRAME = 32, EMIT_RA = 12, EMIT_VECTOR = 16;

}  // namespace

// 0x09b0e290 fam1_attach_class01: a0 = actor, a2 passed on; v0 = the spawner's result.
KIT_BODY(fam1_attach_class01) {
  KIT_ENTER(fam1_attach_class01);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09b0e630 fam1_no_frame_event: a0 = actor.
KIT_BODY(fam1_no_frame_event) {
  KIT_ENTER(fam1_no_frame_event);
  KIT_RETURN();
}

// 0x09b0e788 fam1_empty_method: a0 = actor.
KIT_BODY(fam1_empty_method) {
  KIT_ENTER(fam1_empty_method);
  KIT_RETURN();
}

// Whether layer 0 passes frame F in this frame: v0.
#define FAM1_CROSSED(N, F)                                \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  reg(R_A1) = 0;                                          \
  freg(12) = (F);                                         \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// 0x09b0e298 fam1_motion_frame_events: a0 = actor. The effects of the motion layer 0 plays, each
// in the frame in which the layer passes its frame.
constexpr kit::frame_layout FAM1_MOTION_FRAME_EVENTS_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(fam1_motion_frame_events) {
  KIT_BEGIN(fam1_motion_frame_events);
  KIT_FRAME_OPEN(FAM1_MOTION_FRAME_EVENTS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 motion = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (motion == 1044) {
      reg(R_A1) = 15;
      reg(R_A2) = FAM1_SCRIPTED_SPAWN_POSITION;
      freg(12) = 1.0f;
      KIT_CALL_NOADDR(1, behaviour_call_by_state_phase);
    } else if (motion == 1023) {
      FAM1_CROSSED(2, 32.0f);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 2;
        KIT_CALL_NOADDR(3, spawn_task_object_16);
      }
      FAM1_CROSSED(4, 22.0f);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class0d_at_entity_unit_b, reg(R_S0), 27, 0);
      }
    } else if (motion == 1010 || motion == 1009 || motion == 1008 || motion == 1004 || motion == 1003) {
      f32 frame = 18.0f;
      if (motion == 1010 || motion == 1009) frame = 14.0f;
      if (motion == 1008) frame = 12.0f;
      if (motion == 1004) frame = 20.0f;
      FAM1_CROSSED(6, frame);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class0d_at_entity_unit_b, reg(R_S0), 1, 0);
      }
    } else {
      KIT_CALL_NOADDR(8, fam1_no_frame_event);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e638 fam1_emit_every_60_frames: a0 = actor. On every 60th value of the game's frame counter
// a class-0x06 object 20 units above the actor.
constexpr kit::frame_layout FAM1_EMIT_EVERY_60_FRAMES_FRAME{EMIT_FRAME, {{R_RA, EMIT_RA}}};
KIT_BODY(fam1_emit_every_60_frames) {
  KIT_BEGIN(fam1_emit_every_60_frames);
  KIT_FRAME_OPEN(FAM1_EMIT_EVERY_60_FRAMES_FRAME);
  if (frame_counter() % 60 == 0) {
    const u32 vector = kit::add(reg(R_SP), EMIT_VECTOR);
    psp_store_float(vector, 0.0f);
    psp_store_float(vector + VEC4_Y, 20.0f);
    psp_store_float(vector + VEC4_Z, 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 14;
    reg(R_A3) = vector;
    freg(12) = 1.2f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e698 fam1_react_enter_group4: a0 = actor. Takes the kind's hold time and spawns a
// class-0x18 effect for it; a controlled actor that is not held down or in gauge 2's state then
// goes to group 4: action 1 in the air, action 5 on the ground.
constexpr kit::frame_layout FAM1_REACT_ENTER_GROUP4_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(fam1_react_enter_group4) {
  KIT_BEGIN(fam1_react_enter_group4);
  KIT_FRAME_OPEN(FAM1_REACT_ENTER_GROUP4_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, REACTION_EVENT);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    const u32 record = kit::add(ACTOR_KIND_PARAMS, kit::mul(kind, ACTOR_KIND_PARAMS_SIZE));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, psp_load_u16(record + ACTOR_KIND_PARAMS_HOLD_TIME));
    reg(R_A3) = kit::sext16(psp_load_u16(record + ACTOR_KIND_PARAMS_HOLD_TIME));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 14;
  freg(12) = 50.0f;
  freg(13) = 1.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_test_bytes_1520_1522);
  if (reg(R_V0) == 1) goto done;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_2_STATE) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == GAME_ACTOR_IN_THE_AIR ? 1 : 5;
  reg(R_A3) = 2;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e790 fam1_listed_actor_near: a0 = actor, a1 = selector; v0 = 1 when selector 1 finds a
// listed actor of the kind within the kind's third range threshold, else 0.
constexpr kit::frame_layout FAM1_LISTED_ACTOR_NEAR_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam1_listed_actor_near) {
  KIT_BEGIN(fam1_listed_actor_near);
  KIT_FRAME_OPEN(FAM1_LISTED_ACTOR_NEAR_FRAME);
  if ((reg(R_A1) & 0xFF) != 1) {
    reg(R_V0) = 0;
  } else {
    freg(12) = psp_load_float(reg(R_A0) + GAME_ACTOR_RANGE_THRESHOLDS + 8);
    reg(R_A1) = 1;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, actor_near_listed_actor_test);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0e7e0 fam1_destroy: a0 = actor, a1 = flags.
FAM1_DESTROY(fam1_destroy, FAMILY1_VTABLE)

// 0x09b0e460 fam1_update_part_alpha: a0 = actor, a1 = part group. Every part of the group takes
// the actor's alpha; the sixth is hidden, of the first four only the one the cycle picks stays
// (phases 0 to 7 by the game's table, later ones keep the first), and the tenth shows only in
// motions 1040 and 1045. The cycle stands at phase 0 once the actor has departed. In the loop
// s0 = actor, s1 = the part count, s2 = the phase, t0 = the list byte of part i, t1 = i and, at
// the cases and the next step, t2 = part i's record.
constexpr kit::frame_layout FAM1_UPDATE_PART_ALPHA_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};
KIT_ENTRIES(fam1_update_part_alpha, inner(0x09b0e508), inner(0x09b0e540), inner(0x09b0e56c), inner(0x09b0e598),
            inner(0x09b0e5c4), inner(0x09b0e5e8), inner(0x09b0e618));
KIT_BODY(fam1_update_part_alpha) {
  KIT_BEGIN(fam1_update_part_alpha);
  KIT_FRAME_OPEN(FAM1_UPDATE_PART_ALPHA_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  if (psp_load_u8(reg(R_S0) + FAMILY1_ACTOR_WORK + FAMILY1_WORK_DEPARTED) != 0) {
    reg(R_S2) = 0;
  } else {
    kit::divu(frame_counter(), CYCLE_LENGTH);
    reg(R_S2) = guest_regs.hi;
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_A1) = reg(R_S1);
  reg(R_S1) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  if (reg(R_S1) == 0) goto done;
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = 0;
  KIT_LABEL(0x09b0e508);  // the loop head
loop:
  reg(R_T2) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_T0)));
  psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_T1) == 5) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
  if (reg(R_S2) >= CYCLE_TABLE_PHASES) goto keep0;
  KIT_JUMP(psp_load_u32(CYCLE_CASES + 4 * reg(R_S2)));

  KIT_LABEL(0x09b0e540);  // keeps position 2
  if (reg(R_T1) == 3 || reg(R_T1) == 1 || reg(R_T1) == 0) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
  goto next;
  KIT_LABEL(0x09b0e56c);  // keeps position 1
  if (reg(R_T1) == 3 || reg(R_T1) == 2 || reg(R_T1) == 0) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
  goto next;
  KIT_LABEL(0x09b0e598);  // keeps position 3
  if (reg(R_T1) == 2 || reg(R_T1) == 1 || reg(R_T1) == 0) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
  goto next;
  KIT_LABEL(0x09b0e5c4);  // keeps position 0
keep0:
  if (reg(R_T1) == 3 || reg(R_T1) == 2 || reg(R_T1) == 1) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
next:
  KIT_LABEL(0x09b0e5e8);  // the tenth part shows in motions 1040 and 1045 only
  if (reg(R_T1) == 9) {
    const u32 motion = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (motion != 1040 && motion != 1045) psp_store_u8(reg(R_T2) + MODEL_MATERIAL_ALPHA, 0);
  }
  reg(R_T1) = kit::add(reg(R_T1), 1);
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (reg(R_T1) < reg(R_S1)) goto loop;
done:
  KIT_LABEL(0x09b0e618);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
