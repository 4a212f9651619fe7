// The shuttle part (area sub-record kind 5): a part of the area model that shoots out along its
// facing and slides back. Its initialiser, start state, draw request, draw (texture frames,
// stepped roll or roll while moving out, then its yaw) and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_shuttle_part.h"
#include "game_records/game_sub/area_shuttle_part_placement.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

u32 self() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 MODE_FRAMES = 0, MODE_STEPPED_ROLL = 1, MODE_ROLL_OUT = 2, PHASE_OUT = 2;
constexpr u32 GE_TEXTURE_V = 0x4B000000;

u32 placement() { return psp_load_u32(self() + AREA_SUB_RECORD_PLACEMENT); }

}  // namespace

// 0x09cbc6e8 shuttle_part_init: a0 the record, a1 its placement record.
KIT_ENTRIES(shuttle_part_init);
KIT_BODY(shuttle_part_init) {
  KIT_BEGIN(shuttle_part_init);
  AREA_LEAF_INIT_OPEN(SHUTTLE_PART_STATE_START);
  psp_store_u32(self() + AREA_SUB_RECORD_PLACEMENT, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbcb30 shuttle_part_start: the timer and counter from 0; waiting for the trigger, or at
// rest with the trigger counter's stamp when the trigger is already set. 16-byte frame: s0
// (record) +0, ra +12.
constexpr kit::frame_layout SHUTTLE_PART_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shuttle_part_start);
KIT_BODY(shuttle_part_start) {
  KIT_BEGIN(shuttle_part_start);
  KIT_FRAME_OPEN(SHUTTLE_PART_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(self() + AREA_SHUTTLE_PART_TIMER, 0);
  psp_store_u8(self() + AREA_SHUTTLE_PART_COUNTER, 0);
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SECOND_TIMER) == 0) {
    psp_store_u8(self() + AREA_SHUTTLE_PART_PHASE, 0);
  } else {
    psp_store_u16(self() + AREA_SHUTTLE_PART_TIMER, psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_SECOND_COUNTDOWN));
    psp_store_u8(self() + AREA_SHUTTLE_PART_PHASE, 5);
  }
  AREA_LEAF_STATE_SET(1, self(), SHUTTLE_PART_STATE_RUN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbcaa8 shuttle_part_queue_draw: into layer 5 at its position while running.
KIT_ENTRIES(shuttle_part_queue_draw);
KIT_BODY(shuttle_part_queue_draw) {
  KIT_BEGIN(shuttle_part_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(SHUTTLE_PART_STATE_RUNNING, AREA_SHUTTLE_PART_LAYER, kit::reg(R_S0) + AREA_SHUTTLE_PART_POSITION, 0);
  KIT_END();
}

// 0x09cbc778 shuttle_part_draw: a0 the record. 96-byte frame: the matrix +0; s0 (record) +64,
// ra +68.
constexpr kit::frame_layout SHUTTLE_PART_DRAW_FRAME{96, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(shuttle_part_draw);
KIT_BODY(shuttle_part_draw) {
  KIT_BEGIN(shuttle_part_draw);
  KIT_FRAME_OPEN(SHUTTLE_PART_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    u32 yaw = psp_load_u16(placement() + AREA_SHUTTLE_PART_PLACEMENT_YAW);
    mm::mat4 m = mm::identity();
    const u32 mode = psp_load_u16(placement() + AREA_SHUTTLE_PART_PLACEMENT_MODE);
    if (mode == MODE_ROLL_OUT) {
      yaw = 0;
      if (psp_load_u8(self() + AREA_SHUTTLE_PART_PHASE) == PHASE_OUT) {
        // The roll in double precision from the single quotient, back to single.
        const f32 q = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(self() + AREA_SHUTTLE_PART_TIMER)))) / 4.0f;
        const f32 roll = static_cast<f32>(6.2831854820251465 * ((360.0 * static_cast<double>(q)) / 360.0));
        m = mm::rot_z(roll);
      }
    } else if (mode == MODE_STEPPED_ROLL) {
      const f32 roll = static_cast<f32>(psp_load_u8(self() + AREA_SHUTTLE_PART_COUNTER) * 8192) * 360.0f / 65536.0f / 360.0f *
                       6.2831855f;
      m = mm::rot_z(roll);
    } else if (mode == MODE_FRAMES) {
      const f32 v = 1.0f - static_cast<f32>(psp_load_u8(self() + AREA_SHUTTLE_PART_COUNTER) & 7) / 8.0f;
      ge_emit(GE_TEXTURE_V | kit::srl(std::bit_cast<u32>(v), 8));
    }
    const f32 psi = static_cast<f32>(yaw) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    m = mm::mul(m, mm::rot_y(psi));
    m.at(3, 0) = ld(self() + AREA_SHUTTLE_PART_POSITION);
    m.at(3, 1) = ld(self() + AREA_SHUTTLE_PART_POSITION + 4);
    m.at(3, 2) = ld(self() + AREA_SHUTTLE_PART_POSITION + 8);
    mm::store(sp(0), m);
  }
  reg(R_A0) = sp(0);
  reg(R_A1) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(self() + AREA_SUB_RECORD_SET_RECORD);
  reg(R_A3) = psp_load_u8(placement() + AREA_SHUTTLE_PART_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(GE_TEXTURE_V);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The running state's frame (128 bytes): the sound's stack words +0..+8, f20-f23 +16..+28, s0 +32,
// s1 (the point index) +36, s2 (the record) +40, ra +44, the offset from the placement +48..+60,
// the effect point Q +64..+76, the yaw in radians +88.
constexpr u32 RUN_F20 = 16, RUN_OFFSET = 48, RUN_EFFECT_POINT = 64, RUN_YAW = 88;
constexpr u32 FIXED_KIND29_ANGLE = 4733;
constexpr f32 SHUTTLE_REACH = 1300.0f;

u32 rec() { return reg(R_S2); }
u32 run_placement() { return psp_load_u32(rec() + AREA_SUB_RECORD_PLACEMENT); }
s32 timer() { return kit::as_signed(kit::sext16(psp_load_u16(rec() + AREA_SHUTTLE_PART_TIMER))); }
u32 trigger_counter() { return psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_SECOND_COUNTDOWN); }
bool trigger_set() { return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SECOND_TIMER) != 0; }
void set_phase(u32 phase, u32 timer_value) {
  psp_store_u8(rec() + AREA_SHUTTLE_PART_PHASE, phase);
  psp_store_u16(rec() + AREA_SHUTTLE_PART_TIMER, timer_value);
}
void count_frame() { psp_store_u8(rec() + AREA_SHUTTLE_PART_COUNTER, psp_load_u8(rec() + AREA_SHUTTLE_PART_COUNTER) + 1); }
void offset_z(f32 z) { psp_store_float(sp(RUN_OFFSET + 8), z); }
// The entries the phase table may name.
bool run_entry(u32 target) {
  for (const u32 entry : {0x09cbcc74u, 0x09cbcc98u, 0x09cbccd8u, 0x09cbce30u, 0x09cbcf04u, 0x09cbcf40u, 0x09cbcff0u,
                          0x09cbcff4u}) {
    if (target == entry) return true;
  }
  return false;
}

}  // namespace

