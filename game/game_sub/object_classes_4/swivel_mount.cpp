// The player-turned swivel mount (area record kind 30): its initialiser, the draw of its two
// parts, the queueing, the start, the update that follows a steering player with its sounds or
// rests, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/swivel_mount.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 UPPER_RISE = 100.0f, UPPER_FORWARD = 75.0f;
constexpr u32 PLAYER_SLOTS = 4;
constexpr f32 STEER_FRAME = 66.0f;
constexpr f32 STEER_REACH = 200.0f;
constexpr u32 SOUND_QUIET_FRAMES = 10;
constexpr u32 SOUND_BANK = 6, SOUND_VOLUME = 128;

// The draw's 112-byte frame: the matrix at +0, the part's point P at +64, the upper part's offset
// at +80, s0 (record) +96, s1 (part) +100, ra +108.
constexpr u32 DRAW_FRAME = 112;
constexpr u32 DRAW_POINT = 64, DRAW_OFFSET = 80;
// The update's 48-byte frame: the requests' stack words at +0, s0 (record) +16, s1 (the player)
// +20, s2 (slot) +24, s3 (a player steers) +28, ra +44.
constexpr u32 UPDATE_FRAME = 48;

u32 mount_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
f32 yaw_radians(u32 self) { return turn::radians(static_cast<f32>(psp_load_u16(self + AREA_SWIVEL_MOUNT_YAW))); }

// Whether the player in s1 steers it: in this area, in a motion its flag bit allows, past the
// motion's 66th frame (asked already: v0) and within reach of the point.
bool steers_motion(u32 player) {
  const u32 flags = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS);
  const u32 motion = psp_load_u16(player + PLAYER_CHARACTER_MOTION_ID);
  return ((flags & AREA_SWIVEL_MOUNT_MOTION_A_BIT) != 0 && motion == AREA_SWIVEL_MOUNT_MOTION_A) ||
         ((flags & AREA_SWIVEL_MOUNT_MOTION_B_BIT) != 0 && motion == AREA_SWIVEL_MOUNT_MOTION_B);
}
bool within_reach(u32 self, u32 player) {
  const u32 point = mount_params(self) + AREA_SWIVEL_MOUNT_PLACEMENT_POINT;
  const f32 dx = psp_load_float(player + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(point);
  const f32 dy = psp_load_float(player + PLAYER_CHARACTER_Y) - psp_load_float(player + PLAYER_CHARACTER_Y);
  const f32 dz = psp_load_float(player + PLAYER_CHARACTER_Z) - psp_load_float(point + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz) <= STEER_REACH;
}

}  // namespace

// A sound of id ID for the fixture: unplaced or at its point, by its options (N numbers the call).
#define SWIVEL_MOUNT_SOUND(N1, N2, ID)                                                  \
  do {                                                                                  \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                   \
    kit::reg(R_A1) = SOUND_BANK;                                                        \
    kit::reg(R_A2) = (ID);                                                              \
    kit::reg(R_A3) = 0;                                                                 \
    kit::reg(R_T0) = SOUND_VOLUME;                                                      \
    kit::reg(R_T1) = psp_load_u8(kit::reg(R_S0) + AREA_SUB_RECORD_KIND);                \
    for (u32 w = 0; w < 12; w += 4) psp_store_u32(kit::reg(R_SP) + w, 0);               \
    if ((psp_load_u32(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_OPTIONS) & AREA_SWIVEL_MOUNT_UNPLACED_SOUNDS) != 0) { \
      kit::reg(R_T2) = 0;                                                               \
      kit::reg(R_T3) = 0;                                                               \
      KIT_CALL_NOADDR(N1, eboot::sound_effect_request);                                 \
    } else {                                                                            \
      kit::reg(R_T2) = mount_params(kit::reg(R_S0)) + AREA_SWIVEL_MOUNT_PLACEMENT_POINT; \
      kit::reg(R_T3) = 1;                                                               \
      KIT_CALL_NOADDR(N2, eboot::sound_effect_request_at);                              \
    }                                                                                   \
  } while (0)

