// ResidentActorD's small virtual methods and the periodic sound at a joint that other resident
// actors call once per frame: the 60-frame effect, the timed reaction start, the empty method,
// the effect attachment and the gate of the motion-1010 spawn. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/resident_actor_d.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 SOUND_PERIOD = 19;
constexpr u32 SILENT_SET = 2, SILENT_ACTION = 14;
constexpr u32 EFFECT_PERIOD = 60;
constexpr u32 GATE_ARMED = 1;
constexpr u32 SPAWN_MOTION = 1010;
constexpr f32 SPAWN_FRAME = 12.0f;
constexpr u32 HELD_BACK = 0x8;
constexpr u32 REACTION_MARK = 10;

// The 32-byte frame of the two routines that build a vector on the stack.
constexpr u32 FRAME_32 = 32, VECTOR = 16;
constexpr u32 FRAME_16 = 16, RA_16 = 12, S0_16 = 8;

}  // namespace

// 0x09b15170 periodic_event_at_joint: a0 = actor, a1 = sound number, a2 = joint. s0 = actor,
// s1 = sound number, s2 = joint while the joint lookup and the flags are fetched.
KIT_BODY(periodic_event_at_joint) {
  KIT_ENTER(periodic_event_at_joint);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) == SILENT_SET &&
      psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == SILENT_ACTION) {
    KIT_RETURN();
  }
  if (resident::frame_counter() % SOUND_PERIOD != 0) KIT_RETURN();
  kit::frame_open(FRAME_32);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = kit::add(reg(R_SP), VECTOR);
  reg(R_A2) = kit::sext16(reg(R_S2));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::model_draw_flags);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + kind));
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = kit::add(reg(R_SP), VECTOR);
    reg(R_T2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_FALLOFFS + kind));
  }
  KIT_CALL_NOADDR(3, actor_request_sound);
  kit::restore(R_RA, 12);
  kit::restore(R_S2, 8);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 0);
  kit::frame_close(FRAME_32);
  KIT_RETURN();
}

// 0x09b147b8 periodic_effect_spawn_8: a0 = actor; a class-0x06 effect on every 60th frame. Only
// three words of the vector are written: the spawner copies four, the fourth is the stack's.
KIT_BODY(periodic_effect_spawn_8) {
  KIT_ENTER(periodic_effect_spawn_8);
  if (resident::frame_counter() % EFFECT_PERIOD != 0) KIT_RETURN();
  kit::frame_open(FRAME_32);
  kit::save(R_RA, 12);
  reg(R_A3) = kit::add(reg(R_SP), VECTOR);
  psp_store_float(reg(R_A3), 0.0f);
  psp_store_float(reg(R_A3) + 4, 0.0f);
  psp_store_float(reg(R_A3) + 8, 0.0f);
  reg(R_A1) = 3;
  reg(R_A2) = 8;
  guest_regs.f[12] = 0.5f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  kit::restore(R_RA, 12);
  kit::frame_close(FRAME_32);
  KIT_RETURN();
}

// 0x09b14810 timed_reaction_start_8: a0 = actor. The class-0x18 effect is made whatever follows;
// the reaction interrupts the action only for a controlled actor that nothing holds back.
KIT_BODY(timed_reaction_start_8) {
  KIT_ENTER(timed_reaction_start_8);
  kit::frame_open(FRAME_16);
  kit::save(R_RA, RA_16);
  kit::save(R_S0, S0_16);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, REACTION_MARK);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    const u32 hold = psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_HOLD_TIME);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, hold);
    reg(R_A3) = kit::sext16(hold);
  }
  reg(R_A1) = 2;
  reg(R_A2) = 8;
  guest_regs.f[12] = 20.0f;
  guest_regs.f[13] = 1.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_test_bytes_1520_1522);
    if (reg(R_V0) != 1 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & HELD_BACK) == 0) {
      const u32 air = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND);
      if (air == 0 || air == 2) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 4;
        reg(R_A2) = air == 0 ? 5 : 4;
        reg(R_A3) = 2;
        KIT_CALL_TO_NOADDR(3, resident::action_change_of(reg(R_S0)));
      }
    }
  }
  kit::restore(R_RA, RA_16);
  kit::restore(R_S0, S0_16);
  kit::frame_close(FRAME_16);
  KIT_RETURN();
}

// 0x09b14908 resident_empty_method
KIT_BODY(resident_empty_method) {
  KIT_ENTER(resident_empty_method);
  KIT_RETURN();
}

// 0x09b14910 attach_effects_kind80: a0 = actor, a2 handed on; kind 80 gets a class-0x48 object
// after the class-0x01 one.
KIT_BODY(attach_effects_kind80) {
  KIT_ENTER(attach_effects_kind80);
  kit::frame_open(FRAME_16);
  kit::save(R_RA, RA_16);
  kit::save(R_S0, S0_16);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_sub::spawn_class01_on_entity);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == RESIDENT_KIND_80) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, spawn_class48_on_entity);
  }
  kit::restore(R_RA, RA_16);
  kit::restore(R_S0, S0_16);
  kit::frame_close(FRAME_16);
  KIT_RETURN();
}

// 0x09b15128 frame_effects_gate: a0 = actor. The first call only arms the gate.
KIT_BODY(frame_effects_gate) {
  KIT_ENTER(frame_effects_gate);
  kit::frame_open(FRAME_16);
  kit::save(R_RA, RA_16);
  {
    const u32 gate = psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_D_EFFECT_GATE);
    if (gate == 0) {
      psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_D_EFFECT_GATE, GATE_ARMED);
    } else if (gate == GATE_ARMED) {
      KIT_CALL_NOADDR(1, motion1010_spawn);
    }
  }
  kit::restore(R_RA, RA_16);
  kit::frame_close(FRAME_16);
  KIT_RETURN();
}

// 0x09b15088 motion1010_spawn: a0 = actor; a class-14 task object as layer 0's motion 1010
// passes frame 12.
KIT_BODY(motion1010_spawn) {
  KIT_ENTER(motion1010_spawn);
  kit::frame_open(FRAME_16);
  kit::save(R_RA, RA_16);
  kit::save(R_S0, S0_16);
  reg(R_S0) = reg(R_A0);
  {
    const u32 motion = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION) != motion) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION, motion);
    }
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION)) == SPAWN_MOTION) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = SPAWN_FRAME;
    KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == RESIDENT_KIND_80 ? 20 : 6;
      KIT_CALL_NOADDR(2, spawn_task_object_14);
    }
  }
  kit::restore(R_RA, RA_16);
  kit::restore(R_S0, S0_16);
  kit::frame_close(FRAME_16);
  KIT_RETURN();
}

}  // namespace game::game_task
