// The village characters' sound requests: the object sound requests at a position (with the
// current-area check and the area-13 damping flags handed to the sound manager), the frame-cued
// sound cues the lobby's sound-cue timeline calls per cue and frame, the member-motion sound id
// remaps, and the area-13 flags themselves. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 AREA_13 = 13;
constexpr u32 POSITIONED_CLASS = 2;

bool in_area_13() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID) == AREA_13; }
u32 sound_flags(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_SOUND_FLAGS); }
void set_sound_flags(u32 ch, u32 v) { psp_store_u8(ch + LOBBY_CHARACTER_SOUND_FLAGS, v); }

// The outgoing words of a positioned request: the owner word, 0, 0.
void positioned_words(u32 ch) {
  psp_store_u32(reg(R_SP), psp_load_u32(ch + LOBBY_CHARACTER_OWNER));
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
}

// The member motions whose sounds are remapped: a kind-3 character sharing its member's mark in
// motion 1100 to 1103 or 1105.
bool member_motion(u32 ch) {
  if (psp_load_u8(ch + LOBBY_CHARACTER_KIND) != 3 || (sound_flags(ch) & LOBBY_CHARACTER_SOUND_SHARED) == 0) return false;
  const u32 code = psp_load_u16(ch + LOBBY_CHARACTER_MOTION_CODE);
  return (code >= 1100 && code <= 1103) || code == 1105;
}

struct IdMap {
  u32 from, to;
};
constexpr IdMap BANK3_MEMBER_IDS[] = {{10, 70}, {11, 71}, {29, 72}, {30, 73}, {33, 74},
                                      {34, 75}, {37, 76}, {38, 77}, {40, 78}, {41, 79}};
constexpr IdMap BANK7_MEMBER_IDS[] = {{76, 132}, {71, 131}, {70, 130}};
template <size_t N>
u32 mapped(const IdMap (&map)[N], u32 id) {
  for (const IdMap& m : map) {
    if (m.from == id) return m.to;
  }
  return id;
}

}  // namespace

// lobby_sound_area13_flag_apply(s0), then model_draw_flags(s0) into t0.
#define SND_APPLY_AND_FLAGS(N)                            \
  reg(R_A0) = reg(R_S0);                                  \
  KIT_CALL_NOADDR(N##0, lobby_sound_area13_flag_apply);   \
  reg(R_A0) = reg(R_S0);                                  \
  KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);         \
  reg(R_T0) = reg(R_V0)
// sound_effect_request_at(the sound manager, BANK, ID, VOICE, t0, T1, POS, CLASS) with the
// owner word, 0, 0 at sp+0..8.
#define SND_REQUEST_AT(N, BANK, ID, VOICE, T1, POS, CLASS) \
  positioned_words(reg(R_S0));                             \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);             \
  reg(R_A1) = (BANK);                                      \
  reg(R_A2) = (ID);                                        \
  reg(R_A3) = (VOICE);                                     \
  reg(R_T1) = (T1);                                        \
  reg(R_T2) = (POS);                                       \
  reg(R_T3) = (CLASS);                                     \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request_at)
// animation_frame_window_test(the animator of s0, layer 0, the caller's f12): return when the
// cue's frame is not passed in this frame.
#define SND_FRAME_PASSED_OR_RETURN(N)               \
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR); \
  reg(R_A1) = 0;                                            \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);   \
  if (reg(R_V0) == 0) goto leave

// A fixed-bank object sound: a0 the object, a1 the id, a2 the position. 32-byte frame: the
// outgoing words +0..+8, s0 the object +16, s1 the id +20, s2 the position +24, ra +28.
constexpr kit::frame_layout OBJ_SOUND_FIXED_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
#define OBJ_SOUND_FIXED(F, BANK)                                             \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(OBJ_SOUND_FIXED_FRAME);                                   \
    reg(R_S0) = reg(R_A0);                                                   \
    reg(R_S1) = reg(R_A1);                                                   \
    reg(R_S2) = reg(R_A2);                                                   \
    KIT_CALL_NOADDR_WITH(1, eboot::actor_id666_matches_record, reg(R_S0));   \
    if ((reg(R_V0) & 0xFF) == 1) {                                           \
      SND_APPLY_AND_FLAGS(2);                                                \
      SND_REQUEST_AT(3, BANK, reg(R_S1), 0, 0, reg(R_S2), POSITIONED_CLASS); \
    }                                                                        \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }

// 0x09abdd20 lobby_obj_sound_b7
OBJ_SOUND_FIXED(lobby_obj_sound_b7, 7)
// 0x09abddb8 lobby_obj_sound_b3
OBJ_SOUND_FIXED(lobby_obj_sound_b3, 3)
// 0x09abde50 lobby_obj_sound_b3_b
OBJ_SOUND_FIXED(lobby_obj_sound_b3_b, 3)
// 0x09abdee8 lobby_obj_sound_b3_c
OBJ_SOUND_FIXED(lobby_obj_sound_b3_c, 3)
// 0x09abdf80 lobby_obj_sound_b1
OBJ_SOUND_FIXED(lobby_obj_sound_b1, 1)

// 0x09abdc30 lobby_obj_sound: a0 the object, a1 the bank, a2 the id, a3 the position (0: an
// unpositioned sound, t0 unused), t0 the class word. 48-byte frame: the outgoing words +0..+8,
// s0 +16, s1 the bank +20, s2 the id +24, s3 the position +28, s4 the class +32, ra +36.
constexpr kit::frame_layout LOBBY_OBJ_SOUND_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_BODY(lobby_obj_sound) {
  KIT_BEGIN(lobby_obj_sound);
  KIT_FRAME_OPEN(LOBBY_OBJ_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_id666_matches_record, reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    SND_APPLY_AND_FLAGS(2);
    if (reg(R_S3) != 0) {
      SND_REQUEST_AT(3, reg(R_S1), reg(R_S2), 0, 0, reg(R_S3), reg(R_S4));
    } else {
      psp_store_u32(reg(R_SP), 0);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S2);
      reg(R_A3) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_OWNER);
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(4, eboot::sound_effect_request);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abe1c8 lobby_obj_sound_by_talk_id: bank 3 for talk ids 19 and 14, bank 7 for 11, 10, 8, 6,
// 3 and 1, nothing for the rest; a0..a2 go on unchanged.
KIT_BODY(lobby_obj_sound_by_talk_id) {
  KIT_ENTER(lobby_obj_sound_by_talk_id);
  const u32 id = psp_load_u8(reg(R_A0) + LOBBY_CHARACTER_LABEL_KIND);
  if (id == 19 || id == 14) KIT_TAIL(lobby_obj_sound_b3);
  if (id == 11 || id == 10 || id == 8 || id == 6 || id == 3 || id == 1) KIT_TAIL(lobby_obj_sound_b7);
  KIT_RETURN();
}

// A simple frame cue: a0 the character, a1 the id, f12 the cue's frame; when the frame is passed,
// the id (remapped by REMAP when there is one) goes to SOUND at the character's position.
// 32-byte frame: s0 the character +16, s1 the id +20, ra +28.
constexpr kit::frame_layout FRAME_CUE_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
#define FRAME_CUE(F, REMAP, SOUND)                                   \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    KIT_FRAME_OPEN(FRAME_CUE_FRAME);                                 \
    reg(R_S0) = reg(R_A0);                                           \
    reg(R_S1) = reg(R_A1);                                           \
    SND_FRAME_PASSED_OR_RETURN(1);                               \
    REMAP;                                                           \
    reg(R_A0) = reg(R_S0);                                           \
    reg(R_A1) = reg(R_S1);                                           \
    reg(R_A2) = kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION);       \
    KIT_CALL_NOADDR(3, SOUND);                                       \
  leave:                                                             \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }
#define CUE_REMAP(N, F)    \
  reg(R_A0) = reg(R_S0);   \
  reg(R_A1) = reg(R_S1);   \
  KIT_CALL_NOADDR(N, F);   \
  reg(R_S1) = reg(R_V0)

