// The start of a run of the gameplay task: the task record's initial state, the resident services
// gameplay uses, the session's members taken over in network play, and the loading mode installed.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/net_link.h"

namespace game::game_task {
namespace {

constexpr u32 MEMORY_AREA_A_START = 0xA6000;
constexpr u32 MEMORY_AREA_A_SIZE = 0x6A000;

constexpr u32 PLAYER_SLOT_COUNT = 6;

constexpr u32 MEMBER_RECORD_SIZE = 124;

u32 task() { return reg(R_S3); }

}  // namespace

// 0x09a5f280 game_task_start: a0 = GameTask. A the task record in s3, s2 (GameState in network
// play), SessionInfo in s1, the member index in s0; the frame holds the mode record's copy at +0.
// The entries, reached only from inside: 0x09a5f440 and 0x09a5f4b8 the member loops, 0x09a5f5a4 the
// join after network play, 0x09a5f614 and 0x09a5f638 the resumes of the last two calls, 0x09a5f618
// the mode record's copy, 0x09a5f654 the join after its installation, 0x09a5f664 the return.
constexpr kit::frame_layout FRAME_OF_GAME_TASK_START{48, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
KIT_ENTRIES(game_task_start, inner(0x09a5f440), inner(0x09a5f4b8), inner(0x09a5f5a4), inner(0x09a5f614),
            inner(0x09a5f618), inner(0x09a5f638), inner(0x09a5f654), inner(0x09a5f664));
KIT_BODY(game_task_start) {
  KIT_BEGIN(game_task_start);
  KIT_FRAME_OPEN(FRAME_OF_GAME_TASK_START);
  reg(R_S3) = reg(R_A0);
  psp_store_u32(task() + GAME_TASK_WORD_30, 0);
  psp_store_u16(task() + GAME_TASK_MSG_FILE_ID, GAME_TASK_NO_MSG_FILE);
  psp_store_u8(task() + GAME_TASK_MSG_LOAD_STATE, 0);
  psp_store_u32(task() + GAME_TASK_BANK_STEP, 0);
  psp_store_u8(task() + GAME_TASK_END_COMMITTED, 0);
  reg(R_A0) = word(FILE_CACHE_PTR);
  KIT_CALL_NOADDR(1, eboot::file_entry_table_reset);
  psp_store_u32(task() + GAME_TASK_ZONE, 0);
  reg(R_A0) = word(CAMERA_PTR);
  KIT_CALL_NOADDR(2, eboot::projection_setup);
  reg(R_A0) = word(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(3, eboot::loader_batch_setup);
  reg(R_A0) = word(MEMORY_OBJECT_PTR);
  KIT_CALL_NOADDR(4, eboot::memory_object_heap_reset);
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(5, game_sub::object_manager_release_all);
  if (psp_load_u8(word(MEMORY_OBJECT_PTR) + MODEL_MEMORY_KEEP_REGION_A) == 0) {
    reg(R_A0) = word(MEMORY_OBJECT_PTR);
    reg(R_A1) = MEMORY_AREA_A_START;
    reg(R_A2) = MEMORY_AREA_A_SIZE;
    KIT_CALL_NOADDR(6, eboot::memory_object_areas_setup);
    reg(R_A0) = word(MEMORY_OBJECT_PTR);
    reg(R_A1) = MEMORY_SLOT_TABLE;
    KIT_CALL_NOADDR(7, eboot::memory_slots_setup_kind1);
  }
  reg(R_A0) = word(MEMORY_OBJECT_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(8, eboot::memory_object_area2_setup);
  reg(R_A0) = word(MEMORY_OBJECT_PTR);
  reg(R_A1) = MEMORY_SLOT_TABLE;
  KIT_CALL_NOADDR(9, eboot::memory_slots_setup_kind2);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(10, eboot::area_manager_task_setup);
  reg(R_A0) = word(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(11, task_object_manager_clear);
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(12, eboot::game_state_half44_clear);
  if ((word(word(GAME_STATE_PTR) + GAME_STATE_FLAGS) & GAME_STATE_NO_FADE) == 0) {
    reg(R_A0) = word(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(13, eboot::screen_fade_start);
  }
  if ((word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    reg(R_S1) = word(LOBBY_SESSION_PTR);
    reg(R_A0) = word(NET_OBJECT_PTR);
    reg(R_A1) = reg(R_S1) + NET_SESSION_PEER_LIST;
    KIT_CALL_NOADDR(14, eboot::net_peers_start);
    reg(R_S2) = word(GAME_STATE_PTR);
    psp_store_u8(reg(R_S2) + GAME_STATE_HOST_INDEX, 0);
    psp_store_u8(reg(R_S2) + GAME_STATE_PLAYER_INDEX, psp_load_u8(reg(R_S1) + NET_SESSION_PEER_LIST + PEER_LIST_OWN_INDEX));
    // Each present member's record into its player slot; the count is read anew after each copy.
    reg(R_S0) = 0;
    KIT_LABEL(0x09a5f440);
    while (reg(R_S0) < psp_load_u8(reg(R_S1) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT)) {
      psp_store_u8(reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_S0), 1);
      reg(R_A0) = reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_LOOKS +
                  PLAYER_RECORD_SIZE * reg(R_S0);
      reg(R_A1) = reg(R_S1) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_DATA + SESSION_MEMBER_SIZE * reg(R_S0);
      reg(R_A2) = MEMBER_RECORD_SIZE;
      KIT_CALL_NOADDR(15, eboot::memcpy);
      reg(R_S0) += 1;
    }
    // The slots of absent members are marked empty.
    KIT_LABEL(0x09a5f4b8);
    while (reg(R_S0) < PLAYER_SLOT_COUNT) {
      psp_store_u8(reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_S0), 0);
      reg(R_S0) += 1;
    }
    psp_store_u8(word(NET_OBJECT_PTR) + NET_LINK_SWITCH_LATCH, 1);
  }
  KIT_LABEL(0x09a5f5a4);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(16, eboot::player_table_reset);
  {
    const u32 flags = word(GAME_STATE_PTR) + GAME_STATE_FLAGS;
    psp_store_u32(flags, word(flags) & ~GAME_STATE_FLAG_2);
    psp_store_u32(flags, word(flags) | GAME_STATE_FLAG_200);
  }
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(17, eboot::play_status_reset);
  psp_store_u32(task() + GAME_TASK_REQUESTS, 0);
  psp_store_u8(word(GAME_STATE_PTR) + GAME_STATE_BYTE_1049, 0);
  psp_store_u8(word(GAME_STATE_PTR) + GAME_STATE_SECOND_TIMER, 0);
  psp_store_u8(word(GAME_STATE_PTR) + GAME_STATE_BYTE_911, 0);
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL(0x09a5f60c, eboot::game_state_byte_6af1a_clear);
  KIT_LABEL(0x09a5f618);  // the loading mode's record, installed unless all zero
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 4 * i, word(LOADING_MODE_RECORD + 4 * i));
  reg(R_A0) = reg(R_SP);
  KIT_CALL(0x09a5f630, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(task() + GAME_TASK_MODE + 4 * i, word(reg(R_SP) + 4 * i));
  }
  KIT_LABEL(0x09a5f654);
  psp_store_u32(task() + GAME_TASK_STEP, 0);
  psp_store_u8(word(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 0);
  KIT_LABEL(0x09a5f664);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
