// Em54TaskObjectA's per-update routine and its stop: the move by the velocity, the frame limit
// with its impact point, copies and the looping sound, the spin and drawing scale, the floor
// tests of each kind (a dive eases its X angle and comes down), the own slot's position and the
// sub-record cycle; the stop frees the drawing slots. Game thread only, while em54 holds the
// monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/em54/monster/task_object_a_steps.h"
#include "game/em54/monster/task_object_geometry.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em54 {
namespace {

using kit::reg;
using task_a::radius;
using task_a::sub_record;

constexpr u32 KIND_RUN = 0, KIND_FLY = 1, KIND_DIVE = 2, KIND_COPY = 3;
constexpr u32 STEPPING = 99;
constexpr u32 SPIN_STEP = 1820, SUB_SPIN_STEP = 1092;
constexpr u32 DOWN_ANGLE = 513;
constexpr f32 RUN_TOLERANCE = 50.0f, IMPACT_DEPTH = 100.0f, DIVE_SPEED = 100.0f;
constexpr u32 SOUND_RUN = 62, SOUND_RANGE = 17;
constexpr u32 SLOT_QUEUED = 4;
constexpr u32 TYPE_SMALL = 0, TYPE_PART = 1, TYPE_WIDE = 2;

// 80-byte frame: the point P (or a sub-record's offset) +16..+28, s0 (object) +32, s1 (kind) +36,
// s2 (sub-record count) +40, s3 (frame limit) +44, s4 (frame counter) +48, s5 (sub-record index)
// +52, s6 (the sub-record) +56, s7 (the record that ends the object) +60, ra +64, f20 (the floor)
// +68.
constexpr u32 FRAME = 80, P_AT = 16, S0_AT = 32, S1_AT = 36, S2_AT = 40, S3_AT = 44, S4_AT = 48, S5_AT = 52,
              S6_AT = 56, S7_AT = 60, RA_AT = 64, F20_AT = 68;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }
f32 y_of(u32 o) { return psp_load_float(o + TASK_OBJECT_POSITION + 4); }
u32 rem(u32 a, u32 b) { return static_cast<u32>(kit::as_signed(a) % static_cast<s32>(b)); }
// P = the position with its y replaced.
void point_at(u32 o, f32 y) {
  task_object_copy_words(reg(R_SP) + P_AT, o + TASK_OBJECT_POSITION, 4);
  psp_store_float(reg(R_SP) + P_AT + 4, y);
}
// The dive's velocity: (0, 0, 100) turned about X by the X angle and about Y by the yaw.
void renew_velocity(u32 o) {
  psp_store_float(o + TASK_OBJECT_VELOCITY, 0.0f);
  psp_store_float(o + TASK_OBJECT_VELOCITY + 4, 0.0f);
  psp_store_float(o + TASK_OBJECT_VELOCITY + 8, DIVE_SPEED);
  geometry::turn_about_x(o + TASK_OBJECT_VELOCITY, psp_load_u32(o + TASK_OBJECT_ANGLE_X));
  geometry::turn_about_y(o + TASK_OBJECT_VELOCITY, psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
}
u32 cycle_of(u32 type) { return type == TYPE_PART ? 10u : type == TYPE_SMALL ? 8u : 6u; }
void add_velocity(u32 s) {
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = s + EM54_SUB_RECORD_POSITION + 4 * k;
    psp_store_float(at, psp_load_float(at) + psp_load_float(s + EM54_SUB_RECORD_VELOCITY + 4 * k));
  }
}
u32 random_angle(u32 r, u32 span) { return kit::sub((r & 0xFFFF) % span, span) & 0xFFFF; }

}  // namespace

// The frame's offset component K (at P) times a new random_table_pick_b.
#define EM54_SPREAD(N, K)                                                     \
  KIT_CALL_NOADDR(N, eboot::random_table_pick_b);                             \
  psp_store_float(reg(R_SP) + P_AT + 4 * (K), psp_load_float(reg(R_SP) + P_AT + 4 * (K)) * guest_regs.f[0])

