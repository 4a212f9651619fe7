// The method families a few stage classes add: the identifier lookups (a record of the overlay's
// data, or the stage's constant, for each identifier it knows) and the test of the AreaObject
// state word. Leaves without a frame that set only v0. Guest thread with the CPU token.
#pragma once

#include "game/eboot/stage_support/area_manager.h"

// stage_record_for_id: a1, as a whole word, against the identifiers in the stage's order; the
// record of the first that matches, else 0. The object is not read.
#define STAGE_RECORD_FOR_ID(F, ...)                                     \
  KIT_BODY(F) {                                                         \
    KIT_ENTER(F);                                                       \
    kit::reg(R_V0) = stage_record_for(kit::reg(R_A1), {__VA_ARGS__});   \
    KIT_RETURN();                                                       \
  }
// stage_value_for_id: the stage's VALUE for exactly those identifiers, else 0.
#define STAGE_VALUE_FOR_ID(F, VALUE, ...)                                                   \
  KIT_BODY(F) {                                                                             \
    KIT_ENTER(F);                                                                           \
    kit::reg(R_V0) = stage_knows(kit::reg(R_A1), {__VA_ARGS__}) ? static_cast<u32>(VALUE) : 0u; \
    KIT_RETURN();                                                                           \
  }
// stage_state_is_two: 1 when the object's state word (+1092: 0, 1 or 2) is exactly 2, else 0.
#define STAGE_STATE_IS_TWO(F)                                                               \
  KIT_BODY(F) {                                                                             \
    KIT_ENTER(F);                                                                           \
    kit::reg(R_V0) = psp_load_u32(kit::add(kit::reg(R_A0), AREA_OBJECT_WORD_1092)) == 2 ? 1u : 0u; \
    KIT_RETURN();                                                                           \
  }

struct StageIdRecord {
  u32 id, record;
};
inline u32 stage_record_for(u32 id, std::initializer_list<StageIdRecord> known) {
  for (const StageIdRecord& k : known) {
    if (k.id == id) return k.record;
  }
  return 0;
}
inline bool stage_knows(u32 id, std::initializer_list<u32> known) {
  for (u32 k : known) {
    if (k == id) return true;
  }
  return false;
}
