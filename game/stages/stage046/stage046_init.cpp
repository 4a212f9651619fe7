// stage046's set-up: the area manager's records (one class-19 record by a one-in-four draw, a
// class-4 and a class-30 record by the area's progress flags), then the objects of its spawn
// records, as many as the area's progress allows.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage046.h"

namespace game::stage046 {

namespace {
constexpr u32 LINKED_TABLE = 0x09D64A60;    // the class-1 record's area record table
constexpr u32 SOUNDING_TABLE = 0x09D64A80;  // given to the class-4 record
constexpr u32 ROAMING_TABLES = 0x09D64A90;  // five 80-byte tables of class-26 records
constexpr u32 ROAMING_TABLE_SIZE = 80;
constexpr u32 TRIGGER_TABLE = 0x09D64C20;  // given to the class-30 record
// The three record vectors after the static instance.
constexpr u32 VECTOR_A = 0x09D65280, VECTOR_B = 0x09D65290, VECTOR_C = 0x09D652A0;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 SPAWN_RECORD_SIZE = 32;
// The class's own table: spawn parameter, spawn count, spawn records.
constexpr u32 VT_SPAWN_PARAM = 60, VT_SPAWN_COUNT = 64, VT_SPAWN_RECORDS = 68;
// Area progress bytes: the spawn limit and the flags (1: class-30 record, 8: class-4 record).

void animated_part(u32 a1, u32 vector, u32 a3, u32 part) {
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  kit::reg(R_A1) = a1;
  kit::reg(R_A2) = vector;
  kit::reg(R_A3) = a3;
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = 0;
  kit::reg(R_T2) = part;
  kit::reg(R_T3) = 1;
}

u32 vtable_slot(u32 object, u32 slot) { return psp_load_u32(kit::add(psp_load_u32(object), slot)); }
}  // namespace

// 0x09d63118 stage_init
// s3 = this, s4 = the area progress bytes; s0 and s1 count the loops, s2 walks the class-26
// tables and later holds the spawn records.
KIT_ENTRIES(psp_func_09D63118, resume(0x09d63150), resume(0x09d6317c), resume(0x09d631a8),
            resume(0x09d631b8), inner(0x09d631d0), resume(0x09d63204), resume(0x09d63230),
            inner(0x09d6323c), inner(0x09d63240), resume(0x09d63250), resume(0x09d632bc),
            inner(0x09d632c0), inner(0x09d632c8), resume(0x09d632d4), resume(0x09d632ec),
            resume(0x09d632f8), inner(0x09d63300), resume(0x09d63310), resume(0x09d63334),
            resume(0x09d63354), inner(0x09d63358), inner(0x09d63360));
KIT_BODY(psp_func_09D63118) {
  KIT_BEGIN(psp_func_09D63118);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S4, 24);
  kit::save(R_S3, 20);
  kit::save(R_S2, 16);
  kit::save(R_S1, 12);
  kit::save(R_S0, 8);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S4) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_AREA_PROGRESS);
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = LINKED_TABLE;
  KIT_CALL(0x09d63148, eboot::area_create_linked_color_model);
  animated_part(1, VECTOR_A, 512, 35);
  KIT_CALL(0x09d63174, eboot::area_create_animated_part);
  animated_part(17, VECTOR_B, 0, 33);
  KIT_CALL(0x09d631a0, eboot::area_create_animated_part);
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = RANDOM_STREAM;
  KIT_CALL(0x09d631b0, eboot::random16);
  if ((kit::reg(R_V0) & 3) == 0) {
    KIT_LABEL(0x09d631d0);
    animated_part(0, VECTOR_C, 0, 63);
    KIT_CALL(0x09d631fc, eboot::area_create_animated_part);  // the skipped draw joins here too
  }
  animated_part(0, VECTOR_B, 0, 57);
  KIT_CALL(0x09d63228, eboot::area_create_animated_part);
  kit::reg(R_S2) = ROAMING_TABLES;
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x09d6323c);
  do {
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x09d63240);
    do {
      kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
      kit::reg(R_A1) = kit::reg(R_S2);
      KIT_CALL(0x09d63248, eboot::area_create_roaming_part);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    } while (kit::slt(kit::reg(R_S1), 3));
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), ROAMING_TABLE_SIZE);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  } while (kit::slt(kit::reg(R_S0), 5));
  if ((psp_load_u8(kit::reg(R_S4) + GAME_STATE_AREA_VARIANT_FLAGS - GAME_STATE_AREA_PROGRESS) & 8) != 0) {
    kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    kit::reg(R_A1) = 2;
    kit::reg(R_A2) = SOUNDING_TABLE;
    kit::reg(R_A3) = 16;
    kit::reg(R_T0) = 41;
    kit::reg(R_T1) = 0;
    kit::reg(R_T2) = 0;
    KIT_CALL(0x09d632b4, eboot::area_create_sounding_model);
  }
  KIT_LABEL(0x09d632c0);
  kit::reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09d632c8);
    kit::reg(R_A0) = kit::reg(R_S3);
    KIT_CALL_TO(0x09d632cc, vtable_slot(kit::reg(R_S3), VT_SPAWN_COUNT));
    if (!kit::slt(kit::reg(R_S0), kit::reg(R_V0))) break;
    if (!kit::slt(kit::reg(R_S0), kit::add(psp_load_u8(kit::reg(R_S4) + GAME_STATE_AREA_VARIANT - GAME_STATE_AREA_PROGRESS), 1))) break;
    kit::reg(R_A0) = kit::reg(R_S3);
    KIT_CALL_TO(0x09d632e4, vtable_slot(kit::reg(R_S3), VT_SPAWN_RECORDS));
    kit::reg(R_S2) = kit::add(kit::reg(R_V0), kit::mul(kit::reg(R_S0), SPAWN_RECORD_SIZE));
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_S0) & 0xFF;
    KIT_CALL_TO(0x09d632f0, vtable_slot(kit::reg(R_S3), VT_SPAWN_PARAM));
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_LABEL(0x09d63300);
    kit::reg(R_A0) = kit::reg(R_S2);
    KIT_CALL(0x09d63308, game_sub::spawn_class17_group);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  }
  if ((psp_load_u8(kit::reg(R_S4) + GAME_STATE_AREA_VARIANT_FLAGS - GAME_STATE_AREA_PROGRESS) & 1) != 0) {
    kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    kit::reg(R_A1) = TRIGGER_TABLE;
    KIT_CALL(0x09d6332c, eboot::area_create_player_sound_trigger);  // the skip joins here too
  }
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_CALL(0x09d6334c, eboot::area_flash_sprites_reset);
  kit::restore(R_RA, 28);
  KIT_LABEL(0x09d63358);
  kit::restore(R_S4, 24);
  kit::restore(R_S3, 20);
  KIT_LABEL(0x09d63360);
  kit::restore(R_S2, 16);
  kit::restore(R_S1, 12);
  kit::restore(R_S0, 8);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::stage046