// 0x09cca538 area_swivel_mount_init: a0 record, a1 its creation record; its options kept.
KIT_ENTRIES(area_swivel_mount_init);
KIT_BODY(area_swivel_mount_init) {
  KIT_BEGIN(area_swivel_mount_init);
  AREA_LEAF_INIT_OPEN(SWIVEL_MOUNT_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_OPTIONS, psp_load_u32(kit::reg(R_S1) + AREA_SWIVEL_MOUNT_PLACEMENT_OPTION_WORD));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cca5d0 area_swivel_mount_draw: a0 record; the lower part turned by the yaw at the point,
// then the upper part 100 up and 75 forward along the yaw, tipped by its pitch and turned.
// 0x09cca634 is the parts' loop head (s1 the part).
constexpr kit::frame_layout FRAME_OF_AREA_SWIVEL_MOUNT_DRAW{DRAW_FRAME, {{R_S0, 96}, {R_S1, 100}, {R_RA, 108}}};
KIT_ENTRIES(area_swivel_mount_draw, inner(0x09cca634));
KIT_BODY(area_swivel_mount_draw) {
  KIT_BEGIN(area_swivel_mount_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SWIVEL_MOUNT_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09cca634);
  while (kit::reg(R_S1) < 2) {
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(kit::reg(R_SP) + DRAW_POINT + i, psp_load_u32(mount_params(kit::reg(R_S0)) + AREA_SWIVEL_MOUNT_PLACEMENT_POINT + i));
    }
    if (kit::reg(R_S1) != 0) {
      const f32 a = yaw_radians(kit::reg(R_S0));
      const f32 c = mm::cos(a), s = mm::sin(a);
      const f32 offset[4] = {0.0f * c + UPPER_FORWARD * s, UPPER_RISE, UPPER_FORWARD * c - 0.0f * s, 0.0f};
      for (u32 i = 0; i < 4; ++i) psp_store_float(kit::reg(R_SP) + DRAW_OFFSET + 4 * i, offset[i]);
      kit::reg(R_A0) = kit::reg(R_SP) + DRAW_POINT;
      kit::reg(R_A1) = kit::reg(R_SP) + DRAW_POINT;
      kit::reg(R_A2) = kit::reg(R_SP) + DRAW_OFFSET;
      KIT_CALL_NOADDR(1, eboot::vec4_add);
    }
    {
      const u32 self = kit::reg(R_S0);
      mm::mat4 m = mm::identity();
      for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(kit::reg(R_SP) + DRAW_POINT + 4 * i);
      if (kit::reg(R_S1) != 0) {
        const f32 tip = static_cast<f32>(kit::as_signed(kit::neg(kit::sext16(psp_load_u16(self + AREA_SWIVEL_MOUNT_PITCH)))));
        m = mm::rotate3(m, mm::rot_x(turn::radians(tip)));
      }
      m = mm::rotate3(m, mm::rot_y(yaw_radians(self)));
      mm::store(kit::reg(R_SP), m);
    }
    kit::reg(R_A0) = kit::reg(R_SP);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
    kit::reg(R_A3) = psp_load_u8(mount_params(kit::reg(R_S0)) + AREA_SWIVEL_MOUNT_PLACEMENT_LOWER_PART + 2 * kit::reg(R_S1));
    KIT_CALL_NOADDR(3, eboot::model_draw);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cca8d0 area_swivel_mount_submit: a0 record; into layer 5 at its point while the running
// state is installed (kept at depth 0 behind the camera).
KIT_ENTRIES(area_swivel_mount_submit);
KIT_BODY(area_swivel_mount_submit) {
  KIT_BEGIN(area_swivel_mount_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING(SWIVEL_MOUNT_RUNNING_STATE, AREA_SWIVEL_MOUNT_LAYER, mount_params(kit::reg(R_S0)) + AREA_SWIVEL_MOUNT_PLACEMENT_POINT);
  KIT_END();
}

// 0x09cca958 area_swivel_mount_start: a0 record; the sound timers and the yaw cleared (the pitch
// kept), then the running state. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SWIVEL_MOUNT_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_swivel_mount_start);
KIT_BODY(area_swivel_mount_start) {
  KIT_BEGIN(area_swivel_mount_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SWIVEL_MOUNT_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_TURN_QUIET, 0);
  psp_store_u8(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_TIP_QUIET, 0);
  psp_store_u16(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_YAW, 0);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), SWIVEL_MOUNT_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cca9d0 area_swivel_mount_update: a0 record; the sound timers count down; every steering
// player of slots 0 to 3 (the last decides) sets the pose, sounding a change of yaw or pitch when
// its timer allows; with none it rests. 0x09ccaa3c is the player loop's head (s2 the slot).
constexpr kit::frame_layout FRAME_OF_AREA_SWIVEL_MOUNT_UPDATE{
    UPDATE_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 44}}};
KIT_ENTRIES(area_swivel_mount_update, inner(0x09ccaa3c));
KIT_BODY(area_swivel_mount_update) {
  KIT_BEGIN(area_swivel_mount_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SWIVEL_MOUNT_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 quiet : {AREA_SWIVEL_MOUNT_TURN_QUIET, AREA_SWIVEL_MOUNT_TIP_QUIET}) {
    if (psp_load_u8(kit::reg(R_S0) + quiet) != 0) psp_store_u8(kit::reg(R_S0) + quiet, kit::sub(psp_load_u8(kit::reg(R_S0) + quiet), 1));
  }
  kit::reg(R_S3) = 0;
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09ccaa3c);
  for (; kit::reg(R_S2) < PLAYER_SLOTS; kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1)) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    kit::reg(R_S1) = kit::reg(R_V0);
    if (kit::reg(R_S1) == 0) continue;
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
    if (kit::reg(R_V0) != 1 || !steers_motion(kit::reg(R_S1))) continue;
    kit::reg(R_A0) = kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR;
    kit::reg(R_A1) = 0;
    guest_regs.f[12] = STEER_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (kit::reg(R_V0) == 0 || !within_reach(kit::reg(R_S0), kit::reg(R_S1))) continue;
    if (psp_load_u8(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_TURN_QUIET) == 0 &&
        psp_load_u16(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_YAW) != psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_YAW)) {
      SWIVEL_MOUNT_SOUND(4, 5, psp_load_u8(mount_params(kit::reg(R_S0)) + AREA_SWIVEL_MOUNT_PLACEMENT_TURN_SOUND));
      psp_store_u8(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_TURN_QUIET, SOUND_QUIET_FRAMES);
    }
    if (psp_load_u8(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_TIP_QUIET) == 0 &&
        kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_PITCH)) != kit::sext16(psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_LEAN_ANGLE))) {
      SWIVEL_MOUNT_SOUND(6, 7, psp_load_u8(mount_params(kit::reg(R_S0)) + AREA_SWIVEL_MOUNT_PLACEMENT_TIP_SOUND));
      psp_store_u8(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_TIP_QUIET, SOUND_QUIET_FRAMES);
    }
    kit::reg(R_S3) = 1;
    psp_store_u16(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_PITCH, psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_LEAN_ANGLE));
    psp_store_u16(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_YAW, psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_YAW) & 0xFFFF);
  }
  if (kit::reg(R_S3) == 0) {
    psp_store_u16(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_PITCH, 0);
    psp_store_u16(kit::reg(R_S0) + AREA_SWIVEL_MOUNT_YAW, psp_load_u16(mount_params(kit::reg(R_S0)) + AREA_SWIVEL_MOUNT_PLACEMENT_REST_YAW));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccacd8 area_swivel_mount_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_swivel_mount_destruct) {
  KIT_ENTER(area_swivel_mount_destruct);
  area_leaf_destruct(SWIVEL_MOUNT_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
