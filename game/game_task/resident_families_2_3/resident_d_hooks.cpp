// Family1ActorB's small virtual methods and the periodic sound at a joint that other resident
// actors call once per frame: the 60-frame effect, the timed reaction start, the empty method,
// the effect attachment and the gate of the motion-1010 spawn. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_forms.h"
#include "game_records/game_task/family1_actor_b.h"

namespace game::game_task {
namespace {

constexpr u32 SOUND_PERIOD = 19;
constexpr u32 SILENT_SET = 2, SILENT_ACTION = 14;
constexpr u32 GATE_ARMED = 1;
constexpr u32 SPAWN_MOTION = 1010;
constexpr f32 SPAWN_FRAME = 12.0f;

// The 32-byte frame of the two routines that build a vector on the stack.
constexpr u32 FRAME_32 = 32, VECTOR = 16;
constexpr u32 FRAME_16 = 16, RA_16 = 12, S0_16 = 8;

// Set 4's reaction: action 5 on the ground, 4 in the air, none in any other air state.
constexpr u32 reaction_in_set4(u32 air) { return air == 0 ? 5 : air == 2 ? 4 : 0; }

}  // namespace

// 0x09b15170 periodic_event_at_joint: a0 = actor, a1 = sound number, a2 = joint. s0 = actor,
// s1 = sound number, s2 = joint while the joint lookup and the flags are fetched.
constexpr kit::frame_layout PERIODIC_EVENT_AT_JOINT_FRAME{FRAME_32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(periodic_event_at_joint) {
  KIT_ENTER(periodic_event_at_joint);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) == SILENT_SET &&
      psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == SILENT_ACTION) {
    KIT_RETURN();
  }
  if (resident::frame_counter() % SOUND_PERIOD != 0) KIT_RETURN();
  KIT_FRAME_OPEN(PERIODIC_EVENT_AT_JOINT_FRAME);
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
  KIT_FRAME_RETURN();
}

// 0x09b147b8 periodic_effect_spawn_8
RESIDENT_PERIODIC_EFFECT(periodic_effect_spawn_8, 8, 0.0f, 0.5f)

// 0x09b14810 timed_reaction_start_8: no change of action in an air state other than 0 and 2.
RESIDENT_TIMED_REACTION(timed_reaction_start_8, 8, 20.0f, false, reaction_in_set4)

// 0x09b14908 resident_empty_method
KIT_BODY(resident_empty_method) {
  KIT_ENTER(resident_empty_method);
  KIT_RETURN();
}

// 0x09b14910 attach_effects_kind80: a0 = actor, a2 handed on; kind 80 gets a class-0x48 object
// after the class-0x01 one.
constexpr kit::frame_layout ATTACH_EFFECTS_KIND80_FRAME{FRAME_16, {{R_RA, RA_16}, {R_S0, S0_16}}};
KIT_BODY(attach_effects_kind80) {
  KIT_ENTER(attach_effects_kind80);
  KIT_FRAME_OPEN(ATTACH_EFFECTS_KIND80_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_sub::spawn_class01_on_entity);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == RESIDENT_KIND_80) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, spawn_class48_on_entity);
  }
  KIT_FRAME_RETURN();
}

// 0x09b15128 frame_effects_gate: a0 = actor. The first call only arms the gate.
constexpr kit::frame_layout FRAME_EFFECTS_GATE_FRAME{FRAME_16, {{R_RA, RA_16}}};
KIT_BODY(frame_effects_gate) {
  KIT_ENTER(frame_effects_gate);
  KIT_FRAME_OPEN(FRAME_EFFECTS_GATE_FRAME);
  {
    const u32 gate = psp_load_u8(reg(R_A0) + FAMILY1_ACTOR_B_EFFECT_GATE);
    if (gate == 0) {
      psp_store_u8(reg(R_A0) + FAMILY1_ACTOR_B_EFFECT_GATE, GATE_ARMED);
    } else if (gate == GATE_ARMED) {
      KIT_CALL_NOADDR(1, motion1010_spawn);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b15088 motion1010_spawn: a0 = actor; a class-14 task object as layer 0's motion 1010
// passes frame 12.
constexpr kit::frame_layout MOTION1010_SPAWN_FRAME{FRAME_16, {{R_RA, RA_16}, {R_S0, S0_16}}};
KIT_BODY(motion1010_spawn) {
  KIT_ENTER(motion1010_spawn);
  KIT_FRAME_OPEN(MOTION1010_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 motion = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (psp_load_u16(reg(R_S0) + FAMILY1_ACTOR_B_LAST_MOTION) != motion) {
      psp_store_u16(reg(R_S0) + FAMILY1_ACTOR_B_LAST_MOTION, motion);
    }
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + FAMILY1_ACTOR_B_LAST_MOTION)) == SPAWN_MOTION) {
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
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
