// The per-frame updates of stage097 and stage106: once in the life of the stage object, on the
// first frame on which the play state's flag (bit 7 of its byte +1884) is set, the area manager
// makes two more records (a class-4 and a class-7 one), and the object's byte +1120 remembers it;
// every frame then runs AreaObject's update. Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include "game/stages/framed_setups/framed_setup.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage097.h"

// F's entry opens a 32-byte frame (ra at +28, s0 = this at +24). TEST, SOUNDING, CYCLING and
// UPDATE are the resume entries after the flag test, the two creators and the update; JOIN and
// AT_UPDATE the join before the update and the update's call. SOUNDING_TABLE, SECOND_TABLE and
// CYCLING_TABLE are the stage's tables for the two records.
constexpr kit::frame_layout STAGE_ONCE_RECORDS_UPDATE_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
#define STAGE_ONCE_RECORDS_UPDATE(F, TEST, SOUNDING, CYCLING, JOIN, AT_UPDATE, UPDATE, SOUNDING_TABLE,     \
                                  SECOND_TABLE, CYCLING_TABLE)                                             \
  KIT_ENTRIES(F, resume(TEST), resume(SOUNDING), resume(CYCLING), inner(JOIN), inner(AT_UPDATE),           \
              resume(UPDATE));                                                                             \
  KIT_BODY(F) {                                                                                            \
    KIT_BEGIN(F);                                                                                          \
    KIT_FRAME_OPEN(STAGE_ONCE_RECORDS_UPDATE_FRAME);                                                       \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                       \
    if (psp_load_u8(kit::reg(R_S0) + STAGE_OBJECT_MEMBER) == 0) {                                          \
      kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                       \
      kit::reg(R_A1) = 0;                                                                                  \
      KIT_CALL((TEST) - 8, eboot::member_byte_flag);                                                       \
      if ((kit::reg(R_V0) & 0xFF) == 1) {                                                                  \
        stage_area_arguments(3u, (SOUNDING_TABLE), 13u, 16u, (SECOND_TABLE), 200u);                        \
        KIT_CALL((SOUNDING) - 8, eboot::area_create_sounding_model);                                       \
        stage_stack_words(0u, 0u, 0u);                                                                     \
        stage_area_arguments(1u, 164u, (CYCLING_TABLE), 7u, 12u, 0u, 256u);                                \
        KIT_CALL((CYCLING) - 8, eboot::area_create_color_cycle_model);                                     \
        psp_store_u8(kit::reg(R_S0) + STAGE_OBJECT_MEMBER, 1);                                             \
      }                                                                                                    \
    }                                                                                                      \
    KIT_LABEL(JOIN);                                                                                       \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                       \
    KIT_LABEL(AT_UPDATE);                                                                                  \
    KIT_CALL(AT_UPDATE, eboot::area_object_update);                                                        \
    KIT_FRAME_RETURN();                                                                                    \
    KIT_END();                                                                                             \
  }

namespace game::stage097 {

// 0x09d632a0 stage097_update
STAGE_ONCE_RECORDS_UPDATE(stage097_update, 0x09d632c8, 0x09d63304, 0x09d6333c, 0x09d63344, 0x09d63348,
                          0x09d63350, 0x09D63670u, 0x09D63680u, 0x09D636E0u)

}  // namespace game::stage097

namespace game::stage106 {

// 0x09d632d8 stage106_update
STAGE_ONCE_RECORDS_UPDATE(stage106_update, 0x09d63300, 0x09d6333c, 0x09d63374, 0x09d6337c, 0x09d63380,
                          0x09d63388, 0x09D63670u, 0x09D63680u, 0x09D636F0u)

}  // namespace game::stage106
