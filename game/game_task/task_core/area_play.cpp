// The mode of ordinary play inside one area: its one-time set-up (fade, music, area sound, the
// stage's area records handed to game_sub) and its per-frame checks that end play through one of
// five mode records: link lost, the kind test, the end countdown and the two change requests.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_core/task_mode.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/stage_spawn_record.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_task/exit_zone.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/net_link.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Where each record is copied in the frame.
constexpr u32 FRAME_LINK_LOST = 0x54;
// The five copies lie 12 bytes apart from 0x24 up. The highest, at 0x54, ends at 0x60, exactly the
// 96-byte frame's size, and the lowest lies above the saved ra at 0x1C; a longer record or a
// smaller frame would break this.
constexpr u32 FRAME_KIND_TEST = 0x48;
constexpr u32 FRAME_END_COUNTDOWN = 0x3C;
constexpr u32 FRAME_SECOND_CHANGE = 0x30;
constexpr u32 FRAME_AREA_CHANGE = 0x24;

constexpr u32 HANDSHAKE_ARGUMENT = 60;

// The request byte goes from this value to RENDER_BUFFER_REQUESTED once the buffer has been asked
// for, which keeps the next frame from allocating again.
constexpr u32 RENDER_BUFFER_WANTED = 0x81;
constexpr u32 RENDER_BUFFER_REQUESTED = 0x80;
// Tested with "less than", so play ends with 16 or fewer frames left, the length of the closing
// fade.
constexpr u32 COUNTDOWN_FADE_LIMIT = 17;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 KIND_TEST_SELECTOR = 2;

constexpr u32 RESOURCE_BUFFER_KIND = 9;
constexpr u32 RESOURCE_BUFFER_SIZE = 0x44000;
constexpr u32 RENDER_BUFFER_MODE = 8;

constexpr u32 PLAYER_PLACE_CHANGE = 5;

constexpr u32 NO_TRACK = 0xFFFF;
constexpr u32 CHANNEL_MUSIC = 0;
constexpr u32 FADE_IN_FRAMES = 15;
constexpr u32 RAMP_FRAMES = 4;
constexpr u32 FADE_FRAMES = 16;

