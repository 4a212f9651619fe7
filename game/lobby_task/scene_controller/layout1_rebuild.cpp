// The scene handler that brings the lobby back to layout 1 behind a cover: the slot records
// moved from state 1 to 3, the lobby characters made anew, the area music back, a marker on
// the own character, the uncover, and once uncovered the scene mode cleared and the hand-over.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SLOTS = 5, SLOT_BYTES = 112;
constexpr u32 SLOT_PRESENT = 1, SLOT_JOINED = 3;
constexpr u32 LAYOUT_ONE = 1;
// The activity's byte that says the lobby was rebuilt.
constexpr u32 MARKER_KIND = 1;
constexpr u32 FROM_BLACK = 10, FROM_WHITE = 11;

u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 music_record() { return psp_load_u32(SOUND_OBJECT_PTR); }
void own_player_args() {
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
}
// The slot records in state a1 (signed) take state a0; a3 the record's offset, t0 the record.
void move_slot_states() {
  while (kit::slt(reg(R_T0), SLOTS) != 0) {
    const u32 state = kit::add(game_state() + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_STATE, reg(R_A3));
    if (kit::sext8(psp_load_u8(state)) == reg(R_A1)) psp_store_u8(state, reg(R_A0));
    reg(R_A3) = kit::add(reg(R_A3), SLOT_BYTES);
    reg(R_T0) = kit::add(reg(R_T0), 1);
  }
}
void slot_state_args() {
  reg(R_A0) = SLOT_JOINED;
  reg(R_A1) = SLOT_PRESENT;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
}

}  // namespace

// The rebuild after the slot states: layout 1, the activity prepared, the characters made for
// the area.
#define REBUILD(N)                                                                            \
  psp_store_u32(game_state() + GAME_STATE_ROSTER_MODE, LAYOUT_ONE);                           \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::activity_prepare, psp_load_u32(RANK_SKIP_OBJECT_PTR)); \
  reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);                                \
  KIT_CALL_NOADDR_WITH(N##1, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR))

// The area music started again in slot 0 (its id held in s1 over the level's read) and noted as
// the music last started.
#define MUSIC_RESTART(N)                                             \
  reg(R_A0) = music_record();                                        \
  KIT_CALL_NOADDR(N##0, eboot::sound_record_halfword12_get);         \
  reg(R_S1) = reg(R_V0);                                             \
  reg(R_A0) = music_record();                                        \
  KIT_CALL_NOADDR(N##1, eboot::sound_record_word16_get);             \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                       \
  reg(R_A1) = 0;                                                     \
  reg(R_A2) = reg(R_S1);                                             \
  reg(R_A3) = reg(R_V0);                                             \
  KIT_CALL_NOADDR(N##2, eboot::sound_slot_play_scaled);              \
  reg(R_A0) = music_record();                                        \
  KIT_CALL_NOADDR(N##3, eboot::sound_record_halfword12_get);         \
  reg(R_A1) = reg(R_V0);                                             \
  reg(R_A0) = music_record();                                        \
  KIT_CALL_NOADDR(N##4, eboot::sound_record_halfword8_set)

// The class-0x01 marker on the own character.
#define OWN_MARKER(N)                                      \
  own_player_args();                                       \
  KIT_CALL_NOADDR(N##0, eboot::player_table_get);          \
  reg(R_A0) = reg(R_V0);                                   \
  reg(R_A1) = MARKER_KIND;                                 \
  KIT_CALL_NOADDR(N##1, game_sub::spawn_class01_on_entity)

// 0x09a747f0 lobby_scene_layout1_rebuild: step 0 (the screen covered) cleans the objects,
// rebuilds and fades the music back in when slot 0 still plays (else restarts it), then
// uncovers; steps 10 and 11 rebuild, always restart the music and uncover from black or white;
// step 1, once uncovered, clears the scene mode and hands over. Every call ends with the scene
// frame. 32-byte frame: s0 (the controller) +4, s1 (the music id) +8, ra +12, the constant
// copied to +16. Step 0's rest runs from 0x09a74860 and steps 10/11's from 0x09a74acc (a0 = 3,
// a1 = 1, a3 = 0, t0 = 0 for the slot states), step 1 from 0x09a749b4, steps 10/11 from
// 0x09a74aac; 0x09a74c08 and 0x09a74c0c are the scene frame's exit with and without a0 = s0.
constexpr kit::frame_layout LOBBY_SCENE_LAYOUT1_REBUILD_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_layout1_rebuild, inner(0x09a74860), inner(0x09a749b4), inner(0x09a74aac),
            inner(0x09a74acc), inner(0x09a74c08), inner(0x09a74c0c));
KIT_BODY(lobby_scene_layout1_rebuild) {
  KIT_BEGIN(lobby_scene_layout1_rebuild);
  KIT_FRAME_OPEN(LOBBY_SCENE_LAYOUT1_REBUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == FROM_WHITE || step() == FROM_BLACK) goto reenter;
  if (step() == 1) goto finish;
  if (step() != 0) goto exit_s0;
  KIT_CALL_NOADDR_WITH(1, game_sub::managed_list_call_a, psp_load_u32(OBJECT_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(2, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
  slot_state_args();
  KIT_LABEL(0x09a74860);
  move_slot_states();
  REBUILD(3);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::sound_slot_busy);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(5, eboot::sound_slot_fade_in);
  } else {
    MUSIC_RESTART(6);
  }
  OWN_MARKER(7);
  psp_store_u8(psp_load_u32(RANK_SKIP_OBJECT_PTR) + LOBBY_ROSTER_REBUILT, 1);
  reg(R_A1) = 8;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR_WITH(8, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR));
  set_step(1);
  goto exit_s0;

finish:
  KIT_LABEL(0x09a749b4);  // step 1
  if (!scene::fade_idle()) goto exit_s0;
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR_WITH(9, game_sub::activity_phase_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
  if (psp_load_u8(psp_load_u32(RANK_SKIP_OBJECT_PTR) + LOBBY_ROSTER_REBUILT) == 1) {
    own_player_args();
    KIT_CALL_NOADDR(10, eboot::player_table_get);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(11, game_sub::spawn_class1a_on_entity);
  }
  KIT_CALL_NOADDR_WITH(12, eboot::area_marks_clear, psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(13, eboot::area_current_check, psp_load_u32(AREA_MANAGER_PTR));
  SCENE_HANDOVER(14, R_S0, 0, REBUILT_HANDLER, 16);
  goto exit_s0;

reenter:
  KIT_LABEL(0x09a74aac);  // steps 10 and 11
  KIT_CALL_NOADDR_WITH(15, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
  slot_state_args();
  KIT_LABEL(0x09a74acc);
  move_slot_states();
  REBUILD(16);
  MUSIC_RESTART(17);
  OWN_MARKER(18);
  if (step() == FROM_BLACK) {
    reg(R_A1) = 8;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR_WITH(19, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR));
  } else {
    reg(R_A1) = 50;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR_WITH(20, eboot::screen_fade_start_white, psp_load_u32(SCREEN_FADE_PTR));
  }
  psp_store_u8(psp_load_u32(RANK_SKIP_OBJECT_PTR) + LOBBY_ROSTER_REBUILT, 1);
  set_step(1);

exit_s0:
  KIT_LABEL(0x09a74c08);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a74c0c);
  KIT_CALL_NOADDR(21, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
