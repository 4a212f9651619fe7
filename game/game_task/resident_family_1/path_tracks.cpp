// Keyed path tracks of the family's scripted scenes: two slots, each a translation track that
// writes the actor's velocity and a rotation track that adds to its rotation words, over key
// lists in the game's data whose times are stored doubled. The slots live in the overlay's own
// memory and are shared by every actor. Leaves; main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/path_track_move.h"
#include "game_records/game_task/path_track_turn.h"

namespace game::game_task {
namespace {

constexpr u32 SLOT_SIZE = PATH_TRACK_MOVE_SIZE + PATH_TRACK_TURN_SIZE;
constexpr f32 LIST_END = -1.0f;

// The translation record of a slot (0 or 1); 0 for any other slot.
u32 move_record(u32 slot) {
  const s32 s = kit::as_signed(kit::sext8(slot));
  if (s == 0) return PATH_TRACK_SLOTS;
  if (s == 1) return PATH_TRACK_SLOTS + SLOT_SIZE;
  return 0;
}
u32 turn_record_of(u32 move) { return move + PATH_TRACK_MOVE_SIZE; }
u32 key_at(u32 list, u32 index, u32 key_size) {
  return kit::add(list, kit::mul(kit::sext16(index), key_size));
}
f32 key_time(u32 key) { return psp_load_float(key); }
u32 list_of(u32 table, u32 number) { return psp_load_u32(kit::add(table, kit::mul(kit::sext8(number), 4))); }

void apply_move(u32 actor, u32 record, f32 f) {
  const f32 rate = f / psp_load_float(record + PATH_TRACK_MOVE_DURATION);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(actor + GAME_ACTOR_VELOCITY + 4 * i, rate * psp_load_float(record + PATH_TRACK_MOVE_DELTA + 4 * i));
  }
}
void apply_turn(u32 actor, u32 record, f32 f) {
  const f32 rate = f / psp_load_float(record + PATH_TRACK_TURN_DURATION);
  for (u32 i = 0; i < 3; ++i) {
    const f32 d = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(record + PATH_TRACK_TURN_DELTA + 2 * i))));
    const u32 step = kit::sext16(kit::trunc_w(rate * d));
    const u32 word = actor + GAME_ACTOR_PITCH + 4 * i;
    psp_store_u32(word, kit::add(psp_load_u32(word), step));
  }
}
void load_move_segment(u32 record, u32 key, u32 next) {
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(record + PATH_TRACK_MOVE_DELTA + 4 * i, psp_load_float(next + 4 + 4 * i) - psp_load_float(key + 4 + 4 * i));
  }
}
void load_turn_segment(u32 record, u32 key, u32 next) {
  for (u32 i = 0; i < 3; ++i) {
    const u32 d = kit::sub(kit::sext16(psp_load_u16(next + 4 + 2 * i)), kit::sext16(psp_load_u16(key + 4 + 2 * i)));
    psp_store_u16(record + PATH_TRACK_TURN_DELTA + 2 * i, d & 0xFFFF);
  }
}

// The start of either track: time, next time and duration from keys 0 and 1.
void start_times(u32 record, u32 list, u32 key_size) {
  psp_store_u16(record + PATH_TRACK_MOVE_KEY, 0);
  psp_store_float(record + PATH_TRACK_MOVE_TIME, key_time(list) / 2.0f);
  psp_store_float(record + PATH_TRACK_MOVE_NEXT_TIME, key_time(list + key_size) / 2.0f);
  psp_store_float(record + PATH_TRACK_MOVE_DURATION,
                  psp_load_float(record + PATH_TRACK_MOVE_NEXT_TIME) - psp_load_float(record + PATH_TRACK_MOVE_TIME));
}

