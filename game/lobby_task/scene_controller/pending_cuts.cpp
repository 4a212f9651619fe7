// The player of the lobby's pending camera cuts: each cut the event record asks for and the
// player has not seen is shown as its camera request, marked seen, and the screen covered
// between cuts; cut 1 brings its own music and an effect timeline. The shared 32-byte ending of
// the scene step routines closes the handler. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STEPS = 6;
constexpr u32 CUTS_MODE = 54;
constexpr u32 FIRST_CUT_CAMERA = 96;
constexpr u32 NO_CUT = 0xFFFFFFFFu;
constexpr u32 MUSIC_CUT = 1;
constexpr u32 CUT_MUSIC = 6457, AFTER_CUT_MUSIC = 6647, CUT_MUSIC_FRAMES = 4, CUT_MUSIC_LEVEL = 127;
constexpr u32 NO_MUSIC = 0xFFFF, NO_MUSIC_INDEX = 0xFF;
constexpr u32 MUSIC_SLOT = 0, CUT_SLOT = 1;
constexpr u32 CUT_STILL_PLAYING = 1;
// The cut-1 timeline's record parameters in this overlay's data.
constexpr u32 KIND3 = 3;
constexpr f32 RECORD_SCALE = 1.0f;

u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
u32 music_record() { return psp_load_u32(SOUND_OBJECT_PTR); }
void fade_args(u32 frames, u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = frames;
  reg(R_A2) = mode;
}
void camera_args(u32 code) {
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = code;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
void slot_music_args(u32 slot, u32 sound) {
  reg(R_A0) = sound_manager();
  reg(R_A1) = slot;
  reg(R_A2) = sound;
  reg(R_A3) = CUT_MUSIC_FRAMES;
  reg(R_T0) = CUT_MUSIC_LEVEL;
}
u32 music_index() { return psp_load_u8(CUT_MUSIC_INDEX); }

// The timeline's records of one frame: the descriptors made first, then the kind-3 records, and
// the counts of the two record kinds that the loops make.
struct TimelineFrame {
  u32 frame;
  u32 descriptors[3];
  u32 kind3, first, second;
};
constexpr TimelineFrame TIMELINE[] = {
    {95, {0x09B03AB0}, 0, 0, 0},
    {113, {}, 1, 0, 0},
    {140, {0x09B03AF0, 0x09B03B30}, 0, 0, 0},
    {150, {}, 1, 0, 0}, {152, {}, 1, 0, 0},
    {170, {0x09B03B70, 0x09B03BB0, 0x09B03BF0}, 0, 0, 0},
    {180, {}, 1, 0, 0}, {182, {}, 1, 0, 0}, {184, {}, 1, 0, 0}, {186, {}, 1, 0, 0},
    {190, {}, 2, 2, 2}, {195, {}, 2, 2, 2}, {200, {}, 2, 2, 2}, {205, {}, 2, 2, 2}, {210, {}, 2, 2, 2},
    {215, {}, 2, 2, 2},
    {220, {}, 0, 2, 2}, {224, {}, 0, 2, 2}, {228, {}, 0, 2, 2}, {232, {}, 0, 2, 2}, {236, {}, 0, 2, 2},
    {240, {}, 0, 2, 2}, {244, {}, 0, 2, 2},
    {248, {}, 0, 3, 3}, {252, {}, 0, 3, 3}, {258, {}, 0, 3, 3}, {260, {}, 0, 3, 3}, {264, {}, 0, 3, 3},
    {268, {}, 0, 3, 3},
    {272, {}, 0, 3, 4}, {276, {}, 0, 3, 4}, {280, {}, 0, 3, 4}, {284, {}, 0, 3, 4}, {288, {}, 0, 3, 4},
    {290, {}, 0, 3, 4},
    {292, {}, 0, 0, 5}, {293, {}, 0, 0, 5}, {294, {}, 0, 0, 5}, {295, {}, 0, 0, 5}, {296, {}, 0, 0, 5},
    {300, {}, 0, 0, 2}, {302, {}, 0, 0, 2}, {304, {}, 0, 0, 2}, {307, {}, 0, 0, 2}, {310, {}, 0, 0, 2},
    {313, {}, 0, 0, 2}, {317, {}, 0, 0, 2}, {321, {}, 0, 0, 2},
};
constexpr TimelineFrame NOTHING = {0, {}, 0, 0, 0};

const TimelineFrame& timeline_frame(u32 frame) {
  for (const TimelineFrame& t : TIMELINE)
    if (t.frame == frame) return t;
  return NOTHING;
}

// a0..a3 and f12 for a record of kind `kind` with byte `byte` and its parameter block.
void record_args(u32 kind, u32 byte, u32 block) {
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = kind;
  reg(R_A2) = byte;
  reg(R_A3) = block;
  guest_regs.f[12] = RECORD_SCALE;
}

}  // namespace

