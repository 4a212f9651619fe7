// The em33 monster's motion-frame effects: at given frames of given layer-0 motions, class-0x0d
// effects at points of its body, task objects, its class-0x04 and class-0x37 emitters and the
// periodic class-0x06 behaviour; and two small routines the game's data reaches: the periodic
// class-0x06 pulse and the class-0x18 spawn that may start action (4, 4). Main thread only, while
// the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_monster.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::em33 {
namespace {

using kit::reg;

// em33_motion_effects' 48 bytes: the behaviour's vector +16, s0 (the monster) +32, s1 (the row)
// +36, ra +44.
constexpr u32 FRAME = 48, VECTOR = 16, S0_SLOT = 32, S1_SLOT = 36, RA_SLOT = 44;
enum : u32 { EFFECT_0D, BEHAVIOUR, BURST_04, TASK_05, EMITTER_37, TASK_08 };
constexpr u32 NO_FRAME = 0xFFFFFFFF;
constexpr u32 SPEED_FRAME = 0xFFFFFFFE;  // 2.0, times the motion speed when it is not 1.0

// A row: the motions it serves, its frame (and the frame tested when the first is not crossed),
// what it makes, and its point (or the task object's argument), flags and size.
struct EffectRow {
  u32 motion, other_motion, frame, else_frame, what, point, flags;
  f32 size;
};
constexpr EffectRow ROWS[] = {
    {1067, 1067, NO_FRAME, NO_FRAME, BEHAVIOUR, 0, 0, 0.0f},
    {1044, 1044, 320, NO_FRAME, EFFECT_0D, 2, 7, 2.0f},
    {1043, 1043, 36, 76, EFFECT_0D, 11, 0, 1.0f},
    {1043, 1043, 72, NO_FRAME, EFFECT_0D, 17, 0, 1.0f},
    {1043, 1043, SPEED_FRAME, NO_FRAME, BURST_04, 0, 0, 0.0f},
    {1043, 1043, 37, NO_FRAME, TASK_05, 23, 0, 0.0f},
    {1043, 1043, 70, NO_FRAME, EMITTER_37, 0, 0, 0.0f},
    {1043, 1043, 84, NO_FRAME, TASK_08, 0, 0, 0.0f},
    {1063, 1063, 44, NO_FRAME, EFFECT_0D, 2, 6, 2.5f},
    {1024, 1024, 14, NO_FRAME, TASK_05, 12, 0, 0.0f},
    {1018, 1018, 26, NO_FRAME, EFFECT_0D, 22, 3, 0.9f},
    {1017, 1017, 20, NO_FRAME, TASK_05, 11, 0, 0.0f},
    {1017, 1017, 24, NO_FRAME, EFFECT_0D, 22, 3, 0.9f},
    {1015, 1015, 34, NO_FRAME, EFFECT_0D, 21, 3, 0.6f},
    {1022, 1022, 34, NO_FRAME, EFFECT_0D, 17, 3, 0.6f},
    {1014, 1045, 12, NO_FRAME, EFFECT_0D, 11, 3, 0.6f},
    {1014, 1045, 16, NO_FRAME, EFFECT_0D, 11, 3, 0.6f},
    {1014, 1045, 12, NO_FRAME, EFFECT_0D, 7, 3, 0.6f},
    {1014, 1045, 16, NO_FRAME, EFFECT_0D, 7, 3, 0.6f},
    // The pair's test names motion 1015, so 1012 and 1013 both take the point-17 branch.
    {1012, 1013, 12, NO_FRAME, EFFECT_0D, 17, 3, 0.9f},
    {1011, 1011, 12, NO_FRAME, EFFECT_0D, 21, 3, 0.7f},
    {1011, 1011, 18, NO_FRAME, EFFECT_0D, 17, 3, 0.7f},
    {1010, 1010, 4, NO_FRAME, EFFECT_0D, 21, 3, 0.6f},
    {1010, 1010, 28, NO_FRAME, EFFECT_0D, 17, 3, 0.6f},
};
constexpr u32 ROW_COUNT = sizeof(ROWS) / sizeof(ROWS[0]);
constexpr u32 BEHAVIOUR_BYTE = 23;
constexpr f32 BEHAVIOUR_Z = 10.0f;
constexpr u32 BURST_VARIANT = 8, BURST_FRAMES = 64;
constexpr u32 RELEASE_JOINT = 23, RELEASE_BYTE = 8;
constexpr u32 PULSE_PERIOD = 60, PULSE_A1 = 3, PULSE_A2 = 23;
constexpr f32 PULSE_Y = 50.0f;
constexpr u32 GAUGE_2 = 8;

u32 monster() { return reg(R_S0); }
u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
f32 row_frame(u32 frame) {
  if (frame != SPEED_FRAME) return static_cast<f32>(frame);
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}
// The variant of the frame-84 task object: 16 for actions 16 and 17, else 17; 2 more while the
// motion flags' bit 0x20 is set.
u32 release_variant() {
  const u32 action = psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER);
  const u32 base = (action == 16 || action == 17) ? 16 : 17;
  return base + ((psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & 0x20) != 0 ? 2 : 0);
}

}  // namespace

