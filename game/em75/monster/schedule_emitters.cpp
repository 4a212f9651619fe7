// The set-ups and per-frame steps of the em75 monster's two scheduled effect sequences: class
// 0x20 spawns a fixed schedule over 86 updates of its own counter, class 0x22 at time marks of
// its owner's frame steps while it follows joint 19. Main thread only, while em75 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_frame_counter_emitter.h"
#include "game_records/em75/em75_time_mark_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// Both classes' 128-byte frame: the spawners' stack words at +0, the position quad at +16, the
// rotation at +32, the scale at +48, the spin vector at +64, the handler record (and the rows'
// loop words) at +80; f20 +96, f21 +100, s1 +116, s0 +120, ra +124.
constexpr u32 FRAME = 128, FRAME_AT_POSITION = 16, FRAME_AT_ROTATION = 32, AT_SCALE = 48, AT_SPIN = 64, FRAME_AT_RECORD = 80,
              AT_F20 = 96, AT_F21 = 100, AT_S1 = 116, AT_S0 = 120, AT_RA = 124;

constexpr u32 CLASS20_JOINT = 33, CLASS22_JOINT = 19;
constexpr u32 MOTION_1055 = 1055;
constexpr f32 GROUND_DROP = -200.0f, AHEAD = 300.0f, GROUND_RAISE = 50.0f;
constexpr u32 YAW_SPREAD = 3641;

// The effect records handed on, row by row of the class-0x20 schedule.
constexpr u32 C20_SETUP[2] = {0x09d51ad0, 0x09d51af8};
constexpr u32 C20_ROW1[2] = {0x09d51a90, 0x09d51ab8};
constexpr u32 C20_ROW2[2] = {0x09d51b10, 0x09d51b38};
constexpr u32 C20_ROW3[2] = {0x09d51b50, 0x09d51b78};
constexpr u32 C20_ROW4[2] = {0x09d51b90, 0x09d51bc8};
constexpr u32 C20_ROW5[2] = {0x09d51b90, 0x09d51bf0};
constexpr u32 C20_ROW67[3] = {0x09d51c18, 0x09d51c70, 0x09d51c98};
constexpr u32 C20_ROW89[3] = {0x09d51cb0, 0x09d51cf8, 0x09d51d20};

// The class-0x22 marks in their test order, with their parameters and records.
struct Mark {
  f32 time;
  u32 a3, t0, records[3];
};
constexpr Mark C22_MARKS[6] = {
    {0.0f, 74, 20, {0x09d51d58, 0x09d51d80, 0x09d51da8}},  {10.0f, 74, 20, {0x09d51dc8, 0x09d51df0, 0x09d51e18}},
    {52.0f, 74, 22, {0x09d51e38, 0x09d51e70, 0x09d51ea8}}, {66.0f, 74, 25, {0x09d51ec8, 0x09d51f00, 0x09d51f38}},
    {12.0f, 35, 7, {0x09d51f58, 0x09d51f80, 0x09d51fa8}},  {76.0f, 35, 7, {0x09d51fc0, 0x09d51fe8, 0x09d52010}}};
constexpr Mark C22_LAST = {66.0f, 0, 9, {0x09d52028, 0x09d52060, 0x09d52098}};
constexpr u32 C22_EFFECT = 0x102D, C22_LAST_EFFECT = 0x102C;

// The routines' frame: ra, s0, s1, f20 and f21 kept.
constexpr kit::frame_layout SCHEDULE_FRAME{FRAME, {{R_RA, AT_RA}, {R_S0, AT_S0}, {R_S1, AT_S1},
                                                   {kit::float_reg(20), AT_F20}, {kit::float_reg(21), AT_F21}}};

// The object's position with its y lowered by 200 into the frame's position quad.
void dropped_position(u32 object) {
  copy_quad(at_sp(FRAME_AT_POSITION), object + MANAGED_OBJECT_POSITION);
  psp_store_float(at_sp(FRAME_AT_POSITION) + 4, psp_load_float(at_sp(FRAME_AT_POSITION) + 4) + GROUND_DROP);
}

// The position `distance` ahead of the object in its owner's facing into the frame's quad; with
// `grounded` its y is the owner's ground height + 50.
void ahead_position(u32 object, f32 distance, bool grounded) {
  const u32 owner = owner_of(object);
  copy_quad(at_sp(FRAME_AT_POSITION), object + MANAGED_OBJECT_POSITION);
  add_turned(at_sp(FRAME_AT_POSITION), 0.0f, 0.0f, distance, owner_yaw(owner));
  if (grounded) psp_store_float(at_sp(FRAME_AT_POSITION) + 4, psp_load_float(owner + GAME_ACTOR_GROUND_HEIGHT) + GROUND_RAISE);
}

