// The player push against a roster actor's body parts: the player's two body spheres against
// the actor's shapes, at most two overlaps made one push, applied by push weight, the player
// kept within its floor band and its body spheres moved along. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_sub/shape_list_entry.h"
#include "game_records/eboot/body_sphere.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr u32 SHAPE_KIND_SPHERE = 1;
constexpr u32 OBJ_PUSHED = 0x80;
constexpr u32 MOTION_VERTICAL = 2;
constexpr f32 FLOOR_BAND = 480.0f;

// The frame: P's position at entry +16, the CollisionShape +32, the PreparedCapsule +96, the
// push slots +192 and +208, their depths +224 and +228, the list cursor +232; s0 +240 (P),
// s1 +244 (M), s2 +248 (hits), s3 +252 (body sphere), ra +256.
constexpr u32 PP_FRAME = 272;
constexpr u32 PP_SAVED = 16, PP_SHAPE = 32, PP_CAPSULE = 96, PP_PUSHES = 192, PP_DEPTHS = 224, PP_CURSOR = 232;

u32 cursor() { return psp_load_u32(kit::reg(R_SP) + PP_CURSOR); }
void set_cursor(u32 entry) { psp_store_u32(kit::reg(R_SP) + PP_CURSOR, entry); }
// An entry the body pushes do not use (also a group header with one of these bits).
bool ignored(u32 entry) {
  return (psp_load_u8(entry + SHAPE_LIST_ENTRY_ZONE_FLAGS_A) & 0x04) != 0 || (psp_load_u8(entry + SHAPE_LIST_ENTRY_ZONE_FLAGS_B) & (0x02 | 0x08)) != 0 ||
         (psp_load_u8(entry + SHAPE_LIST_ENTRY_ZONE_PART_BITS) & (0x08 | 0x02)) != 0 || (psp_load_u8(entry + SHAPE_LIST_ENTRY_ZONE_NEVER) & (0x04 | 0x01)) != 0;
}
// An entry that makes no volume of its own (the builder would leave the last one in place).
bool no_volume(u32 entry) {
  const u32 kind = kit::sext16(psp_load_u16(entry + SHAPE_LIST_ENTRY_KIND));
  return psp_load_u16(entry) == SHAPE_LIST_ENTRY_BASE_POINT || (kind != 0 && kind != 1);
}
void set_pushed(u32 object) {
  psp_store_u32(object + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(object + GAME_ACTOR_COLLISION_FLAGS) | OBJ_PUSHED);
}
void add_xyz(u32 p, const Vec& v) {
  psp_store_float(p, psp_load_float(p) + v.x);
  psp_store_float(p + VEC4_Y, psp_load_float(p + VEC4_Y) + v.y);
  psp_store_float(p + VEC4_Z, psp_load_float(p + VEC4_Z) + v.z);
}

}  // namespace

// 0x09c37f30 player_body_push: a0 the player character P, a1 the roster actor M. Entries that
// make no volume of their own (anchor 127, or a kind other than sphere and capsule) are passed
// over, and a kind without a shape list has no body parts.
constexpr kit::frame_layout PLAYER_BODY_PUSH_FRAME{
    PP_FRAME, {{R_S0, 240}, {R_S1, 244}, {R_S2, 248}, {R_S3, 252}, {R_RA, 256}}};