// 0x09cbcbd8 shuttle_part_run: a0 the record; one frame of the six phases, then the position
// along the placement's yaw. The phase table's blocks: 0x09cbcc74 wait for the trigger,
// 0x09cbcc98 the delay before the spawns (0x09cbccd8 the spawn loop, 0x09cbce30 its end),
// 0x09cbcf04 the hold, 0x09cbcf40 the slide back; 0x09cbcff0 / 0x09cbcff4 the tail. The outward
// move and the rest have no registered entry: a table word that names none of these entries
// runs the block of the phase itself.
KIT_ENTRIES(shuttle_part_run, inner(0x09cbcc74), inner(0x09cbcc98), inner(0x09cbccd8), inner(0x09cbce30),
            inner(0x09cbcf04), inner(0x09cbcf40), inner(0x09cbcff0), inner(0x09cbcff4));
KIT_BODY(shuttle_part_run) {
  KIT_BEGIN(shuttle_part_run);
  kit::frame_open(128);
  for (u32 k = 0; k < 4; ++k) psp_store_u32(sp(RUN_F20 + 4 * k), std::bit_cast<u32>(guest_regs.f[20 + k]));
  kit::save(R_S0, 32);
  kit::save(R_S1, 36);
  kit::save(R_S2, 40);
  kit::save(R_RA, 44);
  reg(R_S2) = reg(R_A0);
  psp_store_u16(rec() + AREA_SHUTTLE_PART_TIMER, kit::add(psp_load_u16(rec() + AREA_SHUTTLE_PART_TIMER), 1));
  for (u32 k = 0; k < 16; k += 4) psp_store_float(sp(RUN_OFFSET + k), 0.0f);
  reg(R_A1) = psp_load_u8(rec() + AREA_SHUTTLE_PART_PHASE);
  if (reg(R_A1) >= AREA_SHUTTLE_PART_PHASES) goto run_tail;
  if (run_entry(psp_load_u32(SHUTTLE_PHASE_BLOCKS + 4 * reg(R_A1)))) {
    KIT_JUMP(psp_load_u32(SHUTTLE_PHASE_BLOCKS + 4 * reg(R_A1)));
  }
  if (reg(R_A1) == 0) goto wait_flag;
  if (reg(R_A1) == 1) goto after_delay;
  if (reg(R_A1) == 2) goto shoot_out;
  if (reg(R_A1) == 3) goto hold_far;
  if (reg(R_A1) == 4) goto approach;
  goto rest;

wait_flag:
  KIT_LABEL(0x09cbcc74);
  if (trigger_set()) set_phase(kit::add(reg(R_A1), 1), 0);
  goto run_join;

after_delay:
  KIT_LABEL(0x09cbcc98);
  if (timer() < 46) goto run_join;
  reg(R_V1) = run_placement();
  reg(R_A1) = psp_load_u8(reg(R_V1) + AREA_SHUTTLE_PART_PLACEMENT_POINT_COUNT);
  reg(R_S1) = 0;
  if (reg(R_A1) == 0) goto spawned;
  guest_regs.f[20] = std::bit_cast<f32>(0x40C90FDBu);
  guest_regs.f[21] = 360.0f;
  guest_regs.f[22] = 100.0f;
  reg(R_A0) = psp_load_u16(reg(R_V1) + AREA_SHUTTLE_PART_PLACEMENT_MODE);

spawn_point:
  KIT_LABEL(0x09cbccd8);  // a0 the placement's mode
  reg(R_A3) = reg(R_A0) == MODE_STEPPED_ROLL ? FIXED_KIND29_ANGLE : psp_load_u16(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_YAW);
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = psp_load_u32(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_POINTS) + 16 * reg(R_S1);
  reg(R_A2) = kit::sext16(psp_load_u16(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_KIND29_WORD));
  KIT_CALL_NOADDR(1, eboot::area_create_fade_mark);
  {
    const u32 point = psp_load_u32(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_POINTS) + 16 * reg(R_S1);
    const f32 theta = static_cast<f32>(psp_load_u16(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_EFFECT_ANGLE)) / guest_regs.f[21] * guest_regs.f[20];
    psp_store_float(sp(RUN_EFFECT_POINT), ld(point) + guest_regs.f[22] * mm::sin(theta));
    psp_store_float(sp(RUN_EFFECT_POINT + 4), ld(point + 4) + 0.0f);
    psp_store_float(sp(RUN_EFFECT_POINT + 8), ld(point + 8) + guest_regs.f[22] * mm::cos(theta));
    psp_store_u32(sp(RUN_EFFECT_POINT + 12), psp_load_u32(point + 12));
  }
  reg(R_A0) = sp(RUN_EFFECT_POINT);
  reg(R_A1) = 8;
  guest_regs.f[12] = ld(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_EFFECT_SIZE);
  KIT_CALL_NOADDR(2, spawn_class0e_at_position);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), psp_load_u8(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_POINT_COUNT))) {
    reg(R_A0) = psp_load_u16(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_MODE);
    goto spawn_point;
  }
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = run_placement() + AREA_SHUTTLE_PART_PLACEMENT_BASE;
  reg(R_A2) = psp_load_u8(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_TASK_KIND);
  reg(R_A3) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  reg(R_T0) = psp_load_u16(run_placement() + AREA_SHUTTLE_PART_PLACEMENT_YAW);
  KIT_CALL_NOADDR(3, game_task::spawn_task_object_21);