// Valid only after the body has copied a0 into s4; before that it would read the caller's
// register.
u32 task() { return reg(R_S4); }
u32 sound_manager() { return word(SOUND_MANAGER_PTR); }
u32 music() { return word(SOUND_OBJECT_PTR); }
u32 net_link() { return word(NET_OBJECT_PTR); }
bool network_play() { return (word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 stage() { return word(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT); }
// Reads a function address from the table that the stage object's first word points to. The
// callers put stage() in a0 themselves, and both are read afresh for each call.
u32 stage_slot(u32 offset) { return word(word(stage()) + offset); }

// The local player's fields the kind test clears.
void clear_player_fields(u32 p) {
  psp_store_u8(p + 0x564, 0);
  // Clears bits 6 and 12 and leaves the rest of the word as it was.
  psp_store_u32(p + 0x614, word(p + 0x614) & ~0x1040u);
  psp_store_u8(p + 0x285, 0);
  psp_store_u16(p + 0x3B8, 0);
  psp_store_u8(p + 0x33C, 0);
  psp_store_u8(p + 0x396, 0);
  psp_store_u8(p + 0x10FE, 0);
  psp_store_u8(p + 0x565, 0);
}

}  // namespace

// Leaving for a change request puts the ad hoc link in state 4 in network play.
#define PLAY_LINK_LEAVE(N)                                          \
  do {                                                              \
    if (network_play()) {                                           \
      reg(R_A0) = HANDSHAKE_ARGUMENT;                               \
      KIT_CALL_NOADDR(N, eboot::adhoc_link_enter_state4);           \
      psp_store_u8(net_link() + NET_LINK_RELEASE_MODE, 1);               \
    }                                                               \
  } while (0)

// 0x09a60198 area_play_mode: a0 = GameTask. A the task record in s4, the area record index in s3,
// its byte offset in s2, the record in s1, s0 (the track, then the forward test); the frame holds
// the mode records' copies at +0x24..+0x5F. Entries: 0x09a603a4 the area record loop, 0x09a60470
// the end of step 0 (area_play_begin), 0x09a604b4 step 1 (area_play_frame), 0x09a609b8 the shared
// return (ra reloaded by the jumper).
constexpr kit::frame_layout AREA_PLAY_MODE_FRAME{
    96, {{R_RA, 0x1C}, {R_S4, 0x18}, {R_S3, 0x14}, {R_S2, 0x10}, {R_S1, 0xC}, {R_S0, 0x8}}};
KIT_ENTRIES(area_play_mode, inner(0x09a603a4), inner(0x09a60470), inner(0x09a604b4), inner(0x09a609b8));
KIT_BODY(area_play_mode) {
  KIT_BEGIN(area_play_mode);
  KIT_FRAME_OPEN(AREA_PLAY_MODE_FRAME);
  reg(R_S4) = reg(R_A0);
  // Step 0 runs the set-up and then falls into its first frame, step 1 goes straight to the frame,
  // and any other step returns without doing anything.
  if (word(task() + GAME_TASK_STEP) == 1) goto play_frame;
  if (word(task() + GAME_TASK_STEP) != 0) goto leave;

  // Step 0: the fade, the music the controller asks for, the area's sound set.
  reg(R_A0) = word(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::screen_fade_start_black);
  reg(R_A0) = task();
  KIT_CALL_NOADDR(2, music_start_ready);
  // When the music may not start, nothing is played and NO_TRACK is recorded as the playing track
  // below.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = music();
    reg(R_A1) = NO_TRACK;
    KIT_CALL_NOADDR(3, eboot::sound_record_halfword12_equals);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = music();
      KIT_CALL_NOADDR(4, eboot::sound_record_halfword12_get);
      // Kept in s0 because the requested track is needed after several more calls, which overwrite
      // v0.
      reg(R_S0) = reg(R_V0) & 0xFFFF;
      reg(R_A0) = music();
      KIT_CALL_NOADDR(5, eboot::sound_record_halfword8_get);
      if ((reg(R_V0) & 0xFFFF) == reg(R_S0)) {
        // The same track: stream entry 0 taken up again and brought back to the stored volume.
        reg(R_A0) = sound_manager();
        reg(R_A1) = 0;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(6, eboot::sound_slot_flag60_set);
        reg(R_A0) = music();
        KIT_CALL_NOADDR(7, eboot::sound_record_word16_get);
        // The stored volume comes back in v0 and has to be moved before the other arguments are
        // followed by the next call.
        reg(R_A3) = reg(R_V0);
        reg(R_A0) = sound_manager();
        reg(R_A1) = CHANNEL_MUSIC;
        reg(R_A2) = FADE_IN_FRAMES;
        KIT_CALL_NOADDR(8, eboot::sound_request_object_d94);
      } else {
        reg(R_A0) = music();
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(9, eboot::track_starts_direct);
        // Saved in s1 because the volume read that follows replaces v0.
        reg(R_S1) = reg(R_V0) & 0xFF;
        reg(R_A0) = music();
        KIT_CALL_NOADDR(10, eboot::sound_record_word16_get);
        // Shared by both ways of starting the track. v0 still holds the volume: a direct start
        // takes it in a3, the other takes 4 ramp frames in a3 and the volume in t0.
        reg(R_A0) = sound_manager();
        reg(R_A1) = CHANNEL_MUSIC;
        reg(R_A2) = reg(R_S0);
        if (reg(R_S1) == 1) {
          reg(R_A3) = reg(R_V0);
          KIT_CALL_NOADDR(11, eboot::sound_request_queue);
        } else {
          reg(R_A3) = RAMP_FRAMES;
          reg(R_T0) = reg(R_V0);
          KIT_CALL_NOADDR(12, eboot::sound_request_object_b);
        }
      }
    }
    // Also reached when no track was requested; the value read is then 0xFFFF, so the playing
    // track is recorded as none.
    reg(R_A0) = music();
    KIT_CALL_NOADDR(13, eboot::sound_record_halfword12_get);
    reg(R_A1) = reg(R_V0);
  } else {
    reg(R_A1) = NO_TRACK;
  }
  reg(R_A0) = music();
  // Playing and requested tracks are now equal if the start was allowed. area_music_start compares
  // the same two halfwords to choose between stopping the stream and its keep decision.
  KIT_CALL_NOADDR(14, eboot::sound_record_halfword8_set);
  reg(R_A0) = sound_manager();
  reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
  KIT_CALL_NOADDR(15, eboot::area_sound_effect_apply);
  // Every area record of the stage to game_sub; the count is asked again after each record.
  reg(R_S3) = 0;
  reg(R_A0) = stage();
  KIT_CALL_TO_NOADDR(16, stage_slot(AREA_OBJECT_VT_SPAWN_COUNT));
  // The loop below tests its condition at the end, so a count of zero or less has to be turned
  // away here.
  if (kit::slt(0, reg(R_V0))) {
    // s2 is the byte offset that belongs to index s3; both must advance together, so index 2 goes
    // with 2 * STAGE_SPAWN_RECORD_SIZE.
    reg(R_S2) = 0;
    KIT_LABEL(0x09a603a4);
    do {
      reg(R_A0) = word(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(17, eboot::status_word_bit23_test);
      reg(R_S0) = reg(R_V0) & 0xFF;
      reg(R_A0) = stage();
      KIT_CALL_TO_NOADDR(18, stage_slot(AREA_OBJECT_VT_AMBIENCE_POINT));
      // The call returns the start of the records, and the offset selects the current one. It is
      // held in s1 because the parameter call below may come in between.
      reg(R_S1) = reg(R_V0) + reg(R_S2);
      if (reg(R_S0) == 1) {
        // With the status bit set the record gets a fixed argument; otherwise the stage derives
        // one from the index-independent mode byte of the quest data.
        reg(R_A1) = FIXED_RECORD_ARGUMENT;
      } else {
        reg(R_A0) = stage();
        reg(R_A1) = psp_load_u8(word(word(PLAY_STATE_PTR) + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE);
        KIT_CALL_TO_NOADDR(19, stage_slot(AREA_OBJECT_VT_SPAWN_PARAM));
        reg(R_A1) = reg(R_V0);
      }
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(20, game_sub::managed_object_forward_a);
      reg(R_S2) += STAGE_SPAWN_RECORD_SIZE;
      reg(R_S3) += 1;
      reg(R_A0) = stage();
      KIT_CALL_TO_NOADDR(21, stage_slot(AREA_OBJECT_VT_SPAWN_COUNT));
    } while (kit::slt(reg(R_S3), reg(R_V0)));
  }
  // Drops requests left from before, which would otherwise end play in the very first frame.
  psp_store_u32(task() + GAME_TASK_REQUESTS, 0);

  KIT_LABEL(0x09a60470);  // area_play_begin
  // The counterpart of PLAY_LINK_LEAVE: state 3 with release mode 0 on the way in, state 4 with
  // release mode 1 on a change request.
  if (network_play()) {
    KIT_CALL_NOADDR(22, eboot::adhoc_link_enter_state3);
    psp_store_u8(net_link() + NET_LINK_RELEASE_MODE, 0);
  }
  psp_store_u8(task() + GAME_TASK_FADE_ON, 0);
  // Step 0 becomes 1, so later calls skip the set-up. Control runs on into the frame, and the
  // first frame of play happens in this same call.
  psp_store_u32(task() + GAME_TASK_STEP, word(task() + GAME_TASK_STEP) + 1);

play_frame:
  KIT_LABEL(0x09a604b4);  // area_play_frame: step 1
  if (network_play()) {
    // Checked before anything else in the frame: once the link has ended, the message is drawn,
    // the mode changes and no player, event or countdown step runs.
    if (psp_load_u8(net_link() + NET_LINK_ENDED) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(LINK_DOWN_TEXT_INDEX);
      KIT_CALL_NOADDR(30, eboot::game_data_table0_record);
      reg(R_A2) = reg(R_V0);
      reg(R_A0) = word(TEXT_PANEL_PTR);
      reg(R_A1) = 0x82;
      reg(R_A3) = 0x12;
      KIT_CALL_NOADDR(31, game_sub::text_panel_init);
      reg(R_A0) = word(TEXT_PANEL_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(32, game_sub::record_byte5_set);
      reg(R_A0) = word(TEXT_PANEL_PTR);
      KIT_CALL_NOADDR(33, game_sub::text_panel_draw);
      TASK_MODE_CHANGE(34, task(), MODE_LINK_LOST, FRAME_LINK_LOST);
      goto leave;
    }
    reg(R_A0) = net_link();
    KIT_CALL_NOADDR(35, eboot::adhoc_wlan_switch_check);
    reg(R_A0) = net_link();
    KIT_CALL_NOADDR(36, eboot::adhoc_members_check);
  }
  // The flag holds back only the task's own frame; the event step and the checks after it still
  // run.
  if (psp_load_u8(game_state() + GAME_STATE_LONG_ENDING) == 0) {
    reg(R_A0) = task();
    KIT_CALL_NOADDR(37, task_frame_run);
  }
  reg(R_A0) = word(EVENT_OBJECT_PTR);
  KIT_CALL_NOADDR(38, eboot::obj06c_frame_step);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(39, eboot::save_flag_6af1a_test);
  // Leaving here also holds the countdown and the buffer request. Change requests are not lost,
  // since their bits stay set in the task until a later frame gets this far.
  if ((reg(R_V0) & 0xFF) == 1) goto leave;  // paused
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(40, eboot::local_player_step);
  if (psp_load_u8(game_state() + GAME_STATE_REQUEST_BYTE) == RENDER_BUFFER_WANTED) {
    reg(R_A0) = word(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = RESOURCE_BUFFER_KIND;
    reg(R_A2) = RESOURCE_BUFFER_SIZE;
    KIT_CALL_NOADDR(41, eboot::res_registry_alloc);
    // Stored in the menu context first, because the render request below reads the pointer back
    // from there.
    psp_store_u32(word(MENU_CONTEXT_PTR) + MENU_CONTEXT_RENDER_BUFFER, reg(R_V0));
    reg(R_A0) = word(RENDER_SYSTEM_PTR);
    reg(R_A1) = word(word(MENU_CONTEXT_PTR) + MENU_CONTEXT_RENDER_BUFFER);
    reg(R_A2) = RENDER_BUFFER_MODE;
    KIT_CALL_NOADDR(42, eboot::render_buffer_request);
    psp_store_u8(game_state() + GAME_STATE_REQUEST_BYTE, RENDER_BUFFER_REQUESTED);
  }
  // The kind test.
  reg(R_A0) = game_state();
  reg(R_A1) = KIND_TEST_SELECTOR;
  KIT_CALL_NOADDR(43, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) {
    // This exit alone puts the step back to 0; if it is still 0 when this routine is next called,
    // the whole set-up runs again.
    psp_store_u32(task() + GAME_TASK_STEP, 0);
    TASK_MODE_CHANGE(44, task(), MODE_KIND_TEST, FRAME_KIND_TEST);
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(45, eboot::player_table_get);
    // The table can return no player for the index, and then there is nothing to clear.
    if (reg(R_V0) != 0) clear_player_fields(reg(R_V0));
    goto leave;
  }
  // The end countdown: over, quiet, or skipped with circle.
  if (psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) != 0) {
    {
      // Counts down before the test below and stops at zero. A count of 18 becomes 17 and play
      // goes on; 17 becomes 16 and play ends.
      const u32 at = game_state() + GAME_STATE_COUNTDOWN;
      if (kit::slt(0, word(at))) psp_store_u32(at, word(at) - 1);
    }
    if (psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 0 ||
        kit::slt(word(game_state() + GAME_STATE_COUNTDOWN), COUNTDOWN_FADE_LIMIT) ||
        (word(PAD_PRESSED_WORD) & BUTTON_CIRCLE) != 0) {
      // Picture and sound are given the same 16 frames, so they fade together while the next mode
      // takes over.
      reg(R_A0) = word(SCREEN_FADE_PTR);
      reg(R_A1) = FADE_FRAMES;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(46, eboot::screen_fade_start_black);
      reg(R_A0) = sound_manager();
      reg(R_A1) = FADE_FRAMES;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(47, eboot::voice_channels_op_a);
      reg(R_A0) = sound_manager();
      reg(R_A1) = FADE_FRAMES;
      KIT_CALL_NOADDR(48, eboot::sound_entry_set_pair_twice);
      TASK_MODE_CHANGE(49, task(), MODE_END_COUNTDOWN, FRAME_END_COUNTDOWN);
      goto leave;
    }
  }
  // The change requests: the second wins over the area change.
  if ((word(task() + GAME_TASK_REQUESTS) & GAME_TASK_REQUEST_SECOND_CHANGE) != 0) {
    // Tested first and left by goto, so an area change requested in the same frame is not looked
    // at.
    TASK_MODE_CHANGE(50, task(), MODE_SECOND_CHANGE, FRAME_SECOND_CHANGE);
    PLAY_LINK_LEAVE(51);
    goto leave;
  }
  if ((word(task() + GAME_TASK_REQUESTS) & GAME_TASK_REQUEST_AREA_CHANGE) != 0) {
    {
      // The exit zone's target is copied into the task before the player is told, because the
      // report below receives the address of these task fields and not the zone's.
      const u32 zone = word(task() + GAME_TASK_ZONE);
      psp_store_u16(task() + GAME_TASK_TARGET_AREA, psp_load_u16(zone + EXIT_ZONE_TARGET_AREA));
      // The three coordinates are moved as raw words, which keeps their bits unchanged.
      for (u32 i = 0; i < 3; ++i) psp_store_u32(task() + GAME_TASK_TARGET_X + 4 * i, word(zone + EXIT_ZONE_TARGET_POSITION + 4 * i));
      psp_store_u16(task() + GAME_TASK_TARGET_YAW, psp_load_u16(zone + EXIT_ZONE_TARGET_YAW));
    }
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(52, eboot::player_table_get);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = PLAYER_PLACE_CHANGE;
    reg(R_A2) = 0;
    reg(R_A3) = task() + GAME_TASK_TARGET_AREA;
    reg(R_T0) = 0;
    // The function comes from the player's own table, read through a0, so a0 must already hold the
    // player when this line is reached.
    KIT_CALL_TO_NOADDR(53, word(word(reg(R_A0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
    TASK_MODE_CHANGE(54, task(), MODE_AREA_CHANGE, FRAME_AREA_CHANGE);
    PLAY_LINK_LEAVE(55);
  }

leave:
  // ra is reloaded ahead of the label because code that enters at 0x09a609b8 has already done so;
  // the close after it restores the other saved registers and releases the frame.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a609b8);  // area_play_return: ra already reloaded
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef PLAY_LINK_LEAVE

}  // namespace game::game_task