// 0x09abe018 frame_event_at
FRAME_CUE(frame_event_at, CUE_REMAP(2, lobby_sound_id_remap), lobby_obj_sound_b7)
// 0x09abe078 frame_event_at_b3
FRAME_CUE(frame_event_at_b3, (void)0, lobby_obj_sound_b3)
// 0x09abe0c8 frame_event_at_b3_remap
FRAME_CUE(frame_event_at_b3_remap, CUE_REMAP(2, lobby_sound_id_remap_b3), lobby_obj_sound_b3_b)
// 0x09abe128 frame_event_at_b3_c
FRAME_CUE(frame_event_at_b3_c, (void)0, lobby_obj_sound_b3_c)
// 0x09abe178 frame_event_at_b1
FRAME_CUE(frame_event_at_b1, (void)0, lobby_obj_sound_b1)

// 0x09abe260 frame_event_at_ex: a1 the bank, a2 the id; a voice operation first, and no area
// check. 32-byte frame: the outgoing words +0..+8, s0 +16, s1 the bank +20, s2 the id +24, ra +28.
constexpr kit::frame_layout FRAME_EVENT_AT_EX_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_BODY(frame_event_at_ex) {
  KIT_BEGIN(frame_event_at_ex);
  KIT_FRAME_OPEN(FRAME_EVENT_AT_EX_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  SND_FRAME_PASSED_OR_RETURN(1);
  SND_APPLY_AND_FLAGS(2);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_T0);
  reg(R_A3) = 32;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::voice_op_by_t0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::model_draw_flags);
  reg(R_T0) = reg(R_V0);
  SND_REQUEST_AT(5, reg(R_S1), reg(R_S2), 0, 32, kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION), POSITIONED_CLASS);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abe460 frame_event_at_pulse: the bank-7 cue, then on every fourth frame of the GameState's
// counter a second request (no frame test, no area check, no damping flags). 32-byte frame: the
// outgoing word +0, s0 the character +16, ra +28.
constexpr kit::frame_layout FRAME_EVENT_AT_PULSE_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_BODY(frame_event_at_pulse) {
  KIT_BEGIN(frame_event_at_pulse);
  KIT_FRAME_OPEN(FRAME_EVENT_AT_PULSE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, frame_event_at);
  if ((psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER) & 3) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::model_draw_flags);
    psp_store_u32(reg(R_SP), 0);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 7;
    reg(R_A2) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION);
    reg(R_T2) = POSITIONED_CLASS;
    reg(R_T3) = psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_OWNER);
    KIT_CALL_NOADDR(3, eboot::sound_effect_request_at_b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abe6c8 frame_event_at_b3_random: bank 3, id twice the look variant plus a random bit.
// 32-byte frame: the outgoing words +0..+8, s0 the character +16, s1 the id +20, ra +28.
constexpr kit::frame_layout FRAME_EVENT_AT_B3_RANDOM_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_BODY(frame_event_at_b3_random) {
  KIT_BEGIN(frame_event_at_b3_random);
  KIT_FRAME_OPEN(FRAME_EVENT_AT_B3_RANDOM_FRAME);
  reg(R_S0) = reg(R_A0);
  SND_FRAME_PASSED_OR_RETURN(1);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_id666_matches_record, reg(R_S0));
  if ((reg(R_V0) & 0xFF) != 1) goto leave;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_sound_area13_flag_apply);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, eboot::random16);
  reg(R_S1) = kit::add(kit::mul(psp_load_u8(game_state() + GAME_STATE_LOOK_VARIANT), 2), reg(R_V0) & 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, eboot::model_draw_flags);
  reg(R_T0) = reg(R_V0);
  SND_REQUEST_AT(6, 3, reg(R_S1), 0, 0, kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION), POSITIONED_CLASS);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abe560 frame_event_at_member: bank 3 with the voice word of the member the character stands
// for (by look variant, its record's byte +44 and its score class); the member index is not
// bounded. 48-byte frame: the outgoing words +0..+8, s0 the character +16, s1 the id +20, s2 the
// member record +24, s3 the voice word +28, ra +32.
constexpr kit::frame_layout FRAME_EVENT_AT_MEMBER_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_BODY(frame_event_at_member) {
  KIT_BEGIN(frame_event_at_member);
  KIT_FRAME_OPEN(FRAME_EVENT_AT_MEMBER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::add(game_state() + GAME_STATE_SAVED_RECORDS,
                       kit::mul(psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_RECORD), ROSTER_RECORD_SIZE));
  SND_FRAME_PASSED_OR_RETURN(1);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_id666_matches_record, reg(R_S0));
  if ((reg(R_V0) & 0xFF) != 1) goto leave;
  if (psp_load_u8(game_state() + GAME_STATE_LOOK_VARIANT) == 2) {
    reg(R_S3) = psp_load_u32(MEMBER_VOICE_WORDS + (psp_load_u8(reg(R_S2) + ROSTER_RECORD_VALUE_44) == 1 ? 24 : 28));
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(3, eboot::member_score_class);
    reg(R_S3) = psp_load_u32(kit::add(MEMBER_VOICE_WORDS + (psp_load_u8(reg(R_S2) + ROSTER_RECORD_VALUE_44) == 1 ? 0 : 12),
                                      kit::mul(reg(R_V0), 4)));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, lobby_sound_area13_flag_apply);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, lobby_sound_id_remap_b3);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::model_draw_flags);
  reg(R_T0) = reg(R_V0);
  SND_REQUEST_AT(7, 3, reg(R_S1), reg(R_S3), 0, kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION), POSITIONED_CLASS);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// gs_member_record_count(the word at GAME_SUB_RECORDS_PTR): its low byte into v0.
#define MEMBER_RECORDS(N)                               \
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);       \
  KIT_CALL_NOADDR(N, game_sub::gs_member_record_count); \
  reg(R_V0) = reg(R_V0) & 0xFF

// 0x09abe798 lobby_sound_id_remap: a0 the character, a1 a bank-7 id; v0 the id to play.
// 32-byte frame: s0 the character +16, s1 the id +20, ra +28.
constexpr kit::frame_layout LOBBY_SOUND_ID_REMAP_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_BODY(lobby_sound_id_remap) {
  KIT_BEGIN(lobby_sound_id_remap);
  KIT_FRAME_OPEN(LOBBY_SOUND_ID_REMAP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  MEMBER_RECORDS(1);
  if (reg(R_V0) >= 2 && member_motion(reg(R_S0))) reg(R_S1) = mapped(BANK7_MEMBER_IDS, reg(R_S1));
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(2, game_sub::game_state_byte_431868_get);
  if (kit::slt(reg(R_V0), 2) != 0) goto done;
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(3, game_sub::object_get_word108);
  if (reg(R_V0) != 1) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(4, game_sub::object_get_word108);
    if (reg(R_V0) != 3) goto done;
  }
  {
    const u32 code = psp_load_u16(reg(R_S0) + LOBBY_CHARACTER_MOTION_CODE);
    if (code == 1090 || code == 1091) {
      if (reg(R_S1) == 75) reg(R_S1) = 133;
      if (reg(R_S1) == 67) reg(R_S1) = 134;
    }
  }
done:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abe8f0 lobby_sound_id_remap_b3: a0 the character, a1 a bank-3 id; v0 the id to play.
// 32-byte frame: s0 the character +16, s1 the id +20, ra +28.
constexpr kit::frame_layout LOBBY_SOUND_ID_REMAP_B3_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_BODY(lobby_sound_id_remap_b3) {
  KIT_BEGIN(lobby_sound_id_remap_b3);
  KIT_FRAME_OPEN(LOBBY_SOUND_ID_REMAP_B3_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  MEMBER_RECORDS(1);
  if (reg(R_V0) >= 2 && member_motion(reg(R_S0))) reg(R_S1) = mapped(BANK3_MEMBER_IDS, reg(R_S1));
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abe400 lobby_sound_area13_flag_apply: in area 13 the character's flags (bit 0 set) or 0
// become the sound manager's damping byte.
KIT_BODY(lobby_sound_area13_flag_apply) {
  KIT_ENTER(lobby_sound_area13_flag_apply);
  if (in_area_13()) {
    const u32 b = sound_flags(reg(R_A0));
    psp_store_u8(psp_load_u32(SOUND_MANAGER_PTR) + SOUND_MANAGER_ATTENUATION_MODE, (b & LOBBY_CHARACTER_SOUND_DAMP) != 0 ? b : 0);
  }
  KIT_RETURN();
}

// 0x09abe318 lobby_char_area13_flag_update: in area 13 bit 0 set when the five records and the
// member records hold 3 or more between them, else toggled. 32-byte frame: s0 the character
// +16, s1 the first count +20, ra +28.
constexpr kit::frame_layout LOBBY_CHAR_AREA13_FLAG_UPDATE_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_BODY(lobby_char_area13_flag_update) {
  KIT_BEGIN(lobby_char_area13_flag_update);
  KIT_FRAME_OPEN(LOBBY_CHAR_AREA13_FLAG_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (in_area_13()) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(1, game_sub::game_state_byte_431868_get);
    reg(R_S1) = reg(R_V0);
    MEMBER_RECORDS(2);
    if (kit::as_signed(kit::add(reg(R_S1), reg(R_V0))) >= 3) {
      set_sound_flags(reg(R_S0), sound_flags(reg(R_S0)) | LOBBY_CHARACTER_SOUND_DAMP);
    } else {
      set_sound_flags(reg(R_S0), sound_flags(reg(R_S0)) ^ LOBBY_CHARACTER_SOUND_DAMP);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abe3a8 lobby_char_area13_flags_clear: in area 13 bit 0, then bit 1, cleared.
KIT_BODY(lobby_char_area13_flags_clear) {
  KIT_ENTER(lobby_char_area13_flags_clear);
  const u32 ch = reg(R_A0);
  if (in_area_13()) {
    if ((sound_flags(ch) & LOBBY_CHARACTER_SOUND_DAMP) != 0) set_sound_flags(ch, sound_flags(ch) & ~LOBBY_CHARACTER_SOUND_DAMP);
    if ((sound_flags(ch) & LOBBY_CHARACTER_SOUND_SHARED) != 0) set_sound_flags(ch, sound_flags(ch) & ~LOBBY_CHARACTER_SOUND_SHARED);
  }
  KIT_RETURN();
}

// 0x09abe4e0 lobby_char_area13_flag_mark_shared: a1 the member index j; the scan from member 0
// with a3 = the GameState's mark of j, t0 = GameState + i, t1 = GameState + 112 i, t2 = i.
KIT_BODY(lobby_char_area13_flag_mark_shared) {
  KIT_ENTER(lobby_char_area13_flag_mark_shared);
  reg(R_A3) = kit::add(game_state() + GAME_STATE_RECORD_MARKS, reg(R_A1));
  reg(R_T0) = game_state();
  reg(R_T1) = game_state();
  reg(R_T2) = 0;
  KIT_TAIL(lobby_char_area13_flag_mark_shared_scan);
}

// 0x09abe500 lobby_char_area13_flag_mark_shared_scan: bit 1 set for the first occupied member
// record i (below 3, not j) whose mark equals j's.
KIT_BODY(lobby_char_area13_flag_mark_shared_scan) {
  KIT_ENTER(lobby_char_area13_flag_mark_shared_scan);
  while (kit::as_signed(reg(R_T2)) < 3) {
    if (kit::sext8(psp_load_u8(reg(R_T1) + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_STATE)) != 0 &&
        reg(R_T2) != reg(R_A1) &&
        psp_load_u8(reg(R_T0) + GAME_STATE_RECORD_MARKS) == psp_load_u8(reg(R_A3))) {
      set_sound_flags(reg(R_A0), sound_flags(reg(R_A0)) | LOBBY_CHARACTER_SOUND_SHARED);
      KIT_RETURN();
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    reg(R_T1) = kit::add(reg(R_T1), ROSTER_RECORD_SIZE);
    reg(R_T2) = kit::add(reg(R_T2), 1);
  }
  KIT_RETURN();
}

}  // namespace game::lobby_task
