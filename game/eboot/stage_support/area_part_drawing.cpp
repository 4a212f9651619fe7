// The part-drawing operations of the AreaObject base class, reached through its virtual table
// from the part walk: each prepares a part matrix on its stack (placed, scaled, turned) or the
// GE texture offsets, draws the part with model_draw and gives the world matrix and the offsets
// back. a0 the area object, a1 its model record, a2 the part's parameter record, a3 the part.
#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/stage_support/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 x) { psp_store_float(a, x); }

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 OSCILLATION_TURN = std::bit_cast<f32>(0x40C90F12u);  // just below 2 pi
constexpr f32 ONE_THIRTIETH = 1.0f / 30.0f;

// sin and cos of an angle in radians: radians x 2/pi (vcst), then vsin.s or vcos.s.
f32 vfpu_trig(u32 op, f32 radians) {
  constexpr u32 S000 = 0x00, S010 = 0x01, VCST_2_OVER_PI = 5;
  psp_vfpu_write_reg(S000, std::bit_cast<u32>(radians));
  psp_vfpu_vcst(S010, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(S000, S000, S010, 1);
  psp_vfpu_vunary(op, S000, S000, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(S000));
}
f32 vsin(f32 radians) { return vfpu_trig(8, radians); }
f32 vcos(f32 radians) { return vfpu_trig(9, radians); }

// units / 65536 of a turn in radians, in the order 2 pi x (units x 360 / 65536) / 360.
f32 turn_fraction_a(f32 units) { return TWO_PI * (units * 360.0f / 65536.0f) / 360.0f; }
// The same in the order 2 pi x ((units x 360) / 65536 / 360).
f32 turn_fraction_b(f32 units) { return TWO_PI * (units * 360.0f / 65536.0f / 360.0f); }

f32 from_int(u32 x) { return static_cast<f32>(kit::as_signed(x)); }

// The part matrix at m: the identity with the translation (x, y, z) from `position`.
void place(u32 m, u32 position) {
  for (u32 i = 0; i < 16; ++i) st(m + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  st(m + 48, ld(position));
  st(m + 52, ld(position + 4));
  st(m + 56, ld(position + 8));
}

// The rotation of the first axis flag set (bit 0 X, bit 1 Y, bit 2 Z), rows of r; false when
// none of the three is set.
bool turn(u32 flags, f32 angle, f32 r[3][3]) {
  u32 axis;
  if ((flags & 1) != 0) {
    axis = 0;
  } else if ((flags & 2) != 0) {
    axis = 1;
  } else if ((flags & 4) != 0) {
    axis = 2;
  } else {
    return false;
  }
  const f32 c = vcos(angle), s = vsin(angle);
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) r[i][j] = i == j ? 1.0f : 0.0f;
  const u32 a = (axis + 1) % 3, b = (axis + 2) % 3;  // the plane of the turn
  if (axis == 1) {
    // About Y: x' = c x + s z, z' = -s x + c z.
    r[0][0] = c, r[0][2] = s, r[2][0] = -s, r[2][2] = c;
  } else {
    r[a][a] = c, r[a][b] = -s, r[b][a] = s, r[b][b] = c;
  }
  return true;
}

// The 3x3 block of m becomes r x (the block); the fourth row of the three axis columns 0.
void compose(u32 m, const f32 r[3][3]) {
  f32 block[3][3];
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) block[i][j] = ld(m + 16 * j + 4 * i);
  for (u32 j = 0; j < 3; ++j) {
    for (u32 i = 0; i < 3; ++i)
      st(m + 16 * j + 4 * i, r[i][0] * block[0][j] + r[i][1] * block[1][j] + r[i][2] * block[2][j]);
    st(m + 16 * j + 12, 0.0f);
  }
}

void compose_turn(u32 m, u32 flags, f32 angle) {
  f32 r[3][3];
  if (turn(flags, angle, r)) compose(m, r);
}

void emit_u_offset(f32 v) { ge_emit(0x4A000000 | std::bit_cast<u32>(v) >> 8); }
void emit_v_offset(f32 v) { ge_emit(0x4B000000 | std::bit_cast<u32>(v) >> 8); }
void emit_offset_reset() {
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
}

