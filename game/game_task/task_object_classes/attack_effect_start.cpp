// AttackEffect's start: the first frame of a freshly initialised object (launch velocity and
// acceleration, the starting position by kind, the pieces or the chain, the hit record, the
// serial, virtual +36 and the next-state record). Game thread only (the turns use the guest VFPU
// register S000).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/attack_effect_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/attack_effect_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// The remainder of the unsigned division a / b (divu's hi).
u32 remainder(u32 a, u32 b) {
  // kit::divu leaves its remainder in the guest's hi register, so hi must be read before another
  // division replaces it.
  kit::divu(a, b);
  return guest_regs.hi;
}

// A START_JOINTS byte with this value means the kind has no joint, and its position comes from a
// branch by kind or stays as it was.
constexpr u32 NO_JOINT = 255;
constexpr u32 LANDING_KIND = 8, SCENE_KIND = 12, SEEDED_KIND = 14, CHAIN_KIND_A = 15;
constexpr u32 SCENE_VARIANT_STEP = 24;
constexpr u32 DRAWN_FLAG = 0x200;
constexpr f32 LANDING_FRAMES = 60.0f;
constexpr u32 HIT_BOOST = 30;

u32 kind_of(u32 object) { return psp_load_u8(object + TASK_OBJECT_KIND); }

// v with its x and z turned about Y by the angle a (radians): (x cos + z sin, y, z cos - x sin).
void turn_y(f32 a, f32& x, f32& z) {
  // Both results need the old x and z, so the new x waits in nx until z is done. A quarter turn
  // takes (x 0, z 50) to about (50, 0).
  const f32 c = vec::vcos(a), s = vec::vsin(a);
  const f32 nx = x * c + z * s;
  z = z * c - x * s;
  x = nx;
}

}  // namespace

