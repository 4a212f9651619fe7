// The em75 overlay's scripted movement and turn tracks: one state of each sort for the overlay,
// started by track number from the overlay's track tables and advanced once per game step, the
// movement track writing the monster's velocity and the turn track adding to its rotation words,
// segment by segment between timed keys. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em75/em75_track_state.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

constexpr f32 TRACK_END = -1.0f;
constexpr u32 AXES = 3;
constexpr u32 TURN_WORDS[AXES] = {GAME_ACTOR_PITCH, GAME_ACTOR_YAW, GAME_ACTOR_ROLL};

u32 move_state() { return EM75_MOVE_TRACK_STATE; }
u32 turn_state() { return EM75_TURN_TRACK_STATE; }
u32 keys_of(bool turn) { return psp_load_u32(turn ? turn_state() + EM75_TRACK_STATE_TURN_KEYS : move_state() + EM75_TRACK_STATE_MOVE_KEYS); }
u32 key_size(bool turn) { return turn ? EM75_TRACK_STATE_TURN_KEY_SIZE : EM75_TRACK_STATE_MOVE_KEY_SIZE; }
u32 key_at(bool turn, u32 index) { return kit::add(keys_of(turn), kit::mul(key_size(turn), index)); }
f32 key_time(bool turn, u32 index) { return psp_load_float(key_at(turn, index)); }

// The segment from key i to key i + 1: its changes.
void set_changes(bool turn, u32 i) {
  const u32 state = turn ? turn_state() : move_state();
  for (u32 a = 0; a < AXES; ++a) {
    if (turn) {
      const u32 d = kit::sub(psp_load_u16(key_at(true, i + 1) + 4 + 2 * a), psp_load_u16(key_at(true, i) + 4 + 2 * a));
      psp_store_u16(state + EM75_TRACK_STATE_CHANGES + 2 * a, d & 0xFFFF);
    } else {
      psp_store_float(state + EM75_TRACK_STATE_CHANGES + 4 * a,
                      psp_load_float(key_at(false, i + 1) + 4 + 4 * a) - psp_load_float(key_at(false, i) + 4 + 4 * a));
    }
  }
}

// A share s of the current segment: the velocity (movement) or the rotation words (turn).
void apply_share(bool turn, u32 actor, f32 s) {
  const u32 state = turn ? turn_state() : move_state();
  const f32 part = s / psp_load_float(state + EM75_TRACK_STATE_DURATION);
  for (u32 a = 0; a < AXES; ++a) {
    if (turn) {
      const f32 change = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(state + EM75_TRACK_STATE_CHANGES + 2 * a))));
      const u32 step = kit::sext16(kit::trunc_w(change * part) & 0xFFFF);
      psp_store_u32(actor + TURN_WORDS[a], kit::add(psp_load_u32(actor + TURN_WORDS[a]), step));
    } else {
      psp_store_float(actor + GAME_ACTOR_VELOCITY + 4 * a, psp_load_float(state + EM75_TRACK_STATE_CHANGES + 4 * a) * part);
    }
  }
}

// Starts track `track` of the sort. A table word of 0 leaves the track without keys (its steps do
// nothing); no key is read at address 0.
void start(bool turn, u32 track) {
  const u32 state = turn ? turn_state() : move_state();
  const u32 keys = psp_load_u32(kit::add(turn ? EM75_TURN_TRACKS : EM75_MOVE_TRACKS, kit::mul(4, track)));
  psp_store_u32(state + (turn ? EM75_TRACK_STATE_TURN_KEYS : EM75_TRACK_STATE_MOVE_KEYS), keys);
  psp_store_u16(state + EM75_TRACK_STATE_INDEX, 0);
  if (keys == 0) return;
  const f32 time = key_time(turn, 0) * 0.5f, end = key_time(turn, 1) * 0.5f;
  psp_store_float(state + EM75_TRACK_STATE_TIME, time);
  psp_store_float(state + EM75_TRACK_STATE_END, end);
  psp_store_float(state + EM75_TRACK_STATE_DURATION, end - time);
  set_changes(turn, 0);
  psp_store_u16(state + EM75_TRACK_STATE_ENDED, 0);
}

// One step of the track of the sort for the actor.
void step(bool turn, u32 actor) {
  const u32 state = turn ? turn_state() : move_state();
  if (keys_of(turn) == 0 || psp_load_u16(state + EM75_TRACK_STATE_ENDED) == 1) return;
  const f32 now = psp_load_float(state + EM75_TRACK_STATE_TIME) + 1.0f;
  psp_store_float(state + EM75_TRACK_STATE_TIME, now);
  if (now < psp_load_float(state + EM75_TRACK_STATE_END)) {
    apply_share(turn, actor, 1.0f);
    return;
  }
  const f32 over = now - psp_load_float(state + EM75_TRACK_STATE_END);
  apply_share(turn, actor, over == 0.0f ? 1.0f : over);
  const u32 i = kit::add(kit::sext16(psp_load_u16(state + EM75_TRACK_STATE_INDEX)), 1);
  psp_store_u16(state + EM75_TRACK_STATE_INDEX, i & 0xFFFF);
  const f32 e = key_time(turn, kit::add(i, 1));
  psp_store_float(state + EM75_TRACK_STATE_END, e);
  if (e == TRACK_END) {
    psp_store_u16(state + EM75_TRACK_STATE_ENDED, 1);
    return;
  }
  psp_store_float(state + EM75_TRACK_STATE_END, e * 0.5f);
  psp_store_float(state + EM75_TRACK_STATE_DURATION, e * 0.5f - key_time(turn, i) * 0.5f);
  set_changes(turn, i);
  if (over <= 0.0f) return;
  apply_share(turn, actor, over);
}

}  // namespace

// 0x09d3fa68 em75_move_track_start: a1 the track number (a signed byte).
KIT_BODY(em75_move_track_start) {
  KIT_ENTER(em75_move_track_start);
  start(false, kit::sext8(reg(R_A1) & 0xFF));
  KIT_RETURN();
}

// 0x09d3fb18 em75_move_track_step: a0 the monster; the movement track's velocity for this step.
KIT_BODY(em75_move_track_step) {
  KIT_ENTER(em75_move_track_step);
  step(false, reg(R_A0));
  KIT_RETURN();
}

// 0x09d3fd18 em75_turn_track_start: a1 the track number (a signed byte).
KIT_BODY(em75_turn_track_start) {
  KIT_ENTER(em75_turn_track_start);
  start(true, kit::sext8(reg(R_A1) & 0xFF));
  KIT_RETURN();
}

// 0x09d3fdd0 em75_track_advance: a0 the monster; the turn track's share of this step added to its
// rotation words.
KIT_BODY(em75_track_advance) {
  KIT_ENTER(em75_track_advance);
  step(true, reg(R_A0));
  KIT_RETURN();
}

}  // namespace game::em75
