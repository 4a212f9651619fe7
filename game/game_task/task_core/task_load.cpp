// The task's loading mode: one step per frame from the start-up requests through the fixed data
// files, sound, music, the stage overlay and the entry point to the network member wait, and the
// hand-over to the mode that follows.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_core/task_mode.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/start_placement.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/event_scene_desc.h"
#include "game_records/eboot/event_slot.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/music_controller.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/net_link.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Must equal the number of handlers in the step table, since it is the only bound on the jump;
// STEP_LAST is one less.
constexpr u32 LOAD_STEP_COUNT = 18;

constexpr u32 PLAY_STATUS_BLOCK = 1668;
constexpr u32 PLAY_STATUS_BLOCK_SIZE = 136;
constexpr u32 SCENE_SELECTOR_FIXED = 59;
constexpr u32 SCENE_TRACK_FIXED = 6525;

constexpr u32 MAP_FILE_ENTRY = 13;   // entries 13-15: the three map data parts
// The position in this array is the part number, not the order of the ids: part 0 is file 6094 and
// goes to cache entry 13, part 1 is 6092 in entry 14 and part 2 is 6093 in entry 15.
constexpr u32 MAP_FILES[3] = {6094, 6092, 6093};
constexpr u32 SCENE_FILE_ENTRY = 42;
// A halfword marker, which is why track numbers are masked with 0xFFFF below; NO_SLOT is compared
// as a full word.
constexpr u32 NO_TRACK = 0xFFFF;
constexpr u32 NO_SLOT = 0xFFFFFFFF;
constexpr u32 SLOT_PART0 = 18;
constexpr u32 CHANCE_PARTY_CODE = 30;
constexpr u32 CHANCE_PERCENT = 30;

constexpr u32 STAGE_OVERLAY_BASE = 5542;
constexpr u32 STAGE_OVERLAY_SLOT = 4;
constexpr u32 PLAYER_VT_PLACE = 84;
constexpr u32 PLAYER_FLAGS = 4380;     // u32: bit 1 ready
constexpr u32 PLAYER_READY = 0x2;

constexpr u32 HANDSHAKE_ARGUMENT = 60;
constexpr u32 MEMBER_WAIT_LIMIT = 1801;
constexpr u32 STEP_LAST = 17;

