// The task's sound bank sequences: one request to the sound manager at a time, each posted and
// then polled on later frames until the manager is no longer busy. Progress in GameTask +0x40.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/music_controller.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 LIST_END = 0xFFFF;

constexpr u32 KIND_FIXED_FIRST = 1;
constexpr u32 KIND_FIXED_SECOND = 3;
constexpr u32 KIND_AREA = 6;
constexpr u32 AREA_THIRD_ID = 0x154D;

// Ids replaced outside language 0.
constexpr u32 VOICE_ID_A = 0x18F5;
constexpr u32 VOICE_ID_A_LOCAL = 0x19FE;
constexpr u32 VOICE_ID_B = 0x18F3;
constexpr u32 VOICE_ID_B_LOCAL = 0x19FF;

u32 step() { return word(reg(R_S0) + GAME_TASK_BANK_STEP); }
void set_step(u32 value) { psp_store_u32(reg(R_S0) + GAME_TASK_BANK_STEP, value); }
void voice_request_args(u32 kind, u32 id1, u32 id2, u32 id3) {
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = kind;
  reg(R_A2) = id1;
  reg(R_A3) = id2;
  reg(R_T0) = id3;
}

}  // namespace

// 0x09a636a8 task_fixed_banks_load: a0 = GameTask; v0 = 1 when the fixed requests are done.
// GameTask in s0.
constexpr kit::frame_layout TASK_FIXED_BANKS_LOAD_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_fixed_banks_load) {
  KIT_BEGIN(task_fixed_banks_load);
  KIT_FRAME_OPEN(TASK_FIXED_BANKS_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (step() == 0) {
    voice_request_args(KIND_FIXED_FIRST, 0x153A, 0x1539, 0x153B);
    KIT_CALL_NOADDR(1, eboot::voice_layer_update);
    set_step(1);
    reg(R_V0) = 0;
  } else if (step() == 1 || step() == 3) {
    reg(R_A0) = word(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(2, eboot::sound_file_voice_call);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 0;
    } else if (step() == 1 && psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_SECOND_BANKS) == 1) {
      set_step(2);  // and on at once with step 2
    } else {
      set_step(0);
      reg(R_V0) = 1;
    }
  }
  if (step() == 2) {
    voice_request_args(KIND_FIXED_SECOND, 0x1549, 0x1548, 0x154A);
    KIT_CALL_NOADDR(3, eboot::voice_layer_update);
    set_step(3);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a637b0 area_sound_banks_load: a0 = GameTask; v0 = 1 once the area's request is done; it polls
// in the same call that posts. GameTask in s0.
constexpr kit::frame_layout AREA_SOUND_BANKS_LOAD_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(area_sound_banks_load) {
  KIT_BEGIN(area_sound_banks_load);
  KIT_FRAME_OPEN(AREA_SOUND_BANKS_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (step() == 0) {
    {
      const u32 entry = STAGE_FILE_TABLE_B + 4 * psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
      voice_request_args(KIND_AREA, psp_load_u16(entry), psp_load_u16(entry + 2), AREA_THIRD_ID);
    }
    KIT_CALL_NOADDR(1, eboot::voice_layer_update);
    psp_store_u16(word(SOUND_MANAGER_PTR) + SOUND_MANAGER_AREA_BANK_FILE,
                  psp_load_u16(STAGE_FILE_TABLE_B + 4 * psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID)));
    set_step(1);
  }
  if (step() == 1) {
    reg(R_A0) = word(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(2, eboot::sound_file_voice_call);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 0;
    } else {
      set_step(0);
      reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63880 task_sound_list_load: a0 = GameTask; posts one pair of the task's sound list per call;
// v0 = 1 at the list's end (or when the list is not wanted). GameTask in s0.
constexpr kit::frame_layout TASK_SOUND_LIST_LOAD_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_sound_list_load) {
  KIT_BEGIN(task_sound_list_load);
  KIT_FRAME_OPEN(TASK_SOUND_LIST_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_MESSAGE_VARIANT) != 0) {
    reg(R_V0) = 1;
  } else if (kit::slt(step(), 0)) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = word(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(1, eboot::sound_file_voice_call);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 0;
    } else if (psp_load_u16(TASK_SOUND_LIST + 4 * step()) == LIST_END) {
      set_step(0);
      reg(R_V0) = 1;
    } else {
      {
        u32 id = psp_load_u16(TASK_SOUND_LIST + 4 * step() + 2);
        if (word(word(WORK_AREA_PTR) + WORK_AREA_LANGUAGE) != 0) {
          if (id == VOICE_ID_A) id = VOICE_ID_A_LOCAL;
          else if (id == VOICE_ID_B) id = VOICE_ID_B_LOCAL;
        }
        reg(R_A0) = word(SOUND_MANAGER_PTR);
        reg(R_A1) = psp_load_u16(TASK_SOUND_LIST + 4 * step());
        reg(R_A2) = id;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
      }
      KIT_CALL_NOADDR(2, eboot::sound_record_update);
      set_step(step() + 1);
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
