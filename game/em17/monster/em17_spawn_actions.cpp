// The em17 actions that create objects at fixed frames of their motion: the turn and motion 105
// with a task object by kind or with point effects, motion 117 with point effects (and its
// variant-3 twin), the turn and motion 110 with effects, an emitter and a task object (kind 22: a
// table-driven task object), and the 120-update hold of motion 111 with its Em17TaskObject and
// point effects by variant. Each runs once per update from the action run with the monster in a0
// (a1 the variant where it takes one). Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include <bit>

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// The handlers with a variant keep it in s1 (+4) beside s0 (+8) and ra (+12).
constexpr u32 S1_SLOT = 4;
constexpr u32 EFFECT_POINT = 26, HOLD_EFFECT_POINT = 29, EFFECT_GATE = 4, HOLD_EFFECT_GATE = 24;
constexpr u32 OBJECT_JOINT = 34, OBJECT_KIND = 4, KIND22_OBJECT = 13;
constexpr u32 KIND_A = 17, KIND_B = 47, KIND_C = 22;
constexpr u32 HOLD_TIME = 120;
constexpr f32 HEAVY_EFFECT = std::bit_cast<f32>(0x3F8CCCCDu);  // 1.1

void monster_arg(u32 m) { reg(R_A0) = m; }
bool counter_gate(u32 every) {
  return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % every == 0;
}
// The size ratio of a point effect: the monster's size over its kind's reference size.
f32 size_ratio(u32 m) {
  return psp_load_float(m + GAME_ACTOR_SIZE) /
         psp_load_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(m + GAME_ACTOR_KIND_BYTE) +
                        ACTOR_KIND_PARAMS_REFERENCE_SIZE);
}
void effect_args(u32 m, u32 point, u32 flags, f32 size) {
  reg(R_A0) = m;
  reg(R_A1) = point;
  reg(R_A2) = flags;
  guest_regs.f[12] = size;
}
// spawn_task_object_09 (manager, monster, joint 34, kind 4, V, W, yaw offset 0, B).
void object_args(u32 m, u32 variant, u32 word, u32 byte) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = m;
  reg(R_A2) = OBJECT_JOINT;
  reg(R_A3) = OBJECT_KIND;
  reg(R_T0) = variant;
  reg(R_T1) = word;
  reg(R_T2) = 0;
  reg(R_T3) = byte;
}
bool is_kind(u32 m, u32 kind) { return psp_load_u8(m + GAME_ACTOR_KIND_BYTE) == kind; }
void start(u32 m, u32 record) {
  clear_motion_starting(m);
  motion_args(m, record);
}

// The hold's variant row: the Em17TaskObject kind, the effect flags and size.
struct HoldRow { u32 object, flags; bool heavy; };
constexpr HoldRow HOLD_ROWS[5] = {{14, 0, false}, {12, 1, false}, {31, 2, true}, {34, 2, true}, {35, 3, false}};
u32 hold_variant() { return kit::sext16(reg(R_S1) & 0xFFFF); }
bool hold_known() { return kit::as_signed(hold_variant()) >= 0 && kit::as_signed(hold_variant()) <= 4; }
const HoldRow& hold_row() { return HOLD_ROWS[hold_known() ? hold_variant() : 0]; }
void hold_effect_args(u32 m) {
  const f32 size = psp_load_float(m + GAME_ACTOR_SIZE);
  effect_args(m, HOLD_EFFECT_POINT, hold_row().flags, hold_row().heavy ? HEAVY_EFFECT * size : size);
}

}  // namespace

