// The form of the em75 sound-cue timelines: the motion-id mirror +1938 and the sound-bank word
// kept current, then the cue list of the motion layer 0 plays, each cue a call of a frame-cued
// sound routine with constant arguments (and a pick's draw before it), in list order. A list
// may hold what is not given of it: that entry plays nothing and says once per timeline and
// motion that the list is left out, and the cues after it still play. Main thread only, while
// em75 holds the monster slot.
#pragma once

#include "game/kit/prelude.h"

#include <cstring>

#include "host/core/game_hooks.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game/game_sub/sound_cues/cue_list_not_given.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75::cue_form {

// The cue routine a cue calls; NOT_GIVEN stands where the list's entries are not known. The forms
// and the cue's fields are those of the cue lists the runtime reads from a timeline's code.
enum : u8 {
  PLAIN = CODE_CUE_FRAME,
  CLASS = CODE_CUE_VALUE,
  RANGED = CODE_CUE_SPAN,
  DIRECT = CODE_CUE_DIRECT,
  POINT = CODE_CUE_POINT,
  NOT_GIVEN = CODE_CUE_NOT_GIVEN,
};
// Which state of the actor selects a list where one motion has several.
enum : u8 { ALWAYS, SET6, PAIR_0_33, STEP1_178, STEP2_87 };
inline constexpr s16 NO_ALT = CODE_CUE_NO_ALT;

// One cue: FORM's call at FRAME (to END for a ranged cue) at JOINT with range class CLS. With
// PICK set, random_pick_two_weighted between SOUND (weight W1) and ALT (weight W2) first gives the
// sound; otherwise the sound is SOUND, or ALT when there is one and the action set is not 6.
using SoundCue = code_cue;
using CueList = code_cue_list;

// What is not given of a list: N entries, said once and played as nothing.
constexpr SoundCue gap(u16 n) { return {NOT_GIVEN, 0, 0, 0, 0, n, 0, NO_ALT, 0, 0}; }

// A timeline's lists and cues, from its own tables or from those read from its code.
struct CueTable {
  const CueList* lists;
  u32 list_count;
  const SoundCue* cues;
};
template <size_t L, size_t C>
constexpr CueTable table_of(const CueList (&lists)[L], const SoundCue (&cues)[C]) {
  return {lists, static_cast<u32>(L), cues};
}
inline CueTable table_of(const code_cue_lists& read) { return {read.lists, read.list_count, read.cues}; }

// Whether every list of LISTS lies inside CUES and is not empty, and every cue holds nothing in
// the fields its form does not read (a value written into the wrong field would be lost).
template <size_t C, size_t L>
constexpr bool lists_inside(const SoundCue (&cues)[C], const CueList (&lists)[L]) {
  for (const CueList& l : lists) {
    if (l.count == 0 || l.first + l.count > C) return false;
  }
  for (const SoundCue& c : cues) {
    if (c.form != RANGED && c.form != NOT_GIVEN && c.end != 0) return false;
    if (c.form == NOT_GIVEN && c.end == 0) return false;
    if (c.form != RANGED && c.form != CLASS && c.cls != 0) return false;
    if (!c.pick && (c.w1 != 0 || c.w2 != 0)) return false;
    if (c.form == NOT_GIVEN && (c.pick || c.joint != 0 || c.frame != 0 || c.sound != 0 || c.alt != NO_ALT)) return false;
  }
  return true;
}

// The number of entries the lists of LISTS have in the game: a gap counts for the entries it
// stands for, a list shared by two codes once for each.
template <size_t C, size_t L>
constexpr u32 entries_in(const SoundCue (&cues)[C], const CueList (&lists)[L]) {
  u32 n = 0;
  for (const CueList& l : lists) {
    for (u32 k = l.first; k < l.first + l.count && k < C; ++k) n += cues[k].form == NOT_GIVEN ? cues[k].end : 1;
  }
  return n;
}