// 0x09d1af38 em54_task_object_a_step: a0 the object. Its registered entries are its own join
// points: 0x09d1b7ec the floor tests by kind, 0x09d1b820 / 0x09d1b824 the runner's test and its
// "on the floor" join, 0x09d1b834 the flier's test, 0x09d1b84c / 0x09d1b850 the flier's impact at
// the floor and its join, 0x09d1b860 the diver's test, 0x09d1b870 / 0x09d1b874 the diver's easing
// and its velocity renewal, 0x09d1b954 the landed diver's test, 0x09d1ba18 the end with the record
// in s7, 0x09d1ba1c the own slot, 0x09d1ba78 the sub-record loop's head, 0x09d1bfd8 its next
// sub-record and 0x09d1bfdc the return.
KIT_ENTRIES(em54_task_object_a_step, inner(0x09d1b7ec), inner(0x09d1b820), inner(0x09d1b824), inner(0x09d1b834),
            inner(0x09d1b84c), inner(0x09d1b850), inner(0x09d1b860), inner(0x09d1b870), inner(0x09d1b874),
            inner(0x09d1b954), inner(0x09d1ba18), inner(0x09d1ba1c), inner(0x09d1ba78), inner(0x09d1bfd8),
            inner(0x09d1bfdc));
constexpr kit::frame_layout FRAME_OF_EM54_TASK_OBJECT_A_STEP{FRAME, {{R_RA, RA_AT}, {R_S7, S7_AT}, {R_S6, S6_AT},
                                                                     {R_S5, S5_AT}, {R_S4, S4_AT}, {R_S3, S3_AT},
                                                                     {R_S2, S2_AT}, {R_S1, S1_AT}, {R_S0, S0_AT},
                                                                     {kit::float_reg(20), F20_AT}}};
KIT_BODY(em54_task_object_a_step) {
  KIT_BEGIN(em54_task_object_a_step);
  KIT_FRAME_OPEN(FRAME_OF_EM54_TASK_OBJECT_A_STEP);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = task_a::kind_of(reg(R_S0));
  reg(R_S2) = task_a::sub_count(reg(R_S1));
  reg(R_S3) = task_a::frame_limit(reg(R_S1));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, STEPPING);
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_SECOND_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_task::task_object_add_velocity);
  reg(R_S4) = kit::sext16(kit::add(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 1) & 0xFFFF);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, reg(R_S4) & 0xFFFF);
  if (kit::slt(reg(R_S3), reg(R_S4))) {
    reg(R_S7) = EM54_TASK_A_LIMIT_STATE;
    if (reg(R_S1) > KIND_DIVE || !task_object_in_current_area(reg(R_S0))) goto end_with_record;
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S0) + TASK_OBJECT_POSITION;
    KIT_CALL_NOADDR(2, game_sub::collision_floor_height_below);
    {
      const u32 o = reg(R_S0);
      const f32 floor = guest_regs.f[0], y = y_of(o), r = radius(o);
      if (reg(R_S1) == KIND_FLY) {
        point_at(o, y <= floor && floor - y <= IMPACT_DEPTH ? floor : y);
      } else {
        const f32 off = y - (floor + r);
        point_at(o, (off < 0.0f ? -off : off) <= RUN_TOLERANCE ? floor : y - r);
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + P_AT;
    KIT_CALL_NOADDR(3, em54_task_object_a_spawn_at_point);
    goto end_with_record;
  }
  if (reg(R_S1) == KIND_COPY) goto done;
  if (reg(R_S1) == KIND_RUN) {
    if (kit::as_signed(reg(R_S4)) >= 6 && rem(kit::sub(reg(R_S4), 5), 4) == 0) {
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = KIND_COPY;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, em54_task_object_a_spawn_copy);
    }
  } else if (reg(R_S1) == KIND_DIVE) {
    if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2) == 1 && rem(reg(R_S4), 4) == 0) {
      const u32 variant = psp_load_u8(reg(R_S0) + EM54_TASK_OBJECT_A_VARIANT);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = KIND_COPY;
      reg(R_A3) = variant == 2 || variant == 5 ? 1u : 0u;
      KIT_CALL_NOADDR(5, em54_task_object_a_spawn_copy);
    }
  }
  if ((reg(R_S1) == KIND_RUN || reg(R_S1) == KIND_DIVE) && task_object_in_current_area(reg(R_S0)) &&
      rem(reg(R_S4), 5) == 0) {
    reg(R_A1) = reg(R_S0) + TASK_OBJECT_VELOCITY;
    reg(R_A2) = reg(R_S0) + TASK_OBJECT_POSITION;
    KIT_CALL_NOADDR(6, eboot::player_bearing_cosine);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    guest_regs.f[12] = guest_regs.f[0];
    KIT_CALL_NOADDR(7, eboot::sound_level_byte_set);
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    KIT_CALL_NOADDR(8, eboot::model_draw_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    reg(R_A1) = SOUND_RUN;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE)));
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_S0) + TASK_OBJECT_POSITION;
    reg(R_T2) = SOUND_RANGE;
    KIT_CALL_NOADDR(9, game_task::actor_request_sound);
  }
  psp_store_u16(reg(R_S0) + EM54_TASK_OBJECT_A_SPIN,
                kit::add(psp_load_u16(reg(R_S0) + EM54_TASK_OBJECT_A_SPIN), SPIN_STEP) & 0xFFFF);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0) + TASK_OBJECT_POSITION;
  KIT_CALL_NOADDR(10, game_sub::collision_floor_height_below);
  guest_regs.f[20] = guest_regs.f[0];
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(EM54_TASK_A_SCALE_TRACKS);
  reg(R_A2) = reg(R_S0) + EM54_TASK_OBJECT_A_SCALE;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(rem(reg(R_S4), 4)));
  KIT_CALL_NOADDR(11, eboot::game_data_lookup_entry_a);
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = reg(R_S0) + EM54_TASK_OBJECT_A_SCALE + 4 * k;
    psp_store_float(at, psp_load_float(at) * task_a::size_scale(reg(R_S0)));
  }
  KIT_LABEL(0x09d1b7ec);  // the floor tests by kind
  if (reg(R_S1) == KIND_FLY) goto fly_test;
  if (reg(R_S1) == KIND_DIVE) {
    if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE1) == 0) goto dive_test;
    if (psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE1) == 1) goto down_test;
    goto own_slot;
  }
  if (reg(R_S1) != KIND_RUN) goto own_slot;
  reg(R_S7) = EM54_TASK_A_RUN_END_STATE;
  KIT_LABEL(0x09d1b820);  // the runner's test, ending with s7
