// The em82 key tracks: a track is a list of timed key positions in the overlay's data; the start
// sets up its first segment in the one track state, the step advances the clock a frame, gives
// the actor the segment's velocity and moves on at a key. No calls, no frames. Main thread only,
// while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em82.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_path_track.h"
#include "game_records/em82/em82_track_key.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;


constexpr f32 END_MARK = -1.0f;

inline f32 f(u32 a) { return psp_load_float(a); }
inline u32 key(u32 keys, u32 i) { return kit::add(keys, kit::mul(EM82_TRACK_KEY_SIZE, i)); }
// The segment from key A to key B: its displacement.
inline void segment_delta(u32 a, u32 b) {
  for (u32 k = 0; k < 3; ++k)
    psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_DELTA + 4 * k,
                    f(b + EM82_TRACK_KEY_POSITION + 4 * k) - f(a + EM82_TRACK_KEY_POSITION + 4 * k));
}
// The actor's velocity: the segment's displacement times SHARE.
inline void velocity(u32 actor, f32 share) {
  for (u32 k = 0; k < 3; ++k)
    psp_store_float(actor + GAME_ACTOR_VELOCITY + 4 * k, f(EM82_TRACK_STATE + EM82_PATH_TRACK_DELTA + 4 * k) * share);
}

}  // namespace

// 0x09d2d188 em82_track_start: a1 the track number (its low byte, signed); 0x09d2d220 the return.
KIT_ENTRIES(em82_track_start, inner(0x09d2d220));
KIT_BODY(em82_track_start) {
  KIT_BEGIN(em82_track_start);
  {
    const u32 keys = psp_load_u32(kit::add(EM82_TRACK_TABLE, kit::mul(4, kit::sext8(reg(R_A1) & 0xFF))));
    psp_store_u32(EM82_TRACK_STATE + EM82_PATH_TRACK_KEYS, keys);
    if (keys != 0) {
      psp_store_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY, 0);
      psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_CLOCK, f(key(keys, 0) + EM82_TRACK_KEY_TIME) / 2.0f);
      psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END, f(key(keys, 1) + EM82_TRACK_KEY_TIME) / 2.0f);
      psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_DURATION, f(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END) - f(EM82_TRACK_STATE + EM82_PATH_TRACK_CLOCK));
      segment_delta(key(keys, 0), key(keys, 1));
      psp_store_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_FINISHED, 0);
    }
  }
  KIT_LABEL(0x09d2d220);
  KIT_RETURN();
  KIT_END();
}

// 0x09d2d228 em82_track_step: a0 the actor. 0x09d2d258 the clock, 0x09d2d2b8 a segment's end,
// 0x09d2d310 the share past it, 0x09d2d34c the next segment, 0x09d2d38c its set-up, 0x09d2d41c
// the return.
KIT_ENTRIES(em82_track_step, inner(0x09d2d258), inner(0x09d2d2b8), inner(0x09d2d310), inner(0x09d2d34c),
            inner(0x09d2d38c), inner(0x09d2d41c));
KIT_BODY(em82_track_step) {
  KIT_BEGIN(em82_track_step);
  if (psp_load_u32(EM82_TRACK_STATE + EM82_PATH_TRACK_KEYS) == 0 || psp_load_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_FINISHED) == 1) goto done;
  KIT_LABEL(0x09d2d258);
  psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_CLOCK, f(EM82_TRACK_STATE + EM82_PATH_TRACK_CLOCK) + 1.0f);
  if (f(EM82_TRACK_STATE + EM82_PATH_TRACK_CLOCK) < f(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END)) {
    velocity(reg(R_A0), 1.0f / f(EM82_TRACK_STATE + EM82_PATH_TRACK_DURATION));
    goto done;
  }
  KIT_LABEL(0x09d2d2b8);
  guest_regs.f[2] = f(EM82_TRACK_STATE + EM82_PATH_TRACK_CLOCK) - f(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END);  // o: past the end
  if (guest_regs.f[2] == 0.0f) {
    velocity(reg(R_A0), 1.0f / f(EM82_TRACK_STATE + EM82_PATH_TRACK_DURATION));
  } else {
    KIT_LABEL(0x09d2d310);
    velocity(reg(R_A0), guest_regs.f[2] / f(EM82_TRACK_STATE + EM82_PATH_TRACK_DURATION));
  }
  KIT_LABEL(0x09d2d34c);
  psp_store_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY, kit::add(psp_load_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY), 1) & 0xFFFF);
  {
    const u32 keys = psp_load_u32(EM82_TRACK_STATE + EM82_PATH_TRACK_KEYS);
    const u32 i = kit::sext16(psp_load_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY));
    psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END, f(key(keys, kit::add(i, 1)) + EM82_TRACK_KEY_TIME));
    if (f(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END) == END_MARK) {
      psp_store_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_FINISHED, 1);
      goto done;
    }
  }
  KIT_LABEL(0x09d2d38c);
  {
    const u32 keys = psp_load_u32(EM82_TRACK_STATE + EM82_PATH_TRACK_KEYS);
    const u32 i = kit::sext16(psp_load_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY));
    psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END, f(key(keys, kit::add(i, 1)) + EM82_TRACK_KEY_TIME) * 0.5f);
    psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_DURATION,
                    f(EM82_TRACK_STATE + EM82_PATH_TRACK_SEGMENT_END) - f(key(keys, i) + EM82_TRACK_KEY_TIME) / 2.0f);
    segment_delta(key(keys, i), key(keys, kit::add(i, 1)));
  }
  if (guest_regs.f[2] > 0.0f) {
    const f32 share = guest_regs.f[2] / f(EM82_TRACK_STATE + EM82_PATH_TRACK_DURATION);
    velocity(reg(R_A0), share);
  }
done:
  KIT_LABEL(0x09d2d41c);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