// The 16-byte frame: the index of the next cue +0, s0 (the actor's work block) +4, s1 (the actor)
// +8, ra +12.
inline constexpr u32 FRAME = 16, SAVE_RA = 12, SAVE_S1 = 8, SAVE_S0 = 4, CURSOR = 0;
inline constexpr u32 BANK_SELECTOR = 2;
inline constexpr u32 ACTION_SET_6 = 6;
// The fixed world point of the point cue.
inline constexpr u32 POINT_BITS[4] = {0x464e019a, 0x44cab99a, 0x460ae733, 0};
inline constexpr kit::frame_layout TIMELINE_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S1, SAVE_S1}, {R_S0, SAVE_S0}}};

inline u32 actor() { return kit::reg(R_S1); }
inline u32 cursor() { return psp_load_u32(kit::add(kit::reg(R_SP), CURSOR)); }
inline void set_cursor(u32 v) { psp_store_u32(kit::add(kit::reg(R_SP), CURSOR), v); }
inline u32 action_set() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET); }

inline bool list_applies(u8 when) {
  const u32 a = actor();
  if (when == SET6) return action_set() == ACTION_SET_6;
  if (when == PAIR_0_33) return action_set() == 0 && psp_load_u8(a + GAME_ACTOR_ACTION_NUMBER) == 33;
  if (when == STEP1_178 || when == STEP2_87) {
    const bool step1 = when == STEP1_178;
    return action_set() == ACTION_SET_6 && psp_load_u8(a + GAME_ACTOR_STATE_BYTES) == (step1 ? 1u : 2u) &&
           psp_load_u32(a + GAME_ACTOR_STEP_TIMER) == (step1 ? 178u : 87u);
  }
  return true;
}
// The list of the motion in the mirror (the first whose state applies), or none.
inline const CueList* select_list(const CueTable& t) {
  const u32 code = kit::sext16(psp_load_u16(actor() + EM75_MONSTER_MOTION_CODE));
  for (u32 i = 0; i < t.list_count; ++i) {
    const CueList& l = t.lists[i];
    if (kit::sext16(static_cast<u16>(l.code)) == code && list_applies(l.when)) return &l;
  }
  return nullptr;
}
inline f32 point_element(u32 i) {
  f32 v;
  std::memcpy(&v, &POINT_BITS[i], sizeof v);
  return v;
}
// The arguments of CUE's call after a0 (the actor), with SOUND its sound id.
inline void cue_args(const SoundCue& cue, u32 sound) {
  kit::reg(R_A0) = actor();
  if (cue.form == RANGED) {
    kit::reg(R_A1) = cue.frame;
    kit::reg(R_A2) = cue.end;
    kit::reg(R_A3) = sound;
    kit::reg(R_T0) = cue.joint;
    kit::reg(R_T1) = cue.cls;
    kit::reg(R_T2) = 0;
    return;
  }
  kit::reg(R_A1) = cue.frame;
  kit::reg(R_A2) = sound;
  kit::reg(R_A3) = cue.joint;
  if (cue.form == CLASS) kit::reg(R_T0) = cue.cls;
  if (cue.form == POINT) {
    for (u32 i = 0; i < 4; ++i) guest_regs.f[12 + i] = point_element(i);
  }
}
inline u32 fixed_sound(const SoundCue& cue) {
  if (cue.alt != NO_ALT && action_set() != ACTION_SET_6) return static_cast<u32>(static_cast<int32_t>(cue.alt));
  return static_cast<u32>(static_cast<int32_t>(cue.sound));
}

}  // namespace game::em75::cue_form