run_test: {
    const u32 o = reg(R_S0);
    const f32 r = radius(o), off = y_of(o) - (guest_regs.f[20] + r);
    if ((off < 0.0f ? -off : off) > RUN_TOLERANCE) {
      point_at(o, y_of(o) - r);
      goto impact;
    }
  }
  KIT_LABEL(0x09d1b824);  // on the floor
  psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, guest_regs.f[20] + radius(reg(R_S0)));
  goto own_slot;
fly_test:
  KIT_LABEL(0x09d1b834);  // the flier's test
  reg(R_S7) = EM54_TASK_A_FLIGHT_END_STATE;
  if (y_of(reg(R_S0)) > guest_regs.f[20]) goto own_slot;
  point_at(reg(R_S0), y_of(reg(R_S0)));
  if (!(guest_regs.f[20] - y_of(reg(R_S0)) <= IMPACT_DEPTH)) goto impact;
  KIT_LABEL(0x09d1b84c);  // the impact at the floor
  psp_store_float(reg(R_SP) + P_AT + 4, guest_regs.f[20]);
impact:
  KIT_LABEL(0x09d1b850);  // the impact point at P, then the end
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + P_AT;
  KIT_CALL_NOADDR(12, em54_task_object_a_spawn_at_point);
  goto end_with_record;
dive_test:
  KIT_LABEL(0x09d1b860);  // the diver's test
  reg(R_S7) = EM54_TASK_A_DIVE_END_STATE;
  {
    const u32 o = reg(R_S0);
    const f32 r = radius(o), floor = guest_regs.f[20], y = y_of(o);
    if (y - (floor + r) < 0.0f) {
      point_at(o, y - r);
      goto impact;
    }
    const f32 q = static_cast<f32>(psp_load_u16(o + EM54_TASK_OBJECT_A_START_ANGLE_X)) * (y - floor - 2.0f * r) /
                  (psp_load_float(o + EM54_TASK_OBJECT_A_START_HEIGHT) - r);
    const u32 p = kit::trunc_w(q) & 0xFFFF;
    if (p >= DOWN_ANGLE) {
      if (!kit::slt(psp_load_u32(o + TASK_OBJECT_ANGLE_X), p)) psp_store_u32(o + TASK_OBJECT_ANGLE_X, p);
      goto renew;
    }
  }
  KIT_LABEL(0x09d1b870);  // down: level, on the floor, sub-records active
  {
    const u32 o = reg(R_S0);
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, 0);
    psp_store_float(o + TASK_OBJECT_POSITION + 4, guest_regs.f[20] + radius(o));
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE1, kit::add(psp_load_u8(o + TASK_OBJECT_STATE_BYTE1), 1) & 0xFF);
    for (u32 i = 0; kit::slt(i, reg(R_S2)); ++i) psp_store_u8(sub_record(o, i) + EM54_SUB_RECORD_ACTIVE, 1);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE2, kit::add(psp_load_u8(o + TASK_OBJECT_STATE_BYTE2), 1) & 0xFF);
  }
