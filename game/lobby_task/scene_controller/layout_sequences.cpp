// The two six-step scene handlers that rebuild the lobby for layouts 4 and 5 behind a cover:
// cover, rebuild and uncover, wait for the activity's target, cover again (black when a record
// is due, white when none is), settle the first due record (layout 4: the first slot record in
// state 4 goes to the activity; layout 5: the first stored record with flag 0x10 is removed) and
// hand over, at once or after a 30-frame countdown. Each frame ends in the handler's tail: the
// lobby scene frame, or the reduced one while the transition runs. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/learnt_ability_mask.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STEPS = 6;
constexpr u32 LAYOUT4_COUNTED_DOWN = 0x09B03820;
constexpr u32 TAKEN_STEP = 10, COUNTED_DOWN_STEP = 11;
constexpr u32 REBUILD_MODE = 39;
constexpr u32 REBUILD_PHASE = 6;
constexpr u32 VOICE_CHANNELS_VALUE = 8;
constexpr u32 REBUILD_CAMERA = 86;
constexpr u32 MUSIC = 6641, MUSIC_RAMP = 4, MUSIC_LEVEL = 127;
constexpr u32 SLOT_RECORDS = 5, SLOT_DUE = 4;
constexpr u32 STORED_RECORDS = 13, STORED_BYTES = 112, STORED_DUE = 0x10;
constexpr u32 KEY_BYTES = 16;
constexpr u32 COUNTDOWN_FRAMES = 30;
constexpr u32 MENU_FRAME_STEP = 3;
constexpr u32 AREA_REDRAWN = 0x2;  // in AREA_OBJECT_FLAGS: cleared by the reduced frame
// The LobbyContext's sub-record whose slot record layout 4 closes.

// The 48-byte frame: s0 (the low byte: the reduced-frame flag) +0, s1 +4, s2 (the controller) +8,
// ra +12, the hand-over constant's copy +16.
constexpr u32 HANDLER_COPY = 16;

u32 step() { return psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 context() { return psp_load_u32(LOBBY_OBJECT_PTR); }
bool fade_busy() { return !scene::fade_idle(); }
u32 slot_record(u32 index) { return game_state() + GAME_STATE_ROSTER_RECORDS + kit::mul(index, ROSTER_RECORD_SIZE); }
u32 stored_record(u32 index) { return game_state() + GAME_STATE_SAVED_RECORDS + kit::mul(index, STORED_BYTES); }
u32 area_object() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT); }
void area_flag_request(u32 value) {
  psp_store_u8(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_OBJECT_FLAG_REQUEST, value);
}
void fade_args(u32 frames, u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = frames;
  reg(R_A2) = mode;
}
void sound_args(u32 a1, u32 a2) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = a1;
  reg(R_A2) = a2;
}

}  // namespace

