// The scene handler that rebuilds the lobby for layouts 6 and 7 behind a black cover, plays the
// jingle until the activity's target or a skip, and then settles the records: the slot records
// in state 5 go to the activity and the stored records with flag 0x20 are removed. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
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

constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 REBUILD_MODE = 39;
constexpr u32 LAYOUT_SIX = 6;
constexpr u32 REBUILD_PHASE = 7;
constexpr u32 VOICE_CHANNELS_VALUE = 8;
constexpr u32 REBUILD_CAMERA = 95;
constexpr u32 JINGLE_SLOT = 1, JINGLE = 6645;
constexpr u32 SLOT_BYTES = 112, LAST_SLOT = 4, SLOT_TAKEN = 5;
constexpr u32 STORED_RECORDS = 13, STORED_BYTES = 112, STORED_DROP = 0x20;
// The LobbyContext's sub-record whose slot record layout 6 closes.
constexpr u32 FULL_FRAME_STEPS = 2;

u32 step() { return psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_STEP, step); }
void black_args(u32 frames, u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = frames;
  reg(R_A2) = mode;
}

}  // namespace

// 0x09a74330 lobby_scene_layout67_sequence: a skip press is noted every frame; step 0 covers and
// fades the music out; step 1, once covered, rebuilds the characters for the layout (layout 6
// closes the sub-record's slot first), uncovers, camera 95 and jingle 6645; step 2 waits for the
// activity's target or a skip and covers; step 3, once covered, takes the state-5 slot records
// (from 0x09a745c8, s1 the slot from 4 down, s0 its offset), removes the stored records with flag
// 0x20 (from 0x09a74610, s2 the record, s1 its offset) and hands over. The frame after the step
// (0x09a74734 reads the step, 0x09a74738 has it in v0) is the scene frame below step 2, the
// reduced one otherwise. 48-byte frame: s0 +12, s1 +16, s2 +20, s3 (the controller) +24, ra +28,
// the constant copied to +32.
constexpr kit::frame_layout LOBBY_SCENE_LAYOUT67_SEQUENCE_FRAME{
    48, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(lobby_scene_layout67_sequence, inner(0x09a745c8), inner(0x09a74610), inner(0x09a74734),
            inner(0x09a74738));
KIT_BODY(lobby_scene_layout67_sequence) {
  KIT_BEGIN(lobby_scene_layout67_sequence);
  KIT_FRAME_OPEN(LOBBY_SCENE_LAYOUT67_SEQUENCE_FRAME);
  reg(R_S3) = reg(R_A0);
  if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(1, ctl_skip_set);
  }
  if (step() == 3) {
    if (!scene::fade_idle()) goto tail;
    set_step(0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR_WITH(2, eboot::voice_toggle, psp_load_u32(SOUND_MANAGER_PTR));
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR_WITH(3, eboot::voice_channels_op_b, psp_load_u32(SOUND_MANAGER_PTR));
    psp_store_u8(reg(R_S3) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
    reg(R_S1) = LAST_SLOT;
    reg(R_S0) = LAST_SLOT * SLOT_BYTES;
    do {
      KIT_LABEL(0x09a745c8);
      if (kit::sext8(psp_load_u8(kit::add(game_state() + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_STATE,
                                          reg(R_S0)))) == SLOT_TAKEN) {
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR_WITH(5, game_sub::activity_slot_take, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      }
      reg(R_S0) = kit::sub(reg(R_S0), SLOT_BYTES);
      reg(R_S1) = kit::sub(reg(R_S1), 1);
    } while (kit::slt(reg(R_S1), 0) == 0);
    reg(R_S2) = 0;
    reg(R_S1) = 0;
    do {
      KIT_LABEL(0x09a74610);
      if ((psp_load_u8(kit::add(game_state() + GAME_STATE_SAVED_RECORDS, reg(R_S1))) & STORED_DROP) != 0) {
        reg(R_A0) = kit::add(game_state() + GAME_STATE_SAVED_RECORDS, reg(R_S1));
        reg(R_A1) = 0;
        reg(R_A2) = STORED_BYTES;
        KIT_CALL_NOADDR(6, eboot::memset);
        {
          const u32 bits = game_state() + GAME_STATE_RECORD_BITS;
          psp_store_u16(bits, psp_load_u16(bits) & ~kit::sll(1, reg(R_S2)));
          psp_store_u32(game_state() + GAME_STATE_RECORD_PAIRS + LEARNT_ABILITY_MASK_SIZE * reg(R_S2) + LEARNT_ABILITY_MASK_LOW, 0);
          psp_store_u32(game_state() + GAME_STATE_RECORD_PAIRS + LEARNT_ABILITY_MASK_SIZE * reg(R_S2) + LEARNT_ABILITY_MASK_HIGH, 0);
        }
        KIT_CALL_NOADDR_WITH(7, game_sub::game_state_record_clear, psp_load_u32(GAME_SUB_RECORDS_PTR));
      }
      reg(R_S1) = kit::add(reg(R_S1), STORED_BYTES);
      reg(R_S2) = kit::add(reg(R_S2), 1);
    } while (kit::slt(reg(R_S2), STORED_RECORDS) != 0);
    KIT_CALL_NOADDR_WITH(8, game_sub::game_state_record_clear, psp_load_u32(GAME_SUB_RECORDS_PTR));
    SCENE_INSTALL(9, R_S3, SETTLED_HANDLER, 32);
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(10, game_sub::activity_target_reached, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if ((reg(R_V0) & 0xFF) != 1) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(11, ctl_skip_get);
    }
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A1) = JINGLE_SLOT;
      KIT_CALL_NOADDR_WITH(12, eboot::sound_record_reset, psp_load_u32(SOUND_MANAGER_PTR));
      black_args(8, 1);
      KIT_CALL_NOADDR(13, eboot::screen_fade_start_black);
      set_step(3);
    }
  } else if (step() == 1) {
    if (!scene::fade_idle()) goto tail;
    reg(R_A1) = REBUILD_PHASE;
    KIT_CALL_NOADDR_WITH(14, game_sub::activity_phase_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(15, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    if (psp_load_u32(game_state() + GAME_STATE_ROSTER_MODE) == LAYOUT_SIX) {
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE32_SCREEN;
      KIT_CALL_NOADDR(16, lobby_sub_record_close5);
    }
    KIT_CALL_NOADDR_WITH(17, game_sub::activity_prepare, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR_WITH(18, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    black_args(16, 0);
    KIT_CALL_NOADDR(19, eboot::screen_fade_start_black);
    reg(R_A1) = REBUILD_CAMERA;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR_WITH(20, eboot::camera_request, psp_load_u32(CAMERA_PTR));
    reg(R_A1) = JINGLE_SLOT;
    reg(R_A2) = JINGLE;
    KIT_CALL_NOADDR_WITH(21, eboot::sound_play_by_category, psp_load_u32(SOUND_MANAGER_PTR));
    set_step(2);
  } else if (step() == 0) {
    psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, REBUILD_MODE);
    psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 1);
    black_args(8, 1);
    KIT_CALL_NOADDR(22, eboot::screen_fade_start_black);
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR_WITH(23, eboot::sound_slot_fade_out, psp_load_u32(SOUND_MANAGER_PTR));
    KIT_CALL_NOADDR_WITH(24, game_sub::activity_flag101_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    reg(R_A1) = VOICE_CHANNELS_VALUE;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR_WITH(25, eboot::voice_channels_op_a, psp_load_u32(SOUND_MANAGER_PTR));
    set_step(1);
  }
tail:
  KIT_LABEL(0x09a74734);
  reg(R_V0) = step();
  KIT_LABEL(0x09a74738);
  if (kit::slt(reg(R_V0), FULL_FRAME_STEPS) != 0) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(26, lobby_scene_frame_common);
  } else {
    SCENE_REDUCED_FRAME(27);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