renew:
  KIT_LABEL(0x09d1b874);  // the dive's velocity
  renew_velocity(reg(R_S0));
  goto own_slot;
down_test:
  KIT_LABEL(0x09d1b954);  // a landed diver runs as a runner
  reg(R_S7) = EM54_TASK_A_DOWN_END_STATE;
  goto run_test;
end_with_record:
  KIT_LABEL(0x09d1ba18);  // the end with the record in s7
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM54_TASK_A_INSTALL(13, R_S0, reg(R_S7));
  goto done;
own_slot:
  KIT_LABEL(0x09d1ba1c);  // the own slot follows the object
  {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    if (slot != 0) {
      task_object_copy_words(slot + TASK_SLOT_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
      psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~SLOT_QUEUED);
    }
  }
  reg(R_S5) = 0;
  for (;;) {
    KIT_LABEL(0x09d1ba78);  // the sub-record loop
    if (!kit::slt(reg(R_S5), reg(R_S2))) break;
    reg(R_S6) = sub_record(reg(R_S0), reg(R_S5));
    if (psp_load_u8(reg(R_S6) + EM54_SUB_RECORD_ACTIVE) == 0) goto next_sub;
    if (psp_load_u16(reg(R_S6) + EM54_SUB_RECORD_FRAME) == 0) {
      task_object_copy_words(reg(R_S6) + EM54_SUB_RECORD_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
      KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      psp_store_u16(reg(R_S6) + EM54_SUB_RECORD_ANGLES + 4, reg(R_V0) & 0xFFFF);
      if (psp_load_u8(reg(R_S6) + EM54_SUB_RECORD_TYPE) == TYPE_SMALL) {
        KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u16(reg(R_S6) + EM54_SUB_RECORD_ANGLES + 4, reg(R_V0) & 0xFFFF);
        KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u8(reg(R_S6) + EM54_SUB_RECORD_FLAGS, reg(R_V0) & 4);
        task_object_copy_words(reg(R_SP) + P_AT, EM54_TASK_A_TYPE0_SPREAD, 4);
        EM54_SPREAD(17, 0);
        EM54_SPREAD(18, 1);
        EM54_SPREAD(19, 2);
        for (u32 k = 0; k < 3; ++k) {
          const u32 at = reg(R_SP) + P_AT + 4 * k;
          psp_store_float(at, psp_load_float(EM54_TASK_A_TYPE0_BASE + 4 * k) + psp_load_float(at));
        }
      } else if (psp_load_u8(reg(R_S6) + EM54_SUB_RECORD_TYPE) == TYPE_PART) {
        KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u16(reg(R_S6) + EM54_SUB_RECORD_ANGLES + 4, reg(R_V0) & 0xFFFF);
        KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u8(reg(R_S6) + EM54_SUB_RECORD_FLAGS, reg(R_V0) & 6);
        task_object_copy_words(reg(R_SP) + P_AT, kit::add(EM54_TASK_A_TYPE1_OFFSETS, kit::mul(16, reg(R_S5))), 4);
      } else if (psp_load_u8(reg(R_S6) + EM54_SUB_RECORD_TYPE) == TYPE_WIDE) {
        KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u16(reg(R_S6) + EM54_SUB_RECORD_ANGLES, random_angle(reg(R_V0), 910));
        KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u16(reg(R_S6) + EM54_SUB_RECORD_ANGLES + 2, random_angle(reg(R_V0), 1820));
        KIT_CALL_NOADDR_WITH(24, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u16(reg(R_S6) + EM54_SUB_RECORD_ANGLES + 4, random_angle(reg(R_V0), 1820));
        task_object_copy_words(reg(R_SP) + P_AT, EM54_TASK_A_TYPE2_SPREAD, 4);
        EM54_SPREAD(25, 0);
        EM54_SPREAD(26, 1);
        EM54_SPREAD(27, 2);
        for (u32 k = 0; k < 3; ++k) {
          const u32 at = reg(R_SP) + P_AT + 4 * k;
          psp_store_float(at, psp_load_float(EM54_TASK_A_TYPE2_BASE + 4 * k) + psp_load_float(at));
        }
      }
      {
        const u32 o = reg(R_S0), s = reg(R_S6), v = reg(R_SP) + P_AT;
        for (u32 k = 0; k < 3; ++k) psp_store_float(v + 4 * k, psp_load_float(v + 4 * k) * task_a::size_scale(o));
        geometry::turn_about_y(v, psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
        for (u32 k = 0; k < 3; ++k) {
          const u32 at = s + EM54_SUB_RECORD_POSITION + 4 * k;
          psp_store_float(at, psp_load_float(at) + psp_load_float(v + 4 * k));
        }
      }
      if (psp_load_u8(reg(R_S6) + EM54_SUB_RECORD_TYPE) == TYPE_PART) {
        reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
        reg(R_A1) = reg(R_S6);
        KIT_CALL_NOADDR(28, game_sub::collision_floor_height_below);
        psp_store_float(reg(R_S6) + EM54_SUB_RECORD_POSITION + 4, guest_regs.f[0]);
      }
    } else if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S6) + EM54_SUB_RECORD_FRAME))) >= 1) {
      const s32 d = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S6) + EM54_SUB_RECORD_FRAME)));
      const u32 type = psp_load_u8(reg(R_S6) + EM54_SUB_RECORD_TYPE);
      if (type == TYPE_WIDE && d < 7) add_velocity(reg(R_S6));
      if (type == TYPE_PART && d < 11) add_velocity(reg(R_S6));
      if ((type == TYPE_SMALL && d < 9) || (type == TYPE_PART && d < 11)) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S6);
        reg(R_A2) = SUB_SPIN_STEP;
        KIT_CALL_NOADDR(29, em54_task_object_a_spin_sub_record);
      }
    }
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S6) + EM54_SUB_RECORD_FRAME))) >= 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S6);
      KIT_CALL_NOADDR(30, em54_task_object_a_sub_record_look);
    }
    {
      const u32 s = reg(R_S6);
      const u32 e = kit::sext16(kit::add(psp_load_u16(s + EM54_SUB_RECORD_FRAME), 1) & 0xFFFF);
      psp_store_u16(s + EM54_SUB_RECORD_FRAME, e & 0xFFFF);
      const u32 n = cycle_of(psp_load_u8(s + EM54_SUB_RECORD_TYPE));
      if (!kit::slt(e, n)) {
        if (!kit::slt(reg(R_S3), kit::add(reg(R_S4), n))) {
          psp_store_u16(s + EM54_SUB_RECORD_FRAME, 0);
        } else {
          psp_store_u8(s + EM54_SUB_RECORD_ACTIVE, 0);
        }
      }
    }
  next_sub:
    KIT_LABEL(0x09d1bfd8);  // the next sub-record
    reg(R_S5) = kit::add(reg(R_S5), 1);
  }
