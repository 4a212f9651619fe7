// stage046's conditional part drawing (a part of the area's model drawn at its own place and y
// rotation only while the condition its record names selects an enabled value) and its area
// sound (one positional sound on the record nearest to the listener). Guest thread with the CPU
// token.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/area_sound_entry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_object.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/stage046_part_record.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "kit_gen/stage046.h"

namespace game::stage046 {

namespace {
constexpr u32 CASES = 0x09D64D00;        // the ten case entries by kind
constexpr u32 SUB_RECORDS = 0x09D64350;  // 32-byte records handed to slot +144
constexpr u32 SUB_RECORD_SIZE = 32;
constexpr u32 KINDS = 10;
constexpr u32 LATE_FRAMES = 321;  // from here on the counter's case gives 2
constexpr u32 FRAME_MATRIX = 16;        // the part's matrix in the frame (four quads)
constexpr u32 VCST_2_OVER_PI = 5;
constexpr u32 ROTATE_ROW0 = 24, ROTATE_ROW2 = 2;  // vrot: (cos, 0, -sin, 0), (sin, 0, cos, 0)

u32 progress(u32 i) { return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_PROGRESS + i); }
bool enabled() { return psp_load_u8(kit::reg(R_S0) + STAGE046_PART_RECORD_ENABLED + kit::reg(R_A1)) == 1; }

// The part's matrix in the frame: the y rotation by the record's angle from VFPU rows of the
// identity, the translation its place.
void part_matrix() {
  constexpr u32 ANGLE = 0x04, SCALE = 0x24, ROW = 0x20;  // S100, S101, rows of matrix 0
  const u32 record = kit::reg(R_S0), m = kit::reg(R_SP) + FRAME_MATRIX;
  psp_vfpu_vmidt(0x00, 4);
  psp_vfpu_lv_s(ANGLE, record + STAGE046_PART_RECORD_ANGLE);
  psp_vfpu_vcst(SCALE, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(ANGLE, ANGLE, SCALE, 1);
  psp_vfpu_vrot(ROW | 0, ANGLE, 4, ROTATE_ROW0);
  psp_vfpu_vrot(ROW | 2, ANGLE, 4, ROTATE_ROW2);
  for (u32 k = 0; k < 3; ++k) psp_vfpu_lv_s(0x60 | k, record + STAGE046_PART_RECORD_POSITION + 4 * k);  // row 3, column k
  for (u32 r = 0; r < 4; ++r) psp_vfpu_sv_q(ROW | r, m + 16 * r);
}
}  // namespace

// 0x09d63610 stage046_draw_part: a0 = this, a1 = the model, a2 = the part record. s2 = this,
// s1 = the model, s0 = the record; the condition value goes in a1 (kinds of 10 and up leave the
// model's address there).
constexpr kit::frame_layout STAGE046_DRAW_PART_FRAME{160, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(stage046_draw_part, inner(0x09d6366c), resume(0x09d636a8), inner(0x09d636b0), inner(0x09d636b8),
            inner(0x09d636c0), inner(0x09d636c8), inner(0x09d636d0), inner(0x09d636d8), inner(0x09d636e8),
            inner(0x09d636f8), inner(0x09d63708), resume(0x09d63714), inner(0x09d63748), inner(0x09d6374c),
            resume(0x09d63840), resume(0x09d63854), inner(0x09d63860), inner(0x09d63864));
KIT_BODY(stage046_draw_part) {
  KIT_BEGIN(stage046_draw_part);
  KIT_FRAME_OPEN(STAGE046_DRAW_PART_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::reg(R_A2);
  if (kit::sltu(psp_load_u8(kit::reg(R_S0) + STAGE046_PART_RECORD_KIND), KINDS) != 0) {
    KIT_JUMP(psp_load_u32(CASES + 4 * psp_load_u8(kit::reg(R_S0) + STAGE046_PART_RECORD_KIND)));
  }
  goto condition;

  KIT_LABEL(0x09d6366c);  // the sub-record case: slot +144 draws it
  kit::reg(R_A1) = progress(3);
  if (!enabled()) goto epilogue;
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::add(SUB_RECORDS, kit::mul(psp_load_u8(kit::reg(R_S0) + STAGE046_PART_RECORD_SUB_RECORD), SUB_RECORD_SIZE));
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + STAGE046_PART_RECORD_PART);
  KIT_CALL_TO(0x09d636a0, psp_load_u32(kit::add(psp_load_u32(kit::reg(R_S2)), AREA_OBJECT_VT_DRAW_SUB_RECORD)));
  goto epilogue;

  KIT_LABEL(0x09d636b0);
  kit::reg(R_A1) = progress(0);
  goto condition;
  KIT_LABEL(0x09d636b8);
  kit::reg(R_A1) = progress(1);
  goto condition;
  KIT_LABEL(0x09d636c0);
  kit::reg(R_A1) = progress(2);
  goto condition;
  KIT_LABEL(0x09d636c8);
  kit::reg(R_A1) = progress(4);
  goto condition;
  KIT_LABEL(0x09d636d0);
  kit::reg(R_A1) = progress(5);
  goto condition;
  KIT_LABEL(0x09d636d8);
  kit::reg(R_A1) = (progress(6) & 1) != 0 ? 1u : 0u;
  goto condition;
  KIT_LABEL(0x09d636e8);
  kit::reg(R_A1) = (progress(6) & 2) != 0 ? 1u : 0u;
  goto condition;
  KIT_LABEL(0x09d636f8);
  kit::reg(R_A1) = (progress(6) & 4) != 0 ? 1u : 0u;
  goto condition;

  KIT_LABEL(0x09d63708);  // game_sub's condition and the frames it has held
  kit::reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
  KIT_CALL(0x09d6370c, game_sub::game_state_halfword_434918_check);
  kit::reg(R_A1) = 0;
  if (kit::reg(R_V0) == 1) {
    kit::reg(R_A1) = kit::slt(kit::sext16(psp_load_u16(kit::reg(R_S2) + STAGE_OBJECT_CONDITION_FRAMES)), LATE_FRAMES) != 0 ? 1u : 2u;
  }

condition:
  KIT_LABEL(0x09d63748);
  kit::reg(R_A1) &= 0xFF;
  KIT_LABEL(0x09d6374c);
  if (!enabled()) goto epilogue;
  part_matrix();
  kit::reg(R_A0) = kit::reg(R_SP) + FRAME_MATRIX;
  kit::reg(R_A1) = kit::reg(R_S1) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_translate_load);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = kit::reg(R_S2) + AREA_OBJECT_DRAW_RECORD;
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + STAGE046_PART_RECORD_PART);
  KIT_CALL(0x09d63838, eboot::model_draw);
  kit::reg(R_A0) = kit::reg(R_S2) + AREA_OBJECT_WORLD_MATRIX;  // the object's own matrix back
  kit::reg(R_A1) = kit::reg(R_S1) + MODEL_INSTANCE_SCALE;
  KIT_CALL(0x09d6384c, eboot::world_matrix_translate_load);

epilogue:
  KIT_LABEL(0x09d63860);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d63864);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

