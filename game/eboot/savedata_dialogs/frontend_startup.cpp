// The front end's start-up sequence: a screen fade, overlay 67 into slot 1 and the resident
// sub-overlay 75 into slot 2, the sub-overlay's resources and sound sequence, then a vector of
// three floats into its record. One step or more per call.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_process67.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SUB_OVERLAY_RES_LOAD = 0x09C190F0;     // fe_res_load of the sub-overlay
constexpr u32 SUB_OVERLAY_SOUND_STEP = 0x09C19270;   // fe_sound_seq_step of the sub-overlay

constexpr u32 FRONT_END_OVERLAY = 67;
constexpr u32 FRONT_END_SLOT = 1;
constexpr u32 SUB_OVERLAY = 75;
constexpr u32 SUB_OVERLAY_SLOT = 2;

void set_state(u32 record, u32 state) { psp_store_u32(record + TASK_PROCESS67_LOAD_STATE, state); }

}  // namespace

// 0x088b9e90 fe_startup_update: a0 the TaskProcess67; no result. Its states run through the
// table in the game's data; states 1, 3, 4, 5 and 6 go on into the next one in the same call.
// s0 the record across the calls.
constexpr kit::frame_layout FE_STARTUP_UPDATE_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(fe_startup_update, inner(0x088b9ec8), inner(0x088b9f04), inner(0x088b9f70), inner(0x088b9fbc),
            inner(0x088b9ff0), inner(0x088ba010), inner(0x088ba030), inner(0x088ba05c), inner(0x088ba0ac),
            inner(0x088ba0b0));
KIT_BODY(fe_startup_update) {
  KIT_BEGIN(fe_startup_update);
  KIT_FRAME_OPEN(FE_STARTUP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u32(reg(R_S0) + TASK_PROCESS67_LOAD_STATE);
  if (reg(R_V1) < TASK_PROCESS67_LOAD_STATES) KIT_JUMP(psp_load_u32(STARTUP_STATE_TABLE + 4 * reg(R_V1)));
  goto final_step;

  KIT_LABEL(0x088b9ec8);  // state 0: the fade and the front end's overlay
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(1, screen_fade_start);
  KIT_CALL_NOADDR_WITH(2, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), FRONT_END_OVERLAY, FRONT_END_SLOT);
  set_state(reg(R_S0), 1);
  goto done;

  KIT_LABEL(0x088b9f04);  // state 1: the front end's overlay read
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(3, overlay_slot_load_status);
  if (reg(R_V0) != 0) goto done;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    psp_store_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 0);
  }
  KIT_CALL_NOADDR_WITH(4, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), FRONT_END_OVERLAY, FRONT_END_SLOT);
  set_state(reg(R_S0), 2);

  KIT_LABEL(0x088b9f70);  // state 2: the sub-overlay, unless its slot holds it already
  KIT_CALL_NOADDR_WITH(5, overlay_slot_holds, psp_load_u32(WORK_AREA_PTR), SUB_OVERLAY, SUB_OVERLAY_SLOT);
  if (reg(R_V0) != 0) {
    set_state(reg(R_S0), 4);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(6, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), SUB_OVERLAY, SUB_OVERLAY_SLOT);
  set_state(reg(R_S0), 3);
  goto done;

  KIT_LABEL(0x088b9fbc);  // state 3: the sub-overlay's read
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(7, overlay_slot_load_status);
  if (reg(R_V0) != 0) goto done;
  KIT_CALL_NOADDR_WITH(8, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), SUB_OVERLAY, SUB_OVERLAY_SLOT);
  set_state(reg(R_S0), 4);

  KIT_LABEL(0x088b9ff0);  // state 4: the sub-overlay's resources
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  KIT_CALL_TO_NOADDR(9, SUB_OVERLAY_RES_LOAD);
  if (reg(R_V0) == 0) goto done;
  set_state(reg(R_S0), 5);

  KIT_LABEL(0x088ba010);  // state 5: the sub-overlay's sound sequence
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  KIT_CALL_TO_NOADDR(10, SUB_OVERLAY_SOUND_STEP);
  if (reg(R_V0) == 0) goto done;
  set_state(reg(R_S0), 6);

  KIT_LABEL(0x088ba030);  // state 6
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 5;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(11, music_layout_set);
  psp_store_u32(psp_load_u32(FE_RESOURCE_STATE_PTR) + FE_RESOURCE_STATE_WORD_8, 0);
  set_state(reg(R_S0), 7);

final_step:
  KIT_LABEL(0x088ba05c);  // the final step: back to state 0, the vector when any bit is set
  set_state(reg(R_S0), 0);
  reg(R_A0) = STARTUP_VECTOR_DATA;
  KIT_CALL_NOADDR(12, member_pointer_is_set);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(reg(R_S0) + GAME_PROCESS_HANDLER + 4 * k, psp_load_u32(STARTUP_VECTOR_DATA + 4 * k));
    }
  }

done:
  KIT_LABEL(0x088ba0ac);  // the common return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088ba0b0);  // the common return, ra already reloaded
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