done:
  KIT_LABEL(0x09d1bfdc);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c2e0 em54_task_object_a_stop: a0 the object. Frees its own slot and the sub-records'
// (0x09d1c33c the loop's head, 0x09d1c36c the sound and state after it) and installs the last
// state. 32-byte frame: s0 (object) +0, s1 (sub-record index) +4, s2 (their count) +8, ra +12.
constexpr kit::frame_layout STOP_FRAME{
    32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em54_task_object_a_stop, inner(0x09d1c33c), inner(0x09d1c36c));
KIT_BODY(em54_task_object_a_stop) {
  KIT_BEGIN(em54_task_object_a_stop);
  KIT_FRAME_OPEN(STOP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = manager();
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(1, game_task::task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  reg(R_S2) = task_a::sub_count(task_a::kind_of(reg(R_S0)));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09d1c33c);  // the sub-records' slots
    if (!kit::slt(reg(R_S1), reg(R_S2))) break;
    if (psp_load_u32(sub_record(reg(R_S0), reg(R_S1)) + EM54_SUB_RECORD_SLOT) != 0) {
      reg(R_A0) = manager();
      reg(R_A1) = psp_load_u32(sub_record(reg(R_S0), reg(R_S1)) + EM54_SUB_RECORD_SLOT);
      KIT_CALL_NOADDR(2, game_task::task_slot_free);
      psp_store_u32(sub_record(reg(R_S0), reg(R_S1)) + EM54_SUB_RECORD_SLOT, 0);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09d1c36c);  // the sound level and the last state
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(3, eboot::sound_level_byte_set_b);
  EM54_TASK_A_INSTALL(4, R_S0, EM54_TASK_A_STOP_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
