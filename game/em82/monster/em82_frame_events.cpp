// The em82 overlay's frame-event routines: a camera event and a joint sound when layer 0 (or a
// named layer) crosses a frame, a class-0x06 effect on every 60th frame, the class-0x18 effect
// with its reaction, an empty routine, and the alpha of one mesh group's materials with the parts
// the monster's state hides. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em82.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 EVENT_FRAME = 16, EVENT_S0 = 4, EVENT_S1 = 8, RA = 12;
constexpr u32 SOUND_FRAME = 32, SOUND_S0 = 0, SOUND_S1 = 4, SOUND_S2 = 8, SOUND_VECTOR = 16;
constexpr u32 SOUND_LEVEL = 3;
constexpr u32 TICK_FRAME = 32, TICK_VECTOR = 16, TICK_PERIOD = 60, CLASS06_KIND = 3, CLASS06_JOINT = 34;
constexpr f32 CLASS06_HEIGHT = 100.0f, CLASS06_SIZE = 2.0f;
constexpr u32 REACT_FRAME = 16, REACT_S0 = 8;
constexpr u32 EFFECT_EVENT = 10, CLASS18_KIND = 2, CLASS18_JOINT = 34, GAUGE_FULL_HOLD = 0x08, AIRBORNE = 2;
constexpr f32 CLASS18_SIZE = 150.0f, CLASS18_TIME = 3.0f;
constexpr u32 GROUP_FRAME = 16, GROUP_S0 = 0, GROUP_S1 = 4, GROUP_S2 = 8;

// The frame N (signed) as a float; at a motion speed other than 1.0 only frame 2 is scaled by it.
inline f32 cue_frame(u32 m, u32 n) {
  f32 frame = static_cast<f32>(kit::as_signed(n));
  const f32 speed = psp_load_float(m + GAME_ACTOR_MOTION_SPEED);
  if (speed != 1.0f && frame == 2.0f) frame = frame * speed;
  return frame;
}

}  // namespace

// 0x09d2c8e0 em82_frame_record_event: a0 the actor, a1 the frame, a2 the camera event's value.
// 0x09d2c934 and 0x09d2c938 lead into the layer-0 test, 0x09d2c940 and 0x09d2c95c are the calls'
// returns, 0x09d2c960 the restores.
constexpr kit::frame_layout EM82_FRAME_RECORD_EVENT_FRAME{
    EVENT_FRAME, {{R_RA, RA}, {R_S1, EVENT_S1}, {R_S0, EVENT_S0}}};
KIT_ENTRIES(em82_frame_record_event, inner(0x09d2c934), inner(0x09d2c938), inner(0x09d2c940), inner(0x09d2c95c),
            inner(0x09d2c960));