// The frame test of layer 0 at FRAME_VALUE; v0 = its answer.
#define EM33_FRAME_TEST(N, FRAME_VALUE)                      \
  reg(R_A0) = kit::add(monster(), GAME_ACTOR_ANIMATOR);      \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME_VALUE);                          \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// 0x09d1e6e0 em33_motion_effects: a0 the monster. Follows the motion code in +1958, then runs
// that motion's rows in order.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_RA, RA_SLOT}}};
KIT_BODY(em33_motion_effects) {
  KIT_BEGIN(em33_motion_effects);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != psp_load_u16(monster() + EM33_MONSTER_MOTION_SEEN)) {
    psp_store_u16(monster() + EM33_MONSTER_MOTION_SEEN, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  }
  for (reg(R_S1) = 0; reg(R_S1) < ROW_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    const EffectRow& row = ROWS[reg(R_S1)];
    const u32 m = kit::sext16(psp_load_u16(monster() + EM33_MONSTER_MOTION_SEEN));
    if (m != row.motion && m != row.other_motion) continue;
    if (row.frame != NO_FRAME) {
      EM33_FRAME_TEST(1, row_frame(row.frame));
      if (reg(R_V0) != 1 && row.else_frame != NO_FRAME) {
        EM33_FRAME_TEST(2, row_frame(ROWS[reg(R_S1)].else_frame));
      }
      if (reg(R_V0) != 1) continue;
    }
    const EffectRow& fired = ROWS[reg(R_S1)];
    if (fired.what == EFFECT_0D) {
      reg(R_A0) = monster();
      reg(R_A1) = fired.point;
      reg(R_A2) = fired.flags;
      guest_regs.f[12] = fired.size;
      KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_entity_scaled);
    } else if (fired.what == BEHAVIOUR) {
      psp_store_float(frame_at(VECTOR), 0.0f);
      psp_store_float(frame_at(VECTOR + 4), 0.0f);
      psp_store_float(frame_at(VECTOR + 8), BEHAVIOUR_Z);
      reg(R_A0) = monster();
      reg(R_A1) = BEHAVIOUR_BYTE;
      reg(R_A2) = frame_at(VECTOR);
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(4, game_task::behaviour_call_by_state_phase);
    } else if (fired.what == BURST_04) {
      reg(R_A0) = monster();
      reg(R_A1) = BURST_VARIANT;
      reg(R_A2) = BURST_FRAMES;
      reg(R_A3) = psp_load_u16(monster() + GAME_ACTOR_MOTION_ID);
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(5, game_sub::spawn_class04_timed_on_entity);
    } else if (fired.what == TASK_05) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = monster();
      reg(R_A2) = fired.point;
      KIT_CALL_NOADDR(6, game_task::spawn_task_object_05);
    } else if (fired.what == EMITTER_37) {
      reg(R_A0) = monster();
      reg(R_A1) = kit::sext16(psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
      KIT_CALL_NOADDR(7, em33_spawn_class37);
    } else {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = monster();
      reg(R_A2) = RELEASE_JOINT;
      reg(R_A3) = RELEASE_BYTE;
      reg(R_T0) = release_variant();
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      KIT_CALL_NOADDR(8, game_task::spawn_task_object_08);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ee30 em33_class06_pulse: a0 the entity for the class-0x06 object; one on each call at
// which the tick counter is a multiple of 60. 32-byte frame: the point +16, ra +12.
constexpr kit::frame_layout FRAME_32_RA{32, {{R_RA, 12}}};
KIT_BODY(em33_class06_pulse) {
  KIT_BEGIN(em33_class06_pulse);
  KIT_FRAME_OPEN(FRAME_32_RA);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % PULSE_PERIOD == 0) {
    psp_store_float(frame_at(16), 0.0f);
    psp_store_float(frame_at(20), PULSE_Y);
    psp_store_float(frame_at(24), 0.0f);
    reg(R_A1) = PULSE_A1;
    reg(R_A2) = PULSE_A2;
    reg(R_A3) = frame_at(16);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ee90 em33_class18_and_action_4_4: a0 the monster. The class-0x18 object with the kind's
// hold time, then action (4, 4) unless the monster is not controlled here, its bytes 1520/1522
// test answers 1 or its gauge 2 is full. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em33_class18_and_action_4_4) {
  KIT_BEGIN(em33_class18_and_action_4_4);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 10);
  {
    const u32 kind = psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE);
    const u32 k = kit::sext16(psp_load_u16(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_HOLD_TIME, kit::mul(kind, ACTOR_KIND_PARAMS_SIZE))));
    psp_store_u16(monster() + GAME_ACTOR_HOLD_TIME, k);
    reg(R_A0) = monster();
    reg(R_A1) = 2;
    reg(R_A2) = 23;
    reg(R_A3) = k;
    guest_regs.f[12] = 50.0f;
    guest_regs.f[13] = 1.5f;
  }
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) == 0) goto leave;
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
  if (reg(R_V0) == 1) goto leave;
  if ((psp_load_u8(monster() + GAME_ACTOR_GAUGE_FULL) & GAUGE_2) != 0) goto leave;
  psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  reg(R_A0) = monster();
  reg(R_A1) = 4;
  reg(R_A2) = 4;
  reg(R_A3) = 2;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(monster()) + GAME_ACTOR_VT_ACTION_CHANGE));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