spawned:
  KIT_LABEL(0x09cbce30);
  set_phase(PHASE_OUT, 0);
  goto run_join;

shoot_out:
  count_frame();
  offset_z(static_cast<f32>(timer()) / 4.0f * SHUTTLE_REACH);
  if (timer() >= 4) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 6;
    reg(R_A2) = 54;
    reg(R_A3) = 0;
    reg(R_T0) = 128;
    reg(R_T1) = psp_load_u8(rec() + AREA_SUB_RECORD_KIND);
    reg(R_T2) = run_placement() + AREA_SHUTTLE_PART_PLACEMENT_BASE;
    reg(R_T3) = 8;
    psp_store_u32(sp(0), 0);
    psp_store_u32(sp(4), 0);
    psp_store_u32(sp(8), 0);
    KIT_CALL_NOADDR(4, eboot::sound_effect_request_at);
    set_phase(3, 0);
  }
  goto run_join;

hold_far:
  KIT_LABEL(0x09cbcf04);
  offset_z(SHUTTLE_REACH);
  count_frame();
  if (psp_load_u16(rec() + AREA_SHUTTLE_PART_TIMER) >= 90) set_phase(kit::add(psp_load_u8(rec() + AREA_SHUTTLE_PART_PHASE), 1), 0);
  goto run_join;

