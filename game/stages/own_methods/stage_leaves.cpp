// Leaf methods of single stages: record getters, word tables, identifier lookups and the state
// test. No frame, no calls; a0 is read only by the state test.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_id_methods.h"
#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage075.h"

namespace game::stage008 {

// 0x09d63130 stage008_id_record_get
STAGE_RECORD_FOR_ID(stage008_id_record_get, {29u, 0x09D632B8u}, {8u, 0x09D63280u})
// 0x09d63168 stage008_id_known
STAGE_VALUE_FOR_ID(stage008_id_known, 1u, 29u, 8u)

}  // namespace game::stage008

namespace game::stage016 {

// 0x09d631c0 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D631C0, 0x09D63360u)

}  // namespace game::stage016

namespace game::stage042 {

// 0x09d63438 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D63438, 0x09D635D8u)

}  // namespace game::stage042

namespace game::stage075 {

// 0x09d631b0 stage_descriptor_get
STAGE_ADDRESS_GETTER(stage_descriptor_get, 0x09D634A0u)
// 0x09d631c8 stage_second_record_get
STAGE_ADDRESS_GETTER(stage_second_record_get, 0x09D635D8u)

}  // namespace game::stage075

namespace game::stage157 {

// 0x09d631b0 stage_descriptor_get
STAGE_ADDRESS_GETTER(stage_descriptor_get, 0x09D633F0u)
// 0x09d631c8 stage_second_record_get
STAGE_ADDRESS_GETTER(stage_second_record_get, 0x09D634A0u)

}  // namespace game::stage157

namespace game::stage130 {

namespace {
constexpr u32 ID_A = 14, ID_B = 15;  // compared as whole words
constexpr u32 RECORDS_A = 0x09D63510, RECORDS_B = 0x09D63578;
constexpr u32 COUNT = 2;
}  // namespace

// 0x09d63288 stage_records_by_id_get: a1 = the id; v0 = its records, 0 for any other id.
KIT_ENTRIES(stage_records_by_id_get, inner(0x09d632a8), inner(0x09d632b0), inner(0x09d632b4));
KIT_BODY(stage_records_by_id_get) {
  KIT_BEGIN(stage_records_by_id_get);
  if (kit::reg(R_A1) == ID_B) {
    kit::reg(R_V0) = RECORDS_B;
    KIT_RETURN();
  }
  KIT_LABEL(0x09d632a8);
  if (kit::reg(R_A1) == ID_A) {
    kit::reg(R_V0) = RECORDS_A;
  } else {
    KIT_LABEL(0x09d632b0);
    kit::reg(R_V0) = 0;
  }
  KIT_LABEL(0x09d632b4);
  KIT_RETURN();
  KIT_END();
}

// 0x09d632c0 stage_count_by_id: a1 = the id; v0 = 2 for either id, else 0.
KIT_ENTRIES(stage_count_by_id, inner(0x09d632dc));
KIT_BODY(stage_count_by_id) {
  KIT_BEGIN(stage_count_by_id);
  kit::reg(R_V0) = (kit::reg(R_A1) == ID_B || kit::reg(R_A1) == ID_A) ? COUNT : 0u;
  KIT_LABEL(0x09d632dc);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::stage130

namespace game::stage096 {

// 0x09d631b0 stage_area_state_is_two
STAGE_STATE_IS_TWO(psp_func_09D631B0)

}  // namespace game::stage096

namespace game::stage108 {

// 0x09d63210 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D63210, 0x09D633F0u)

}  // namespace game::stage108

namespace game::stage154 {

// 0x09d631d0 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D631D0, 0x09D63368u)

}  // namespace game::stage154

namespace game::stage195 {

// 0x09d633f8 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D633F8, 0x09D63558u)

}  // namespace game::stage195

namespace game::stage220 {

// 0x09d63180 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D63180, 0x09D63350u)

}  // namespace game::stage220

namespace game::stage229 {

// 0x09d631a0 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D631A0, 0x09D63350u)

}  // namespace game::stage229

namespace game::stage249 {

// 0x09d63218 stage_table_word_get
STAGE_TABLE_WORD(psp_func_09D63218, 0x09D633C8u)

}  // namespace game::stage249
