// Moving a character's angles and position: turning the yaw toward the target yaw with a lean,
// aiming the head at the nearest actor, an angle relative to the camera, a counted per-frame
// displacement; and the floor probe ahead of an actor, a per-player offset turned by a heading,
// and two empty entries.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"

namespace game::eboot {

using kit::reg;

namespace {

namespace vf = vfpu_inline;

constexpr u32 LOBBY_MODE = 0x1;
constexpr u32 CANDIDATES = 20;
constexpr u32 LOOK_MOTION = 38;
constexpr f32 LOOK_RANGE = 1500.0f;

constexpr u32 STEP_FAST = 1820, STEP_SLOW = 1456, STEP_DEFAULT = 4004;
constexpr u32 LEAN_STEP = 128, LEAN_RELAX = 768, LEAN_LIMIT = 2560, LEAN_LIMIT_NEGATIVE = 0xF600;
constexpr u32 HEAD_STEP = 2048, HEAD_RELAX = 1024, HEAD_LIMIT = 10923, HEAD_LIMIT_NEGATIVE = 0xD556;

constexpr f32 ANGLE_TO_RADIANS = std::bit_cast<f32>(0x38C90FDBu);   // 2 pi / 65536
constexpr f32 RADIANS_TO_QUARTERS = std::bit_cast<f32>(0x3F22F983u); // 2 / pi

f32 ld(u32 a) { return psp_load_float(a); }

// The sine and cosine of a 16-bit heading, from the VFPU's quarter-turn sine and cosine.
struct Turn {
  f32 sin, cos;
};
Turn turn_of(u32 heading) {
  const f32 quarters = static_cast<f32>(heading & 0xFFFF) * ANGLE_TO_RADIANS * RADIANS_TO_QUARTERS;
  return {vf::unary(vf::VSIN, quarters), vf::unary(vf::VCOS, quarters)};
}

// An angle relaxed toward 0 by `by`: 0 once within it, else one step closer from either side.
u32 relax(u32 angle, u32 by) {
  if (angle <= by) return 0;
  return angle < 0x8000 ? angle - by : (angle + by) & 0xFFFF;
}

}  // namespace

// 0x088d6b00 player_turn_step
// s0 the character, s1 the step across the pair tests.
constexpr kit::frame_layout PLAYER_TURN_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(player_turn_step);
KIT_BODY(player_turn_step) {
  KIT_BEGIN(player_turn_step);
  KIT_FRAME_OPEN(PLAYER_TURN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_START_MODE) != 0) goto done;
  reg(R_S1) = STEP_FAST;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto turn;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 36;
  KIT_CALL_NOADDR(2, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto turn;
  reg(R_S1) = STEP_SLOW;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 31;
  KIT_CALL_NOADDR(3, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto turn;
  reg(R_S1) = 0;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 63;
  KIT_CALL_NOADDR(4, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto turn;
  {
    const u32 group = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP);
    const u32 action = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
    reg(R_S1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 0 && group == 1 && action >= 26 && action <= 29
                    ? STEP_SLOW
                    : STEP_DEFAULT;
  }
turn : {
  const u32 r = reg(R_S0), s = reg(R_S1);
  const u32 t = psp_load_u16(r + PLAYER_CHARACTER_MOTION_ID) == 3 ? LEAN_STEP : 0;
  u32 yaw = psp_load_u32(r + PLAYER_CHARACTER_YAW);
  const u32 target = psp_load_u16(r + PLAYER_CHARACTER_YAW_TARGET);
  const u32 d = (target - yaw) & 0xFFFF;
  u32 lean = psp_load_u16(r + PLAYER_CHARACTER_ROLL_ANGLE);
  if (((d + s) & 0xFFFF) < 2 * s) {
    yaw = target;
    lean = relax(lean, LEAN_RELAX);
  } else if (d < 0x8000) {
    yaw = (yaw + s) & 0xFFFF;
    lean = (lean - t) & 0xFFFF;
  } else {
    yaw = (yaw - s) & 0xFFFF;
    lean = (lean + t) & 0xFFFF;
  }
  psp_store_u32(r + PLAYER_CHARACTER_YAW, yaw);
  psp_store_u16(r + PLAYER_CHARACTER_ROLL_ANGLE, lean);
  lean = psp_load_u16(r + PLAYER_CHARACTER_ROLL_ANGLE);
  if (lean >= LEAN_LIMIT && lean < LEAN_LIMIT_NEGATIVE + 1)
    psp_store_u16(r + PLAYER_CHARACTER_ROLL_ANGLE, lean < 0x8000 ? LEAN_LIMIT : LEAN_LIMIT_NEGATIVE);
}
done:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088d6d10 player_look_at_nearest
// Across the calls: s0 the character, s1 the candidate index, s2 the target; the best distance
// at sp +16. 0x088d6d74 asks the lobby's list, 0x088d6df0 sets the task's list up and 0x088d6e00
// looks at one of its actors, 0x088d6e90 is the end of the search and 0x088d6e94 the head's
// answer to it.
constexpr kit::frame_layout PLAYER_LOOK_AT_NEAREST_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(player_look_at_nearest, inner(0x088d6d74), inner(0x088d6df0), inner(0x088d6e00),
            inner(0x088d6e90), inner(0x088d6e94));
KIT_BODY(player_look_at_nearest) {
  KIT_BEGIN(player_look_at_nearest);
  KIT_FRAME_OPEN(PLAYER_LOOK_AT_NEAREST_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_LOOK_FOUND, 0);
  psp_store_float(reg(R_SP) + 16, LOOK_RANGE);
  reg(R_S2) = 0;
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != LOOK_MOTION) goto searched;
  reg(R_S1) = 0;
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & LOBBY_MODE) == 0) goto task_list;
  KIT_LABEL(0x088d6d74);  // one of the lobby's characters
  for (; reg(R_S1) < CANDIDATES; reg(R_S1) += 1) {
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, lobby_task::lobby_char_at);
    if (reg(R_V0) == 0) continue;
    {
      const f32 dist = vf::distance(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD);
      if (dist <= ld(reg(R_SP) + 16)) {
        psp_store_float(reg(R_SP) + 16, dist);
        reg(R_S2) = reg(R_V0);
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_LOOK_FOUND, 1);
      }
    }
  }
  goto searched;
