// The play data load sequence: the players' common file, the three player passes, the player
// count, the message file, the run's monster overlay, the kind files and the sound data, resumed
// each frame from GameTask +0x44.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 PLAY_LOAD_DONE_STEP = 13;
constexpr u32 PLAY_LOAD_AFTER_MONSTER = 9;
constexpr u32 PLAYER_FILE = 81;
constexpr u32 PLAYER_SLOTS = 4;
constexpr u32 MONSTER_SLOT = 3;
constexpr u32 NO_OVERLAY = 0xFFFF;
constexpr u32 FS_VT_READ_STATUS = 0x38;

u32 task() { return reg(R_S1); }
void next_step() { psp_store_u32(task() + GAME_TASK_LOAD_STEP, word(task() + GAME_TASK_LOAD_STEP) + 1); }
bool network_play() { return (word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 entry(u32 n) { return word(FILE_CACHE_PTR) + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * n; }

}  // namespace

// 0x09a62878 play_load_step: a0 = GameTask; v0 = 1 when the sequence is done, 0 while a step waits.
// One 16-byte frame for every step: ra at +12, s1 (GameTask) at +8, s0 (step 4's player index) at
// +4. The steps (entered through the step table) run on into each other as they complete; the
// sequence leaves through 0x09a62bec (done), 0x09a62bf4 (waiting) and the shared return 0x09a62bf8.
constexpr kit::frame_layout PLAY_LOAD_STEP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(play_load_step, inner(0x09a628b4), inner(0x09a628d8), inner(0x09a62924), inner(0x09a62998),
            inner(0x09a629c4), inner(0x09a629f8), inner(0x09a62a84), inner(0x09a62ac0), inner(0x09a62ae0),
            inner(0x09a62b3c), inner(0x09a62b7c), inner(0x09a62b94), inner(0x09a62bb4), inner(0x09a62bcc),
            inner(0x09a62bec), inner(0x09a62bf4), inner(0x09a62bf8));
KIT_BODY(play_load_step) {
  KIT_BEGIN(play_load_step);
  KIT_FRAME_OPEN(PLAY_LOAD_STEP_FRAME);
  reg(R_S1) = reg(R_A0);
  if (word(task() + GAME_TASK_LOAD_STEP) >= PLAY_LOAD_DONE_STEP) goto done;
  KIT_JUMP(word(PLAY_LOAD_STEPS + 4 * word(task() + GAME_TASK_LOAD_STEP)));

  KIT_LABEL(0x09a628b4);  // step 0: the players' common file
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = FILE_CACHE_PLAYER_FILE_ENTRY;
  reg(R_A2) = PLAYER_FILE;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, eboot::file_entry_load);
  next_step();

  KIT_LABEL(0x09a628d8);  // step 1
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = FILE_CACHE_PLAYER_FILE_ENTRY;
  KIT_CALL_NOADDR(2, eboot::resource_record_check);
  if (reg(R_V0) != 0) goto pending;
  psp_store_u32(word(PLAYER_MANAGER_PTR) + PLAYER_MANAGER_COMMON_FILE,
                (psp_load_u16(entry(FILE_CACHE_PLAYER_FILE_ENTRY) + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0
                    ? word(entry(FILE_CACHE_PLAYER_FILE_ENTRY) + FILE_CACHE_ENTRY_BUFFER)
                    : 0);
  next_step();

  KIT_LABEL(0x09a62924);  // step 2: player pass A
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(3, eboot::players_load_pass_a);
  if ((reg(R_V0) & 0xFF) == 0) goto pending;
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(4, eboot::players_setup_after_a);
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(5, eboot::play_condition_check);
  if (reg(R_V0) != 0 && !network_play()) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    KIT_CALL_NOADDR(6, eboot::player_file_1517_load);
  }
  next_step();

  KIT_LABEL(0x09a62998);  // step 3
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(7, word(word(reg(R_A0)) + FS_VT_READ_STATUS));
  if (reg(R_V0) != 0) goto pending;
  next_step();

  KIT_LABEL(0x09a629c4);  // step 4: player pass B, the players and their count
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(8, eboot::players_load_pass_b);
  if ((reg(R_V0) & 0xFF) == 0) goto pending;
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(9, eboot::players_create);
  psp_store_u8(word(PLAY_STATE_PTR) + QUEST_CONTEXT_PLAYER_COUNT, 0);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a629f8);
  while (reg(R_S0) < PLAYER_SLOTS) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(10, eboot::player_table_get);
    if (reg(R_V0) != 0) {
      const u32 count = word(PLAY_STATE_PTR) + QUEST_CONTEXT_PLAYER_COUNT;
      psp_store_u8(count, psp_load_u8(count) + 1);
    }
    reg(R_S0) += 1;
  }
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(11, eboot::play_condition_check);
  if (reg(R_V0) != 0 && !network_play()) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    KIT_CALL_NOADDR(12, eboot::players_buffer_setup);
  }
  next_step();

  KIT_LABEL(0x09a62a84);  // step 5: the players' sound data
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(13, eboot::play_condition_check);
  if (reg(R_V0) != 0) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(14, eboot::players_sound_pass);
    if ((reg(R_V0) & 0xFF) == 0) goto pending;
  }
  next_step();

  KIT_LABEL(0x09a62ac0);  // step 6: the message file
  reg(R_A0) = task();
  KIT_CALL_NOADDR(15, task_msg_file_load);
  if ((reg(R_V0) & 0xFF) == 0) goto pending;
  next_step();

  KIT_LABEL(0x09a62ae0);  // step 7: the run's monster overlay
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(16, eboot::menu_ready_check);
  if ((reg(R_V0) & 0xFF) == 0) goto pending;
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(17, eboot::monster_overlay_id);
  if ((reg(R_V0) & 0xFFFF) == NO_OVERLAY) {
    psp_store_u32(task() + GAME_TASK_LOAD_STEP, PLAY_LOAD_AFTER_MONSTER);
    goto pending;
  }
  reg(R_A1) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A2) = MONSTER_SLOT;
  KIT_CALL_NOADDR(18, eboot::overlay_slot_load_start);
  next_step();

  KIT_LABEL(0x09a62b3c);  // step 8
  reg(R_A0) = word(WORK_AREA_PTR);
  KIT_CALL_NOADDR(19, eboot::overlay_slot_load_status);
  if (reg(R_V0) != 0) goto pending;
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(20, eboot::monster_overlay_id);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A2) = MONSTER_SLOT;
  KIT_CALL_NOADDR(21, eboot::overlay_slot_load);
  next_step();

  KIT_LABEL(0x09a62b7c);  // step 9: the kind files
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(22, eboot::kind_files_load_start);
  next_step();

  KIT_LABEL(0x09a62b94);  // step 10
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(23, eboot::file_read_status);
  if (reg(R_V0) != 0) goto pending;
  next_step();

  KIT_LABEL(0x09a62bb4);  // step 11
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(24, eboot::kind_objects_setup);
  next_step();

  KIT_LABEL(0x09a62bcc);  // step 12: the sound data
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(25, eboot::sound_file_voice_call);
  if (reg(R_V0) != 0) goto pending;
  psp_store_u32(task() + GAME_TASK_LOAD_STEP, PLAY_LOAD_DONE_STEP);

done:
  KIT_LABEL(0x09a62bec);
  reg(R_V0) = 1;
  goto leave;
pending:
  KIT_LABEL(0x09a62bf4);
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09a62bf8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
