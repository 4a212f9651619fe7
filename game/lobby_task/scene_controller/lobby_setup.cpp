// The set-up phase of the lobby scene: resets the scene's services, decides the area the lobby
// opens in and its arrival data, prepares the local member for the network in ad hoc play, and
// loads the players', characters', models', list, lobby and sound data one after the other; then
// the next phase. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {
namespace {

// A pending entry holds the area as a halfword at +0, the arrival position in three words from +4
// and the extra word at +16. Code 4 therefore reads the entry at +80.
constexpr u32 PENDING_ENTRY = 20;
constexpr u32 AREA_IDLE = 66;
constexpr u32 AREA_EVENT = 139;
// The pending byte is sign-extended before the test, so only 0xFF means none; 0x80 becomes
// 0xFFFFFF80 and counts as a code.
constexpr u32 NO_PENDING = 0xFFFFFFFF;
constexpr u32 PENDING_CLEARS_FLAGS = 4;
constexpr u32 SCENE_FLAG_LOBBY = 0x1;   // in GameState FLAGS
constexpr u32 SCENE_FLAGS_CLEARED = 0x4;
constexpr u32 SCENE_FLAGS_CLEARED_B = 0x100;
constexpr u32 FLAG_OFFER = 50;    // progress flags of the roster refreshes
constexpr u32 FLAG_OFFERS = 205;
constexpr u32 TRANSFER_BUSY = 0x08;  // in NET_SESSION_REQUESTS
constexpr u32 REQUEST_BUSY = 0x20;
constexpr u32 MEMBER_DATA_SIZE = 124;
constexpr u32 PLAYERS_ENTRY = 7, MODELS_ENTRY = 13;  // FileCache entries and their files
constexpr u32 PLAYERS_FILE = 5402, MODELS_FILE = 6091;
constexpr u32 STEP_FIRST = 10, STEP_LAST = 25;
constexpr u32 NO_BANK = 0xFFFF;

// The 32-byte frame: the phase constant's copy at +4, s0 at +20, s1 (the controller) at +24,
// ra at +28.
constexpr u32 PHASE_COPY = 4;

u32 memory() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 netlink() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 file_cache() { return psp_load_u32(FILE_CACHE_PTR); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
// step, set_step and bank_entry go through s1, so they work only after the body has put the
// controller there.
u32 step() { return psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 s) { psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP, s); }
// Gives 0 unless the entry is marked as loaded, so the buffer pointer of an unfinished load is not
// handed on.
u32 loaded_buffer(u32 entry) {
  const u32 e = file_cache() + FILE_CACHE_ENTRY_SIZE * entry;
  return (psp_load_u16(e + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0 ? psp_load_u32(e + FILE_CACHE_ENTRY_BUFFER) : 0;
}
// While the sound banks load, the countdown field serves as the index into a list of 8-byte
// entries.
u32 bank_entry() { return SOUND_BANKS + 8 * psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN); }

}  // namespace

// 0x09a6c668 scene_phase_lobby_setup: a0 the controller; steps 0 and 10..25, any other nothing.
constexpr kit::frame_layout SCENE_PHASE_LOBBY_SETUP_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
// Works as a state machine whose step is kept in the controller between calls. Each block tests
// the stored step afresh, so after set_step the next block can run in the same call, while goto
// leave ends the call and the stored step is taken up next time. Step 10 goes to 11 in network
// play and to 13 otherwise; step 24 goes back to 23 for each further sound bank.
KIT_BODY(scene_phase_lobby_setup) {
  KIT_BEGIN(scene_phase_lobby_setup);
  KIT_FRAME_OPEN(SCENE_PHASE_LOBBY_SETUP_FRAME);
  reg(R_S1) = reg(R_A0);
  if (step() == 0) set_step(STEP_FIRST);
  // The last part of the body has no step test of its own, so a step outside 10 to 25 has to leave
  // here; otherwise it would reset the world state and hand over to the next phase.
  if (step() < STEP_FIRST || step() > STEP_LAST) goto leave;
  if (step() == 10) {
    KIT_CALL_NOADDR_WITH(1, eboot::game_state_scene_reset, psp_load_u32(GAME_STATE_PTR));
    psp_store_u32(game_state() + GAME_STATE_FLAGS, psp_load_u32(game_state() + GAME_STATE_FLAGS) | SCENE_FLAG_LOBBY);
    KIT_CALL_NOADDR_WITH(2, eboot::memory_slots_reset, psp_load_u32(MEMORY_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(3, game_sub::managed_objects_release_all, psp_load_u32(OBJECT_MANAGER_PTR));
    // With the keep byte set, region a is neither allocated nor laid out again; step 15 tests the
    // same byte to skip the first player load.
    if (psp_load_u8(memory() + MODEL_MEMORY_KEEP_REGION_A) == 0) {
      reg(R_A0) = memory();
      reg(R_A1) = 0xA6000;
      reg(R_A2) = 0x6A000;
      KIT_CALL_NOADDR(4, eboot::memory_area_a_alloc);
      reg(R_A0) = memory();
      reg(R_A1) = MEMORY_LAYOUT;
      KIT_CALL_NOADDR(5, eboot::memory_layout_apply);
    }
    reg(R_A0) = memory();
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, eboot::memory_area_b_alloc);
    reg(R_A0) = memory();
    reg(R_A1) = MEMORY_LAYOUT;
    KIT_CALL_NOADDR(7, eboot::memory_layout_kind2_apply);
    KIT_CALL_NOADDR_WITH(8, eboot::area_manager_reset, psp_load_u32(AREA_MANAGER_PTR));
    KIT_CALL_NOADDR_WITH(9, eboot::player_manager_reset, psp_load_u32(PLAYER_MANAGER_PTR));
    reg(R_S0) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_PENDING_EVENT));
    if (reg(R_S0) == NO_PENDING) {
      KIT_CALL_NOADDR_WITH(10, game_sub::id_condition_set_1208, psp_load_u32(ID_CONDITION_OBJECT_PTR));
      reg(R_A0) = game_state();
      reg(R_A1) = FLAG_OFFER;
      KIT_CALL_NOADDR(11, eboot::progress_flag_test);
      // The flag is cleared right after the refresh, so setting it once causes one refresh. Flag
      // 205 below works the same way.
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(12, game_sub::slot_record_refresh_one, psp_load_u32(RANK_SKIP_OBJECT_PTR));
        reg(R_A0) = game_state();
        reg(R_A1) = FLAG_OFFER;
        KIT_CALL_NOADDR(13, eboot::progress_flag_clear);
      }
      reg(R_A0) = game_state();
      reg(R_A1) = FLAG_OFFERS;
      KIT_CALL_NOADDR(14, eboot::progress_flag_test);
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(15, game_sub::slot_records_refresh_five, psp_load_u32(RANK_SKIP_OBJECT_PTR));
        reg(R_A0) = game_state();
        reg(R_A1) = FLAG_OFFERS;
        KIT_CALL_NOADDR(16, eboot::progress_flag_clear);
      }
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(17, lobby_event_idle);
      {
        // Only the low byte of the answer counts: 1 opens area 66, anything else, such as 0x100,
        // opens area 139.
        const bool idle = (reg(R_V0) & 0xFF) == 1;
        const u32 from = idle ? DEFAULT_ARRIVAL_IDLE : DEFAULT_ARRIVAL_EVENT;
        psp_store_u16(reg(R_S1) + SCENE_REQUEST_CONTROLLER_DEST_AREA, idle ? AREA_IDLE : AREA_EVENT);
        for (u32 i = 0; i < 3; ++i) {
          psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_DEST_POSITION + 4 * i, psp_load_u32(from + 4 * i));
        }
        // This stores a halfword, where the pending branch stores a word. The upper half of the
        // field keeps its old value, so 0xAAAA5555 with 0x44 becomes 0xAAAA0044.
        psp_store_u16(reg(R_S1) + SCENE_REQUEST_CONTROLLER_DEST_EXTRA, psp_load_u16(from + 12));
      }
    } else {
      // When the mode byte is 1 but network play is off, the first byte of player records 1 to 5
      // is zeroed and the queue is cleared. Record 0 is left alone.
      if (psp_load_u8(game_state() + GAME_STATE_CONTROLLER_MODE_NET) == 1 && !network_play()) {
        for (u32 k = 1; k <= 5; ++k)
          psp_store_u8(game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * k, 0);
        KIT_CALL_NOADDR_WITH(18, slots7_clear, psp_load_u32(CHAR_QUEUE_PTR));
      }
      {
        const u32 entry = PENDING_TABLE + PENDING_ENTRY * reg(R_S0);
        psp_store_u16(reg(R_S1) + SCENE_REQUEST_CONTROLLER_DEST_AREA, psp_load_u16(entry));
        for (u32 i = 0; i < 3; ++i) {
          psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_DEST_POSITION + 4 * i, psp_load_u32(entry + 4 + 4 * i));
        }
        psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_DEST_EXTRA, psp_load_u32(entry + 16));
      }
      if (reg(R_S0) == PENDING_CLEARS_FLAGS) {
        // Together the two stores turn 0x1FF into 0x0FB; the lobby bit set earlier in this step
        // stays.
        psp_store_u32(game_state() + GAME_STATE_FLAGS, psp_load_u32(game_state() + GAME_STATE_FLAGS) & ~SCENE_FLAGS_CLEARED);
        psp_store_u32(game_state() + GAME_STATE_FLAGS, psp_load_u32(game_state() + GAME_STATE_FLAGS) & ~SCENE_FLAGS_CLEARED_B);
      }
    }
    {
      // Both branches have stored the area in the controller by now. It is copied to the area
      // manager and to the game state, where step 16 reads it for the character files.
      const u32 area = psp_load_u16(reg(R_S1) + SCENE_REQUEST_CONTROLLER_DEST_AREA);
      psp_store_u8(game_state() + GAME_STATE_AREA_NUMBER, 0);
      psp_store_u16(game_state() + GAME_STATE_AREA_ID, area);
      psp_store_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET, 0);
      psp_store_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER, area);
      const u32 fade = psp_load_u32(SCREEN_FADE_PTR);
      // The state is parked before it is zeroed; in the other order the old value would be lost.
      psp_store_u32(fade + SCREEN_FADE_PARKED_STATE, psp_load_u32(fade + SCREEN_FADE_STATE));
      psp_store_u32(fade + SCREEN_FADE_STATE, 0);
    }
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(19, eboot::state_word_168712_set);
    // Without network play, steps 11 and 12 are skipped, since they wait on the session's request
    // bits. The call still ends here, so loading starts with the next one.
    if (!network_play()) {
      set_step(13);
      goto leave;
    }
    reg(R_A0) = netlink();
    reg(R_A1) = game_state() + GAME_STATE_CHARACTER;
    reg(R_A2) = game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_LOOKS;
    reg(R_A3) = MEMBER_DATA_SIZE;
    KIT_CALL_NOADDR(20, eboot::netlink_member_setup);
    reg(R_A0) = netlink();
    reg(R_A1) = kit::add(reg(R_S1), SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES);
    KIT_CALL_NOADDR(21, eboot::net_lobby_state_copy);
    set_step(11);
    goto leave;
  }
  // The async start has to wait until the transfer bit is clear. The call ends after the start, so
  // the request bit is first tested in a later call.
  if (step() == 11) {
    if ((psp_load_u32(netlink() + NET_SESSION_REQUESTS) & TRANSFER_BUSY) != 0) goto leave;
    reg(R_A0) = netlink();
    KIT_CALL_NOADDR(22, eboot::netlink_async_start);
    set_step(12);
    goto leave;
  }
  if (step() == 12) {
    if ((psp_load_u32(netlink() + NET_SESSION_REQUESTS) & REQUEST_BUSY) != 0) goto leave;
    set_step(13);
  }
  if (step() == 13) {
    KIT_CALL_NOADDR_WITH(23, eboot::file_entry_load, file_cache(), PLAYERS_ENTRY, PLAYERS_FILE, 0);
    set_step(14);
  }
  if (step() == 14) {
    // As long as the check answers nonzero the step stays at 14, so the file is polled but not
    // requested a second time.
    KIT_CALL_NOADDR_WITH(24, eboot::resource_record_check, file_cache(), PLAYERS_ENTRY);
    if (reg(R_V0) != 0) goto leave;
    psp_store_u32(psp_load_u32(PLAYER_MANAGER_PTR) + PLAYER_MANAGER_COMMON_FILE, loaded_buffer(PLAYERS_ENTRY));
    set_step(15);
  }
  if (step() == 15) {
    if (psp_load_u8(memory() + MODEL_MEMORY_KEEP_REGION_A) == 0) {
      KIT_CALL_NOADDR_WITH(25, eboot::players_load_step_a, psp_load_u32(PLAYER_MANAGER_PTR));
      if ((reg(R_V0) & 0xFF) == 0) goto leave;
    }
    set_step(16);
  }
  if (step() == 16) {
    KIT_CALL_NOADDR_WITH(26, eboot::players_load_step_b, psp_load_u32(PLAYER_MANAGER_PTR));
    // The player load functions are polled: a zero low byte keeps the step, and the function is
    // called again next time. The character files are requested only once this one has finished.
    if ((reg(R_V0) & 0xFF) == 0) goto leave;
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR(27, lobby_char_files_request);
    set_step(17);
  }
  if (step() == 17) {
    KIT_CALL_NOADDR_WITH(28, eboot::file_entry_load, file_cache(), MODELS_ENTRY, MODELS_FILE, 0);
    set_step(18);
  }
  if (step() == 18) {
    // Entries 13, 14 and 15 must all be ready, though this body itself requests only 13 and passes
    // on only that buffer.
    KIT_CALL_NOADDR_WITH(29, eboot::resource_record_check, file_cache(), MODELS_ENTRY);
    if (reg(R_V0) != 0) goto leave;
    KIT_CALL_NOADDR_WITH(30, eboot::resource_record_check, file_cache(), MODELS_ENTRY + 1);
    if (reg(R_V0) != 0) goto leave;
    KIT_CALL_NOADDR_WITH(31, eboot::resource_record_check, file_cache(), MODELS_ENTRY + 2);
    if (reg(R_V0) != 0) goto leave;
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = loaded_buffer(MODELS_ENTRY);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(32, game_sub::managed_models_setup);
    set_step(19);
  }
  if (step() == 19) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    // Calls through the file system object's function table: the object's first word is the table,
    // and the busy function's address lies at a fixed offset in it. a0 already holds the object.
    KIT_CALL_TO_NOADDR(33, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) != 0) goto leave;
    KIT_CALL_NOADDR_WITH(34, eboot::text_store_clear, psp_load_u32(LOBBY_LIST_WINDOW_PTR));
    psp_store_u32(psp_load_u32(LOBBY_LIST_WINDOW_PTR) + LOBBY_LIST_WINDOW_PACK_LOAD_STATE, 0);
    set_step(20);
  }
  if (step() == 20) {
    KIT_CALL_NOADDR_WITH(35, eboot::text_store_file_load_step, psp_load_u32(LOBBY_LIST_WINDOW_PTR));
    // Steps 20 to 22 end the call even on success, so each of these load functions gets a call of
    // its own.
    if (reg(R_V0) != 0) set_step(21);
    goto leave;
  }
  if (step() == 21) {
    KIT_CALL_NOADDR_WITH(36, lobby_file80_load_step, psp_load_u32(LOBBY_OBJECT_PTR));
    if (reg(R_V0) != 0) set_step(22);
    goto leave;
  }
  if (step() == 22) {
    KIT_CALL_NOADDR_WITH(37, lobby_msg_file_load_step, psp_load_u32(LOBBY_OBJECT_PTR));
    if (reg(R_V0) == 0) goto leave;
    psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
    set_step(23);
    goto leave;
  }
  if (step() == 23) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(bank_entry());
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(38, eboot::voice_bank_op);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(bank_entry());
    reg(R_A2) = psp_load_u16(bank_entry() + 2);
    reg(R_A3) = psp_load_u16(bank_entry() + 4);
    reg(R_T0) = psp_load_u16(bank_entry() + 6);
    KIT_CALL_NOADDR(39, eboot::voice_layer_update);
    set_step(24);
    goto leave;
  }
  if (step() == 24) {
    KIT_CALL_NOADDR_WITH(40, eboot::sound_load_busy, psp_load_u32(SOUND_MANAGER_PTR));
    // Only the low byte is compared, so 0x101 waits as well as 1.
    if ((reg(R_V0) & 0xFF) == 1) goto leave;
    psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN,
                  kit::add(psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1));
    // The end mark is looked for only after advancing, so the first entry is loaded without a
    // test. With banks 5 and 6 followed by 0xFFFF, the index goes 0, 1, 2 and the loading ends at
    // 2.
    if (psp_load_u16(bank_entry()) != NO_BANK) {
      set_step(23);
      goto leave;
    }
    psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
    // No leave follows, so the code for step 25 runs in the same call.
    set_step(25);
  }
  // Step 25: the world state, then the next phase.
  KIT_CALL_NOADDR_WITH(41, eboot::world_state_reset, psp_load_u32(PLAY_STATE_PTR));
  psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 0);
  // Replaces the controller's handler with the next phase and leaves the step at 0, so the new
  // handler starts from its own beginning.
  SCENE_HANDOVER(42, R_S1, 0, LOBBY_SETUP_NEXT_PHASE, PHASE_COPY)
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
