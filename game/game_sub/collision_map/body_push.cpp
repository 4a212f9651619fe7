// The body push pass that keeps characters from standing inside one another once per frame:
// the local player (and a kind-12 character in slot 1) against the roster's actors by their
// body parts, and pairs of roster actors by one body sphere each. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr u32 KIND_SPHERE_BYTES = 20;
constexpr u32 KIND_RECORD_KINDS = 90;            // the game task's per-kind spheres

// Participants.
constexpr u32 OBJ_FLAG_PUSHES = 0x2;
constexpr u32 OBJ_PUSHED = 0x80;
constexpr u32 KIND_PLAYER = 12;
constexpr u32 KIND_29 = 29;
constexpr u32 MOTION_VERTICAL = 2;

u32 roster_actor(u32 slot) { return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot); }
void set_pushed(u32 object) {
  psp_store_u32(object + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(object + GAME_ACTOR_COLLISION_FLAGS) | OBJ_PUSHED);
}
void clear_pushed(u32 object) {
  psp_store_u32(object + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(object + GAME_ACTOR_COLLISION_FLAGS) & ~OBJ_PUSHED);
}
bool takes_part(u32 object) {
  return (psp_load_u32(object + GAME_ACTOR_FLAGS) & OBJ_FLAG_PUSHES) != 0 && psp_load_u16(object + GAME_ACTOR_COUNTDOWN_698_) == 0;
}
// Whether actor_body_sphere_get gives the actor a sphere at all.
bool has_body_sphere(u32 actor) {
  const u32 state = psp_load_u8(actor + GAME_ACTOR_CATEGORY);
  return state == 0 || state == 2 || (state == 1 && psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) < KIND_RECORD_KINDS);
}
// Adds the push (its y kept only for an object in motion state 2) to the position.
void move_by(u32 object, Vec push) {
  if (psp_load_u8(object + GAME_ACTOR_GROUND) != MOTION_VERTICAL) push.y = 0.0f;
  const u32 p = object + GAME_ACTOR_POSITION;
  psp_store_float(p, psp_load_float(p) + push.x);
  psp_store_float(p + 4, psp_load_float(p + 4) + push.y);
  psp_store_float(p + 8, psp_load_float(p + 8) + push.z);
}

}  // namespace

// 0x09c38988 actor_body_sphere_get: a0 actor, a1 selector, a2 the BodySphereSource out (offset
// vec4, radius): by life state, game_sub's sphere (0, 2), the kind's sphere from the game task
// (1), or nothing (3 and above). 16-byte frame: ra +12.
constexpr kit::frame_layout ACTOR_BODY_SPHERE_GET_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(actor_body_sphere_get);
KIT_BODY(actor_body_sphere_get) {
  KIT_BEGIN(actor_body_sphere_get);
  KIT_FRAME_OPEN(ACTOR_BODY_SPHERE_GET_FRAME);
  {
    const u32 state = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_CATEGORY);
    if (state == 0 || state == 2) {
      const u32 source = state == 0 ? BODY_SPHERE_STATE_0 : BODY_SPHERE_STATE_2;
      for (u32 k = 0; k < KIND_SPHERE_BYTES; k += 4) psp_store_u32(kit::reg(R_A2) + k, psp_load_u32(source + k));
    } else if (state == 1) {
      kit::reg(R_A3) = kit::reg(R_A2);
      kit::reg(R_A2) = kit::reg(R_A1);
      kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_KIND_BYTE);
      kit::reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      KIT_CALL_NOADDR(1, game_task::kind_record_vector_read);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
// actor_pair_body_push's frame: the two spheres' sources at +16 and +48, their centres at +80
// and +96, the push at +112, the depth at +128; s0 +144 (A), s1 +148 (B), ra +152.
constexpr u32 PAIR_FRAME = 160;
constexpr u32 PAIR_SOURCE_A = 16, PAIR_SOURCE_B = 48, PAIR_CENTRE_A = 80, PAIR_CENTRE_B = 96, PAIR_PUSH = 112,
              PAIR_DEPTH = 128;
// Centre = position + offset x scale, component by component; radius = radius x scale x.
f32 body_centre(u32 actor, u32 source, u32 centre) {
  const Vec p = sm::load(actor + GAME_ACTOR_POSITION), s = sm::load(actor + GAME_ACTOR_SIZE), o = sm::load(source);
  sm::store(centre, {p.x + o.x * s.x, p.y + o.y * s.y, p.z + o.z * s.z, p.w});
  return psp_load_float(source + 16) * s.x;
}
}  // namespace