// Valid only once the body has copied a0 into s2, and it relies on every callee keeping s2.
u32 task() { return reg(R_S2); }
u32 current_area() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID); }
// When true, the posted record already in the game state is used from step 0, and the table
// lookups, the chance object, the music variants and the scene track are all left out.
bool fixed_record() { return psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) != 0; }
bool network_play() { return (word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
// For example, area 12 gives overlay 5554. Steps 10 and 11 each work this out, so the area id must
// stay the same between the read and the installation.
u32 stage_overlay_id() { return (current_area() + STAGE_OVERLAY_BASE) & 0xFFFF; }
u32 file_entry(u32 n) { return word(FILE_CACHE_PTR) + FILE_CACHE_ENTRY_SIZE * n; }
u32 event_scenes() { return word(EVENT_OBJECT_PTR); }
// Asked by both step 13 and step 14, so that a file which was not requested is not waited for
// either.
bool scene_track_skipped() { return word(event_scenes() + EVENT_SCENE_CONTROL_REQUESTED) == 0 || fixed_record(); }
void set_step(u32 step) { psp_store_u32(task() + GAME_TASK_STEP, step); }

}  // namespace

// Step exits: advance (+52 + 1, read again) or wait, both through the common exit.
#define LOAD_ADVANCE()                                                   \
  do {                                                                   \
    set_step(word(task() + GAME_TASK_STEP) + 1);                         \
    goto common_exit;                                                    \
  } while (0)

// 0x09a5f768 task_load_step: a0 = GameTask. A 32-byte frame: ra at +28, s2 (the task record) at
// +24, s1 at +20, s0 at +16, the next mode's record copied to +0. The step handlers are entries
// reached through the step table; 0x09a6001c and 0x09a600b0 are the member loop's head and its
// end; 0x09a6017c (reload ra) and 0x09a60180 (restore and return) the common exit.
constexpr kit::frame_layout TASK_LOAD_STEP_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// Each address here has a KIT_LABEL in the body, and the step jump takes its target from memory,
// so the list and the labels must be kept in agreement.
KIT_ENTRIES(task_load_step, inner(0x09a5f7a8), inner(0x09a5f838), inner(0x09a5f89c), inner(0x09a5f948),
            inner(0x09a5f9f0), inner(0x09a5fad8), inner(0x09a5fb04), inner(0x09a5fb48), inner(0x09a5fb7c),
            inner(0x09a5fb9c), inner(0x09a5fd1c), inner(0x09a5fd70), inner(0x09a5fdd0), inner(0x09a5febc),
            inner(0x09a5ff54), inner(0x09a5ffb4), inner(0x09a60004), inner(0x09a6001c), inner(0x09a600b0),
            inner(0x09a600e8), inner(0x09a6017c), inner(0x09a60180));
KIT_BODY(task_load_step) {
  KIT_BEGIN(task_load_step);
  KIT_FRAME_OPEN(TASK_LOAD_STEP_FRAME);
  reg(R_S2) = reg(R_A0);
  // The bound is tested before the table is read; a step of 18 or more does nothing and returns.
  // Step 4, for example, jumps to the address held at LOAD_STEP_TABLE + 16.
  if (word(task() + GAME_TASK_STEP) < LOAD_STEP_COUNT)
    KIT_JUMP(word(LOAD_STEP_TABLE + 4 * word(task() + GAME_TASK_STEP)));
  goto common_exit;

  // Step 0: start-up requests.
  KIT_LABEL(0x09a5f7a8);
  reg(R_A0) = word(PLAY_STATE_PTR) + PLAY_STATUS_BLOCK;
  reg(R_A1) = 0;
  reg(R_A2) = PLAY_STATUS_BLOCK_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::voice_layer_setting_call);
  // Only a2 is settled here, because the lookup needs a0 and a1 for itself; they are loaded for
  // the text call after both branches meet.
  if (fixed_record()) {
    reg(R_A2) = game_state() + GAME_STATE_POSTED_RECORD;
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(START_RECORD_INDEX);
    KIT_CALL_NOADDR(3, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
  }
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  reg(R_A1) = FILE_SYSTEM_LOADING_SCREEN_TEXT_LINE;
  KIT_CALL_NOADDR(4, eboot::state_word_168712_set);
  psp_store_u32(task() + GAME_TASK_WAIT_LENGTH, 0);
  psp_store_u32(task() + GAME_TASK_WAIT_COUNTER, 0);
  LOAD_ADVANCE();

  // Step 1: the network handshake, once the link is up.
  KIT_LABEL(0x09a5f838);
  // In network play this step repeats each frame until the link phase is 1; otherwise it advances
  // at once.
  if (network_play()) {
    if (psp_load_u8(word(NET_OBJECT_PTR) + NET_LINK_PHASE) != 1) goto common_exit;
    reg(R_A0) = HANDSHAKE_ARGUMENT;
    KIT_CALL_NOADDR(5, eboot::adhoc_link_enter_state4);
    // Stays at 1 through the loading steps that follow, until step 15 sets it back to 0.
    psp_store_u8(word(NET_OBJECT_PTR) + NET_LINK_RELEASE_MODE, 1);
  }
  LOAD_ADVANCE();

  // Step 2: the play status's data; the area ids into the area manager.
  KIT_LABEL(0x09a5f89c);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, eboot::play_status_load_step);
  // The loader is called again each frame with the same arguments until its low byte is 1; only
  // then do the finishing call and the area ids follow.
  if ((reg(R_V0) & 0xFF) != 1) goto common_exit;
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(7, eboot::play_status_load_finish);
  // Both ids must be in the area manager before step 12, which reads the area number back from
  // there to choose the start placement.
  psp_store_u32(word(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET,
                psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER));
  psp_store_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER, current_area());
  LOAD_ADVANCE();

  // Step 3: the three map data files; the chance object.
  KIT_LABEL(0x09a5f948);
  // These calls only start the loads; step 4 does the waiting.
  KIT_CALL_NOADDR_WITH(8, eboot::file_entry_load, word(FILE_CACHE_PTR), MAP_FILE_ENTRY + (0), MAP_FILES[0], 0);
  KIT_CALL_NOADDR_WITH(9, eboot::file_entry_load, word(FILE_CACHE_PTR), MAP_FILE_ENTRY + (1), MAP_FILES[1], 0);
  KIT_CALL_NOADDR_WITH(10, eboot::file_entry_load, word(FILE_CACHE_PTR), MAP_FILE_ENTRY + (2), MAP_FILES[2], 0);
  // With the party code present the chance object is certain. Without it a random number is drawn,
  // so the draw happens only on that path.
  if (!fixed_record()) {
    reg(R_A0) = game_state();
    reg(R_A1) = CHANCE_PARTY_CODE;
    KIT_CALL_NOADDR(11, eboot::party_code_present);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR(12, game_sub::chance_object_create);
    } else {
      reg(R_A0) = word(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(13, eboot::random16_play_status);
      // The remainder runs from 0 to 99 and values below 30 create the object: a draw of 12329
      // leaves 29 and creates it, 12330 leaves 30 and does not.
      if ((reg(R_V0) & 0xFFFF) % 100 < CHANCE_PERCENT) KIT_CALL_NOADDR(14, game_sub::chance_object_create);
    }
  }
  LOAD_ADVANCE();

  // Step 4: once no map file loads any more, each part's data (0 when not loaded) to game_sub.
  // s0 = the part.
  KIT_LABEL(0x09a5f9f0);
  // One busy entry ends the step for this frame, and the next frame checks again from part 0. The
  // hand-over is a separate loop, so no part is passed on before all three have finished.
  for (reg(R_S0) = 0; reg(R_S0) < 3; reg(R_S0) += 1) {
    reg(R_A0) = word(FILE_CACHE_PTR);
    reg(R_A1) = MAP_FILE_ENTRY + reg(R_S0);
    KIT_CALL_NOADDR(15, eboot::resource_record_check);
    if (reg(R_V0) != 0) goto common_exit;
  }
  for (reg(R_S0) = 0; reg(R_S0) < 3; reg(R_S0) += 1) {
    {
      // For part 1 this is entry 14. The buffer word is used only while the loaded flag is set, so
      // an entry that finished without data is passed on as 0 and does not stop the loading.
      const u32 entry = file_entry(MAP_FILE_ENTRY + reg(R_S0));
      reg(R_A1) = (psp_load_u16(entry + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0 ? word(entry + FILE_CACHE_ENTRY_BUFFER) : 0;
    }
    reg(R_A0) = word(OBJECT_MANAGER_PTR);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(16, game_sub::map_data_part_setup);
  }
  // This sub-step word is cleared ahead of play_load_step here, and again at the end of step 11
  // ahead of area_data_load_step, so that neither starts from a count left by earlier work.
  psp_store_u32(task() + GAME_TASK_LOAD_STEP, 0);
  LOAD_ADVANCE();

  // Step 5: the task's play data.
  KIT_LABEL(0x09a5fad8);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(17, play_load_step);
  // Zero means not finished here, so the step repeats; resource_record_check in step 4 works the
  // other way round, where a non-zero result means wait.
  if (reg(R_V0) == 0) goto common_exit;
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(18, eboot::menu_context_task_reset);
  LOAD_ADVANCE();

  // Step 6: the posted record; the area object's set-up.
  KIT_LABEL(0x09a5fb04);
  // With a fixed record, step 0 has already given this same address to the text line, so it is not
  // set again.
  if (!fixed_record()) {
    reg(R_A0) = word(FILE_SYSTEM_PTR);
    reg(R_A1) = FILE_SYSTEM_LOADING_SCREEN_TEXT_LINE;
    reg(R_A2) = game_state() + GAME_STATE_POSTED_RECORD;
    KIT_CALL_NOADDR(19, eboot::state_word_168712_set);
  }
  reg(R_A0) = event_scenes();
  KIT_CALL_NOADDR(20, eboot::area_object_play_setup);
  LOAD_ADVANCE();

  // Step 7: the fixed sound banks.
  KIT_LABEL(0x09a5fb48);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(21, task_fixed_banks_load);
  if (reg(R_V0) == 0) goto common_exit;
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(22, eboot::sound_bank_table_set);
  LOAD_ADVANCE();

  // Step 8: the task's sound list.
  KIT_LABEL(0x09a5fb7c);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(23, task_sound_list_load);
  if (reg(R_V0) == 0) goto common_exit;
  LOAD_ADVANCE();

  // Step 9: the area's music, requested unless no track is chosen or a slot holds it already.
  // s0 = the track, s1 = the first variant track.
  KIT_LABEL(0x09a5fb9c);
  if (!fixed_record()) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(MUSIC_RECORD_INDEX);
    KIT_CALL_NOADDR(24, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = word(FILE_SYSTEM_PTR);
    reg(R_A1) = FILE_SYSTEM_LOADING_SCREEN_TEXT_LINE;
    KIT_CALL_NOADDR(25, eboot::state_word_168712_set);
  }
  // The order matters: the controller is reset first, then the area is applied, the variants
  // collected and the first track chosen, and only then is the chosen track read back below.
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(26, eboot::music_controller_reset);
  reg(R_A0) = event_scenes();
  reg(R_A1) = current_area();
  KIT_CALL_NOADDR(27, eboot::obj06c_area_apply);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  reg(R_A1) = current_area();
  KIT_CALL_NOADDR(28, variant_tracks_collect);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(29, music_choose_initial);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  reg(R_A1) = NO_TRACK;
  KIT_CALL_NOADDR(30, eboot::sound_record_halfword12_equals);
  // The macro leaves through goto, so everything after this line runs only when a track has been
  // chosen, and everything after the slot search only when no slot holds it.
  if ((reg(R_V0) & 0xFF) != 0) LOAD_ADVANCE();
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(31, eboot::sound_record_halfword12_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(32, eboot::sound_slot_find_track);
  if (reg(R_V0) != NO_SLOT) LOAD_ADVANCE();
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  // Reached only when a new request is certain, so a track that is already held keeps its slots.
  KIT_CALL_NOADDR(33, eboot::music_slots_release);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(34, eboot::sound_record_halfword12_get);
  reg(R_S0) = reg(R_V0) & 0xFFFF;
  // A fixed record plays the main track alone, with both variants marked as no track. The second
  // variant goes straight into t0 as an argument.
  if (fixed_record()) {
    reg(R_S1) = NO_TRACK;
    reg(R_T0) = NO_TRACK;
  } else {
    reg(R_A0) = word(SOUND_OBJECT_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(35, eboot::music_record_variant_track);
    reg(R_S1) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = word(SOUND_OBJECT_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(36, eboot::music_record_variant_track);
    reg(R_T0) = reg(R_V0) & 0xFFFF;
  }
  // The call takes six arguments, a0 to a3, t0 and t1. t0 was filled in the branch above and is
  // not kept across calls, so no call may be added between there and here; the other tracks waited
  // in s0 and s1, which are kept.
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = SLOT_PART0;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = reg(R_S1);
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(37, eboot::music_parts_play);
  LOAD_ADVANCE();

  // Step 10: once the sound manager is idle, the stage overlay's read.
  KIT_LABEL(0x09a5fd1c);
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(38, eboot::sound_file_voice_call);
  // A non-zero low byte means the sound manager is still at work, and the overlay read is not
  // started until it is done.
  if ((reg(R_V0) & 0xFF) != 0) goto common_exit;
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = stage_overlay_id();
  reg(R_A2) = STAGE_OVERLAY_SLOT;
  KIT_CALL_NOADDR(39, eboot::overlay_slot_load_start);
  LOAD_ADVANCE();

  // Step 11: the stage overlay installed and its stage object created.
  KIT_LABEL(0x09a5fd70);
  reg(R_A0) = word(WORK_AREA_PTR);
  KIT_CALL_NOADDR(40, eboot::overlay_slot_load_status);
  // Any non-zero status means the read is still going on; installing the overlay before it ends
  // would use incomplete data.
  if (reg(R_V0) != 0) goto common_exit;
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = stage_overlay_id();
  reg(R_A2) = STAGE_OVERLAY_SLOT;
  KIT_CALL_NOADDR(41, eboot::overlay_slot_load);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(42, eboot::area_stage_create);
  psp_store_u32(task() + GAME_TASK_LOAD_STEP, 0);
  LOAD_ADVANCE();

  // Step 12: the area data; the entry point; the local player placed there.
  KIT_LABEL(0x09a5fdd0);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(43, area_data_load_step);
  if (reg(R_V0) == 0) goto common_exit;
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(44, eboot::play_status_area_enter);
  psp_store_u16(task() + GAME_TASK_TARGET_AREA, current_area());
  {
    // Indexed by the area number that step 2 stored. The three coordinates are copied as raw words
    // from +0, +4 and +8 of the position, without conversion, and the yaw as a halfword.
    const u32 entry = START_PLACEMENTS + START_PLACEMENT_SIZE * psp_load_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
    psp_store_u32(task() + GAME_TASK_TARGET_X, word(entry + START_PLACEMENT_POSITION));
    psp_store_u32(task() + GAME_TASK_TARGET_Y, word(entry + START_PLACEMENT_POSITION + 4));
    psp_store_u32(task() + GAME_TASK_TARGET_Z, word(entry + START_PLACEMENT_POSITION + 8));
    psp_store_u16(task() + GAME_TASK_TARGET_YAW, psp_load_u16(entry + START_PLACEMENT_YAW));
  }
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(45, eboot::player_table_get);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  // Passes the address of the target fields, not their values, so the area, position and yaw must
  // all be stored before this call.
  reg(R_A3) = task() + GAME_TASK_TARGET_AREA;
  reg(R_T0) = 0;
  // The function's address comes from offset 84 of the table that the player's first word points
  // to, so a0 must already hold the player when the target is read.
  KIT_CALL_TO_NOADDR(46, word(word(reg(R_A0)) + PLAYER_VT_PLACE));
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  // The player handler and first step that task_world_update runs each frame are run once here, in
  // the same order, so that they act on the new placement before the area's entry set-up.
  KIT_CALL_NOADDR(47, eboot::object_virtual_call);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(48, eboot::players_first_step);
  reg(R_A0) = task();
  reg(R_A1) = current_area();
  KIT_CALL_NOADDR(49, area_enter_setup);
  LOAD_ADVANCE();

  // Step 13: the scene track's file into entry 42; runs on into step 14.
  KIT_LABEL(0x09a5febc);
  if (!scene_track_skipped()) {
    {
      const u32 desc = word(event_scenes() + EVENT_SCENE_CONTROL_SLOTS + EVENT_SLOT_DESC);
      // With no scene description the selector is 0, which is not 59, so the track comes from
      // area_track_pick.
      reg(R_V0) = desc != 0 ? psp_load_u8(desc + EVENT_SCENE_DESC_CAMERA) : 0;
    }
    if (reg(R_V0) == SCENE_SELECTOR_FIXED) {
      psp_store_u16(word(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_SCENE_TRACK, SCENE_TRACK_FIXED);
    } else {
      reg(R_A0) = word(SOUND_OBJECT_PTR);
      KIT_CALL_NOADDR(50, area_track_pick);
      psp_store_u16(word(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_SCENE_TRACK, reg(R_V0));
    }
    reg(R_A0) = word(FILE_CACHE_PTR);
    reg(R_A1) = SCENE_FILE_ENTRY;
    // Read back from the controller so that both branches share the request; the halfword store
    // has already cut the picked track to 16 bits.
    reg(R_A2) = psp_load_u16(word(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_SCENE_TRACK);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(51, eboot::file_entry_load);
  }
  // Does not use LOAD_ADVANCE, which would leave the function. Control runs on into step 14 in the
  // same frame, so when there is no scene track both steps are over in one frame.
  set_step(word(task() + GAME_TASK_STEP) + 1);

  // Step 14: wait for the scene track's file.
  KIT_LABEL(0x09a5ff54);
  if (scene_track_skipped()) LOAD_ADVANCE();
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = SCENE_FILE_ENTRY;
  KIT_CALL_NOADDR(52, eboot::resource_record_check);
  if (reg(R_V0) == 0) LOAD_ADVANCE();
  goto common_exit;

  // Step 15: the handshake's end in network play; single play skips the member wait.
  KIT_LABEL(0x09a5ffb4);
  if (!network_play()) {
    // Goes straight to 17, passing over step 16, whose ready count depends on the lobby session.
    // The hand-over itself runs on the next frame.
    set_step(STEP_LAST);
    goto common_exit;
  }
  KIT_CALL_NOADDR(53, eboot::adhoc_link_enter_state3);
  psp_store_u8(word(NET_OBJECT_PTR) + NET_LINK_RELEASE_MODE, 0);
  // Step 16 counts its frames from here, so the counter must be zero before that step first runs.
  psp_store_u32(task() + GAME_TASK_MEMBER_WAIT, 0);
  LOAD_ADVANCE();

  // Step 16: wait until every member is ready, at most 1,801 frames. s0 = ready, s1 = member.
  KIT_LABEL(0x09a60004);
  // Both counts start again every frame, so a member who was ready earlier must still be ready on
  // the frame that ends the wait.
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x09a6001c);
  while (reg(R_S1) < psp_load_u8(word(LOBBY_SESSION_PTR) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT)) {
    // A departed member counts as ready, so someone leaving does not hold up the rest. Member 2 is
    // tested with 0x4; the flags are one byte, so only members 0 to 7 can match.
    if ((psp_load_u8(word(NET_OBJECT_PTR) + NET_LINK_DEPARTED) & (1u << (reg(R_S1) & 31))) != 0) {
      reg(R_S0) += 1;
    } else {
      reg(R_A0) = word(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(54, eboot::player_table_get);
      // The null test comes first because the other two read through the pointer. The local player
      // counts without the ready bit; a member with no player entry is not counted and keeps the
      // wait going.
      if (reg(R_V0) != 0 && (psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_PLAYER_INDEX) ==
                                 psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX) ||
                             (word(reg(R_V0) + PLAYER_FLAGS) & PLAYER_READY) != 0))
        reg(R_S0) += 1;
    }
    reg(R_S1) += 1;
  }
  KIT_LABEL(0x09a600b0);
  // An empty list passes at once, since 0 equals 0.
  if (reg(R_S0) == psp_load_u8(word(LOBBY_SESSION_PTR) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT)) set_step(STEP_LAST);
  psp_store_u32(task() + GAME_TASK_MEMBER_WAIT, word(task() + GAME_TASK_MEMBER_WAIT) + 1);
  // The counter has already been raised, and the comparison is signed: at 1800 the wait goes on,
  // at 1801 loading continues whoever is still missing.
  if (!kit::slt(word(task() + GAME_TASK_MEMBER_WAIT), MEMBER_WAIT_LIMIT)) set_step(STEP_LAST);
  goto common_exit;

  // Step 17: the end of loading and the hand-over to the next mode.
  KIT_LABEL(0x09a600e8);
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  KIT_CALL_NOADDR(55, eboot::state_word_168712_clear);
  reg(R_A0) = word(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(56, eboot::screen_fade_start);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(57, eboot::players_virtual68_all);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(58, eboot::game_state_list912_refresh);
  // Set before the mode change, while s2 still holds the task. This step does not advance the step
  // word, since the mode change ends loading, and control then runs on into the common exit.
  psp_store_u8(task() + GAME_TASK_LOADED, 1);
  TASK_MODE_CHANGE(59, task(), TASK_LOAD_NEXT_MODE_RECORD, 0);

common_exit:
  KIT_LABEL(0x09a6017c);
  // The return address is reloaded on its own because 0x09a60180 is also an entry: control that
  // arrives there skips this reload and must already have the right value in ra.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a60180);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef LOAD_ADVANCE

}  // namespace game::game_task
