// The running states of the task's burst emitters: class 0x33 makes six pieces around its point
// on its first and third frames, class 0x3B five pieces at and below its point and a class-0x0D
// object at its owner, class 0x44 three pieces; each then installs its final handler record.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/effect_spawns.h"
#include "game/game_task/task_core/task_effects.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_effect33.h"

namespace game::game_task {
namespace {

constexpr u32 BURST_PIECES = 6;
constexpr u32 BURST_44_PIECES = 3;

constexpr u32 ID_A = 0x110E, ID_B = 0x110D, ID_C = 0x210D, ID_D = 0x200C;

u32 object() { return reg(R_S0); }
u32 frame_number() { return kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_56)); }
u32 table_a() { return word(object() + MANAGED_OBJECT_MODEL); }
u32 table_b() { return word(object() + MANAGED_OBJECT_DRAW_RECORD); }
u32 slot(u32 offset) { return reg(R_SP) + offset; }

// The spin of the burst's second and third pieces from one draw: (r mod 50) tenths of a degree.
f32 tenth_degrees(u32 r) { return static_cast<f32>((r & 0xFFFF) % 50) * 0.1f / 360.0f * TWO_PI; }

}  // namespace

// 0x09aad598 effect33_run: a0 = the object. The frame holds the spawners' stack words at +0, the
// point P at +0x20, the scale S at +0x30, the rotation at +0x40, the spin K at +0x50, the last
// piece's point Q at +0x60, the handler record's copy at +0x70; s0 (the object) at +0x100, ra at
// +0x104, f20, f21, f22 at +0x108, +0x10C, +0x110.
constexpr kit::frame_layout EFFECT33_RUN_FRAME{
    288, {{R_RA, 0x104}, {R_S0, 0x100}, {kit::float_reg(20), 0x108}, {kit::float_reg(21), 0x108 + 4},
          {kit::float_reg(22), 0x108 + 8}}};
KIT_BODY(effect33_run) {
  KIT_BEGIN(effect33_run);
  KIT_FRAME_OPEN(EFFECT33_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  copy_quad(slot(0x20), object() + MANAGED_OBJECT_POSITION);
  if (psp_load_u8(object() + MANAGED_OBJECT_VARIANT) == 1)
    psp_store_float(slot(0x24), psp_load_float(slot(0x24)) + 80.0f);
  {
    const f32 s = psp_load_float(object() + TASK_EFFECT33_SCALE);
    store_quad(slot(0x30), s, s, s, 0.0f);
  }
  if (frame_number() == 0) {
    store_quad(slot(0x40), 0.0f, 0.0f, 0.0f, 0.0f);
    piece_args(ID_A, table_a(), table_b(), 0x4A, 12, slot(0x20), slot(0x40), slot(0x30),
               {0x09BB7830, 0x09BB7878, 0x09BB78C0});
    KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_effect_a);
    count_piece(object());
  }
  if (frame_number() == 2) {
    RANDOM_ANGLE(2);
    store_quad(slot(0x40), 0.0f, halfword_angle(psp_load_u16(object() + TASK_EFFECT33_ANGLE_A)), angle_from(reg(R_V0)), 0.0f);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::EFFECT_RANDOM_STREAM);
    store_quad(slot(0x50), 0.0f, 0.0f, tenth_degrees(reg(R_V0)) / 2.0f, 0.0f);
    piece_args(ID_B, table_a(), table_b(), 0x4A, 34, slot(0x20), slot(0x40), slot(0x30),
               {0x09BB78E8, slot(0x50), 0x09BB7920, 0x09BB7958});
    KIT_CALL_NOADDR(4, game_sub::spawn_class21);
    count_piece(object());
  }
  if (frame_number() == 2) {
    RANDOM_ANGLE(5);
    store_quad(slot(0x40), 0.0f, halfword_angle(psp_load_u16(object() + TASK_EFFECT33_ANGLE_A)), angle_from(reg(R_V0)), 0.0f);
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::EFFECT_RANDOM_STREAM);
    store_quad(slot(0x50), 0.0f, 0.0f, tenth_degrees(reg(R_V0)) * -1.0f / 2.0f, 0.0f);
    piece_args(ID_B, table_a(), table_b(), 0x4A, 34, slot(0x20), slot(0x40), slot(0x30),
               {0x09BB7980, slot(0x50), 0x09BB79B8, 0x09BB79F0});
    KIT_CALL_NOADDR(7, game_sub::spawn_class21);
    count_piece(object());
  }
  if (frame_number() == 0) {
    RANDOM_ANGLE(8);
    store_quad(slot(0x40), 0.0f, 0.0f, angle_from(reg(R_V0)), 0.0f);
    piece_args(ID_C, table_a(), table_b(), 0x4E, 2, slot(0x20), slot(0x40), slot(0x30),
               {0x09BB7A18, 0x09BB7A40, 0x09BB7A68});
    KIT_CALL_NOADDR(9, game_sub::managed_object_spawn_effect_a);
    count_piece(object());
  }
  if (frame_number() == 0) {
    RANDOM_ANGLE(10);
    store_quad(slot(0x40), 0.0f, halfword_angle(psp_load_u16(object() + TASK_EFFECT33_ANGLE_B)), angle_from(reg(R_V0)), 0.0f);
    KIT_CALL_NOADDR_WITH(11, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::EFFECT_RANDOM_STREAM);
    store_quad(slot(0x50), 0.0f, 0.0f,
               (static_cast<f32>((reg(R_V0) & 0xFFFF) % 50) * 0.1f + 5.0f) / 360.0f * TWO_PI * 0.125f, 0.0f);
    piece_args(ID_C, table_a(), table_b(), 0x55, 8, slot(0x20), slot(0x40), slot(0x30),
               {0x09BB7AE8, slot(0x50), 0x09BB7B20, 0x09BB7B48});
    KIT_CALL_NOADDR(12, game_sub::spawn_class21);
    count_piece(object());
  }
  if (frame_number() == 0) {
    for (u32 i = 0; i < 4; ++i)
      psp_store_float(slot(0x60) + 4 * i, psp_load_float(object() + MANAGED_OBJECT_POSITION + 4 * i) +
                                              psp_load_float(BURST_OFFSET + 4 * i));
    store_quad(slot(0x40), HALF_PI, 0.0f, 0.0f, 0.0f);
    piece_args(ID_D, table_a(), table_b(), 0x3B, 10, slot(0x60), slot(0x40), slot(0x30), {0x09BB7A90, 0x09BB7AC8});
    KIT_CALL_NOADDR(13, game_sub::spawn_class21_b);
    count_piece(object());
  }
  psp_store_u16(object() + MANAGED_OBJECT_HALF_56, (frame_number() + 1) & 0xFFFF);
  if (!kit::slt(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_58)), BURST_PIECES))
    MEMBER_RECORD_INSTALL(14, object() + MANAGED_OBJECT_STATE, BURST_FINAL_RECORD, 0x70);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0198 effect3b_run: a0 = the object. The frame holds the spawners' stack words at +0, the