// 0x09c38438 actor_pair_body_push: a0, a1 roster actors. Their body spheres (selector 1); on
// overlap the lighter one (by +712) is moved out, both by half when equally heavy. An actor
// without a body sphere (life state 3 and above, or a kind past the game task's table) is not
// pushed.
constexpr kit::frame_layout ACTOR_PAIR_BODY_PUSH_FRAME{PAIR_FRAME, {{R_S0, 144}, {R_S1, 148}, {R_RA, 152}}};
KIT_ENTRIES(actor_pair_body_push);
KIT_BODY(actor_pair_body_push) {
  KIT_BEGIN(actor_pair_body_push);
  KIT_FRAME_OPEN(ACTOR_PAIR_BODY_PUSH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (!has_body_sphere(kit::reg(R_S0)) || !has_body_sphere(kit::reg(R_S1))) goto done;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = kit::reg(R_SP) + PAIR_SOURCE_A;
  KIT_CALL_NOADDR(1, actor_body_sphere_get);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = kit::reg(R_SP) + PAIR_SOURCE_B;
  KIT_CALL_NOADDR(2, actor_body_sphere_get);
  guest_regs.f[12] = body_centre(kit::reg(R_S0), kit::reg(R_SP) + PAIR_SOURCE_A, kit::reg(R_SP) + PAIR_CENTRE_A);
  guest_regs.f[13] = body_centre(kit::reg(R_S1), kit::reg(R_SP) + PAIR_SOURCE_B, kit::reg(R_SP) + PAIR_CENTRE_B);
  kit::reg(R_A0) = kit::reg(R_SP) + PAIR_CENTRE_A;
  kit::reg(R_A1) = kit::reg(R_SP) + PAIR_CENTRE_B;
  kit::reg(R_A2) = kit::reg(R_SP) + PAIR_PUSH;
  kit::reg(R_A3) = kit::reg(R_SP) + PAIR_DEPTH;
  KIT_CALL_NOADDR(3, sphere_sphere_push);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    const u32 a = kit::reg(R_S0), b = kit::reg(R_S1);
    const Vec push = sm::load(kit::reg(R_SP) + PAIR_PUSH);
    const u32 wa = psp_load_u8(a + GAME_ACTOR_WEIGHT), wb = psp_load_u8(b + GAME_ACTOR_WEIGHT);
    if (wa < wb) {
      move_by(a, push);
      set_pushed(a);
    } else if (wa > wb) {
      move_by(b, sm::scale(push, -1.0f));
      set_pushed(b);
    } else {
      move_by(a, sm::scale(push, 0.5f));
      move_by(b, sm::scale(push, -0.5f));
      set_pushed(a);
      set_pushed(b);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c37b68 body_push_pass: the frame's body pushes. The player character in s0, the roster
// slots in s1 (and s2 for the second member), the first member in s3, the step (local player,
// then slot 1) in s4 (32-byte frame: s0 +0 .. s4 +16, ra +20).
constexpr kit::frame_layout BODY_PUSH_PASS_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(body_push_pass);
KIT_BODY(body_push_pass) {
  KIT_BEGIN(body_push_pass);
  KIT_FRAME_OPEN(BODY_PUSH_PASS_FRAME);
  for (u32 i = 0; i < TASK_ACTOR_SLOTS_COUNT; ++i) {
    if (roster_actor(i) != 0) clear_pushed(roster_actor(i));
  }
  for (kit::reg(R_S4) = 0; kit::reg(R_S4) < 2; kit::reg(R_S4) += 1) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S4) == 0 ? psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) : 1;
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    kit::reg(R_S0) = kit::reg(R_V0);
    if (kit::reg(R_S0) == 0) continue;
    if (kit::reg(R_S4) == 1 && psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE) != KIND_PLAYER) continue;
    clear_pushed(kit::reg(R_S0));
    if (!takes_part(kit::reg(R_S0))) continue;
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < TASK_ACTOR_SLOTS_COUNT; kit::reg(R_S1) += 1) {
      kit::reg(R_A1) = roster_actor(kit::reg(R_S1));
      if (kit::reg(R_A1) == 0 || !takes_part(kit::reg(R_A1)) ||
          psp_load_u16(kit::reg(R_A1) + GAME_ACTOR_AREA) != psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_AREA))
        continue;
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, player_body_push);
    }
  }
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) + 1 < TASK_ACTOR_SLOTS_COUNT; kit::reg(R_S1) += 1) {
    kit::reg(R_S3) = roster_actor(kit::reg(R_S1));
    if (kit::reg(R_S3) == 0 || !takes_part(kit::reg(R_S3)) || psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_CONTROLLED) == 0)
      continue;
    kit::reg(R_A0) = kit::reg(R_S3);
    KIT_CALL_NOADDR(3, eboot::actor_id666_matches_record);
    if (kit::reg(R_V0) == 0) continue;
    for (kit::reg(R_S2) = kit::reg(R_S1) + 1; kit::reg(R_S2) < TASK_ACTOR_SLOTS_COUNT; kit::reg(R_S2) += 1) {
      kit::reg(R_A1) = roster_actor(kit::reg(R_S2));
      if (kit::reg(R_A1) == 0 || !takes_part(kit::reg(R_A1)) || psp_load_u8(kit::reg(R_A1) + GAME_ACTOR_CONTROLLED) == 0 ||
          psp_load_u16(kit::reg(R_A1) + GAME_ACTOR_AREA) != psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_AREA))
        continue;
      {
        const bool a29 = psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_KIND_BYTE) == KIND_29;
        const bool b29 = psp_load_u8(kit::reg(R_A1) + GAME_ACTOR_KIND_BYTE) == KIND_29;
        const bool neither_held =
            psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_HEIGHT_MODE) == 0 && psp_load_u16(kit::reg(R_A1) + GAME_ACTOR_HEIGHT_MODE) == 0;
        if ((a29 && b29) || (!a29 && !b29 && !neither_held)) continue;
      }
      kit::reg(R_A0) = kit::reg(R_S3);
      KIT_CALL_NOADDR(4, actor_pair_body_push);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