// The 48-byte frame of both sequences: s0 +0, s1 +4, s2 (the controller) +8, ra +12.
constexpr kit::frame_layout SEQUENCE_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// Step 0: the lobby held, covered black in 8 frames and music slot 0 faded out. N##0 .. N##3.
#define COVER_STEP(N)                                                                               \
  psp_store_u32(context() + LOBBY_CONTEXT_MODE, REBUILD_MODE);                                      \
  psp_store_u8(context() + LOBBY_CONTEXT_BUSY, 1);                                                  \
  fade_args(8, 1);                                                                                  \
  KIT_CALL_NOADDR(N##0, eboot::screen_fade_start_black);                                            \
  sound_args(0, 8);                                                                                 \
  KIT_CALL_NOADDR(N##1, eboot::sound_slot_fade_out);                                                \
  KIT_CALL_NOADDR_WITH(N##2, game_sub::activity_flag101_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR)); \
  sound_args(VOICE_CHANNELS_VALUE, 0);                                                              \
  KIT_CALL_NOADDR(N##3, eboot::voice_channels_op_a);                                                \
  set_step(1)

// Step 1's first part: the activity's phase and the characters destroyed; the layout written.
#define REBUILD_START(N, LAYOUT)                                                                \
  reg(R_A1) = REBUILD_PHASE;                                                                    \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::activity_phase_set, psp_load_u32(RANK_SKIP_OBJECT_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));  \
  psp_store_u32(game_state() + GAME_STATE_ROSTER_MODE, (LAYOUT))

// Step 1's rest: the characters created for the area, uncovered in 16 frames, the music, the
// camera, the area's objects and the managed objects cleared, the voices. N##0 .. N##9.
#define REBUILD_FINISH(N)                                                                        \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::activity_prepare, psp_load_u32(RANK_SKIP_OBJECT_PTR));    \
  reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);                                   \
  KIT_CALL_NOADDR_WITH(N##1, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));        \
  fade_args(16, 0);                                                                              \
  KIT_CALL_NOADDR(N##2, eboot::screen_fade_start_black);                                         \
  sound_args(0, 0);                                                                              \
  KIT_CALL_NOADDR(N##3, eboot::music_stop);                                                      \
  sound_args(0, MUSIC);                                                                          \
  reg(R_A3) = MUSIC_RAMP;                                                                        \
  reg(R_T0) = MUSIC_LEVEL;                                                                       \
  KIT_CALL_NOADDR(N##4, eboot::music_play_fade_in);                                              \
  reg(R_A1) = REBUILD_CAMERA;                                                                    \
  reg(R_A2) = 0;                                                                                 \
  reg(R_A3) = 0;                                                                                 \
  KIT_CALL_NOADDR_WITH(N##5, eboot::camera_request, psp_load_u32(CAMERA_PTR));                   \
  KIT_CALL_NOADDR_WITH(N##6, eboot::area_records_destroy_all, psp_load_u32(AREA_MANAGER_PTR));   \
  area_flag_request(0);                                                                          \
  KIT_CALL_NOADDR_WITH(N##7, game_sub::managed_objects_clear, psp_load_u32(OBJECT_MANAGER_PTR)); \
  sound_args(0, 0);                                                                              \
  KIT_CALL_NOADDR(N##8, eboot::voice_toggle);                                                    \
  sound_args(1, 0);                                                                              \
  KIT_CALL_NOADDR(N##9, eboot::voice_channels_op_b);                                             \
  set_step(2)

// Step 2: once uncovered the activity's progress is reset.
#define UNCOVERED_STEP(N)                                                                          \
  if (!fade_busy()) {                                                                              \
    KIT_CALL_NOADDR_WITH(N, game_sub::activity_flag101_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR)); \
    set_step(3);                                                                                   \
  }

// Step 3's end, with the count of due records in a2: music slot 0 out and black over 8 frames
// when any is due, white over 50 frames when none is.
#define COVER_AGAIN(N)                                     \
  if (reg(R_A2) != 0) {                                    \
    sound_args(0, 8);                                      \
    KIT_CALL_NOADDR(N##0, eboot::sound_slot_fade_out);     \
    fade_args(8, 1);                                       \
    KIT_CALL_NOADDR(N##1, eboot::screen_fade_start_black); \
  } else {                                                 \
    fade_args(50, 1);                                      \
    KIT_CALL_NOADDR(N##2, eboot::screen_fade_start_white); \
  }                                                        \
  set_step(4)

// Step 4's common part after the search: the camera's effect reset, the area object told it is
// loaded, the area's flag request raised.
#define AREA_SETTLED(N)                                                                         \
  KIT_CALL_NOADDR_WITH(N##0, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));             \
  reg(R_A0) = area_object();                                                                    \
  KIT_CALL_TO_NOADDR(N##1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_AREA_LOADED)); \
  area_flag_request(1)

// Step 5: the countdown; at 0 or below music slot 1 fades out in 4 frames and the handler hands
// over to CONSTANT with entry step 11.
#define COUNTDOWN_STEP(N, CONSTANT)                                                                 \
  psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN,                                     \
                kit::sub(psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1));         \
  if (kit::as_signed(psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN)) <= 0) {          \
    sound_args(1, 4);                                                                               \
    KIT_CALL_NOADDR(N##0, eboot::sound_slot_fade_out);                                              \
    SCENE_HANDOVER(N##1, R_S2, COUNTED_DOWN_STEP, CONSTANT, HANDLER_COPY)                           \
  }

// The frame tail, v0 the flag: the lobby scene frame for 0, else the reduced frame with the menu
// frame in step 3 and the area object's redraw bit cleared; then the handler's return.
#define FRAME_TAIL(N)                                                                                                  \
  if ((reg(R_V0) & 0xFF) == 0) {                                                                                       \
    reg(R_A0) = reg(R_S2);                                                                                             \
    KIT_CALL_NOADDR(N##0, lobby_scene_frame);                                                                          \
  } else {                                                                                                             \
    SCENE_REDUCED_FRAME_COMMON(N##1);                                                                                  \
    if (step() == MENU_FRAME_STEP) {                                                                                   \
      KIT_CALL_NOADDR_WITH(N##2, eboot::menu_frame_run, psp_load_u32(MENU_CONTEXT_PTR));                               \
    }                                                                                                                  \
    psp_store_u32(area_object() + AREA_OBJECT_FLAGS, psp_load_u32(area_object() + AREA_OBJECT_FLAGS) & ~AREA_REDRAWN); \
  }                                                                                                                    \
  KIT_FRAME_RETURN()

// 0x09a73660 lobby_scene_layout4_sequence: a0 the controller. Steps 0..5 through the table at
// 0x09b0e758; any other step only runs the scene frame.
KIT_ENTRIES(lobby_scene_layout4_sequence, inner(0x09a736a4), inner(0x09a73718), inner(0x09a73878),
            inner(0x09a738cc), inner(0x09a738fc), inner(0x09a73984), inner(0x09a739c8), inner(0x09a73b9c),
            inner(0x09a73c18), inner(0x09a73c1c));
KIT_BODY(lobby_scene_layout4_sequence) {
  KIT_BEGIN(lobby_scene_layout4_sequence);
  KIT_FRAME_OPEN(SEQUENCE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = 0;
  if (step() >= STEPS) goto tail_from_flag;
  KIT_JUMP(psp_load_u32(LAYOUT4_STEPS + 4 * step()));

  KIT_LABEL(0x09a736a4);  // layout4_cover_step
  COVER_STEP(99);
  goto tail_from_flag;

  KIT_LABEL(0x09a73718);  // layout4_rebuild_step
  if (fade_busy()) goto tail_from_flag;
  REBUILD_START(2, 4);
  reg(R_A0) = kit::add(context(), LOBBY_CONTEXT_MODE32_SCREEN);
  KIT_CALL_NOADDR(3, roster_commit_mark_4);
  REBUILD_FINISH(4);
  reg(R_S0) = 1;
  goto tail_from_flag;

  KIT_LABEL(0x09a73878);  // layout4_uncovered_step
  UNCOVERED_STEP(5);
  reg(R_S0) = 1;
  goto tail_from_flag;

  KIT_LABEL(0x09a738cc);  // layout4_wait_target_step
  reg(R_S0) = 1;
  KIT_CALL_NOADDR_WITH(6, game_sub::activity_target_reached, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if ((reg(R_V0) & 0xFF) != 1) goto tail_from_flag;
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_V1) = SLOT_DUE;
  do {
    KIT_LABEL(0x09a738fc);  // layout4_count_state4: a1 the record, a2 the count
    if (psp_load_u8(slot_record(reg(R_A1)) + ROSTER_RECORD_STATE) == reg(R_V1)) reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_A1) = kit::add(reg(R_A1), 1);
  } while (kit::slt(reg(R_A1), SLOT_RECORDS) != 0);
  COVER_AGAIN(7);
  goto tail_from_flag;

  KIT_LABEL(0x09a73984);  // layout4_wait_cover_step
  reg(R_S0) = 1;
  if (fade_busy()) goto tail_from_flag;
  reg(R_A0) = game_state();
  reg(R_S1) = 0;
  reg(R_S0) = 0;
  reg(R_V1) = SLOT_DUE;
  do {
    KIT_LABEL(0x09a739c8);  // layout4_find_state4: s1 the record, s0 the found flag
    if (psp_load_u8(slot_record(reg(R_S1)) + ROSTER_RECORD_STATE) == reg(R_V1)) {
      reg(R_S0) = 1;
      break;
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), SLOT_RECORDS) != 0);
  if (reg(R_S0) != 0) {
    // The found record was the selected one: the selection ends.
    if (psp_load_u8(game_state() + GAME_STATE_OWN_MEMBER_FLAG) == 1 &&
        psp_load_u8(slot_record(reg(R_S1)) + ROSTER_RECORD_STATE) != 0 &&
        kit::sext8(psp_load_u8(game_state() + GAME_STATE_OWN_MEMBER_INDEX)) != 0xFFFFFFFF) {
      reg(R_A0) = slot_record(reg(R_S1)) + ROSTER_RECORD_IDENTITY;
      reg(R_A1) = slot_record(kit::sext8(psp_load_u8(game_state() + GAME_STATE_OWN_MEMBER_INDEX))) + ROSTER_RECORD_IDENTITY;
      reg(R_A2) = KEY_BYTES;
      KIT_CALL_NOADDR(8, eboot::memcmp);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(9, eboot::entry_select_state_reset, psp_load_u32(GAME_STATE_PTR));
      }
    }
    reg(R_A1) = slot_record(reg(R_S1));
    KIT_CALL_NOADDR_WITH(10, eboot::entry_select_drop_on_key, psp_load_u32(GAME_STATE_PTR));
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR_WITH(11, game_sub::roster_member_remove, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  }
  AREA_SETTLED(12);
  if (reg(R_S0) != 0) {
    SCENE_HANDOVER(13, R_S2, TAKEN_STEP, LAYOUT4_TAKEN, HANDLER_COPY)
  } else {
    psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, COUNTDOWN_FRAMES);
    set_step(5);
  }
  reg(R_S0) = 1;
  goto tail_from_flag;

  KIT_LABEL(0x09a73b9c);  // layout4_countdown_step
  reg(R_S0) = 1;
  COUNTDOWN_STEP(14, LAYOUT4_COUNTED_DOWN)

tail_from_flag:
  KIT_LABEL(0x09a73c18);  // handler_tail_from_flag
  reg(R_V0) = reg(R_S0) & 0xFF;
  KIT_LABEL(0x09a73c1c);  // handler_frame_tail: v0 the flag
  FRAME_TAIL(15);
  KIT_END();
}

// 0x09a73cf0 lobby_scene_layout5_sequence: a0 the controller. Steps 0..5 through the table at
// 0x09b0e770; any other step only runs the scene frame.
KIT_ENTRIES(lobby_scene_layout5_sequence, inner(0x09a73d34), inner(0x09a73da8), inner(0x09a73ef4),
            inner(0x09a73f48), inner(0x09a73f74), inner(0x09a74000), inner(0x09a74044), inner(0x09a741dc),
            inner(0x09a74258), inner(0x09a7425c));
KIT_BODY(lobby_scene_layout5_sequence) {
  KIT_BEGIN(lobby_scene_layout5_sequence);
  KIT_FRAME_OPEN(SEQUENCE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = 0;
  if (step() >= STEPS) goto tail_from_flag;
  KIT_JUMP(psp_load_u32(LAYOUT5_STEPS + 4 * step()));

  KIT_LABEL(0x09a73d34);  // layout5_cover_step
  COVER_STEP(99);
  goto tail_from_flag;

  KIT_LABEL(0x09a73da8);  // layout5_rebuild_step
  if (fade_busy()) goto tail_from_flag;
  REBUILD_START(2, 5);
  REBUILD_FINISH(4);
  reg(R_S0) = 1;
  goto tail_from_flag;

  KIT_LABEL(0x09a73ef4);  // layout5_uncovered_step
  UNCOVERED_STEP(5);
  reg(R_S0) = 1;
  goto tail_from_flag;

  KIT_LABEL(0x09a73f48);  // layout5_wait_target_step
  reg(R_S0) = 1;
  KIT_CALL_NOADDR_WITH(6, game_sub::activity_target_reached, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  if ((reg(R_V0) & 0xFF) != 1) goto tail_from_flag;
  reg(R_V1) = game_state();
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  do {
    KIT_LABEL(0x09a73f74);  // layout5_count_flag10: a0 the record, a1 the count
    if ((psp_load_u8(stored_record(reg(R_A0))) & STORED_DUE) != 0) reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_A0) = kit::add(reg(R_A0), 1);
  } while (kit::slt(reg(R_A0), STORED_RECORDS) != 0);
  reg(R_A2) = reg(R_A1);
  COVER_AGAIN(7);
  goto tail_from_flag;

  KIT_LABEL(0x09a74000);  // layout5_wait_cover_step
  reg(R_S0) = 1;
  if (fade_busy()) goto tail_from_flag;
  reg(R_V1) = game_state();
  reg(R_A0) = reg(R_V1);
  reg(R_S1) = 0;
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x09a74044);  // layout5_take_flag10: s1 the record, s0 the found flag
    if ((psp_load_u8(stored_record(reg(R_S1))) & STORED_DUE) != 0) {
      reg(R_A0) = stored_record(reg(R_S1));
      reg(R_A1) = 0;
      reg(R_A2) = STORED_BYTES;
      KIT_CALL_NOADDR(8, eboot::memset);
      psp_store_u16(game_state() + GAME_STATE_RECORD_BITS,
                    psp_load_u16(game_state() + GAME_STATE_RECORD_BITS) & ~kit::sll(1, reg(R_S1)));
      psp_store_u32(game_state() + GAME_STATE_RECORD_PAIRS + LEARNT_ABILITY_MASK_SIZE * reg(R_S1) + LEARNT_ABILITY_MASK_LOW, 0);
      psp_store_u32(game_state() + GAME_STATE_RECORD_PAIRS + LEARNT_ABILITY_MASK_SIZE * reg(R_S1) + LEARNT_ABILITY_MASK_HIGH, 0);
      KIT_CALL_NOADDR_WITH(9, game_sub::game_state_record_clear, psp_load_u32(GAME_SUB_RECORDS_PTR));
      reg(R_S0) = 1;
      break;
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), STORED_RECORDS) != 0);
  AREA_SETTLED(10);
  if (reg(R_S0) != 0) {
    set_step(TAKEN_STEP);
    KIT_CALL_NOADDR_WITH(11, game_sub::game_state_record_clear, psp_load_u32(GAME_SUB_RECORDS_PTR));
    SCENE_INSTALL(12, R_S2, LAYOUT5_TAKEN, HANDLER_COPY)
  } else {
    psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, COUNTDOWN_FRAMES);
    set_step(5);
  }
  reg(R_S0) = 1;
  goto tail_from_flag;

  KIT_LABEL(0x09a741dc);  // layout5_countdown_step
  reg(R_S0) = 1;
  COUNTDOWN_STEP(13, LAYOUT5_COUNTED_DOWN)

tail_from_flag:
  KIT_LABEL(0x09a74258);  // layout5_tail_from_flag
  reg(R_V0) = reg(R_S0) & 0xFF;
  KIT_LABEL(0x09a7425c);  // layout5_frame_tail: v0 the flag
  FRAME_TAIL(14);
  KIT_END();
}

}  // namespace game::lobby_task