// (rx, ry, z, 0): the object's stored rotation with z replaced.
void rolled_rotation(u32 object, f32 z) {
  store_quad(at_sp(FRAME_AT_ROTATION), psp_load_float(object + EM75_FRAME_COUNTER_EMITTER_ROTATION),
             psp_load_float(object + EM75_FRAME_COUNTER_EMITTER_ROTATION + 4), z, 0.0f);
}

// The yaw offset of rows 8 and 9 from a draw: 15.0 to 24.9 degrees in 16-bit units.
u32 spread_units(u32 r) {
  return kit::trunc_w((static_cast<f32>((r & 0xFFFF) % 100) * 0.1f + 15.0f) * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

// Whether the class-0x22 step from t by d passes the mark.
bool passes(f32 t, f32 d, f32 mark) { return t <= mark && t + d > mark; }

}  // namespace

// 0x09d1a320 em75_class20_setup: a0 the object. Joint 33 plus the turned offset, the rotation,
// the ground effect when the owner is in the area, virtual slot +32 and the class's record.
KIT_BODY(em75_class20_setup) {
  KIT_BEGIN(em75_class20_setup);
  KIT_FRAME_OPEN(SCHEDULE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = owner_of(reg(R_S0));
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = CLASS20_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  {
    const f32 yaw = owner_yaw(owner_of(reg(R_S0)));
    add_turned(reg(R_S0) + MANAGED_OBJECT_POSITION, psp_load_float(EM75_CLASS20_OFFSET),
               psp_load_float(EM75_CLASS20_OFFSET + 4), psp_load_float(EM75_CLASS20_OFFSET + 8), yaw);
    store_quad(reg(R_S0) + EM75_FRAME_COUNTER_EMITTER_ROTATION, 0.0f, yaw, 0.0f, 0.0f);
  }
  reg(R_A0) = owner_of(reg(R_S0));
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    dropped_position(reg(R_S0));
    unit_scale(at_sp(AT_SCALE));
    stack_words({C20_SETUP[0], C20_SETUP[1]});
    effect_args(0x100C, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                2, 13, at_sp(FRAME_AT_POSITION), reg(R_S0) + EM75_FRAME_COUNTER_EMITTER_ROTATION, at_sp(AT_SCALE));
    KIT_CALL_NOADDR(3, game_sub::spawn_class21_b);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  MANAGED_STATE_SET(5, reg(R_S0), EM75_CLASS20_STATE, at_sp(FRAME_AT_RECORD));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a580 em75_class20_update: a0 the object; s1 the counter at entry. The schedule's rows in
// table order while the owner is in the area, then the count and the end test.
KIT_BODY(em75_class20_update) {
  KIT_BEGIN(em75_class20_update);
  KIT_FRAME_OPEN(SCHEDULE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = static_cast<u32>(signed_half(reg(R_S0) + MANAGED_OBJECT_HALF_56));
  reg(R_A0) = owner_of(reg(R_S0));
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    const s32 c = kit::as_signed(reg(R_S1));
    unit_scale(at_sp(AT_SCALE));
    if (c % 5 == 0 && c < 16) {  // row 1: a rolled, randomly sized effect
      MANAGED_RANDOM(2);
      rolled_rotation(reg(R_S0), drawn_angle());
      MANAGED_RANDOM(3);
      {
        const f32 s = static_cast<f32>((reg(R_V0) & 0xFFFF) % 10) * 0.1f + 0.5f;
        store_quad(at_sp(AT_SPIN), s, s, s, 0.0f);
      }
      stack_words({C20_ROW1[0], C20_ROW1[1]});
      effect_args(0x100E, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                  0, 15, reg(R_S0) + MANAGED_OBJECT_POSITION, at_sp(FRAME_AT_ROTATION), at_sp(AT_SPIN));
      KIT_CALL_NOADDR(4, game_sub::spawn_class21_b);
    }
    if (kit::as_signed(reg(R_S1)) == 23) {  // row 2: the ground effect
      dropped_position(reg(R_S0));
      stack_words({C20_ROW2[0], C20_ROW2[1]});
      effect_args(0x100C, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                  2, 13, at_sp(FRAME_AT_POSITION), reg(R_S0) + EM75_FRAME_COUNTER_EMITTER_ROTATION, at_sp(AT_SCALE));
      KIT_CALL_NOADDR(5, game_sub::spawn_class21_b);
    }
    if (kit::as_signed(reg(R_S1)) >= 24 && kit::as_signed(reg(R_S1)) < 80 &&
        kit::as_signed(kit::sub(reg(R_S1), 24)) % 5 == 0) {  // row 3: a rolled effect every 5
      MANAGED_RANDOM(6);
      rolled_rotation(reg(R_S0), drawn_angle());
      stack_words({C20_ROW3[0], C20_ROW3[1]});
      effect_args(0x100C, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                  1, 10, reg(R_S0) + MANAGED_OBJECT_POSITION, at_sp(FRAME_AT_ROTATION), at_sp(AT_SCALE));
      KIT_CALL_NOADDR(7, game_sub::spawn_class21_b);
    }
    if (kit::as_signed(reg(R_S1)) == 24 || kit::as_signed(reg(R_S1)) == 74) {  // rows 4 and 5: ahead, tilted
      ahead_position(reg(R_S0), AHEAD, false);
      MANAGED_RANDOM(8);
      rolled_rotation(reg(R_S0), radians_of(static_cast<f32>((reg(R_V0) & 0xFFFF) % 3640) - 1820.4166f));
      {
        const u32* records = kit::as_signed(reg(R_S1)) == 24 ? C20_ROW4 : C20_ROW5;
        stack_words({records[0], records[1]});
      }
      effect_args(0x102C, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                  3, 48, at_sp(FRAME_AT_POSITION), at_sp(FRAME_AT_ROTATION), at_sp(AT_SCALE));
      KIT_CALL_NOADDR(9, game_sub::model_effect_spawn_14);
    }
    if (kit::as_signed(reg(R_S1)) == 30) {  // rows 6 and 7: two ground effects, 3641 units either side
      for (reg(R_T9) = 0; reg(R_T9) < 2; reg(R_T9) = psp_load_u32(at_sp(FRAME_AT_RECORD)) + 1) {
        psp_store_u32(at_sp(FRAME_AT_RECORD), reg(R_T9));
        ahead_position(reg(R_S0), AHEAD, true);
        MANAGED_RANDOM(10);
        {
          const u32 yaw = psp_load_u32(owner_of(reg(R_S0)) + GAME_ACTOR_YAW);
          const u32 turned = psp_load_u32(at_sp(FRAME_AT_RECORD)) == 0 ? kit::add(yaw, YAW_SPREAD) : kit::sub(yaw, YAW_SPREAD);
          store_quad(at_sp(FRAME_AT_ROTATION), 0.0f, radians(turned), drawn_angle(), 0.0f);
        }
        stack_words({C20_ROW67[0], C20_ROW67[1], C20_ROW67[2]});
        effect_args(0x1028, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                    139, 24, at_sp(FRAME_AT_POSITION), at_sp(FRAME_AT_ROTATION), at_sp(AT_SCALE));
        KIT_CALL_NOADDR(11, game_sub::managed_object_spawn_effect_c);
      }
    }
    {
      const s32 c = kit::as_signed(reg(R_S1));
      const bool row8 = c >= 48 && c < 79 && kit::as_signed(kit::sub(reg(R_S1), 48)) % 10 == 0;
      const bool row9 = c >= 52 && c < 83 && kit::as_signed(kit::sub(reg(R_S1), 52)) % 10 == 0;
      psp_store_u32(at_sp(FRAME_AT_RECORD), row8 ? 1 : 0);
      psp_store_u32(at_sp(FRAME_AT_RECORD) + 4, row9 ? 1 : 0);
    }
    // Rows 8 and 9: a ground effect 100 to 399 ahead, turned 15 to 24.9 degrees to one side.
    for (reg(R_T9) = 0; reg(R_T9) < 2; reg(R_T9) = psp_load_u32(at_sp(FRAME_AT_RECORD) + 8) + 1) {
      psp_store_u32(at_sp(FRAME_AT_RECORD) + 8, reg(R_T9));
      if (psp_load_u32(at_sp(FRAME_AT_RECORD) + 4 * reg(R_T9)) != 0) {
        MANAGED_RANDOM(12);
        ahead_position(reg(R_S0), static_cast<f32>((reg(R_V0) & 0xFFFF) % 300) + 100.0f, true);
        MANAGED_RANDOM(13);
        psp_store_float(at_sp(FRAME_AT_ROTATION) + 8, drawn_angle());
        MANAGED_RANDOM(14);
        {
          const u32 yaw = psp_load_u32(owner_of(reg(R_S0)) + GAME_ACTOR_YAW);
          const u32 u = spread_units(reg(R_V0));
          const u32 turned = psp_load_u32(at_sp(FRAME_AT_RECORD) + 8) == 0 ? kit::sub(yaw, u) : kit::add(yaw, u);
          store_quad(at_sp(FRAME_AT_ROTATION), 0.0f, radians(turned), psp_load_float(at_sp(FRAME_AT_ROTATION) + 8), 0.0f);
        }
        stack_words({C20_ROW89[0], C20_ROW89[1], C20_ROW89[2]});
        effect_args(0x1028, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                    139, 15, at_sp(FRAME_AT_POSITION), at_sp(FRAME_AT_ROTATION), at_sp(AT_SCALE));
        KIT_CALL_NOADDR(15, game_sub::managed_object_spawn_effect_c);
      }
    }
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, reg(R_S1) & 0xFFFF);
  if (!(kit::as_signed(reg(R_S1)) < static_cast<s32>(EM75_FRAME_COUNTER_EMITTER_FRAMES) &&
        psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID) == MOTION_1055)) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(16, eboot::sound_param_curve_flag_clear);
    MANAGED_STATE_SET(17, reg(R_S0), EM75_CLASS20_END_STATE, at_sp(FRAME_AT_RECORD));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b990 em75_class22_setup: a0 the object. The clock and count cleared, the motion code
// and rotation kept, drawn, virtual slot +32 and the class's record.
KIT_BODY(em75_class22_setup) {
  KIT_BEGIN(em75_class22_setup);
  KIT_FRAME_OPEN(SCHEDULE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0), owner = owner_of(o);
    psp_store_u32(o + EM75_TIME_MARK_EMITTER_ELAPSED, 0);
    psp_store_u16(o + MANAGED_OBJECT_HALF_58, 0);
    psp_store_u16(o + EM75_TIME_MARK_EMITTER_MOTION_CODE, psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
    store_quad(o + EM75_TIME_MARK_EMITTER_ROTATION, 0.0f, owner_yaw(owner), 0.0f, 0.0f);
    psp_store_u32(o + MANAGED_OBJECT_FLAGS, psp_load_u32(o + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  MANAGED_STATE_SET(2, reg(R_S0), EM75_CLASS22_STATE, at_sp(FRAME_AT_RECORD));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1baa0 em75_class22_update: a0 the object; f20 the clock at entry, f21 the owner's frame
// step, s1 the mark index. Joint 19, the marks in their order, the clock, then the end test.
KIT_BODY(em75_class22_update) {
  KIT_BEGIN(em75_class22_update);
  KIT_FRAME_OPEN(SCHEDULE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = owner_of(reg(R_S0));
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = CLASS22_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  unit_scale(at_sp(AT_SCALE));
  guest_regs.f[20] = psp_load_float(reg(R_S0) + EM75_TIME_MARK_EMITTER_ELAPSED);
  guest_regs.f[21] = psp_load_float(owner_of(reg(R_S0)) + GAME_ACTOR_LAYER0_STEP);
  for (reg(R_S1) = 0; reg(R_S1) < 6; reg(R_S1) = reg(R_S1) + 1) {
    if (passes(guest_regs.f[20], guest_regs.f[21], C22_MARKS[reg(R_S1)].time)) {
      MANAGED_RANDOM(2);
      store_quad(at_sp(AT_SPIN), 0.0f, 0.0f, radians(reg(R_V0) & 0x37F), 0.0f);
      MANAGED_RANDOM(3);
      store_quad(at_sp(FRAME_AT_ROTATION), 0.0f, psp_load_float(reg(R_S0) + EM75_TIME_MARK_EMITTER_ROTATION + 4), drawn_angle(),
                 0.0f);
      {
        const Mark& m = C22_MARKS[reg(R_S1)];
        stack_words({m.records[0], at_sp(AT_SPIN), m.records[1], m.records[2]});
        effect_args(C22_EFFECT, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                    m.a3, m.t0, reg(R_S0) + MANAGED_OBJECT_POSITION, at_sp(FRAME_AT_ROTATION), at_sp(AT_SCALE));
      }
      KIT_CALL_NOADDR(4, game_sub::managed_object_spawn_effect_b);
      raise_half(reg(R_S0) + MANAGED_OBJECT_HALF_58);
    }
  }
  if (passes(guest_regs.f[20], guest_regs.f[21], C22_LAST.time)) {
    stack_words({C22_LAST.records[0], C22_LAST.records[1], C22_LAST.records[2]});
    effect_args(C22_LAST_EFFECT, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL),
                psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), C22_LAST.a3, C22_LAST.t0,
                reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_S0) + EM75_TIME_MARK_EMITTER_ROTATION, at_sp(AT_SCALE));
    KIT_CALL_NOADDR(5, game_sub::managed_object_spawn_effect_c);
    raise_half(reg(R_S0) + MANAGED_OBJECT_HALF_58);
  }
  psp_store_float(reg(R_S0) + EM75_TIME_MARK_EMITTER_ELAPSED, guest_regs.f[20] + guest_regs.f[21]);
  if (!(signed_half(reg(R_S0) + MANAGED_OBJECT_HALF_58) < static_cast<s32>(EM75_TIME_MARK_EMITTER_SPAWNS) &&
        psp_load_u16(reg(R_S0) + EM75_TIME_MARK_EMITTER_MOTION_CODE) ==
            psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID))) {
    MANAGED_STATE_SET(6, reg(R_S0), EM75_CLASS22_END_STATE, at_sp(FRAME_AT_RECORD));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