// The area's wanted music started in slot 0 at its level, the wanted id held in s1 over the
// level's read.
#define START_AREA_MUSIC(N)                                           \
  reg(R_A0) = music_record();                                         \
  KIT_CALL_NOADDR(N##0, eboot::sound_record_halfword12_get);          \
  reg(R_S1) = reg(R_V0);                                              \
  reg(R_A0) = music_record();                                         \
  KIT_CALL_NOADDR(N##1, eboot::sound_record_word16_get);              \
  reg(R_A0) = sound_manager();                                        \
  reg(R_A1) = MUSIC_SLOT;                                             \
  reg(R_A2) = reg(R_S1);                                              \
  reg(R_A3) = reg(R_V0);                                              \
  KIT_CALL_NOADDR(N##2, eboot::sound_slot_play_scaled)

// 0x09a77f68 lobby_scene_pending_cuts: step 0 (once no sound load is pending) uncovers, marks
// the own character, starts the first pending cut and its music; step 1 selects the cut once
// uncovered; step 2 shows it (with cut 1's timeline) until the camera ends it and covers; step
// 3 marks it seen once covered; step 4 uncovers to the next cut (step 1) or, with none left, to
// the end; step 5 releases the scene mode, after cut 1 switches the music, and hands over.
// Steps 0 returns without the scene frame, the others with it. 32-byte frame: s0 (the
// controller) +4, s1 (a cut or a music id) +8, ra +12, the constant copied to +20. The steps are
// entered at 0x09a77fa4, 0x09a78168, 0x09a781cc, 0x09a78230, 0x09a782c4 and 0x09a78404; the
// shared ending scene_frame_and_return is 0x09a784e0 (a0 = s0), 0x09a784e4 (the scene frame on
// a0), 0x09a784ec (the restore of ra) and 0x09a784f0 (the restore of s1 and s0 and the return).
constexpr kit::frame_layout LOBBY_SCENE_PENDING_CUTS_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_pending_cuts, inner(0x09a77fa4), inner(0x09a78168), inner(0x09a781cc), inner(0x09a78230),
            inner(0x09a782c4), inner(0x09a78404), inner(0x09a784e0), inner(0x09a784e4), inner(0x09a784ec),
            inner(0x09a784f0));
KIT_BODY(lobby_scene_pending_cuts) {
  KIT_BEGIN(lobby_scene_pending_cuts);
  KIT_FRAME_OPEN(LOBBY_SCENE_PENDING_CUTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = step();
  if (reg(R_V0) >= STEPS) goto frame_and_return;
  KIT_JUMP(psp_load_u32(PENDING_CUTS_STEP_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x09a77fa4);  // step 0
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(1, eboot::sound_file_voice_call);
  if ((reg(R_V0) & 0xFF) != 0) goto restore;
  fade_args(16, 0);
  KIT_CALL_NOADDR(2, eboot::screen_fade_start_black);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(3, eboot::player_table_get);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(4, game_sub::spawn_class1a_on_entity);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, CUTS_MODE);
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 1);
  KIT_CALL_NOADDR_WITH(5, game_sub::camera_cut_pending_first, psp_load_u32(GAME_SUB_PROGRESS_PTR));
  camera_args(kit::add(FIRST_CUT_CAMERA, reg(R_V0)));
  KIT_CALL_NOADDR(6, eboot::camera_request);
  KIT_CALL_NOADDR_WITH(7, game_sub::camera_cut_pending_first, psp_load_u32(GAME_SUB_PROGRESS_PTR));
  if (reg(R_V0) == MUSIC_CUT) {
    slot_music_args(CUT_SLOT, CUT_MUSIC);
    KIT_CALL_NOADDR(8, eboot::sound_request_object_b);
    reg(R_A0) = music_record();
    KIT_CALL_NOADDR(9, eboot::sound_record_halfword12_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = music_record();
    KIT_CALL_NOADDR(10, eboot::sound_record_halfword8_set);
  } else {
    reg(R_A0) = music_record();
    KIT_CALL_NOADDR(11, eboot::sound_record_halfword8_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = music_record();
    KIT_CALL_NOADDR(12, eboot::sound_record_halfword12_equals);
    if ((reg(R_V0) & 0xFF) != 0) {
      // The wanted music runs already: only its level comes back.
      reg(R_A0) = music_record();
      KIT_CALL_NOADDR(13, eboot::sound_record_word16_get);
      reg(R_A0) = sound_manager();
      reg(R_A1) = MUSIC_SLOT;
      reg(R_A2) = 16;
      reg(R_A3) = reg(R_V0);
      KIT_CALL_NOADDR(14, eboot::sound_request_object_d94);
    } else {
      reg(R_A0) = music_record();
      KIT_CALL_NOADDR(15, eboot::sound_record_halfword12_get);
      if ((reg(R_V0) & 0xFFFF) == NO_MUSIC) {
        reg(R_A0) = music_record();
        reg(R_A1) = NO_MUSIC;
        KIT_CALL_NOADDR(16, eboot::sound_record_halfword8_set);
      } else {
        START_AREA_MUSIC(17);
        reg(R_A0) = music_record();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(18, eboot::sound_record_halfword8_set);
      }
    }
  }
  psp_store_u8(CUT_MUSIC_INDEX, NO_MUSIC_INDEX);
  set_step(1);
  goto restore;

  KIT_LABEL(0x09a78168);  // step 1
  if (!scene::fade_idle()) goto frame_and_return;
  KIT_CALL_NOADDR_WITH(19, game_sub::camera_cut_pending_first, psp_load_u32(GAME_SUB_PROGRESS_PTR));
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
  psp_store_u8(CUT_MUSIC_INDEX, reg(R_V0) & 0xFF);
  set_step(2);
  goto frame_and_return;

  KIT_LABEL(0x09a781cc);  // step 2: the timeline is called before the camera's test
  KIT_CALL_NOADDR_WITH(20, game_sub::camera_cut_pending_first, psp_load_u32(GAME_SUB_PROGRESS_PTR));
  if (reg(R_V0) == MUSIC_CUT) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(21, cut1_effect_timeline);
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(22, eboot::camera_mode_check);
  if (reg(R_V0) == CUT_STILL_PLAYING) goto frame_and_return;
  fade_args(8, 1);
  KIT_CALL_NOADDR(23, eboot::screen_fade_start_black);
  set_step(3);
  goto frame_and_return;

  KIT_LABEL(0x09a78230);  // step 3
  if (!scene::fade_idle()) goto frame_and_return;
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(24, eboot::camera_effect_reset);
  KIT_CALL_NOADDR_WITH(25, game_sub::camera_cut_pending_first, psp_load_u32(GAME_SUB_PROGRESS_PTR));
  {
    const u32 seen = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHECK_MENU_CLOSED;
    psp_store_u16(seen, (psp_load_u16(seen) | kit::sll(1, reg(R_V0))) & 0xFFFF);
  }
  set_step(4);
  goto frame_and_return;

  KIT_LABEL(0x09a782c4);  // step 4
  KIT_CALL_NOADDR_WITH(26, game_sub::camera_cut_pending_first, psp_load_u32(GAME_SUB_PROGRESS_PTR));
  if (reg(R_V0) == NO_CUT) {
    fade_args(16, 0);
    KIT_CALL_NOADDR(27, eboot::screen_fade_start_black);
    set_step(5);
    goto frame_and_return;
  }
  reg(R_S1) = reg(R_V0);
  fade_args(8, 0);
  KIT_CALL_NOADDR(28, eboot::screen_fade_start_black);
  camera_args(kit::add(FIRST_CUT_CAMERA, reg(R_S1)));
  KIT_CALL_NOADDR(29, eboot::camera_request);
  KIT_CALL_NOADDR_WITH(30, game_sub::camera_cut_pending_first, psp_load_u32(GAME_SUB_PROGRESS_PTR));
  if (reg(R_V0) == MUSIC_CUT) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = MUSIC_SLOT;
    KIT_CALL_NOADDR(31, eboot::sound_record_reset);
    slot_music_args(CUT_SLOT, CUT_MUSIC);
    KIT_CALL_NOADDR(32, eboot::sound_request_object_b);
  } else if (music_index() == MUSIC_CUT) {
    // Out of cut 1: its music stops and the area's comes back.
    reg(R_A0) = sound_manager();
    reg(R_A1) = CUT_SLOT;
    KIT_CALL_NOADDR(33, eboot::sound_record_reset);
    START_AREA_MUSIC(34);
    reg(R_A0) = music_record();
    KIT_CALL_NOADDR(35, eboot::sound_record_word16_get);
    reg(R_A0) = sound_manager();
    reg(R_A1) = MUSIC_SLOT;
    reg(R_A2) = 8;
    reg(R_A3) = reg(R_V0);
    KIT_CALL_NOADDR(36, eboot::sound_request_object_d94);
  }
  set_step(1);
  goto frame_and_return;

  KIT_LABEL(0x09a78404);  // step 5
  if (!scene::fade_idle()) goto frame_and_return;
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
  if (music_index() == MUSIC_CUT) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = CUT_SLOT;
    KIT_CALL_NOADDR(37, eboot::sound_record_reset);
    slot_music_args(MUSIC_SLOT, AFTER_CUT_MUSIC);
    KIT_CALL_NOADDR(38, eboot::sound_request_object_b);
  }
  SCENE_HANDOVER(39, R_S0, 0, CUTS_DONE_HANDLER, 20);

frame_and_return:
  // 0x09a784e0 scene_frame_and_return: the shared ending of the step routines with a 32-byte
  // frame (ra +12, s1 +8, s0 +4, s0 the controller), which jump here as their last act.
  KIT_LABEL(0x09a784e0);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a784e4);
  KIT_CALL_NOADDR(40, lobby_scene_frame_common);
restore:
  KIT_LABEL(0x09a784ec);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a784f0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a77938 cut1_effect_timeline: one frame of cut 1's effects, by the frame counter at +40:
// the frame's descriptors and kind-3 records, then its records of the first and the second kind,
// and the counter counted up. 32-byte frame: s0 +12, s1 +16, s2 +20, s3 (the controller) +24, ra
// +28. The first kind's loop runs at 0x09a77d34 (s1 the count, s2 the counter), the second's at
// 0x09a77d74 (s0 the count, s1 the counter).
constexpr kit::frame_layout CUT1_EFFECT_TIMELINE_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(cut1_effect_timeline, inner(0x09a77d34), inner(0x09a77d74));
KIT_BODY(cut1_effect_timeline) {
  KIT_BEGIN(cut1_effect_timeline);
  KIT_FRAME_OPEN(CUT1_EFFECT_TIMELINE_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = 0;  // the frame's descriptor, then its kind-3 record
  while (reg(R_S2) < 3 &&
         timeline_frame(psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_COUNTDOWN)).descriptors[reg(R_S2)] != 0) {
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = timeline_frame(psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_COUNTDOWN)).descriptors[reg(R_S2)];
    KIT_CALL_NOADDR(1, eboot::area_sub_record_create_k);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_S2) = 0;
  while (reg(R_S2) < timeline_frame(psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_COUNTDOWN)).kind3) {
    record_args(KIND3, 1, SECOND_KIND_BLOCK);
    KIT_CALL_NOADDR(2, eboot::area_sub_record_create_j);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_S1) = timeline_frame(psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_COUNTDOWN)).first;
  reg(R_S0) = timeline_frame(psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_COUNTDOWN)).second;
  reg(R_S2) = 0;
  KIT_LABEL(0x09a77d34);
  while (kit::slt(reg(R_S2), reg(R_S1)) != 0) {
    record_args(0, 0, FIRST_KIND_BLOCK);
    KIT_CALL_NOADDR(3, eboot::area_sub_record_create_j);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x09a77d74);
  while (kit::slt(reg(R_S1), reg(R_S0)) != 0) {
    record_args(0, 1, SECOND_KIND_BLOCK);
    KIT_CALL_NOADDR(4, eboot::area_sub_record_create_j);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  psp_store_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_COUNTDOWN,
                kit::add(psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
