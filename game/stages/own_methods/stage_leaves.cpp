// Leaf methods of single stages: record getters and stage130's id-keyed answers. No frame, no
// calls; a0 is not read.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage075.h"

namespace game::stage075 {

// 0x09d631b0 stage_descriptor_get
STAGE_ADDRESS_GETTER(stage_descriptor_get, 0x09D634A0u)
// 0x09d631c8 stage_second_record_get
STAGE_ADDRESS_GETTER(stage_second_record_get, 0x09D635D8u)

}  // namespace game::stage075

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