KIT_ENTRIES(player_body_push);
KIT_BODY(player_body_push) {
  KIT_BEGIN(player_body_push);
  KIT_FRAME_OPEN(PLAYER_BODY_PUSH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  sm::copy(kit::reg(R_SP) + PP_SAVED, kit::reg(R_S0) + GAME_ACTOR_POSITION);
  set_cursor(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE) + ACTOR_KIND_PARAMS_ZONES));
  kit::reg(R_S2) = 0;
  while (cursor() != 0 && psp_load_u16(cursor()) != SHAPE_LIST_ENTRY_END && kit::reg(R_S2) < 2) {
    if (ignored(cursor()) || (psp_load_u16(cursor()) != SHAPE_LIST_ENTRY_GROUP && no_volume(cursor()))) {
      set_cursor(cursor() + SHAPE_LIST_ENTRY_SIZE);
      continue;
    }
    if (psp_load_u16(cursor()) == SHAPE_LIST_ENTRY_GROUP) {
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = kit::reg(R_SP) + PP_CURSOR;
      KIT_CALL_NOADDR(1, part_list_skip_group);
      continue;
    }
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = cursor();
    kit::reg(R_A2) = kit::reg(R_SP) + PP_SHAPE;
    KIT_CALL_NOADDR(2, shape_from_joint_entry);
    for (kit::reg(R_S3) = 0; kit::reg(R_S3) < 2 && kit::reg(R_S2) < 2; kit::reg(R_S3) += 1) {
      kit::reg(R_A2) = kit::reg(R_SP) + PP_PUSHES + 16 * kit::reg(R_S2);
      kit::reg(R_A3) = kit::reg(R_SP) + PP_DEPTHS + 4 * kit::reg(R_S2);
      if (psp_load_u32(kit::reg(R_SP) + PP_SHAPE) == SHAPE_KIND_SPHERE) {
        kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_BODY_SPHERE_A + BODY_SPHERE_SIZE * kit::reg(R_S3);
        kit::reg(R_A1) = kit::reg(R_SP) + PP_SHAPE + 16;
        guest_regs.f[12] = psp_load_float(kit::reg(R_A0) + 16);
        guest_regs.f[13] = psp_load_float(kit::reg(R_SP) + PP_SHAPE + 32);
        KIT_CALL_NOADDR(3, sphere_sphere_push);
      } else {
        kit::reg(R_A0) = kit::reg(R_SP) + PP_SHAPE + 16;
        kit::reg(R_A1) = kit::reg(R_SP) + PP_CAPSULE;
        KIT_CALL_NOADDR(4, capsule_prepare);
        kit::reg(R_A0) = kit::reg(R_SP) + PP_CAPSULE;
        kit::reg(R_A1) = kit::reg(R_S0) + GAME_ACTOR_BODY_SPHERE_A + BODY_SPHERE_SIZE * kit::reg(R_S3);
        kit::reg(R_A2) = kit::reg(R_SP) + PP_PUSHES + 16 * kit::reg(R_S2);
        kit::reg(R_A3) = kit::reg(R_SP) + PP_DEPTHS + 4 * kit::reg(R_S2);
        guest_regs.f[12] = psp_load_float(kit::reg(R_A1) + 16);
        KIT_CALL_NOADDR(5, sphere_capsule_push);
        if ((kit::reg(R_V0) & 0xFF) != 0) {
          const u32 slot = kit::reg(R_SP) + PP_PUSHES + 16 * kit::reg(R_S2);
          for (u32 k = 0; k < 12; k += 4) psp_store_float(slot + k, -psp_load_float(slot + k));
        }
      }
      if ((kit::reg(R_V0) & 0xFF) != 0) {
        if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND) != MOTION_VERTICAL)
          psp_store_float(kit::reg(R_SP) + PP_PUSHES + 16 * kit::reg(R_S2) + 4, 0.0f);
        kit::reg(R_S2) += 1;
      }
    }
    if (kit::reg(R_S2) < 2) set_cursor(cursor() + SHAPE_LIST_ENTRY_SIZE);
  }
  if (kit::reg(R_S2) == 0) goto done;
  {
    const u32 p = kit::reg(R_S0), m = kit::reg(R_S1);
    Vec v = sm::load(kit::reg(R_SP) + PP_PUSHES);
    if (kit::reg(R_S2) == 2) {
      v = sm::add(v, sm::load(kit::reg(R_SP) + PP_PUSHES + 16));
      f32 d = psp_load_float(kit::reg(R_SP) + PP_DEPTHS);
      if (d < psp_load_float(kit::reg(R_SP) + PP_DEPTHS + 4)) d = psp_load_float(kit::reg(R_SP) + PP_DEPTHS + 4);
      v = sm::scale(sm::normalise(v), d);
    }
    const u32 action = psp_load_u8(p + GAME_ACTOR_ACTION_SET);
    if ((action == 2 || action == 3) && v.y > 0.0f) v.y = 0.0f;
    const u32 wp = psp_load_u8(p + GAME_ACTOR_WEIGHT), wm = psp_load_u8(m + GAME_ACTOR_WEIGHT);
    if (wm < wp) {
      add_xyz(m + GAME_ACTOR_POSITION, sm::scale(v, -1.0f));
      set_pushed(m);
    } else if (wm == wp) {
      add_xyz(p + GAME_ACTOR_POSITION, sm::scale(v, 0.5f));
      add_xyz(m + GAME_ACTOR_POSITION, sm::scale(v, -0.5f));
      set_pushed(p);
      set_pushed(m);
    } else {
      add_xyz(p + GAME_ACTOR_POSITION, v);
      set_pushed(p);
    }
    const f32 floor = psp_load_float(p + GAME_ACTOR_GROUND_HEIGHT);
    const f32 saved_y = psp_load_float(kit::reg(R_SP) + PP_SAVED + 4);
    const f32 y = psp_load_float(p + GAME_ACTOR_POSITION + 4);
    if (y < floor) {
      psp_store_float(p + GAME_ACTOR_POSITION + 4, floor);
    } else if (saved_y < floor + FLOOR_BAND && y > floor + FLOOR_BAND) {
      psp_store_float(p + GAME_ACTOR_POSITION + 4, floor + FLOOR_BAND);
    }
    const Vec delta = sm::sub(sm::load(p + GAME_ACTOR_POSITION), sm::load(kit::reg(R_SP) + PP_SAVED));
    for (u32 s = 0; s < 2; ++s) add_xyz(p + GAME_ACTOR_BODY_SPHERE_A + BODY_SPHERE_SIZE * s, delta);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