task_list:
  KIT_LABEL(0x088d6df0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088d6e00);  // one of the task's actors
  for (; reg(R_S1) < CANDIDATES; reg(R_S1) += 1) {
    const u32 a = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1));
    if (a == 0 || (psp_load_u32(a + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_LOOK_CANDIDATE) == 0) continue;
    const f32 dist = vf::distance(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, a + PLAYER_CHARACTER_POSITION_QUAD);
    if (dist <= ld(reg(R_SP) + 16)) {
      psp_store_float(reg(R_SP) + 16, dist);
      reg(R_S2) = a;
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_LOOK_FOUND, 1);
    }
  }
searched:
  KIT_LABEL(0x088d6e90);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_LOOK_FOUND);
  KIT_LABEL(0x088d6e94);
  {
    const u32 r = reg(R_S0);
    u32 head = psp_load_u16(r + PLAYER_CHARACTER_TWIST_ANGLE);
    if (reg(R_V0) == 0) {
      if (head != 0) psp_store_u16(r + PLAYER_CHARACTER_TWIST_ANGLE, relax(head, HEAD_RELAX));
    } else {
      const u32 a = reg(R_S2);
      f32 dx = ld(a + PLAYER_CHARACTER_POSITION_QUAD) - ld(r + PLAYER_CHARACTER_POSITION_QUAD);
      f32 dz = ld(a + PLAYER_CHARACTER_Z) - ld(r + PLAYER_CHARACTER_Z);
      const f32 squares = dx * dx + dz * dz;
      if (squares != 0.0f) {   // a zero vector stays zero
        const f32 scale = vf::unary(vf::VRSQ, squares);
        dx = dx * scale;
        dz = dz * scale;
      }
      const f32 theta = vf::atan2(-dz, dx);
      const u32 heading = ((kit::trunc_w(theta * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF) + 0x4000) & 0xFFFF;
      u32 rel = (heading - psp_load_u32(r + PLAYER_CHARACTER_YAW) + 0x10000) & 0xFFFF;
      if (rel < 0x8000) {
        if (rel > HEAD_LIMIT) rel = HEAD_LIMIT;
        head = head < 0x8000 ? (head + HEAD_STEP < rel ? head + HEAD_STEP : rel) : (head + HEAD_STEP) & 0xFFFF;
      } else {
        if (rel < HEAD_LIMIT_NEGATIVE) rel = HEAD_LIMIT_NEGATIVE;
        if (head < 0x8000) {
          head = (head - HEAD_STEP) & 0xFFFF;
        } else {
          const u32 stepped = head - HEAD_STEP;
          head = stepped > rel ? stepped : rel;
        }
      }
      psp_store_u16(r + PLAYER_CHARACTER_TWIST_ANGLE, head & 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d71f0 player_camera_relative_angle
// s0 the character across the call.
constexpr kit::frame_layout PLAYER_CAMERA_RELATIVE_ANGLE_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(player_camera_relative_angle);
KIT_BODY(player_camera_relative_angle) {
  KIT_BEGIN(player_camera_relative_angle);
  KIT_FRAME_OPEN(PLAYER_CAMERA_RELATIVE_ANGLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(1, camera_heading_get);
  reg(R_V0) = ((reg(R_V0) & 0xFFFF) + psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_ANGLE)) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d71b8 actor_offset_step
KIT_BODY(actor_offset_step) {
  KIT_ENTER(actor_offset_step);
  const u32 a = reg(R_A0);
  const u32 n = kit::sext16(psp_load_u16(a + PLAYER_CHARACTER_MOVE_FRAMES));
  if (kit::as_signed(n) > 0) {
    psp_store_u16(a + PLAYER_CHARACTER_MOVE_FRAMES, (n - 1) & 0xFFFF);
    for (u32 i = 0; i < 3; ++i) {
      const u32 p = a + PLAYER_CHARACTER_POSITION_QUAD + 4 * i;
      psp_store_float(p, ld(p) + ld(a + PLAYER_CHARACTER_MOVE_STEP + 4 * i));
    }
    psp_store_u32(a + PLAYER_CHARACTER_POSITION_QUAD + 12, psp_load_u32(a + PLAYER_CHARACTER_POSITION_QUAD + 12));  // the quad's w: POSITION_QUAD is x, y, z, w
  }
  KIT_RETURN();
}

// 0x088d852c actor_floor_probe_ahead
// s0 the actor, s1 the mode across the query; the probe point at sp +16, the floor height at
// sp +32 and the limit at sp +36.
constexpr kit::frame_layout ACTOR_FLOOR_PROBE_AHEAD_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(actor_floor_probe_ahead);
KIT_BODY(actor_floor_probe_ahead) {
  KIT_BEGIN(actor_floor_probe_ahead);
  KIT_FRAME_OPEN(ACTOR_FLOOR_PROBE_AHEAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  {
    const u32 a = reg(R_S0), p = reg(R_SP) + 16;
    const f32 d = guest_regs.f[12];
    const Turn t = turn_of(psp_load_u32(a + PLAYER_CHARACTER_YAW));
    psp_store_float(p, ld(a + PLAYER_CHARACTER_POSITION_QUAD) + d * t.sin);
    psp_store_float(p + 4, ld(a + PLAYER_CHARACTER_Y));
    psp_store_float(p + 8, ld(a + PLAYER_CHARACTER_Z) + d * t.cos);
    psp_store_float(p + 12, 0.0f);
    psp_store_float(reg(R_SP) + 36, ld(a + PLAYER_CHARACTER_Y) + guest_regs.f[13]);
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(1, game_sub::collision_floor_query);
  if (reg(R_V0) != 1) {
    reg(R_V0) = 0;
  } else {
    const f32 y = ld(reg(R_SP) + 32), limit = ld(reg(R_SP) + 36);
    reg(R_V0) = (reg(R_S1) == 0 ? y < limit : y > limit) ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d8740 player_offset_rotate_add
KIT_BODY(player_offset_rotate_add) {
  KIT_ENTER(player_offset_rotate_add);
  const u32 k = psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX), v = reg(R_A1);
  const f32 x = ld(PLAYER_OFFSETS + 8 * k), z = ld(PLAYER_OFFSETS + 8 * k + 4);
  const Turn t = turn_of(reg(R_A2));
  psp_store_float(v, ld(v) + (x * t.cos + z * t.sin));
  psp_store_float(v + 4, ld(v + 4) + 0.0f);
  psp_store_float(v + 8, ld(v + 8) + (-x * t.sin + z * t.cos));
  KIT_RETURN();
}

// 0x088d88f0 empty_leaf_088d88f0
KIT_BODY(empty_leaf_088d88f0) {
  KIT_ENTER(empty_leaf_088d88f0);
  KIT_RETURN();
}

// 0x088d88f8 empty_leaf_088d88f8
KIT_BODY(empty_leaf_088d88f8) {
  KIT_ENTER(empty_leaf_088d88f8);
  KIT_RETURN();
}

}  // namespace game::eboot
