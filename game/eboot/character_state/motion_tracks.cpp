// Values that follow a character's motion: key tracks sampled at layer 0's frame, the shared
// prop model held during some motions, the counter and action levels, and the per-frame motion
// bookkeeping method.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PROP_MODEL = 0x19040;
constexpr u32 PROP_SCALE = 0x19050;
constexpr u32 PROP_DRAW_DATA = 0x19460;
constexpr f32 PI = 3.14159274f;          // 0x40490FDB

// The end key's frame: -1, within a thousandth.
bool end_key(f32 frame) { return frame > -1.001f && frame < -0.999f; }

void reached_args(u32 object, f32 frame) {
  reg(R_A0) = object + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

// (c - k.frame) / (n.frame - k.frame) at the object's layer 0 frame.
f32 key_position(u32 object, u32 key, u32 next) {
  return kit::div_s(psp_load_float(object + PLAYER_CHARACTER_LAYER0_FRAME) - psp_load_float(key),
                    psp_load_float(next) - psp_load_float(key));
}
f32 lerp(u32 key, u32 next, u32 at, f32 t) {
  return (psp_load_float(next + at) - psp_load_float(key + at)) * t + psp_load_float(key + at);
}

// The frames of character_motion_prop_draw and character_prop_part_draw: the attachment matrix
// at +16, its offset at +80, angles at +96, scale at +112; s0 +128 the character, s1 +132 the
// motion id, s2 +136 the frame tests passed, ra +140.
constexpr u32 PROP_FRAME = 144;
constexpr u32 PROP_MATRIX = 16, PROP_OFFSET = 80, PROP_ANGLES = 96, PROP_SCALE_AT = 112;
constexpr kit::frame_layout MOTION_TRACKS_PROP_FRAME{PROP_FRAME, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_RA, 140}}};
void store_vec3(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}
// actor_joint_offset_apply's arguments for the matrix at a joint of the character in s0.
void attach_args(u32 joint, f32 ox, f32 oy, f32 oz, f32 ax, f32 ay, f32 az) {
  store_vec3(reg(R_SP) + PROP_OFFSET, ox, oy, oz);
  store_vec3(reg(R_SP) + PROP_ANGLES, ax, ay, az);
  store_vec3(reg(R_SP) + PROP_SCALE_AT, 1.0f, 1.0f, 1.0f);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PROP_MATRIX;
  reg(R_A2) = joint;
  reg(R_A3) = reg(R_SP) + PROP_OFFSET;
  reg(R_T0) = reg(R_SP) + PROP_ANGLES;
  reg(R_T1) = reg(R_SP) + PROP_SCALE_AT;
}
void part_draw_args(u32 part) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PROP_MATRIX;
  reg(R_A2) = part;
}

// The part shapes of motions 807 to 810: the frames tested in order, and the part before the
// first and after each one passed.
struct prop_shapes {
  u32 motion;
  u32 count;
  f32 frames[3];
  u32 parts[4];
};
constexpr prop_shapes PROP_SHAPES[] = {
    {807, 2, {20.0f, 30.0f, 0.0f}, {68, 131, 130, 0}},
    {808, 3, {20.0f, 26.0f, 28.0f}, {131, 130, 131, 68}},
    {809, 3, {36.0f, 40.0f, 42.0f}, {131, 130, 131, 68}},
    {810, 3, {20.0f, 22.0f, 24.0f}, {131, 130, 131, 68}},
};
constexpr prop_shapes DEFAULT_SHAPE = {0, 0, {0.0f, 0.0f, 0.0f}, {68, 0, 0, 0}};
const prop_shapes& shapes_of(u32 motion) {
  for (const prop_shapes& s : PROP_SHAPES)
    if (s.motion == motion) return s;
  return DEFAULT_SHAPE;
}

// The level of a counter: thresholds 30, 60, 80, doubled at 60 frames per second.
u32 counter_level(u32 n) {
  if (kit::slt(n, fps60_enabled() ? 60 : 30)) return 0;
  if (kit::slt(n, fps60_enabled() ? 120 : 60)) return 1;
  if (kit::slt(n, fps60_enabled() ? 160 : 80)) return 2;
  return 3;
}
// n times a factor in single precision, truncated and kept as a signed halfword.
u32 scaled_counter(u32 n, f32 factor) {
  return kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(n)) * factor));
}

}  // namespace