approach:
  KIT_LABEL(0x09cbcf40);
  count_frame();
  offset_z(SHUTTLE_REACH - static_cast<f32>(timer()) / 150.0f * SHUTTLE_REACH);
  if (timer() >= 150) set_phase(5, trigger_counter());
  goto run_join;

rest:
  if (kit::slt(kit::sext16(psp_load_u16(rec() + AREA_SHUTTLE_PART_TIMER)), trigger_counter())) {
    set_phase(1, 0);
  } else {
    if (!trigger_set()) psp_store_u8(rec() + AREA_SHUTTLE_PART_PHASE, 0);
    psp_store_u16(rec() + AREA_SHUTTLE_PART_TIMER, trigger_counter());
  }

run_join:
  KIT_LABEL(0x09cbcff0);
  reg(R_V1) = run_placement();

run_tail:
  KIT_LABEL(0x09cbcff4);  // v1 the placement
  {
    const u32 p = run_placement();
    const f32 psi = static_cast<f32>(psp_load_u16(p + AREA_SHUTTLE_PART_PLACEMENT_YAW)) * 360.0f * (1.0f / 65536.0f) / 360.0f *
                    std::bit_cast<f32>(0x40C90FDBu);
    psp_store_float(sp(RUN_YAW), psi);
    const f32 c = mm::cos(psi), s = mm::sin(psi);
    const f32 x = ld(sp(RUN_OFFSET)), y = ld(sp(RUN_OFFSET + 4)), z = ld(sp(RUN_OFFSET + 8));
    psp_store_float(sp(RUN_OFFSET), x * c + z * s);
    psp_store_float(sp(RUN_OFFSET + 8), z * c - x * s);
    psp_store_float(rec() + AREA_SHUTTLE_PART_POSITION, ld(p + AREA_SHUTTLE_PART_PLACEMENT_BASE) + ld(sp(RUN_OFFSET)));
    psp_store_float(rec() + AREA_SHUTTLE_PART_POSITION + 4, ld(p + AREA_SHUTTLE_PART_PLACEMENT_BASE + 4) + y);
    psp_store_float(rec() + AREA_SHUTTLE_PART_POSITION + 8, ld(p + AREA_SHUTTLE_PART_PLACEMENT_BASE + 8) + ld(sp(RUN_OFFSET + 8)));
    psp_store_u32(rec() + AREA_SHUTTLE_PART_POSITION + 12, psp_load_u32(p + AREA_SHUTTLE_PART_PLACEMENT_BASE + 12));
  }
  for (u32 k = 0; k < 4; ++k) guest_regs.f[20 + k] = std::bit_cast<f32>(psp_load_u32(sp(RUN_F20 + 4 * k)));
  kit::restore(R_S0, 32);
  kit::restore(R_S1, 36);
  kit::restore(R_S2, 40);
  kit::restore(R_RA, 44);
  kit::frame_close(128);
  KIT_RETURN();
  KIT_END();
}

// 0x09cbd0d8 shuttle_part_destruct: a0 the record or 0; v0 it.
KIT_BODY(shuttle_part_destruct) {
  KIT_ENTER(shuttle_part_destruct);
  area_leaf_destruct(SHUTTLE_PART_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