// A point effect with flags FLAGS in the band [A, B) of layer 0, on every fourth counter value.
#define EM17_POINT_EFFECT(N, A, B, FLAGS)                                       \
  frame_args(reg(R_S0), (A));                                                   \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_reached_test);                   \
  if (reg(R_V0) == 1) {                                                         \
    frame_args(reg(R_S0), (B));                                                 \
    KIT_CALL_NOADDR(N##1, eboot::animation_frame_reached_test);                 \
    if (reg(R_V0) == 0 && counter_gate(EFFECT_GATE)) {                          \
      effect_args(reg(R_S0), EFFECT_POINT, (FLAGS), size_ratio(reg(R_S0)));     \
      KIT_CALL_NOADDR(N##2, game_sub::spawn_class14_at_entity_point);           \
    }                                                                           \
  }

// The two bands of the effect variants: [64, 88) flags 0, then [208, 268) flags 1.
#define EM17_TWO_BAND_EFFECTS(N)             \
  EM17_POINT_EFFECT(N##0, 64.0f, 88.0f, 0);  \
  EM17_POINT_EFFECT(N##1, 208.0f, 268.0f, 1)

// The task object when layer 0 crosses FRAME.
#define EM17_TASK_OBJECT_AT(N, FRAME, VARIANT, WORD, BYTE)        \
  frame_args(reg(R_S0), (FRAME));                                 \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_window_test);      \
  if (reg(R_V0) == 1) {                                           \
    object_args(reg(R_S0), (VARIANT), (WORD), (BYTE));            \
    KIT_CALL_NOADDR(N##1, game_task::spawn_task_object_09);       \
  }

// Step 1 of the turning actions: the turn, then step 2 and motion MOTION (kind 22: step KIND22_STEP).
#define EM17_TURN_INTO(N, MOTION, KIND22_STEP)                                            \
  target_turn_args(reg(R_S0));                                                            \
  KIT_CALL_NOADDR(N##0, game_task::actor_turn_to_target_step);                            \
  if (reg(R_V0) != 0) {                                                                   \
    set_step(reg(R_S0), is_kind(reg(R_S0), KIND_C) ? (KIND22_STEP) : 2);                  \
    start(reg(R_S0), (MOTION));                                                           \
    KIT_CALL_NOADDR(N##1, game_task::actor_set_motion);                                   \
  }

// The end once layer 0's motion has ended: bit 1 cleared, the step raised, the ground action.
#define EM17_END_WHEN_ENDED(N)                   \
  if (layer_ended(reg(R_S0))) {                  \
    clear_motion_starting(reg(R_S0));            \
    next_step(reg(R_S0));                        \
    monster_arg(reg(R_S0));                      \
    KIT_CALL_NOADDR(N, em17_end_action);         \
  }

// The frame of the handlers that keep a1: s0 = the monster at +8, s1 = a1, ra at +12.
constexpr kit::frame_layout VARIANT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, S1_SLOT}}};

// 0x09d22838 em17_action_turn_105_object_by_kind: a0 the monster. The turn, motion 105, the task
// object at frame 122 (variant 0 for kinds 17 and 47, else 3).
KIT_BODY(em17_action_turn_105_object_by_kind) {
  KIT_BEGIN(em17_action_turn_105_object_by_kind);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
  } else if (step_of(reg(R_S0)) == 1) {
    EM17_TURN_INTO(1, 105, 2);
  } else if (step_of(reg(R_S0)) == 2) {
    EM17_TASK_OBJECT_AT(2, 122.0f, is_kind(reg(R_S0), KIND_A) || is_kind(reg(R_S0), KIND_B) ? 0 : 3, 0, 20);
    EM17_END_WHEN_ENDED(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23b68 em17_action_turn_105_effects: a0 the monster, a1 the variant. The turn and motion 105
// with point effects ([64, 268), or the two bands and the task object at frame 122).
KIT_BODY(em17_action_turn_105_effects) {
  KIT_BEGIN(em17_action_turn_105_effects);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
  } else if (step_of(reg(R_S0)) == 1) {
    EM17_TURN_INTO(1, 105, 2);
  } else if (step_of(reg(R_S0)) == 2) {
    if (reg(R_S1) == 0) {
      EM17_POINT_EFFECT(2, 64.0f, 268.0f, 0);
    } else {
      EM17_TASK_OBJECT_AT(3, 122.0f, 3, 0, 20);
      EM17_TWO_BAND_EFFECTS(4);
    }
    EM17_END_WHEN_ENDED(5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Motion 117 with point effects ([64, 268), or the two bands and the task object of variant
// OBJECT_VARIANT at frame 118).
#define EM17_MOTION_117_EFFECTS(F, OBJECT_VARIANT)           \
  KIT_BODY(F) {                                              \
  KIT_BEGIN(F);                \
    KIT_FRAME_OPEN(VARIANT_FRAME);                           \
  reg(R_S0) = reg(R_A0);       \
    reg(R_S1) = reg(R_A1);     \
    if (step_of(reg(R_S0)) == 0) {                           \
      set_step(reg(R_S0), 1);                                \
      set_stance(reg(R_S0), 0);                              \
      start(reg(R_S0), 117);                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);       \
    } else if (step_of(reg(R_S0)) == 1) {                    \
      if (reg(R_S1) == 0) {                                  \
        EM17_POINT_EFFECT(2, 64.0f, 268.0f, 0);              \
      } else {                                               \
        EM17_TASK_OBJECT_AT(3, 118.0f, (OBJECT_VARIANT), 910, 40); \
        EM17_TWO_BAND_EFFECTS(4);                            \
      }                                                      \
      EM17_END_WHEN_ENDED(5);                                \
    }                                                        \
    KIT_FRAME_RETURN();                                      \
    KIT_END();                                               \
  }

// 0x09d23870 em17_action_motion_117_effects_object_0: a0 the monster, a1 the variant.
EM17_MOTION_117_EFFECTS(em17_action_motion_117_effects_object_0, 0)

// 0x09d23e98 em17_action_motion_117_spawns: a0 the monster, a1 the variant; the task object of
// variant 3.
EM17_MOTION_117_EFFECTS(em17_action_motion_117_spawns, 3)

// 0x09d22c00 em17_action_turn_110_effects_then_114: a0 the monster, a1 the variant. The turn and
// motion 110 with the two bands, the class-0x39 emitter and a task object at frame 136, then
// motion 114; kind 22 skips to step 3 with its table-driven task object during motion 110.
KIT_BODY(em17_action_turn_110_effects_then_114) {
  KIT_BEGIN(em17_action_turn_110_effects_then_114);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
  } else if (step_of(reg(R_S0)) == 1) {
    EM17_TURN_INTO(1, 110, 3);
  } else if (step_of(reg(R_S0)) == 2) {
    EM17_TWO_BAND_EFFECTS(2);
    frame_args(reg(R_S0), 136.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(4, em17_spawn_class39_on_actor);
      object_args(reg(R_S0), 1, 0, 8);
      KIT_CALL_NOADDR(5, game_task::spawn_task_object_09);
    }
    if (layer_ended(reg(R_S0))) {
      clear_motion_starting(reg(R_S0));
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), 114);
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (is_kind(reg(R_S0), KIND_C)) {
      {
        const u32 entry = kit::add(EM17_KIND22_SPAWNS, kit::mul(reg(R_S1), 4));
        f32 frame = static_cast<f32>(psp_load_u16(entry));
        const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
        if (speed != 1.0f && frame == 2.0f) frame = frame * speed;
        frame_args(reg(R_S0), frame);
      }
      KIT_CALL_NOADDR(7, eboot::animation_frame_window_test);
      if (reg(R_V0) == 1) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = OBJECT_JOINT;
        reg(R_A3) = KIND22_OBJECT;
        reg(R_T0) = 0;
        reg(R_T1) = psp_load_u16(kit::add(EM17_KIND22_SPAWNS, kit::mul(reg(R_S1), 4)) + 2);
        reg(R_T2) = 0;
        KIT_CALL_NOADDR(8, game_task::spawn_task_object_08);
      }
    }
    EM17_END_WHEN_ENDED(9);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22fb8 em17_action_hold_111_emitters_then_113: a0 the monster, a1 the variant (its low
// halfword, signed). Motion 111 for 120 updates with the Em17TaskObject at frame 196 and point
// effects at point 29 every 24th counter value from frame 124 (variant 4: class-0x47 emitters in
// [124, 172)); then motion 113 with effects until its frame 50, and the end.
KIT_BODY(em17_action_hold_111_emitters_then_113) {
  KIT_BEGIN(em17_action_hold_111_emitters_then_113);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_TIME);
    motion_args(reg(R_S0), 111);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), 196.0f);
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = hold_row().object;
      KIT_CALL_NOADDR(3, game_task::spawn_task_object_em17);
    }
    frame_args(reg(R_S0), 124.0f);
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1 && counter_gate(HOLD_EFFECT_GATE)) {
      hold_effect_args(reg(R_S0));
      KIT_CALL_NOADDR(5, game_sub::spawn_class14_at_entity_point);
      if (hold_variant() == 4) {
        frame_args(reg(R_S0), 124.0f);
        KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
        if (reg(R_V0) == 1) {
          frame_args(reg(R_S0), 172.0f);
          KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
          if (reg(R_V0) == 0) {
            monster_arg(reg(R_S0));
            KIT_CALL_NOADDR(8, em17_spawn_class47_on_actor);
          }
        }
      }
    }
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 113);
      KIT_CALL_NOADDR(9, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    frame_args(reg(R_S0), 50.0f);
    KIT_CALL_NOADDR(10, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0 && counter_gate(HOLD_EFFECT_GATE) && hold_known()) {
      hold_effect_args(reg(R_S0));
      KIT_CALL_NOADDR(11, game_sub::spawn_class14_at_entity_point);
    }
    EM17_END_WHEN_ENDED(12);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