// 0x088d1398 motion_key_track_sample3: a0 object, a1 first MotionKey3, a2 output vector; the
// track's value at layer 0's frame (x, y, z interpolated, or the end key's with w 0.0). 16-byte
// frame: s0 +0 the object, s1 +4 the key, s2 +8 the output, ra +12; the loop head keeps them.
constexpr kit::frame_layout MOTION_KEY_TRACK_SAMPLE3_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(motion_key_track_sample3, inner(0x088d13b8));
KIT_BODY(motion_key_track_sample3) {
  KIT_BEGIN(motion_key_track_sample3);
  KIT_FRAME_OPEN(MOTION_KEY_TRACK_SAMPLE3_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  for (;; reg(R_S1) += 16) {
    KIT_LABEL(0x088d13b8);  // the next key
    if (end_key(psp_load_float(reg(R_S1)))) {
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S2) + 4 * i, psp_load_float(reg(R_S1) + 4 + 4 * i));
      psp_store_float(reg(R_S2) + 12, 0.0f);
      break;
    }
    reached_args(reg(R_S0), psp_load_float(reg(R_S1)));
    KIT_CALL_NOADDR(1, animation_frame_reached_test);
    if (reg(R_V0) == 0) continue;
    reached_args(reg(R_S0), psp_load_float(reg(R_S1) + 16));
    KIT_CALL_NOADDR(2, animation_frame_reached_test);
    if (reg(R_V0) != 0) continue;
    {
      const f32 t = key_position(reg(R_S0), reg(R_S1), reg(R_S1) + 16);
      for (u32 i = 0; i < 3; ++i)
        psp_store_float(reg(R_S2) + 4 * i, lerp(reg(R_S1), reg(R_S1) + 16, 4 + 4 * i, t));
    }
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d153c motion_key_track_sample2: a0 object, a1 first MotionKey2, a2 and a3 the floats that
// receive a and b. 32-byte frame: s0 +0 the object, s1 +4 the key, s2 +8 a's float, s3 +12 b's,
// ra +28; the loop head keeps them.
constexpr kit::frame_layout MOTION_KEY_TRACK_SAMPLE2_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(motion_key_track_sample2, inner(0x088d1564));
KIT_BODY(motion_key_track_sample2) {
  KIT_BEGIN(motion_key_track_sample2);
  KIT_FRAME_OPEN(MOTION_KEY_TRACK_SAMPLE2_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  for (;; reg(R_S1) += 12) {
    KIT_LABEL(0x088d1564);  // the next key
    if (end_key(psp_load_float(reg(R_S1)))) {
      psp_store_float(reg(R_S2), psp_load_float(reg(R_S1) + 4));
      psp_store_float(reg(R_S3), psp_load_float(reg(R_S1) + 8));
      break;
    }
    reached_args(reg(R_S0), psp_load_float(reg(R_S1)));
    KIT_CALL_NOADDR(1, animation_frame_reached_test);
    if (reg(R_V0) == 0) continue;
    reached_args(reg(R_S0), psp_load_float(reg(R_S1) + 12));
    KIT_CALL_NOADDR(2, animation_frame_reached_test);
    if (reg(R_V0) != 0) continue;
    {
      const f32 t = key_position(reg(R_S0), reg(R_S1), reg(R_S1) + 12);
      psp_store_float(reg(R_S2), lerp(reg(R_S1), reg(R_S1) + 12, 4, t));
      psp_store_float(reg(R_S3), lerp(reg(R_S1), reg(R_S1) + 12, 8, t));
    }
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d168c character_motion_prop_draw: a0 the character; draws the prop of motions 804 to 809
// (by their shapes), 418 (part 71 before frame 118) and 415 (part 70), ids 1000 lower in the
// mode of GameState bit 0.
KIT_BODY(character_motion_prop_draw) {
  KIT_BEGIN(character_motion_prop_draw);
  KIT_FRAME_OPEN(MOTION_TRACKS_PROP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID));
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0)
    reg(R_S1) = kit::sext16(kit::sub(reg(R_S1), 1000));
  if (kit::slt(reg(R_S1), 804) == 0 && kit::slt(reg(R_S1), 810) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, character_prop_part_draw);
  } else if (reg(R_S1) == 418) {
    reached_args(reg(R_S0), 118.0f);
    KIT_CALL_NOADDR(2, animation_frame_reached_test);
    if (reg(R_V0) == 0) {
      attach_args(18, -9.0f, -1.0f, 65.0f, 0.0f, PI, PI);
      KIT_CALL_NOADDR(3, actor_joint_offset_apply);
      part_draw_args(71);
      KIT_CALL_NOADDR(4, prop_model_part_draw);
    }
  } else if (reg(R_S1) == 415) {
    attach_args(14, 17.0f, 0.9f, 22.0f, 0.36651915f, 0.17453294f, 1.3613569f);
    KIT_CALL_NOADDR(5, actor_joint_offset_apply);
    part_draw_args(70);
    KIT_CALL_NOADDR(6, prop_model_part_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 12}}};

// 0x088d18f0 prop_model_part_draw: a0 (not read), a1 placement matrix, a2 prop part; draws that
// part of the shared prop model, scaled by the manager's vector, in mid grey. 16-byte frame:
// s0 +0 the part, ra +12.
KIT_BODY(prop_model_part_draw) {
  KIT_BEGIN(prop_model_part_draw);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A2);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = psp_load_u32(OBJECT_MANAGER_PTR) + PROP_SCALE;
  KIT_CALL_NOADDR(1, world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR) + PROP_MODEL;
  reg(R_A1) = reg(R_S0) & 0xFFFF;
  reg(R_A2) = 128;
  reg(R_A3) = 128;
  reg(R_T0) = 128;
  KIT_CALL_NOADDR(2, model_part_color2_set);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR) + PROP_MODEL;
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(OBJECT_MANAGER_PTR) + PROP_DRAW_DATA;
  reg(R_A3) = reg(R_S0) & 0xFF;
  KIT_CALL_NOADDR(3, model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d1978 character_prop_part_draw: a0 the character, a1 motion id; draws the prop's shape for
// the frame layer 0 has reached at joint 18.
KIT_BODY(character_prop_part_draw) {
  KIT_BEGIN(character_prop_part_draw);
  KIT_FRAME_OPEN(MOTION_TRACKS_PROP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  for (reg(R_S2) = 0; reg(R_S2) < shapes_of(reg(R_S1)).count; reg(R_S2) += 1) {
    reached_args(reg(R_S0), shapes_of(reg(R_S1)).frames[reg(R_S2)]);
    KIT_CALL_NOADDR(1, animation_frame_reached_test);
    if (reg(R_V0) == 0) break;
  }
  attach_args(18, -9.2f, -1.7f, 12.0f, 0.0f, 0.0f, -PI / 2);
  KIT_CALL_NOADDR(2, actor_joint_offset_apply);
  part_draw_args(shapes_of(reg(R_S1)).parts[reg(R_S2)]);
  KIT_CALL_NOADDR(3, prop_model_part_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};

// 0x088d1ba8 player_counter_level_sync: a0 the character; v0 the level 0 to 3 of its counter
// (scaled by skill 215 or 216), kept in +1550 for the local player's character; another
// player's character answers its kept level. 16-byte frame: s0 +0 the character, s1 +4 the
// counter, ra +12.
KIT_BODY(player_counter_level_sync) {
  KIT_BEGIN(player_counter_level_sync);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 215;
  KIT_CALL_NOADDR(1, player_skill_list_contains);
  if (reg(R_V0) == 1) {
    reg(R_S1) = scaled_counter(reg(R_S1), 1.25f);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 216;
    KIT_CALL_NOADDR(2, player_skill_list_contains);
    if (reg(R_V0) == 1) reg(R_S1) = scaled_counter(reg(R_S1), 0.8333333f);
  }
  reg(R_V0) = counter_level(reg(R_S1));
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX))
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NET_1550, reg(R_V0));
  else
    reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_NET_1550);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d1ca8 actor_action_level_get: a0 the character; v0 the level 0 to 3 of its action (set 1
// only), 0 for motions 1427, 1428, 1432 and for 1412 before frame 72. 16-byte frame: s0 +0 the
// character, s1 +4 the level, ra +12.
KIT_BODY(actor_action_level_get) {
  KIT_BEGIN(actor_action_level_get);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 1) {
    {
      const u32 a = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
      if (a == 39 || a == 36 || a == 22 || a == 7)
        reg(R_S1) = 3;
      else if (a == 4)
        reg(R_S1) = 2;
      else if (a == 5 || a == 6)
        reg(R_S1) = 1;
    }
    {
      const u32 m = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
      if (m == 1427 || m == 1428 || m == 1432) reg(R_S1) = 0;
    }
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == 1412) {
      reached_args(reg(R_S0), 72.0f);
      KIT_CALL_NOADDR(1, animation_frame_reached_test);
      if (reg(R_V0) == 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_LAYER0_GATE) != 0) reg(R_S1) = 0;
    }
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d1dd0 character_motion_tick: a0 the character; records the motion played, steps the
// countdown toward 0 and, for a character of the current area, runs its virtual +116. 16-byte
// frame: s0 +0 the character, ra +12.
KIT_BODY(character_motion_tick) {
  KIT_BEGIN(character_motion_tick);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_MOTION) != psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID))
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_EFFECT_MOTION, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID));
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COOLDOWN) != 0)
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COOLDOWN, kit::sub(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COOLDOWN), 1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_id666_matches_record);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_AREA_UPDATE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