// 0x09b93bc8 attack_effect_start: a0 object. 96-byte frame: s0 object +80, s1 owner +84, s2 the
// kind-14 seed +88, s3 its step count (then the position's address for the closing steps) +92,
// ra +76; the frame's +0..+63 are unused here. The closing steps 0x09b94268 take the position's
// address in s3.
constexpr kit::frame_layout ATTACK_EFFECT_START_FRAME{96, {{R_RA, 76}, {R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}}};
// Each inner address matches a KIT_LABEL in the body, so the two must change together.
KIT_ENTRIES(attack_effect_start, inner(0x09b9410c), inner(0x09b94148), inner(0x09b94264), inner(0x09b94268));
KIT_BODY(attack_effect_start) {
  KIT_BEGIN(attack_effect_start);
  KIT_FRAME_OPEN(ATTACK_EFFECT_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 0);
  // Mode 0 is the default; kinds 8, 12 and 14 write a pick over it further down, but only when
  // they have no start joint.
  psp_store_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_MODE, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  {
    const u32 kind = kind_of(reg(R_S0));
    const bool undrawn = kind == 0 || kind == 1 || kind == 6 || kind == 7 || kind == 18;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = undrawn ? 0 : DRAWN_FLAG;
  }
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STOP_REQUEST, 0);
  {
    const u32 o = reg(R_S0);
    const u32 kind = kind_of(o);
    const f32 p = attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_X));
    const f32 yaw = attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
    // The launch starts as (0, 0, speed) and is turned by pitch first, then yaw; swapping the
    // turns would give another direction. With speed 40 and a pitch of an eighth turn, y becomes
    // about -28.3 and z about 28.3, so a small positive pitch points down.
    f32 x = 0.0f, y = 0.0f, z = psp_load_float(LAUNCH_SPEEDS + 4 * kind);
    const f32 cp = vec::vcos(p), sp = vec::vsin(p);
    const f32 ny = y * cp - z * sp;
    z = y * sp + z * cp;
    y = ny;
    turn_y(yaw, x, z);
    psp_store_float(o + TASK_OBJECT_VELOCITY, x);
    psp_store_float(o + TASK_OBJECT_VELOCITY + 4, y);
    psp_store_float(o + TASK_OBJECT_VELOCITY + 8, z);
    psp_store_float(o + TASK_OBJECT_VELOCITY + 12, 0.0f);
    // Only x, y and z of the acceleration are written; its fourth word keeps what it held, unlike
    // the velocity's, which is zeroed.
    psp_store_float(o + TASK_OBJECT_ACCELERATION, 0.0f);
    psp_store_float(o + TASK_OBJECT_ACCELERATION + 4, psp_load_float(FALL_ACCELERATIONS + 4 * kind));
    psp_store_float(o + TASK_OBJECT_ACCELERATION + 8, 0.0f);
  }
  // The joint test comes before the kind tests, so a kind with a joint skips its own placement,
  // including the random draw and the mode pick.
  if (psp_load_u8(START_JOINTS + kind_of(reg(R_S0))) != NO_JOINT) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(START_JOINTS + kind_of(reg(R_S0)));
    KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
    attack_effect::joint_point(reg(R_S0), reg(R_V0), reg(R_S0) + TASK_OBJECT_POSITION);
    goto closing;
  }
  if (kind_of(reg(R_S0)) == SEEDED_KIND) {
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_MODE, remainder(reg(R_V0) & 0xFFFF, 3));
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION,
                           kit::add(SEEDED_POINTS, kit::mul(16, psp_load_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_VARIANT))), 4);
    reg(R_S2) = psp_load_u16(reg(R_S1) + GAME_ACTOR_ACTION_SEED);
    reg(R_S3) = 0;
    for (;;) {
      KIT_LABEL(0x09b9410c);  // one seed step per low variant bit count
      if (reg(R_S3) >= (psp_load_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_VARIANT) & 7)) break;
      // Zero would stay zero under the multiplication, so it is replaced by 1 first. Seed 0 with
      // one step becomes 176; seed 500 goes to 22637, 62332 and 54811 in three steps.
      if (reg(R_S2) == 0) reg(R_S2) = 1;
      reg(R_S2) = remainder(kit::mul(reg(R_S2), 176), 65363);
      reg(R_S3) = kit::add(reg(R_S3), 1);
    }
    KIT_LABEL(0x09b94148);  // the seeded offset
    {
      const u32 o = reg(R_S0);
      // The low byte of the seed sets the distance, 0 to 765 in steps of 3, while the whole seed
      // serves as the angle. Seed 176 gives a distance of 528.
      f32 x = 0.0f, z = static_cast<f32>(kit::as_signed(kit::mul(3, reg(R_S2) & 0xFF)));
      turn_y(attack_effect::radians(reg(R_S2)), x, z);
      psp_store_float(o + TASK_OBJECT_POSITION, psp_load_float(o + TASK_OBJECT_POSITION) + x);
      psp_store_float(o + TASK_OBJECT_POSITION + 8, psp_load_float(o + TASK_OBJECT_POSITION + 8) + z);
    }
    goto closing;
  }
  if (kind_of(reg(R_S0)) == SCENE_KIND) {
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_MODE, remainder(reg(R_V0) & 0xFFFF, 3));
    {
      const u32 o = reg(R_S0), owner = reg(R_S1);
      const u32 point = kit::add(SCENE_POINTS, kit::mul(16, psp_load_u8(o + ATTACK_EFFECT_OBJECT_VARIANT)));
      f32 x = psp_load_float(point), z = psp_load_float(point + VEC4_Z);
      // The point is an offset from the owner, so it is turned before the owner's position is
      // added; adding first would swing the owner's position around the origin too.
      turn_y(attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y)), x, z);
      psp_store_float(o + TASK_OBJECT_POSITION, x + psp_load_float(owner + GAME_ACTOR_POSITION));
      psp_store_float(o + TASK_OBJECT_POSITION + 4, psp_load_float(point + VEC4_Y) + psp_load_float(owner + GAME_ACTOR_POSITION_Y));
      psp_store_float(o + TASK_OBJECT_POSITION + 8, z + psp_load_float(owner + GAME_ACTOR_POSITION_Z));
      psp_store_u32(o + TASK_OBJECT_POSITION + 12, psp_load_u32(owner + GAME_ACTOR_POSITION_W));
    }
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    // The probe gets the address of the position, which therefore has to be stored already; the
    // height it returns in f0 then replaces y alone.
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(5, game_sub::collision_probe_a);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, freg(0));
    goto closing;
  }
  if (kind_of(reg(R_S0)) == LANDING_KIND) {
    const u32 o = reg(R_S0);
    const u32 points = attack_effect::landing_points(psp_load_u16(o + TASK_OBJECT_AREA_ID));
    const u32 count = points == LANDING_POINTS_3 ? 3 : 4;
    const u32 i = remainder(psp_load_u16(o + TASK_OBJECT_SEED), count);
    psp_store_u8(o + ATTACK_EFFECT_OBJECT_MODE, i);
    const u32 p = points + 16 * i;
    const f32 ay = psp_load_float(o + TASK_OBJECT_ACCELERATION + 4);
    psp_store_float(o + TASK_OBJECT_POSITION,
                    psp_load_float(p) - LANDING_FRAMES * psp_load_float(o + TASK_OBJECT_VELOCITY));
    // This runs the motion backwards from the landing point: target - 60v - a * 60 * 60 / 2. With
    // target 10, no vertical speed and a fall of -0.5 the start is 10 + 900 = 910. x and z need no
    // acceleration term because theirs was set to zero above.
    psp_store_float(o + TASK_OBJECT_POSITION + 4, psp_load_float(p + VEC4_Y) -
                                                      LANDING_FRAMES * psp_load_float(o + TASK_OBJECT_VELOCITY + 4) -
                                                      0.5f * ay * LANDING_FRAMES * LANDING_FRAMES);
    psp_store_float(o + TASK_OBJECT_POSITION + 8,
                    psp_load_float(p + VEC4_Z) - LANDING_FRAMES * psp_load_float(o + TASK_OBJECT_VELOCITY + 8));
  }

closing:
  KIT_LABEL(0x09b94264);
  // Kind 14 used s3 as its step counter, so the position's address is set here for the paths that
  // reach this label.
  reg(R_S3) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  KIT_LABEL(0x09b94268);  // the closing steps, the position's address in s3
  // The position is final by now, so both positions start out equal when the setup calls below
  // run.
  task_object_copy_words(kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION), reg(R_S3), 4);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  reg(R_A0) = reg(R_S0);
  // The subtraction is unsigned: kinds 15 and 16 give 0 and 1, while a kind below 15 wraps to a
  // huge value and takes the other branch.
  if (kit::sub(kind_of(reg(R_S0)), CHAIN_KIND_A) < 2) {
    KIT_CALL_NOADDR(6, attack_effect_chain_setup);
  } else {
    KIT_CALL_NOADDR(7, attack_effect_setup_pieces);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(8, attack_effect_select_hit_record);
  task_forms::take_row_word(reg(R_S0), ATTACK_EFFECT_START_ROW_WORDS);
  {
    const u32 kind = kind_of(reg(R_S0));
    if (kind == SEEDED_KIND || (kind == SCENE_KIND && psp_load_u8(reg(R_S0) + ATTACK_EFFECT_OBJECT_VARIANT) < SCENE_VARIANT_STEP)) {
      // The sum is stored as a byte and wraps: 250 + 30 leaves 24.
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), HIT_BOOST));
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(10, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  TASK_OBJECT_STATE_IF_SET(11, NEXT_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