KIT_BODY(em82_frame_record_event) {
  KIT_BEGIN(em82_frame_record_event);
  KIT_FRAME_OPEN(EM82_FRAME_RECORD_EVENT_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A0);
  guest_regs.f[12] = cue_frame(reg(R_S1), reg(R_A1));
  KIT_LABEL(0x09d2c934);
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  KIT_LABEL(0x09d2c938);
  reg(R_A1) = 0;
  KIT_CALL(0x09d2c938, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_CALL(0x09d2c954, eboot::camera_shake_from_actor);
  }
  KIT_LABEL(0x09d2c960);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c970 em82_tick60_class06_spawn: a0 the owner; on every 60th frame a class-0x06 effect 100
// above it. 0x09d2c9c0 is the spawn's return (the reload of ra), 0x09d2c9c4 the release.
KIT_ENTRIES(em82_tick60_class06_spawn, inner(0x09d2c9c0), inner(0x09d2c9c4));
constexpr kit::frame_layout EM82_TICK60_CLASS06_SPAWN_FRAME{TICK_FRAME, {{R_RA, RA}}};
KIT_BODY(em82_tick60_class06_spawn) {
  KIT_BEGIN(em82_tick60_class06_spawn);
  KIT_FRAME_OPEN(EM82_TICK60_CLASS06_SPAWN_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % TICK_PERIOD == 0) {
    psp_store_float(reg(R_SP) + TICK_VECTOR, 0.0f);
    psp_store_float(reg(R_SP) + TICK_VECTOR + 4, CLASS06_HEIGHT);
    psp_store_float(reg(R_SP) + TICK_VECTOR + 8, 0.0f);
    reg(R_A1) = CLASS06_KIND;
    reg(R_A2) = CLASS06_JOINT;
    reg(R_A3) = kit::add(reg(R_SP), TICK_VECTOR);
    guest_regs.f[12] = CLASS06_SIZE;
    KIT_CALL(0x09d2c9b8, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2c9c4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2c9d0 em82_fire_frame_event_at_joint: a0 the actor, a1 the frame, a2 the sound, a3 the
// joint, t0 the layer (its low byte). 0x09d2ca2c and 0x09d2ca30 lead into the layer test, the
// calls return at 0x09d2ca38, 0x09d2ca4c, 0x09d2ca6c and 0x09d2ca9c, 0x09d2caa0 restores.
constexpr kit::frame_layout EM82_FIRE_FRAME_EVENT_AT_JOINT_FRAME{
    SOUND_FRAME, {{R_RA, RA}, {R_S2, SOUND_S2}, {R_S1, SOUND_S1}, {R_S0, SOUND_S0}}};
KIT_ENTRIES(em82_fire_frame_event_at_joint, inner(0x09d2ca2c), inner(0x09d2ca30), inner(0x09d2ca38), inner(0x09d2ca4c),
            inner(0x09d2ca6c), inner(0x09d2ca9c), inner(0x09d2caa0));
KIT_BODY(em82_fire_frame_event_at_joint) {
  KIT_BEGIN(em82_fire_frame_event_at_joint);
  KIT_FRAME_OPEN(EM82_FIRE_FRAME_EVENT_AT_JOINT_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  guest_regs.f[12] = cue_frame(reg(R_S2), reg(R_A1));
  KIT_LABEL(0x09d2ca2c);
  reg(R_A1) = reg(R_T0) & 0xFF;
  KIT_LABEL(0x09d2ca30);
  reg(R_A0) = kit::add(reg(R_S2), GAME_ACTOR_ANIMATOR);
  KIT_CALL(0x09d2ca30, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = kit::add(reg(R_S2), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL(0x09d2ca44, eboot::model_joint_at);
    for (u32 k = 0; k < 3; ++k)
      psp_store_u32(reg(R_SP) + SOUND_VECTOR + 4 * k, psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + 4 * k));
    reg(R_A0) = reg(R_S2);
    KIT_CALL(0x09d2ca64, eboot::object_sound_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE)));
    reg(R_T0) = reg(R_S0);
    reg(R_T1) = kit::add(reg(R_SP), SOUND_VECTOR);
    reg(R_T2) = SOUND_LEVEL;
    KIT_CALL(0x09d2ca94, game_task::actor_request_sound);
  }
  KIT_LABEL(0x09d2caa0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2cae0 em82_class18_spawn_action_start: the effect with the kind's hold time, then, when the
// monster is controlled and neither special down nor full, the reaction (4, 9) in the air or
// (4, 10). The calls return at 0x09d2cb40, 0x09d2cb58, 0x09d2cba4 and 0x09d2cbc4 (the restores);
// 0x09d2cbac leads into the second reaction, 0x09d2cbc8 restores s0.
KIT_ENTRIES(em82_class18_spawn_action_start, inner(0x09d2cb40), inner(0x09d2cb58), inner(0x09d2cba4), inner(0x09d2cbac),
            inner(0x09d2cbc4), inner(0x09d2cbc8));
constexpr kit::frame_layout EM82_CLASS18_SPAWN_ACTION_START_FRAME{REACT_FRAME, {{R_RA, RA}, {R_S0, REACT_S0}}};
KIT_BODY(em82_class18_spawn_action_start) {
  KIT_BEGIN(em82_class18_spawn_action_start);
  KIT_FRAME_OPEN(EM82_CLASS18_SPAWN_ACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, EFFECT_EVENT);
  reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                                       ACTOR_KIND_PARAMS_HOLD_TIME));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS18_KIND;
  reg(R_A2) = CLASS18_JOINT;
  guest_regs.f[12] = CLASS18_SIZE;
  guest_regs.f[13] = CLASS18_TIME;
  KIT_CALL(0x09d2cb38, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09d2cb50, game_task::actor_test_bytes_1520_1522);
  if ((reg(R_V0) & 0xFF) == 1) goto done;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_FULL_HOLD) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A3) = 2;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIRBORNE) {
    reg(R_A2) = 9;
    KIT_CALL_TO(0x09d2cb9c, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  } else {
    KIT_LABEL(0x09d2cbac);
    reg(R_A2) = 10;
    KIT_CALL_TO(0x09d2cbbc, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2cbc8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2cbd8 psp_func_09D2CBD8: returns at once, v0 unchanged.
KIT_BODY(psp_func_09D2CBD8) {
  KIT_ENTER(psp_func_09D2CBD8);
  KIT_RETURN();
}

// 0x09d2c7f0 em82_mesh_group_alpha_set: a0 the actor, a1 the mesh group (its low halfword,
// signed); the count and the list come back at 0x09d2c818 and 0x09d2c82c, then the pass over the
// list runs on at 0x09d2c844 (psp_func_09D2C844) with s2 = the actor, s1 = the group, s0 = the
// count, t1 = the position, t2 = the list entry, a0 = 3, a1 = 2, a2 = 4: every material takes the
// actor's alpha, the first of group 4 is hidden below part level 2 (0x09d2c894, 0x09d2c8a4), the
// fourth of group 2 from level 2 on (0x09d2c870, 0x09d2c880); 0x09d2c8b4 and 0x09d2c8b8 step the
// position and the entry; 0x09d2c8c4 (em82_epilogue_s0s1s2) restores and 0x09d2c8d4 releases the
// frame. 16 bytes: s0 (the count) +0, s1 (the group) +4, s2 (the actor) +8, ra +12.
KIT_ENTRIES(em82_mesh_group_alpha_set, inner(0x09d2c818), inner(0x09d2c82c), inner(0x09d2c844), inner(0x09d2c870),
            inner(0x09d2c880), inner(0x09d2c894), inner(0x09d2c8a4), inner(0x09d2c8b4), inner(0x09d2c8b8),
            inner(0x09d2c8c4), inner(0x09d2c8d4));
constexpr kit::frame_layout EM82_MESH_GROUP_ALPHA_SET_FRAME{GROUP_FRAME, {{R_RA, RA}, {R_S2, GROUP_S2},
                                                                         {R_S1, GROUP_S1}, {R_S0, GROUP_S0}}};
KIT_BODY(em82_mesh_group_alpha_set) {
  KIT_BEGIN(em82_mesh_group_alpha_set);
  KIT_FRAME_OPEN(EM82_MESH_GROUP_ALPHA_SET_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL(0x09d2c810, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL(0x09d2c824, eboot::model_part_slot_ptr);
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = 0;
  if (!kit::slt(0, reg(R_S0))) goto epilogue;
  reg(R_A1) = 2;
  reg(R_A0) = 3;
  reg(R_A2) = 4;
  KIT_LABEL(0x09d2c844);  // the pass over the list
  do {
    reg(R_V1) = kit::add(psp_load_u32(reg(R_S2) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_T2)));
    psp_store_u8(reg(R_V1) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL));
    if (reg(R_S1) == reg(R_A2)) {
      KIT_LABEL(0x09d2c894);
      if (reg(R_T1) == 0 && psp_load_u8(reg(R_S2) + GAME_ACTOR_BYTE_1458) < 2) {
        KIT_LABEL(0x09d2c8a4);
        psp_store_u8(reg(R_V1) + MODEL_MATERIAL_ALPHA, 0);
      }
    } else if (reg(R_S1) == reg(R_A1)) {
      KIT_LABEL(0x09d2c870);
      if (reg(R_T1) == reg(R_A0) && psp_load_u8(reg(R_S2) + GAME_ACTOR_BYTE_1458) >= 2) {
        KIT_LABEL(0x09d2c880);
        psp_store_u8(reg(R_V1) + MODEL_MATERIAL_ALPHA, 0);
      }
    }
    KIT_LABEL(0x09d2c8b4);
    reg(R_T1) = kit::add(reg(R_T1), 1);
    KIT_LABEL(0x09d2c8b8);
    reg(R_T2) = kit::add(reg(R_T2), 1);
  } while (kit::slt(reg(R_T1), reg(R_S0)));
epilogue:
  KIT_LABEL(0x09d2c8c4);
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2c8d4);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