u32 frame_counter(u32 area) { return psp_load_u16(area + AREA_OBJECT_FRAME_COUNTER); }

// counter mod period as the guest's divu leaves it in hi (a period of 0 in the stage data gives
// the hardware's answer instead of a fault).
u32 remainder(u32 counter, u32 period) {
  kit::divu(counter, period);
  return guest_regs.hi;
}

// (counter mod p) / p, reversed (1 - value) with flags bit 3.
f32 scroll_value(u32 counter, u32 period, u32 flags) {
  const f32 value = from_int(remainder(counter, period)) / from_int(period);
  return (flags & 8) != 0 ? 1.0f - value : value;
}

// The U and V scroll of an AreaPartUvScroll record (+0 flags, +2 U period, +4 V period).
void emit_scroll(u32 area, u32 record) {
  const u32 flags = psp_load_u16(record);
  const u32 u = psp_load_u16(record + 2), v = psp_load_u16(record + 4);
  if (u != 0) emit_u_offset(scroll_value(frame_counter(area), u, flags));
  if (v != 0) emit_v_offset(scroll_value(frame_counter(area), v, flags));
}

// The oscillation's sine: sin((counter mod p) / p x 6.2830896).
f32 oscillation(u32 area, u32 record) {
  const u32 period = psp_load_u16(record);
  const u32 r = remainder(frame_counter(area), period);
  return vsin(from_int(r) / from_int(period) * OSCILLATION_TURN);
}

// The frame of the matrix operations: the part matrix +0..+63, s0 +64 (the area), s1 +68 (the
// model record), s2 +72 (the record), s3 +76 (the part), ra +80.
constexpr u32 PART_FRAME = 96;

}  // namespace

constexpr kit::frame_layout PART_LAYOUT{PART_FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_RA, 80}}};

