// stage080's area class: its own frame (the constructor clears four halfwords, so every later
// method sits 16 bytes further on), its set-up, the per-frame steps of its two cycled parts (a
// random wait of 180 to 239 updates, then an active phase its record's period long) and the draw
// of an active part with a scrolling V offset and the alpha of its curve. Guest thread with the
// CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "game/stages/common/stage_methods.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/cycled_part_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_object.h"
#include "kit_gen/stage080.h"

namespace game::stage080 {

namespace {
constexpr u32 VTABLE = 0x089C30C8;
constexpr u32 DESTRUCT = 0x09D630C8;
constexpr u32 INSTANCE = 0x09D63810, DESTRUCTOR_RECORD = 0x09D63800;
// The two CycledPartRecords of the overlay's data.
constexpr u32 CYCLED_RECORDS = 0x09D63648;
constexpr u32 SLOTS = 2;
constexpr u32 WAIT_MIN = 180, WAIT_SPAN = 60;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 GE_TEXTURE_OFFSET_V = 0x4B000000;
constexpr u32 CURVE_VALUE = 24;  // the curve's value in the draw's frame
constexpr f32 UNSIGNED_HALF = 2147483648.0f;

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
u32 slot_of(u32 record) { return kit::sext16(psp_load_u16(record + CYCLED_PART_RECORD_SLOT)); }
u32 halfword(u32 object, u32 field, u32 slot) { return kit::sext16(psp_load_u16(object + field + 2 * slot)); }
}  // namespace

// 0x09d63080 stage_construct
constexpr kit::frame_layout STAGE_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(stage_construct, resume(0x09d63094));
KIT_BODY(stage_construct) {
  KIT_BEGIN(stage_construct);
  KIT_FRAME_OPEN(STAGE_CONSTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL(0x09d6308c, eboot::area_object_construct);
  psp_store_u32(kit::reg(R_S0), VTABLE);
  psp_store_u16(kit::reg(R_S0) + STAGE_OBJECT_PART_TIMERS, 0);
  psp_store_u16(kit::reg(R_S0) + STAGE_OBJECT_PART_PHASES, 0);
  psp_store_u16(kit::reg(R_S0) + STAGE_OBJECT_PART_TIMERS + 2, 0);
  psp_store_u16(kit::reg(R_S0) + STAGE_OBJECT_PART_PHASES + 2, 0);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d630c8 stage_destruct: a0 = this, a1 = flags (the low halfword, signed, 1 and up deletes).
constexpr kit::frame_layout STAGE_DESTRUCT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(stage_destruct, resume(0x09d630f8), resume(0x09d6310c), inner(0x09d63110));
KIT_BODY(stage_destruct) {
  KIT_BEGIN(stage_destruct);
  KIT_FRAME_OPEN(STAGE_DESTRUCT_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S1) != 0) {
    psp_store_u32(kit::reg(R_S1), VTABLE);
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = 0;
    KIT_CALL(0x09d630f0, eboot::area_object_destruct);
    if (kit::slt(0, kit::sext16(kit::reg(R_S0))) != 0) {
      kit::reg(R_A0) = kit::reg(R_S1);
      KIT_CALL(0x09d63104, stage_delete_noop);
    }
    kit::reg(R_V0) = kit::reg(R_S1);
  }
  KIT_LABEL(0x09d63110);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d63780 stage_static_init
constexpr kit::frame_layout STAGE_STATIC_INIT_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(stage_static_init, resume(0x09d63794), resume(0x09d637b0));
KIT_BODY(stage_static_init) {
  KIT_BEGIN(stage_static_init);
  KIT_FRAME_OPEN(STAGE_STATIC_INIT_FRAME);
  kit::reg(R_A0) = INSTANCE;
  KIT_CALL(0x09d6378c, stage_construct);
  kit::reg(R_A0) = INSTANCE;
  kit::reg(R_A1) = DESTRUCT;
  kit::reg(R_A2) = DESTRUCTOR_RECORD;
  KIT_CALL(0x09d637a8, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d63128 stage_init
constexpr kit::frame_layout STAGE_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(stage_init, resume(0x09d63164), resume(0x09d63178), resume(0x09d63180));
KIT_BODY(stage_init) {
  KIT_BEGIN(stage_init);
  KIT_FRAME_OPEN(STAGE_INIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  stage_area_arguments(2u, 0x09D63C80u, 128u, 0u, 0u, 6u, 1u);
  KIT_CALL(0x09d6315c, eboot::area_create_animated_part);
  stage_area_arguments(0x09D63720u);
  KIT_CALL(0x09d63170, eboot::area_create_fade_zone_model);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL(0x09d63178, eboot::area_object_init_base);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d631b8 stage080_update: s3 = this, s2 = the slot, s1 = this + 2 x slot (its timer at +1120,
// its phase at +1124), s0 = the slot's record; the loop head 0x09d631e4 is an entry.
constexpr kit::frame_layout STAGE080_UPDATE_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(stage080_update, inner(0x09d631e4), resume(0x09d63214), inner(0x09d63234), inner(0x09d6323c),
            inner(0x09d63254), inner(0x09d63258), resume(0x09d63274));
KIT_BODY(stage080_update) {
  KIT_BEGIN(stage080_update);
  KIT_FRAME_OPEN(STAGE080_UPDATE_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = CYCLED_RECORDS;
  do {
    KIT_LABEL(0x09d631e4);
    if (halfword(kit::reg(R_S1), STAGE_OBJECT_PART_PHASES, 0) == 0) {
      if (kit::slt(halfword(kit::reg(R_S1), STAGE_OBJECT_PART_TIMERS, 0), 1) != 0) {
        psp_store_u16(kit::reg(R_S1) + STAGE_OBJECT_PART_PHASES, 1);
        psp_store_u16(kit::reg(R_S1) + STAGE_OBJECT_PART_TIMERS, 0);
      } else {
        KIT_LABEL(0x09d63234);
        psp_store_u16(kit::reg(R_S1) + STAGE_OBJECT_PART_TIMERS, kit::sub(halfword(kit::reg(R_S1), STAGE_OBJECT_PART_TIMERS, 0), 1));
      }
    } else {
      KIT_LABEL(0x09d6323c);
      if (kit::slt(psp_load_u16(kit::reg(R_S0) + CYCLED_PART_RECORD_PERIOD), halfword(kit::reg(R_S1), STAGE_OBJECT_PART_TIMERS, 0)) != 0) {
        kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        kit::reg(R_A1) = RANDOM_STREAM;
        KIT_CALL(0x09d6320c, eboot::random16);
        psp_store_u16(kit::reg(R_S1) + STAGE_OBJECT_PART_TIMERS, kit::add((kit::reg(R_V0) & 0xFFFF) % WAIT_SPAN, WAIT_MIN));
        psp_store_u16(kit::reg(R_S1) + STAGE_OBJECT_PART_PHASES, 0);
      } else {
        KIT_LABEL(0x09d63254);
        psp_store_u16(kit::reg(R_S1) + STAGE_OBJECT_PART_TIMERS, kit::add(halfword(kit::reg(R_S1), STAGE_OBJECT_PART_TIMERS, 0), 1));
      }
    }
    KIT_LABEL(0x09d63258);
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 2);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), CYCLED_PART_RECORD_SIZE);
  } while (kit::slt(kit::reg(R_S2), SLOTS) != 0);
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_CALL(0x09d6326c, eboot::area_object_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d63290 stage080_draw_cycled_part: a0 = this (s2), a1 = the model (s1), a2 = the record (s0).
// An active slot: the V offset 1 - (timer mod period) / period, the part's alpha from its curve at
// the timer, the draw, the V offset back to 0.
constexpr kit::frame_layout STAGE080_DRAW_CYCLED_PART_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(stage080_draw_cycled_part, inner(0x09d632ec), inner(0x09d63304), resume(0x09d63374),
            inner(0x09d633a8), inner(0x09d633b8), resume(0x09d633c4), resume(0x09d633d8), inner(0x09d633fc));
KIT_BODY(stage080_draw_cycled_part) {
  KIT_BEGIN(stage080_draw_cycled_part);
  KIT_FRAME_OPEN(STAGE080_DRAW_CYCLED_PART_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::reg(R_A2);
  if (halfword(kit::reg(R_S2), STAGE_OBJECT_PART_PHASES, slot_of(kit::reg(R_S0))) != 0) {
    KIT_LABEL(0x09d632ec);  // the remainder into f0: the timer over the period
    {
      const u32 t = halfword(kit::reg(R_S2), STAGE_OBJECT_PART_TIMERS, slot_of(kit::reg(R_S0)));
      const u32 period = psp_load_u16(kit::reg(R_S0) + CYCLED_PART_RECORD_PERIOD);
      kit::div(t, period);
      const u32 m = guest_regs.hi;  // the guest's remainder (the timer itself for a period of 0)
      guest_regs.f[0] = static_cast<f32>(kit::as_signed(m)) / static_cast<f32>(kit::as_signed(period));
    }
    KIT_LABEL(0x09d63304);
    ge_word(GE_TEXTURE_OFFSET_V | kit::srl(std::bit_cast<u32>(1.0f - guest_regs.f[0]), 8));
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + CYCLED_PART_RECORD_CURVE);
    kit::reg(R_A2) = kit::reg(R_SP) + CURVE_VALUE;
    guest_regs.f[12] =
        static_cast<f32>(kit::as_signed(halfword(kit::reg(R_S2), STAGE_OBJECT_PART_TIMERS, slot_of(kit::reg(R_S0)))));
    KIT_CALL(0x09d6336c, eboot::data_lookup_f_neg1);
    // The alpha in f0, truncated to an unsigned word: from 2^31 on less 2^31 first, bit 31 set.
    guest_regs.f[0] = psp_load_float(kit::reg(R_SP) + CURVE_VALUE) * 255.0f;
    if (guest_regs.f[0] >= UNSIGNED_HALF) {
      KIT_LABEL(0x09d633a8);
      kit::reg(R_A2) = kit::trunc_w(guest_regs.f[0] - UNSIGNED_HALF) | 0x80000000u;
    } else {
      kit::reg(R_A2) = kit::trunc_w(guest_regs.f[0]);
    }
    KIT_LABEL(0x09d633b8);
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + CYCLED_PART_RECORD_GROUP);
    KIT_CALL(0x09d633bc, eboot::model_part_alpha_set);
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = kit::reg(R_S2) + AREA_OBJECT_DRAW_RECORD;
    kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + CYCLED_PART_RECORD_GROUP);
    KIT_CALL(0x09d633d0, eboot::model_draw);
    ge_word(GE_TEXTURE_OFFSET_V);
  }
  KIT_LABEL(0x09d633fc);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage080