// A timeline's body over TABLE (a CueTable, taken anew at each use): the mirror, the bank word,
// then the selected list's cues.
#define EM75_SOUND_TIMELINE(F, TABLE)                                                    \
  KIT_BODY(F) {                                                                                \
    KIT_BEGIN(F);                                                                              \
    KIT_FRAME_OPEN(cue_form::TIMELINE_FRAME);                                                        \
    reg(R_S1) = reg(R_A0);                                                                     \
    reg(R_S0) = kit::add(reg(R_A0), EM75_MONSTER_ACTION_WORK);                                 \
    if (psp_load_u16(cue_form::actor() + GAME_ACTOR_MOTION_ID) !=                                    \
        kit::sext16(psp_load_u16(cue_form::actor() + EM75_MONSTER_MOTION_CODE))) {                   \
      psp_store_u16(cue_form::actor() + EM75_MONSTER_MOTION_CODE, psp_load_u16(cue_form::actor() + GAME_ACTOR_MOTION_ID)); \
    }                                                                                          \
    reg(R_A0) = cue_form::actor();                                                                   \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                                     \
    if ((reg(R_V0) & 0xFF) == 1) {                                                             \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                             \
      reg(R_A1) = psp_load_u16(cue_form::actor() + GAME_ACTOR_AREA);                                 \
      reg(R_A2) = cue_form::BANK_SELECTOR;                                                           \
      KIT_CALL_NOADDR(2, eboot::sound_bank_select);                                            \
      psp_store_u32(cue_form::actor() + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));                         \
    }                                                                                          \
    if (cue_form::select_list(TABLE) == nullptr) goto done;                                          \
    for (cue_form::set_cursor(cue_form::select_list(TABLE)->first);                                        \
         cue_form::cursor() < kit::add(cue_form::select_list(TABLE)->first, cue_form::select_list(TABLE)->count); \
         cue_form::set_cursor(kit::add(cue_form::cursor(), 1))) {                                          \
      if ((TABLE).cues[cue_form::cursor()].form == cue_form::NOT_GIVEN) {                                          \
        cue_list_not_known(F::address, #F, static_cast<u16>(cue_form::select_list(TABLE)->code));    \
        continue;                                                                              \
      }                                                                                        \
      if ((TABLE).cues[cue_form::cursor()].pick) {                                                           \
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                           \
        reg(R_A1) = static_cast<u32>(static_cast<int32_t>((TABLE).cues[cue_form::cursor()].sound));          \
        reg(R_A2) = (TABLE).cues[cue_form::cursor()].w1;                                                     \
        reg(R_A3) = static_cast<u32>(static_cast<int32_t>((TABLE).cues[cue_form::cursor()].alt));            \
        reg(R_T0) = (TABLE).cues[cue_form::cursor()].w2;                                                     \
        KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);                                   \
        cue_form::cue_args((TABLE).cues[cue_form::cursor()], reg(R_V0));                                           \
      } else {                                                                                 \
        cue_form::cue_args((TABLE).cues[cue_form::cursor()], cue_form::fixed_sound((TABLE).cues[cue_form::cursor()]));                 \
      }                                                                                        \
      if ((TABLE).cues[cue_form::cursor()].form == cue_form::PLAIN) {                                              \
        KIT_CALL_NOADDR(4, em75_motion_frame_cue);                                             \
      } else if ((TABLE).cues[cue_form::cursor()].form == cue_form::CLASS) {                                       \
        KIT_CALL_NOADDR(5, game_task::actor_motion_frame_sound_ex);                            \
      } else if ((TABLE).cues[cue_form::cursor()].form == cue_form::RANGED) {                                      \
        KIT_CALL_NOADDR(6, game_task::actor_motion_frame_sound_c);                             \
      } else if ((TABLE).cues[cue_form::cursor()].form == cue_form::DIRECT) {                                      \
        KIT_CALL_NOADDR(7, game_task::actor_motion_frame_sound_d);                             \
      } else {                                                                                 \
        KIT_CALL_NOADDR(8, game_task::actor_motion_frame_sound_at_point);                      \
      }                                                                                        \
    }                                                                                          \
  done:                                                                                        \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }
