// The path-following sound emitter (area record kind 12): its initialiser with the eleven
// arguments its creator hands on, the destructor that stops an endless emitter's voice, the two
// empty operations, the start that plays it first, and the update that counts its lifetime and
// interval, plays, refreshes or stops it and moves it along its path level with the camera.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/path_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

namespace {

constexpr u32 RANDOM_STREAM = 0;
constexpr f32 BEND_TOLERANCE = 0.001f;

// The 32-byte frame of the start (and of the destructor's first 16 bytes): the requests' three
// stack words at +0, s0 (the record) +16, ra +28.
constexpr u32 START_FRAME = 32;

// The update's 176-byte frame: the requests' stack words at +0, the camera point K +16, the
// closest points A +32 and B +48, the normal n +64, the chosen segment {S +80, E +96, reach
// +112}, the crossing X +128, the two distances +144 and +148, s0 (record) +160, s1 (the chosen
// segment: 0 P0-P1, 1 P1-P2) +164, ra +172.
constexpr u32 UPDATE_FRAME = 176;
constexpr u32 AT_K = 16, AT_A = 32, AT_B = 48, AT_N = 64, AT_SEGMENT = 80, AT_CROSSING = 128;
constexpr u32 AT_D01 = 144, AT_D12 = 148;

u32 field(u32 offset) { return psp_load_u32(kit::reg(R_S0) + offset); }

f32 dot4(u32 a, u32 b) {
  f32 s = psp_load_float(a) * psp_load_float(b);
  for (u32 i = 1; i < 4; ++i) s = s + psp_load_float(a + 4 * i) * psp_load_float(b + 4 * i);
  return s;
}

void sub4(u32 out, u32 a, u32 b) {
  for (u32 i = 0; i < 4; ++i) psp_store_float(out + 4 * i, psp_load_float(a + 4 * i) - psp_load_float(b + 4 * i));
}

void copy4(u32 out, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(out + i, psp_load_u32(from + i));
}

// After both closest points are known: the normal of the plane through the camera across the
// path, and the segment it is to cut (s1).
void choose_segment(u32 sp, u32 path) {
  sub4(sp + AT_N, sp + AT_A, sp + AT_B);
  bool bend = true;
  for (u32 i = 0; i < 3; ++i) bend = bend && std::fabs(psp_load_float(sp + AT_N + 4 * i)) < BEND_TOLERANCE;
  if (bend) {
    // Both closest points are the middle point: the side of it along P0 - P2 decides.
    sub4(sp + AT_N, path, path + 32);
    sub4(sp + AT_CROSSING, sp + AT_K, path + 16);
    kit::reg(R_S1) = dot4(sp + AT_N, sp + AT_CROSSING) >= 0.0f ? 0 : 1;
  } else {
    kit::reg(R_S1) = psp_load_float(sp + AT_D01) <= psp_load_float(sp + AT_D12) ? 0 : 1;
  }
  const f32 length2 = dot4(sp + AT_N, sp + AT_N);
  if (length2 != 0.0f) {
    const f32 inverse = 1.0f / std::sqrt(length2);
    for (u32 i = 0; i < 4; ++i) psp_store_float(sp + AT_N + 4 * i, psp_load_float(sp + AT_N + 4 * i) * inverse);
  }
  copy4(sp + AT_SEGMENT, path + 16 * kit::reg(R_S1));
  copy4(sp + AT_SEGMENT + 16, path + 16 + 16 * kit::reg(R_S1));
  psp_store_float(sp + AT_SEGMENT + 32, 0.0f);
}

}  // namespace

// v0 = 1 when the game is quiet: flag bit 0 of the GameState clear and its byte-46 check giving
// 1 in its low byte.
#define PATH_SOUND_QUIET(N)                                                                  \
  do {                                                                                       \
    kit::reg(R_V0) = 0;                                                                      \
    if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0) {          \
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                         \
      kit::reg(R_A1) = 0;                                                                    \
      KIT_CALL_NOADDR(N, eboot::byte46_kind_switch);                                         \
      kit::reg(R_V0) = (kit::reg(R_V0) & 0xFF) == 1 ? 1 : 0;                                 \
    }                                                                                        \
  } while (0)

// The countdown to the next play: the interval, with a roll of -16..+15 frames for a jittering
// emitter (stored as a halfword).
#define PATH_SOUND_RESTART_COUNTDOWN(N)                                                       \
  do {                                                                                        \
    if ((field(AREA_PATH_SOUND_OPTIONS) & AREA_PATH_SOUND_JITTER) != 0) {                               \
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                           \
      kit::reg(R_A1) = RANDOM_STREAM;                                                         \
      KIT_CALL_NOADDR(N, eboot::random16);                                                    \
      psp_store_u16(kit::reg(R_S0) + AREA_PATH_SOUND_COUNTDOWN,                                    \
                    kit::add(psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_INTERVAL),              \
                             kit::sub(kit::reg(R_V0) & 31, 16)) & 0xFFFF);                    \
    } else {                                                                                  \
      psp_store_u16(kit::reg(R_S0) + AREA_PATH_SOUND_COUNTDOWN, psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_INTERVAL)); \
    }                                                                                         \
  } while (0)

// The positioned play of the emitter's sound.
#define PATH_SOUND_PLAY(N)                                                   \
  do {                                                                       \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                        \
    kit::reg(R_A1) = field(AREA_PATH_SOUND_BANK);                                 \
    kit::reg(R_A2) = field(AREA_PATH_SOUND_ID);                                   \
    kit::reg(R_A3) = 0;                                                      \
    kit::reg(R_T0) = field(AREA_PATH_SOUND_VOICE_A);                              \
    kit::reg(R_T1) = field(AREA_PATH_SOUND_VOICE_B);                              \
    kit::reg(R_T2) = kit::reg(R_S0) + AREA_PATH_SOUND_POSITION;                   \
    kit::reg(R_T3) = field(AREA_PATH_SOUND_PARAMETER);                            \
    for (u32 w = 0; w < 12; w += 4) psp_store_u32(kit::reg(R_SP) + w, 0);    \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request_at);                      \
  } while (0)

// The voice's position and level brought up to date, without a new sound.
#define PATH_SOUND_REFRESH(N)                                                \
  do {                                                                       \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                        \
    kit::reg(R_A1) = field(AREA_PATH_SOUND_BANK);                                 \
    kit::reg(R_A2) = 0;                                                      \
    kit::reg(R_A3) = field(AREA_PATH_SOUND_VOICE_A);                              \
    kit::reg(R_T0) = field(AREA_PATH_SOUND_VOICE_B);                              \
    kit::reg(R_T1) = kit::reg(R_S0) + AREA_PATH_SOUND_POSITION;                   \
    kit::reg(R_T2) = field(AREA_PATH_SOUND_PARAMETER);                            \
    kit::reg(R_T3) = 0;                                                      \
    psp_store_u32(kit::reg(R_SP), 0);                                        \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request_at_b);                    \
  } while (0)

// 0x09cc0318 area_path_sound_destruct: a0 record or 0, a1 flag (ignored); v0 = a0. An endless
// emitter's voice is stopped first. The record lives in s0 (32-byte frame: s0 +16, ra +28).
constexpr kit::frame_layout FRAME_OF_AREA_PATH_SOUND_DESTRUCT{START_FRAME, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(area_path_sound_destruct);
KIT_BODY(area_path_sound_destruct) {
  KIT_BEGIN(area_path_sound_destruct);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PATH_SOUND_DESTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE, PATH_SOUND_VTABLE);
    if (psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_LIFETIME) == 0) KIT_CALL_NOADDR_WITH(1, eboot::voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), field(AREA_PATH_SOUND_BANK), field(AREA_PATH_SOUND_VOICE_A), field(AREA_PATH_SOUND_VOICE_B), 0);
    psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE, AREA_RECORD_SUB_VTABLE);
    psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE, AREA_RECORD_NODE_VTABLE);
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc03a0 area_path_sound_init: a0 record, a1 options, a2 bank, a3 sound id, t0 parameter,
// t1 the position (16 bytes copied), t2 interval, t3 voice key a; on the stack voice key b, the
// path and the lifetime (a halfword). The arguments wait in s1-s7 across the handler test
// (48-byte frame: s0-s7 +0..+28, ra +32; the stack arguments at +48).
constexpr kit::frame_layout FRAME_OF_AREA_PATH_SOUND_INIT{48, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 32}}};
KIT_ENTRIES(area_path_sound_init);
KIT_BODY(area_path_sound_init) {
  KIT_BEGIN(area_path_sound_init);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PATH_SOUND_INIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  kit::reg(R_S6) = kit::reg(R_T2);
  kit::reg(R_S7) = kit::reg(R_T3);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), PATH_SOUND_START_STATE);
  {
    const u32 self = kit::reg(R_S0);
    const u32 args = kit::reg(R_SP) + 48;
    psp_store_u32(self + AREA_PATH_SOUND_OPTIONS, kit::reg(R_S1));
    psp_store_u32(self + AREA_PATH_SOUND_BANK, kit::reg(R_S2));
    psp_store_u32(self + AREA_PATH_SOUND_ID, kit::reg(R_S3));
    psp_store_u32(self + AREA_PATH_SOUND_PARAMETER, kit::reg(R_S4));
    copy4(self + AREA_PATH_SOUND_POSITION, kit::reg(R_S5));
    psp_store_u16(self + AREA_PATH_SOUND_INTERVAL, kit::reg(R_S6) & 0xFFFF);
    psp_store_u32(self + AREA_PATH_SOUND_VOICE_A, kit::reg(R_S7));
    psp_store_u32(self + AREA_PATH_SOUND_VOICE_B, psp_load_u32(args));
    psp_store_u32(self + AREA_PATH_SOUND_PATH, psp_load_u32(args + 4));
    psp_store_u16(self + AREA_PATH_SOUND_LIFETIME, psp_load_u16(args + 8));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc04b0 area_path_sound_empty_a: returns at once (it queues nothing).
KIT_BODY(area_path_sound_empty_a) {
  KIT_ENTER(area_path_sound_empty_a);
  KIT_RETURN();
}

// 0x09cc04b8 area_path_sound_empty_b: returns at once (it draws nothing).
KIT_BODY(area_path_sound_empty_b) {
  KIT_ENTER(area_path_sound_empty_b);
  KIT_RETURN();
}

// 0x09cc04c0 area_path_sound_start: a0 record; unless the game is quiet the counters start and
// the sound plays (sound 16 through the area's slot); then the running state.
constexpr kit::frame_layout FRAME_OF_AREA_PATH_SOUND_START{START_FRAME, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(area_path_sound_start);
KIT_BODY(area_path_sound_start) {
  KIT_BEGIN(area_path_sound_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PATH_SOUND_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  PATH_SOUND_QUIET(1);
  if (kit::reg(R_V0) == 0) {
    PATH_SOUND_RESTART_COUNTDOWN(2);
    psp_store_u16(kit::reg(R_S0) + AREA_PATH_SOUND_REMAINING, psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_LIFETIME));
    if (field(AREA_PATH_SOUND_ID) == AREA_PATH_SOUND_SLOT_ID) {
      KIT_CALL_NOADDR_WITH(3, eboot::area_sound_keep, psp_load_u32(AREA_MANAGER_PTR),
                           field(AREA_PATH_SOUND_BANK), AREA_PATH_SOUND_SLOT_ID, 0,
                           field(AREA_PATH_SOUND_VOICE_A), field(AREA_PATH_SOUND_VOICE_B),
                           kit::reg(R_S0) + AREA_PATH_SOUND_POSITION, field(AREA_PATH_SOUND_PARAMETER));
    } else {
      PATH_SOUND_PLAY(4);
    }
  }
  AREA_LEAF_STATE_SET(5, kit::reg(R_S0), PATH_SOUND_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc0648 area_path_sound_update: a0 record. A quiet game stops a playing voice; a timed
// emitter ends when its lifetime runs out; between plays the countdown runs (sound 72 is
// refreshed); on a play the position may move along the path, the sound is requested by its id
// and the countdown restarts.
constexpr kit::frame_layout FRAME_OF_AREA_PATH_SOUND_UPDATE{UPDATE_FRAME, {{R_S0, 160}, {R_S1, 164}, {R_RA, 172}}};
KIT_ENTRIES(area_path_sound_update);
KIT_BODY(area_path_sound_update) {
  KIT_BEGIN(area_path_sound_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PATH_SOUND_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  PATH_SOUND_QUIET(1);
  if (kit::reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::voice_query_positive, psp_load_u32(SOUND_MANAGER_PTR),
                         field(AREA_PATH_SOUND_BANK), field(AREA_PATH_SOUND_VOICE_A),
                         field(AREA_PATH_SOUND_VOICE_B), 0);
    if (kit::reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(3, eboot::voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR), field(AREA_PATH_SOUND_BANK), field(AREA_PATH_SOUND_VOICE_A), field(AREA_PATH_SOUND_VOICE_B), 0);
  }
  if (psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_LIFETIME) != 0) {
    psp_store_u16(kit::reg(R_S0) + AREA_PATH_SOUND_REMAINING,
                  kit::sub(psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_REMAINING), 1) & 0xFFFF);
    if (psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_REMAINING) == 0) {
      psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, field(AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE);
      goto done;
    }
  }
  kit::reg(R_V1) = psp_load_u16(kit::reg(R_S0) + AREA_PATH_SOUND_COUNTDOWN);
  psp_store_u16(kit::reg(R_S0) + AREA_PATH_SOUND_COUNTDOWN, kit::sub(kit::reg(R_V1), 1) & 0xFFFF);
  if (kit::reg(R_V1) != 0) {
    if (field(AREA_PATH_SOUND_ID) == AREA_PATH_SOUND_HELD_ID) PATH_SOUND_REFRESH(4);
    goto done;
  }
  PATH_SOUND_QUIET(5);
  if (kit::reg(R_V0) != 0) goto done;
  if ((field(AREA_PATH_SOUND_OPTIONS) & AREA_PATH_SOUND_FOLLOWS_PATH) != 0) {
    // The camera point (its fourth word copied too) and the closest points of both segments.
    copy4(kit::reg(R_SP) + AT_K, psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD_ORIGIN);
    kit::reg(R_A0) = kit::reg(R_SP) + AT_A;
    kit::reg(R_A1) = field(AREA_PATH_SOUND_PATH);
    kit::reg(R_A2) = field(AREA_PATH_SOUND_PATH) + 16;
    kit::reg(R_A3) = kit::reg(R_SP) + AT_K;
    KIT_CALL_NOADDR(6, point_segment_distance);
    psp_store_float(kit::reg(R_SP) + AT_D01, guest_regs.f[0]);
    kit::reg(R_A0) = kit::reg(R_SP) + AT_B;
    kit::reg(R_A1) = field(AREA_PATH_SOUND_PATH) + 16;
    kit::reg(R_A2) = field(AREA_PATH_SOUND_PATH) + 32;
    kit::reg(R_A3) = kit::reg(R_SP) + AT_K;
    KIT_CALL_NOADDR(7, point_segment_distance);
    psp_store_float(kit::reg(R_SP) + AT_D12, guest_regs.f[0]);
    choose_segment(kit::reg(R_SP), field(AREA_PATH_SOUND_PATH));
    kit::reg(R_A0) = kit::reg(R_SP) + AT_CROSSING;
    kit::reg(R_A1) = kit::reg(R_SP) + AT_SEGMENT;
    kit::reg(R_A2) = kit::reg(R_SP) + AT_K;
    kit::reg(R_A3) = kit::reg(R_SP) + AT_N;
    KIT_CALL_NOADDR(8, segment_plane_crossing);
    // Not cut: the chosen segment's outer end.
    copy4(kit::reg(R_S0) + AREA_PATH_SOUND_POSITION,
          kit::reg(R_V0) == 1 ? kit::reg(R_SP) + AT_CROSSING : field(AREA_PATH_SOUND_PATH) + 32 * kit::reg(R_S1));
  }
  if (field(AREA_PATH_SOUND_ID) == AREA_PATH_SOUND_SLOT_ID) {
    KIT_CALL_NOADDR_WITH(9, eboot::area_sound_keep, psp_load_u32(AREA_MANAGER_PTR),
                         field(AREA_PATH_SOUND_BANK), AREA_PATH_SOUND_SLOT_ID, 0,
                         field(AREA_PATH_SOUND_VOICE_A), field(AREA_PATH_SOUND_VOICE_B),
                         kit::reg(R_S0) + AREA_PATH_SOUND_POSITION, field(AREA_PATH_SOUND_PARAMETER));
  } else if (field(AREA_PATH_SOUND_ID) == AREA_PATH_SOUND_HELD_ID) {
    PATH_SOUND_PLAY(10);
  } else {
    PATH_SOUND_REFRESH(11);
  }
  PATH_SOUND_RESTART_COUNTDOWN(12);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