// scale at +0x20, the rotation at +0x30, a point at +0x40, the handler record's copy at +0x50; s0
// (the object) at +0xD0, ra at +0xD4.
constexpr kit::frame_layout EFFECT3B_RUN_FRAME{224, {{R_RA, 0xD4}, {R_S0, 0xD0}}};
KIT_BODY(effect3b_run) {
  KIT_BEGIN(effect3b_run);
  KIT_FRAME_OPEN(EFFECT3B_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  store_quad(slot(0x20), 1.0f, 1.0f, 1.0f, 0.0f);
  if (frame_number() == 0) {
    const u32 pos = object() + MANAGED_OBJECT_POSITION;
    store_quad(slot(0x30), 0.0f, 0.0f, 0.0f, 0.0f);
    piece_args(ID_D, table_a(), table_b(), 16, 8, pos, slot(0x30), slot(0x20), {0x09BB82E0, 0x09BB8318});
    KIT_CALL_NOADDR(1, game_sub::spawn_class21_b);
    RANDOM_ANGLE(2);
    store_quad(slot(0x30), 0.0f, angle_from(reg(R_V0)), 0.0f, 0.0f);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::EFFECT_RANDOM_STREAM);
    piece_args(ID_D, table_a(), table_b(), 17 + (reg(R_V0) & 1), 34, object() + MANAGED_OBJECT_POSITION,
               slot(0x30), slot(0x20), {0x09BB8338, 0x09BB8400, 0x09BB84F8, 0x09BB8468});
    KIT_CALL_NOADDR(4, game_sub::spawn_class21_at_point_b);
    store_quad(slot(0x30), 0.0f, 0.0f, 0.0f, 0.0f);
    store_quad(slot(0x40), psp_load_float(object() + MANAGED_OBJECT_POSITION), -30.0f,
               psp_load_float(object() + MANAGED_OBJECT_POSITION + 8), 0.0f);
    piece_args(ID_D, table_a(), table_b(), 6, 6, slot(0x40), slot(0x30), slot(0x20), {0x09BB8510, 0x09BB8568});
    KIT_CALL_NOADDR(5, game_sub::spawn_class21_b);
    store_quad(slot(0x30), -HALF_PI, 0.0f, 0.0f, 0.0f);
    store_quad(slot(0x40), psp_load_float(object() + MANAGED_OBJECT_POSITION), -50.0f,
               psp_load_float(object() + MANAGED_OBJECT_POSITION + 8), 0.0f);
    piece_args(ID_D, table_a(), table_b(), 2, 8, slot(0x40), slot(0x30), slot(0x20), {0x09BB8588, 0x09BB85F0});
    KIT_CALL_NOADDR(6, game_sub::spawn_class21_b);
    store_quad(slot(0x30), 0.0f, 0.0f, 0.0f, 0.0f);
    piece_args(ID_D, table_a(), table_b(), 19, 15, object() + MANAGED_OBJECT_POSITION, slot(0x30), slot(0x20),
               {0x09BB8610, 0x09BB8668});
    KIT_CALL_NOADDR(7, game_sub::spawn_class21_b);
  }
  if (frame_number() == 6) {
    reg(R_A0) = word(object() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = 3;
    reg(R_A2) = 7;
    guest_regs.f[12] = 6.0f;
    KIT_CALL_NOADDR(8, game_sub::spawn_class0d_at_entity_scaled);
    MEMBER_RECORD_INSTALL(9, object() + MANAGED_OBJECT_STATE, BURST_3B_FINAL_RECORD, 0x50);
  }
  psp_store_u16(object() + MANAGED_OBJECT_HALF_56, (frame_number() + 1) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab07d8 effect44_run: a0 = the object. The frame holds the spawners' stack words at +0, the
// scale at +0x20, the rotation at +0x30, a point at +0x40, the handler record's copy at +0x50; s0
// (the object) at +0x90, ra at +0x94.
constexpr kit::frame_layout EFFECT44_RUN_FRAME{160, {{R_RA, 0x94}, {R_S0, 0x90}}};
KIT_BODY(effect44_run) {
  KIT_BEGIN(effect44_run);
  KIT_FRAME_OPEN(EFFECT44_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  store_quad(slot(0x20), 1.0f, 1.0f, 1.0f, 0.0f);
  if (frame_number() == 0) {
    copy_quad(slot(0x40), object() + MANAGED_OBJECT_POSITION);
    psp_store_float(slot(0x44), psp_load_float(slot(0x44)) - 40.0f);
    store_quad(slot(0x30), HALF_PI, 0.0f, 0.0f, 0.0f);
    piece_args(ID_D, table_a(), table_b(), 3, 8, slot(0x40), slot(0x30), slot(0x20), {0x09BB86A8, 0x09BB86E0});
    KIT_CALL_NOADDR(1, game_sub::spawn_class21_b);
    count_piece(object());
  }
  if (frame_number() == 0) {
    copy_quad(slot(0x40), object() + MANAGED_OBJECT_POSITION);
    psp_store_float(slot(0x44), psp_load_float(slot(0x44)) + -25.0f);
    store_quad(slot(0x30), -HALF_PI, -0.87266469f, 0.0f, 0.0f);
    piece_args(ID_D, table_a(), table_b(), 2, 6, slot(0x40), slot(0x30), slot(0x20), {0x09BB8700, 0x09BB8738});
    KIT_CALL_NOADDR(2, game_sub::spawn_class21_b);
    count_piece(object());
  }
  if (frame_number() == 5) {
    RANDOM_ANGLE(3);
    store_quad(slot(0x30), 0.0f, angle_from(reg(R_V0)), 0.0f, 0.0f);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::EFFECT_RANDOM_STREAM);
    piece_args(ID_D, table_a(), table_b(), kit::sext16((17 + (reg(R_V0) & 1)) & 0xFFFF), 6,
               object() + MANAGED_OBJECT_POSITION, slot(0x30), slot(0x20), {0x09BB8780, 0x09BB87A8, 0x09BB8758});
    KIT_CALL_NOADDR(5, game_sub::spawn_class21_at_point);
    count_piece(object());
  }
  psp_store_u16(object() + MANAGED_OBJECT_HALF_56, (frame_number() + 1) & 0xFFFF);
  if (!kit::slt(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_58)), BURST_44_PIECES))
    MEMBER_RECORD_INSTALL(6, object() + MANAGED_OBJECT_STATE, BURST_44_FINAL_RECORD, 0x50);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