// 0x088c83f0 area_part_draw_turned: placed at +16, turned by +4 about the axis of +0.
KIT_ENTRIES(area_part_draw_turned);
KIT_BODY(area_part_draw_turned) {
  KIT_BEGIN(area_part_draw_turned);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  place(reg(R_SP), reg(R_S2) + 16);
  compose_turn(reg(R_SP), psp_load_u16(reg(R_S2)), ld(reg(R_S2) + 4));
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c859c area_part_draw_turned_scaled: scaled by +32..+40 along its own axes, then turned and
// placed as area_part_draw_turned.
KIT_ENTRIES(area_part_draw_turned_scaled);
KIT_BODY(area_part_draw_turned_scaled) {
  KIT_BEGIN(area_part_draw_turned_scaled);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  place(reg(R_SP), reg(R_S2) + 16);
  st(reg(R_SP) + 0, ld(reg(R_S2) + 32));
  st(reg(R_SP) + 20, ld(reg(R_S2) + 36));
  st(reg(R_SP) + 40, ld(reg(R_S2) + 40));
  compose_turn(reg(R_SP), psp_load_u16(reg(R_S2)), ld(reg(R_S2) + 4));
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c95b0 area_part_draw_if_player_inside: drawn at +0 unless the local player stands outside
// the box +16..+40 (its faces count as inside; no player: drawn).
KIT_ENTRIES(area_part_draw_if_player_inside);
KIT_BODY(area_part_draw_if_player_inside) {
  KIT_BEGIN(area_part_draw_if_player_inside);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  {
    bool outside = false;
    if (reg(R_V0) != 0) {
      for (u32 k = 0; k < 3 && !outside; ++k) {
        const f32 p = ld(reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD + 4 * k);
        outside = p < ld(reg(R_S2) + 16 + 4 * k) || ld(reg(R_S2) + 32 + 4 * k) < p;
      }
    }
    if (outside) {
      KIT_FRAME_CLOSE();
      KIT_RETURN();
    }
  }
  place(reg(R_SP), reg(R_S2));
  KIT_CALL_NOADDR_WITH(2, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(3, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(4, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088c8760 area_part_draw_uv_scroll: the texture scrolled by the frame counter, drawn with the
// current world matrix (a3 handed on as it came). ra +12 of a 16-byte frame.
KIT_ENTRIES(area_part_draw_uv_scroll);
KIT_BODY(area_part_draw_uv_scroll) {
  KIT_BEGIN(area_part_draw_uv_scroll);
  KIT_FRAME_OPEN(FRAME16_RA);
  emit_scroll(reg(R_A0), reg(R_A2));
  reg(R_A2) = reg(R_A0) + AREA_OBJECT_DRAW_RECORD;
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, model_draw);
  emit_offset_reset();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c8e5c area_part_draw_uv_scroll_placed: scrolled, and placed at +16.
KIT_ENTRIES(area_part_draw_uv_scroll_placed);
KIT_BODY(area_part_draw_uv_scroll_placed) {
  KIT_BEGIN(area_part_draw_uv_scroll_placed);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  emit_scroll(reg(R_S0), reg(R_S2));
  place(reg(R_SP), reg(R_S2) + 16);
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  emit_offset_reset();
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c9060 area_part_draw_uv_scroll_turned: scrolled, placed at +16 and turned by +8.
KIT_ENTRIES(area_part_draw_uv_scroll_turned);
KIT_BODY(area_part_draw_uv_scroll_turned) {
  KIT_BEGIN(area_part_draw_uv_scroll_turned);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  emit_scroll(reg(R_S0), reg(R_S2));
  place(reg(R_SP), reg(R_S2) + 16);
  compose_turn(reg(R_SP), psp_load_u16(reg(R_S2)), ld(reg(R_S2) + 8));
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  emit_offset_reset();
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c8ae0 area_part_draw_uv_scroll_spinning: scrolled, placed at +16 and turned by the frame
// counter times 2^(+6 & 31) sixty-five-thousandths of a turn (backwards with flags bit 3).
KIT_ENTRIES(area_part_draw_uv_scroll_spinning);
KIT_BODY(area_part_draw_uv_scroll_spinning) {
  KIT_BEGIN(area_part_draw_uv_scroll_spinning);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  emit_scroll(reg(R_S0), reg(R_S2));
  {
    const u32 flags = psp_load_u16(reg(R_S2));
    u32 c = frame_counter(reg(R_S0));
    if ((flags & 8) != 0) c = ~c & 0xFFFF;
    const u32 s = psp_load_u16(reg(R_S2) + 6) & 31;
    const u32 units = kit::sll(kit::srl(0xFFFF, s) & c, s);
    place(reg(R_SP), reg(R_S2) + 16);
    compose_turn(reg(R_SP), flags, turn_fraction_a(from_int(units)));
  }
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  emit_offset_reset();
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c88fc area_part_draw_uv_wave: each offset base + amplitude x sin of (counter mod period) x
// speed / 65536 of a turn; drawn with the current world matrix. ra +12 of a 16-byte frame.
KIT_ENTRIES(area_part_draw_uv_wave);
KIT_BODY(area_part_draw_uv_wave) {
  KIT_BEGIN(area_part_draw_uv_wave);
  KIT_FRAME_OPEN(FRAME16_RA);
  for (u32 axis = 0; axis < 2; ++axis) {
    const u32 r = reg(R_A2) + 12 * axis;
    const u32 period = psp_load_u16(r);
    if (period == 0) continue;
    const u32 n = kit::mul(remainder(frame_counter(reg(R_A0)), period), psp_load_u16(r + 2));
    const f32 angle = TWO_PI * (from_int(n) * 360.0f / 65536.0f / 360.0f);
    const f32 value = ld(r + 4) + ld(r + 8) * vsin(angle);
    if (axis == 0) {
      emit_u_offset(value);
    } else {
      emit_v_offset(value);
    }
  }
  reg(R_A2) = reg(R_A0) + AREA_OBJECT_DRAW_RECORD;
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, model_draw);
  emit_offset_reset();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c9380 area_part_draw_uv_frames: steps through the cells of a 4 x 4, 8 x 4 or 8 x 8 atlas
// (flags 0x0100, 0x0200, 0x0400, the first set), one cell per frame. ra +12 of a 16-byte frame.
KIT_ENTRIES(area_part_draw_uv_frames);
KIT_BODY(area_part_draw_uv_frames) {
  KIT_BEGIN(area_part_draw_uv_frames);
  KIT_FRAME_OPEN(FRAME16_RA);
  {
    const u32 flags = psp_load_u16(reg(R_A2));
    const u32 c = frame_counter(reg(R_A0));
    if ((flags & 0x0100) != 0) {
      emit_u_offset(from_int(c & 3) * 0.25f);
      emit_v_offset(from_int((c >> 2) & 3) * 0.25f);
    } else if ((flags & 0x0200) != 0) {
      emit_u_offset(from_int(c & 7) * 0.125f);
      emit_v_offset(from_int((c >> 3) & 3) * 0.125f);
    } else if ((flags & 0x0400) != 0) {
      emit_u_offset(from_int(c & 7) * 0.125f);
      emit_v_offset(from_int((c >> 3) & 7) * 0.125f);
    }
  }
  reg(R_A2) = reg(R_A0) + AREA_OBJECT_DRAW_RECORD;
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, model_draw);
  emit_offset_reset();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c96f8 area_part_draw_bobbing: placed at base +16 + direction +32 x the oscillation.
KIT_ENTRIES(area_part_draw_bobbing);
KIT_BODY(area_part_draw_bobbing) {
  KIT_BEGIN(area_part_draw_bobbing);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const f32 w = oscillation(reg(R_S0), reg(R_S2));
    place(reg(R_SP), reg(R_S2) + 16);
    for (u32 k = 0; k < 3; ++k)
      st(reg(R_SP) + 48 + 4 * k, ld(reg(R_S2) + 16 + 4 * k) + ld(reg(R_S2) + 32 + 4 * k) * w);
  }
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c9834 area_part_draw_pulsing: scaled along its own axes by base +32 + amplitude +48 x the
// oscillation, placed at +16.
KIT_ENTRIES(area_part_draw_pulsing);
KIT_BODY(area_part_draw_pulsing) {
  KIT_BEGIN(area_part_draw_pulsing);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const f32 w = oscillation(reg(R_S0), reg(R_S2));
    place(reg(R_SP), reg(R_S2) + 16);
    for (u32 k = 0; k < 3; ++k)
      st(reg(R_SP) + 20 * k, ld(reg(R_S2) + 32 + 4 * k) + ld(reg(R_S2) + 48 + 4 * k) * w);
  }
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c9d9c area_part_draw_swaying: placed at +16, swayed about the axis of +0 by the sum of a
// 64-frame sine and a drifting one (amplitude +4, phase +2), then turned by the yaw +8.
KIT_ENTRIES(area_part_draw_swaying);
KIT_BODY(area_part_draw_swaying) {
  KIT_BEGIN(area_part_draw_swaying);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const u32 t = (frame_counter(reg(R_S0)) + psp_load_u16(reg(R_S2) + 2)) & 0xFFF;
    const f32 a = turn_fraction_b(from_int(4 * t));
    const u32 k = kit::trunc_w(from_int(t) * vsin(a)) & 0xFFFF;
    const f32 b = turn_fraction_b(from_int(k * 1024));
    const f32 c = turn_fraction_b(from_int(t * 1024));
    const f32 half = ld(reg(R_S2) + 4) * 0.5f;
    const f32 theta = half * vsin(c) + half * vsin(b);
    place(reg(R_SP), reg(R_S2) + 16);
    compose_turn(reg(R_SP), psp_load_u16(reg(R_S2)), theta);
    compose_turn(reg(R_SP), 2, ld(reg(R_S2) + 8));
  }
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c9b00 area_part_draw_revolving: turned about Y by the angle +450, its U offset running
// through a cycle every 30 degrees and its V offset scrolled by the frame counter. The degrees
// / 30 wait in the frame slot +84 across floorf_vfpu.
KIT_ENTRIES(area_part_draw_revolving);
KIT_BODY(area_part_draw_revolving) {
  KIT_BEGIN(area_part_draw_revolving);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const f32 x = from_int(psp_load_u16(reg(R_S0) + AREA_OBJECT_ANGLE)) * 360.0f *
                  std::bit_cast<f32>(0x37800000u) * ONE_THIRTIETH;
    st(reg(R_SP) + 84, x);
    freg(12) = x;
  }
  KIT_CALL_NOADDR(1, floorf_vfpu);
  emit_u_offset(ld(reg(R_SP) + 84) - freg(0));
  {
    const u32 period = psp_load_u16(reg(R_S2));
    if (period != 0) emit_v_offset(from_int(remainder(frame_counter(reg(R_S0)), period)) / from_int(period));
    place(reg(R_SP), reg(R_S2) + 16);
    compose_turn(reg(R_SP), 2, turn_fraction_b(from_int(psp_load_u16(reg(R_S0) + AREA_OBJECT_ANGLE))));
  }
  KIT_CALL_NOADDR_WITH(2, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(3, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3));
  emit_offset_reset();
  KIT_CALL_NOADDR_WITH(4, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c9988 area_part_draw_instances: a0 the area, a1 the model record, a2 the instance record
// (+0 i16 count, +2 far part, +3 near part, +4 radius, +8 the 16-byte positions). Each instance in
// the camera's depth range is drawn at its position, with the near part within radius^2 + 1500^2.
// 112-byte frame: the part matrix +0, the camera position +64, s0 +80 (the area), s1 +84 (the
// model record), s2 +88 (the record), s3 +92 (the index), ra +96. 0x088c9ad0 is the exit.
constexpr kit::frame_layout AREA_PART_DRAW_INSTANCES_FRAME{
    112, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_RA, 96}}};
KIT_ENTRIES(area_part_draw_instances, inner(0x088c9ad0));
KIT_BODY(area_part_draw_instances) {
  KIT_BEGIN(area_part_draw_instances);
  KIT_FRAME_OPEN(AREA_PART_DRAW_INSTANCES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  for (u32 i = 0; i < 16; ++i) st(reg(R_SP) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  for (reg(R_S3) = 0; kit::slt(reg(R_S3), kit::sext16(psp_load_u16(reg(R_S2)))) != 0;
       reg(R_S3) = reg(R_S3) + 1) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S2) + 8) + 16 * reg(R_S3);
    freg(12) = ld(reg(R_S2) + 4);
    KIT_CALL_NOADDR(1, camera_sphere_depth_test);
    if (reg(R_V0) != 1) continue;
    {
      const u32 position = psp_load_u32(reg(R_S2) + 8) + 16 * reg(R_S3);
      for (u32 k = 0; k < 3; ++k) st(reg(R_SP) + 48 + 4 * k, ld(position + 4 * k));
    }
    KIT_CALL_NOADDR_WITH(2, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_SP) + 64;
    KIT_CALL_NOADDR(3, camera_get_position);
    {
      const u32 position = psp_load_u32(reg(R_S2) + 8) + 16 * reg(R_S3);
      const f32 dx = ld(position) - ld(reg(R_SP) + 64);
      const f32 dy = ld(position + 4) - ld(reg(R_SP) + 68);
      const f32 dz = ld(position + 8) - ld(reg(R_SP) + 72);
      const f32 d2 = dx * dx + dy * dy + dz * dz;
      const f32 radius = ld(reg(R_S2) + 4);
      reg(R_A3) = psp_load_u8(reg(R_S2) + (d2 <= radius * radius + 2250000.0f ? 3 : 2));
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S0) + AREA_OBJECT_DRAW_RECORD;
    KIT_CALL_NOADDR(4, model_draw);
  }
  KIT_LABEL(0x088c9ad0);  // the exit: the area's matrix back
  KIT_CALL_NOADDR_WITH(5, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ca100 area_part_draw_flickering: a0 the area, a1 the model record, a2 the AreaPartFlicker
// record (+0 low, +1 high, +2 mode, +3 alpha, +4 i16 timer), a3 the part. Steps the flicker
// (steady, flickering, fading in) unless the game is paused, then draws the part as an additive
// white glow with the record's alpha. s0 +0 .. s3 +12, ra +16 of a 32-byte frame.
constexpr kit::frame_layout AREA_PART_DRAW_FLICKERING_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(area_part_draw_flickering);
KIT_BODY(area_part_draw_flickering) {
  KIT_BEGIN(area_part_draw_flickering);
  KIT_FRAME_OPEN(AREA_PART_DRAW_FLICKERING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, save_flag_6af1a_test);
  if (reg(R_V0) == 0) {
    const u32 mode = psp_load_u8(reg(R_S2) + 2);
    if (mode == 0) {
      const u32 timer = psp_load_u16(reg(R_S2) + 4) - 1;
      psp_store_u16(reg(R_S2) + 4, timer);
      if ((timer & 0x8000) != 0) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(2, random16);
        psp_store_u16(reg(R_S2) + 4, (reg(R_V0) & 0xFFFF) % 60 + 30);
        psp_store_u8(reg(R_S2) + 2, 1);
      }
    } else if (mode == 1) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, random16);
      {
        const u32 low = psp_load_u8(reg(R_S2)), high = psp_load_u8(reg(R_S2) + 1);
        kit::div(reg(R_V0) & 0xFFFF, high - low);
        psp_store_u8(reg(R_S2) + 3, (low + guest_regs.hi) & 0xFF);
        const u32 timer = psp_load_u16(reg(R_S2) + 4) - 1;
        psp_store_u16(reg(R_S2) + 4, timer);
        if ((timer & 0x8000) != 0) psp_store_u8(reg(R_S2) + 2, 2);
      }
    } else if (mode == 2) {
      const u32 alpha = psp_load_u8(reg(R_S2) + 3);
      if (alpha < 252) {
        psp_store_u8(reg(R_S2) + 3, alpha + 4);
      } else {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(4, random16);
        psp_store_u16(reg(R_S2) + 4, (reg(R_V0) & 0xFFFF) % 180 + 180);
        psp_store_u8(reg(R_S2) + 3, 255);
        psp_store_u8(reg(R_S2) + 2, 0);
      }
    }
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(5, model_set_word4);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(6, model_part_color_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(7, model_part_color2_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = psp_load_u8(reg(R_S2) + 3);
  KIT_CALL_NOADDR(8, model_part_alpha_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S0) + AREA_OBJECT_DRAW_RECORD;
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(9, model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c8114 area_part_draw_rotating: placed at the pivot +16 and turned steadily about the axis
// of +0 (bit 0 X, bit 1 Y, bit 2 Z, the lowest wins), one full turn per +4 ticks of the part
// clock, backwards with bit 3. Rows of the part matrix, row 3 the translation.
KIT_ENTRIES(area_part_draw_rotating);
KIT_BODY(area_part_draw_rotating) {
  KIT_BEGIN(area_part_draw_rotating);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const u32 flags = psp_load_u16(reg(R_S2));
    u32 clock = frame_counter(reg(R_S0));
    if ((flags & 8) != 0) clock = ~clock & 0xFFFF;
    const u32 period = psp_load_u32(reg(R_S2) + 4);
    f32 a = from_int(remainder(clock, period)) * 360.0f;
    a = a / static_cast<f32>(period);
    a = a / 360.0f;
    const f32 theta = TWO_PI * a;
    const f32 s = vsin(theta), k = vcos(theta);
    const u32 m = reg(R_SP);
    place(m, reg(R_S2) + 16);
    auto row = [m](u32 i, f32 x, f32 y, f32 z) {
      st(m + 16 * i, x);
      st(m + 16 * i + 4, y);
      st(m + 16 * i + 8, z);
    };
    if ((flags & 1) != 0) {
      row(1, 0.0f, k, s);
      row(2, 0.0f, -s, k);
    } else if ((flags & 2) != 0) {
      row(0, k, 0.0f, -s);
      row(2, s, 0.0f, k);
    } else if ((flags & 4) != 0) {
      row(0, k, s, 0.0f);
      row(1, -s, k, 0.0f);
    }
  }
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3) & 0xFF);
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088c8360 area_part_draw_offset: placed at the offset +0..+8, not turned.
KIT_ENTRIES(area_part_draw_offset);
KIT_BODY(area_part_draw_offset) {
  KIT_BEGIN(area_part_draw_offset);
  KIT_FRAME_OPEN(PART_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  place(reg(R_SP), reg(R_S2));
  KIT_CALL_NOADDR_WITH(1, world_matrix_translate_load, reg(R_SP), reg(R_S1) + 16);
  KIT_CALL_NOADDR_WITH(2, model_draw, reg(R_S1), 0, reg(R_S0) + AREA_OBJECT_DRAW_RECORD, reg(R_S3) & 0xFF);
  KIT_CALL_NOADDR_WITH(3, world_matrix_translate_load, reg(R_S0) + AREA_OBJECT_WORLD_MATRIX, reg(R_S1) + 16);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