// One frame of either track: the current segment applied for the frame (a frame that passes a key
// by o applies o of the old segment, then o of the new one); `load` reads a new segment's
// differences.
template <typename Apply, typename Load>
void step_track(u32 actor, u32 record, u32 list, u32 key_size, Apply apply, Load load) {
  const f32 t = psp_load_float(record + PATH_TRACK_MOVE_TIME) + 1.0f;
  psp_store_float(record + PATH_TRACK_MOVE_TIME, t);
  const f32 next = psp_load_float(record + PATH_TRACK_MOVE_NEXT_TIME);
  if (t < next) {
    apply(actor, record, 1.0f);
    return;
  }
  const f32 over = t - next;
  apply(actor, record, over == 0.0f ? 1.0f : over);
  const u32 index = kit::add(psp_load_u16(record + PATH_TRACK_MOVE_KEY), 1) & 0xFFFF;
  psp_store_u16(record + PATH_TRACK_MOVE_KEY, index);
  const u32 key = key_at(list, index, key_size);
  const u32 following = kit::add(key, key_size);
  psp_store_float(record + PATH_TRACK_MOVE_NEXT_TIME, key_time(following));
  if (key_time(following) == LIST_END) {
    psp_store_u16(record + PATH_TRACK_MOVE_FINISHED, 1);
    return;
  }
  psp_store_float(record + PATH_TRACK_MOVE_NEXT_TIME, key_time(following) / 2.0f);
  psp_store_float(record + PATH_TRACK_MOVE_DURATION,
                  psp_load_float(record + PATH_TRACK_MOVE_NEXT_TIME) - key_time(key) / 2.0f);
  load(record, key, following);
  if (over > 0.0f) apply(actor, record, over);
}

// The rotation record shares the translation record's first 16 bytes.
static_assert(PATH_TRACK_TURN_TIME == PATH_TRACK_MOVE_TIME && PATH_TRACK_TURN_NEXT_TIME == PATH_TRACK_MOVE_NEXT_TIME &&
              PATH_TRACK_TURN_DURATION == PATH_TRACK_MOVE_DURATION && PATH_TRACK_TURN_KEY == PATH_TRACK_MOVE_KEY &&
              PATH_TRACK_TURN_FINISHED == PATH_TRACK_MOVE_FINISHED);

}  // namespace

// 0x09b05a60 path_track_move_start: a1 = slot, a2 = list number.
KIT_BODY(path_track_move_start) {
  KIT_ENTER(path_track_move_start);
  {
    const u32 record = move_record(reg(R_A1));
    if (record != 0) {
      const u32 list = list_of(PATH_MOVE_LISTS, reg(R_A2));
      psp_store_u32(record + PATH_TRACK_MOVE_LIST, list);
      if (list != 0) {
        start_times(record, list, PATH_TRACK_MOVE_KEY_SIZE);
        load_move_segment(record, list, list + PATH_TRACK_MOVE_KEY_SIZE);
        psp_store_u16(record + PATH_TRACK_MOVE_FINISHED, 0);
      }
    }
  }
  KIT_RETURN();
}

// 0x09b05b28 path_track_move_step: a0 = actor, a1 = slot.
KIT_BODY(path_track_move_step) {
  KIT_ENTER(path_track_move_step);
  {
    const u32 record = move_record(reg(R_A1));
    if (record != 0) {
      const u32 list = psp_load_u32(record + PATH_TRACK_MOVE_LIST);
      if (list != 0 && psp_load_u16(record + PATH_TRACK_MOVE_FINISHED) != 1) {
        step_track(reg(R_A0), record, list, PATH_TRACK_MOVE_KEY_SIZE, apply_move, load_move_segment);
      }
    }
  }
  KIT_RETURN();
}

// 0x09b05d98 path_track_turn_start: a1 = slot, a2 = list number.
KIT_BODY(path_track_turn_start) {
  KIT_ENTER(path_track_turn_start);
  {
    const u32 move = move_record(reg(R_A1));
    if (move != 0) {
      const u32 record = turn_record_of(move);
      const u32 list = list_of(PATH_TURN_LISTS, reg(R_A2));
      psp_store_u32(record + PATH_TRACK_TURN_LIST, list);
      if (list != 0) {
        start_times(record, list, PATH_TRACK_TURN_KEY_SIZE);
        load_turn_segment(record, list, list + PATH_TRACK_TURN_KEY_SIZE);
        psp_store_u16(record + PATH_TRACK_TURN_FINISHED, 0);
      }
    }
  }
  KIT_RETURN();
}

// 0x09b05e68 path_track_turn_step: a0 = actor, a1 = slot (any slot but 1 is slot 0).
KIT_BODY(path_track_turn_step) {
  KIT_ENTER(path_track_turn_step);
  {
    const u32 record = turn_record_of(kit::sext8(reg(R_A1)) == 1 ? PATH_TRACK_SLOTS + SLOT_SIZE : PATH_TRACK_SLOTS);
    const u32 list = psp_load_u32(record + PATH_TRACK_TURN_LIST);
    if (list != 0 && psp_load_u16(record + PATH_TRACK_TURN_FINISHED) != 1) {
      step_track(reg(R_A0), record, list, PATH_TRACK_TURN_KEY_SIZE, apply_turn, load_turn_segment);
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_task