namespace {
constexpr u32 SOUND_RECORDS = 0x09D63F60;  // 32-byte AreaSoundRecords
constexpr u32 SOUND_RECORD_LIMIT = 13;
constexpr u32 SOUND_SLOT = 11, SOUND_VOLUME = 192;
constexpr u32 LISTENER = 48;  // the listener's four floats in the frame
constexpr u32 NEAREST = 80;   // the position quad (x, 0, z, 0) of the nearest record
constexpr u32 GATE_NO_REQUEST = 2, GATE_NO_BASE = 1;
const eboot::vfpu_scalar::Scratch VFPU{0x00, 0x01};

u32 sound_gate() { return psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE); }
void record_words() {
  kit::reg(R_S3) = psp_load_u32(kit::reg(R_S0) + AREA_SOUND_ENTRY_BANK);
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S0) + AREA_SOUND_ENTRY_ID);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + AREA_SOUND_ENTRY_PARAM);
}
}  // namespace

// 0x09d63888 stage046_sound_update: a0 = this (s5). The listener: the local player's position, or
// the SoundManager's while the camera reports its mode; s0 walks the records, s4 counts them
// down, f20 the best distance; s3, s2, s1 the sound words.
constexpr kit::frame_layout STAGE046_SOUND_UPDATE_FRAME{
    112, {{R_RA, 44}, {R_S5, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20},
          {kit::float_reg(20), 12}}};
KIT_ENTRIES(stage046_sound_update, resume(0x09d638d4), resume(0x09d63924), inner(0x09d6398c), inner(0x09d639a8),
            inner(0x09d63a00), inner(0x09d63a24), inner(0x09d63a30), resume(0x09d63a70), resume(0x09d63a90),
            inner(0x09d63a94));
KIT_BODY(stage046_sound_update) {
  KIT_BEGIN(stage046_sound_update);
  KIT_FRAME_OPEN(STAGE046_SOUND_UPDATE_FRAME);
  kit::reg(R_S5) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL(0x09d638cc, eboot::player_table_get);
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(kit::reg(R_SP) + LISTENER + k, psp_load_u32(kit::reg(R_V0) + GAME_ACTOR_POSITION + k));
  }
  psp_store_u32(kit::reg(R_SP) + NEAREST + 4, 0);
  psp_store_u32(kit::reg(R_SP) + NEAREST + 12, 0);
  kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL(0x09d6391c, eboot::camera_state_query);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    const u32 from = psp_load_u32(SOUND_MANAGER_PTR) + SOUND_MANAGER_LISTENER_POSITION;
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(kit::reg(R_SP) + LISTENER + k, psp_load_u32(from + k));
  }
  KIT_LABEL(0x09d6398c);
  kit::reg(R_S4) = kit::sub(SOUND_RECORD_LIMIT, progress(1));
  guest_regs.f[20] = -1.0f;
  kit::reg(R_S0) = SOUND_RECORDS;
  while (kit::slt(0, kit::reg(R_S4)) != 0) {
    KIT_LABEL(0x09d639a8);
    record_words();
    {
      const u32 sp = kit::reg(R_SP), r = kit::reg(R_S0);
      const f32 dx = psp_load_float(sp + LISTENER) - psp_load_float(r + AREA_SOUND_ENTRY_POSITION);
      const f32 dz = psp_load_float(sp + LISTENER + 8) - psp_load_float(r + AREA_SOUND_ENTRY_POSITION + 8);
      guest_regs.f[0] = VFPU.unary(eboot::vfpu_scalar::VSQRT, dz * dz + dx * dx);
    }
    if (guest_regs.f[20] < 0.0f || guest_regs.f[0] < guest_regs.f[20]) {
      KIT_LABEL(0x09d63a00);
      guest_regs.f[20] = guest_regs.f[0];
      psp_store_u32(kit::reg(R_SP) + NEAREST, psp_load_u32(kit::reg(R_S0) + AREA_SOUND_ENTRY_POSITION));
      psp_store_u32(kit::reg(R_SP) + NEAREST + 8, psp_load_u32(kit::reg(R_S0) + AREA_SOUND_ENTRY_POSITION + 8));
      record_words();
    }
    KIT_LABEL(0x09d63a24);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), AREA_SOUND_ENTRY_SIZE);
    kit::reg(R_S4) = kit::sub(kit::reg(R_S4), 1);
  }
  KIT_LABEL(0x09d63a30);
  if (sound_gate() != GATE_NO_REQUEST) {
    kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    kit::reg(R_A2) = kit::reg(R_S2);
    kit::reg(R_A3) = 0;
    kit::reg(R_T0) = SOUND_VOLUME;
    kit::reg(R_T1) = SOUND_SLOT;
    kit::reg(R_T2) = kit::reg(R_SP) + NEAREST;
    kit::reg(R_T3) = kit::reg(R_S1);
    KIT_CALL(0x09d63a68, eboot::area_sound_slot_update);
  }
  if (sound_gate() != GATE_NO_BASE) {
    kit::reg(R_A0) = kit::reg(R_S5);
    KIT_CALL(0x09d63a88, eboot::area_object_sound_update_base);
  }
  KIT_LABEL(0x09d63a94);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage046
