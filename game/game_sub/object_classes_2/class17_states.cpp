// The class-0x17 roaming objects' states: appear, roam, engage, hold and hide, with the variant
// pick, the search for a class-0x16 float to go for and its acceptance test. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <cmath>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class17.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class17;
namespace mm = eboot::model_math;

constexpr u32 ACCEPT_FIRST = 136, ACCEPT_KINDS = 8;
constexpr u32 ENGAGE_STEP_COUNT = 9;
constexpr u32 SELECTION_STREAM = 0;
constexpr u32 KIND_NO_LUNGES = 143, KIND_NO_SKILL_TEST = 139, SKILL_NO_LUNGES = 148;
constexpr u32 LUNGE_EFFECT_VARIANT = 7;
constexpr f32 CLOSE_RANGE = 30.0f;
constexpr u32 STEP_FINAL_LUNGE = 5, STEP_FLEE = 8;

u32 o() { return kit::reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
u32 step() { return psp_load_u8(o() + MANAGED_CLASS17_STEP); }
void set_step(u32 s) { psp_store_u8(o() + MANAGED_CLASS17_STEP, s); }
void set_state(u32 state, u32 s) {
  psp_store_u8(o() + MANAGED_CLASS17_STATE, state);
  psp_store_u8(o() + MANAGED_CLASS17_STEP, s);
}
u32 rec() { return variant_record(psp_load_u8(o() + MANAGED_CLASS17_VARIANT)); }
u32 target() { return psp_load_u32(o() + MANAGED_CLASS17_TARGET); }
u32 target_owner() { return psp_load_u32(target() + MANAGED_OBJECT_OWNER); }
// The timer less one; the new value.
s32 count_down() {
  psp_store_u16(o() + MANAGED_CLASS17_TIMER, kit::sub(psp_load_u16(o() + MANAGED_CLASS17_TIMER), 1));
  return s16_at(o() + MANAGED_CLASS17_TIMER);
}
bool mode_bit() { return (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0; }

f32 horizontal_distance(u32 a, u32 b) {
  const f32 dx = ld(a) - ld(b), dz = ld(a + 8) - ld(b + 8);
  return std::sqrt(dx * dx + dz * dz);
}
// The 16-bit heading from the point at a toward the point at b.
u32 heading_from(u32 a, u32 b) {
  f32 nx = ld(a) - ld(b), nz = ld(a + 8) - ld(b + 8);
  const f32 length = std::sqrt(nx * nx + nz * nz);
  if (length != 0.0f) {
    nx = nx / length;
    nz = nz / length;
  } else {
    nx = 0.0f;
    nz = 0.0f;
  }
  const f32 theta = eboot::vfpu_inline::atan2(-nz, nx);
  const u32 u = kit::trunc_w(theta * 65536.0f / turn::TWO_PI + 0.5f) & 0xFFFF;
  return kit::sub(u, 0x4000) & 0xFFFF;
}
// One move along the object's orientation: (0, 0, speed) rolled, turned and pitched. The roam
// dash and the flee take the low 16 bits of the angle words, the lunge and recoil the words.
void move_along(bool whole_words) {
  auto angle = [whole_words](u32 field) {
    const u32 w = psp_load_u32(o() + field);
    return turn::radians(whole_words ? static_cast<f32>(kit::as_signed(w)) : static_cast<f32>(w & 0xFFFF));
  };
  const f32 p = angle(MANAGED_CLASS17_PITCH), h = angle(MANAGED_CLASS17_HEADING), r = angle(MANAGED_CLASS17_ROLL);
  const f32 cp = mm::cos(p), sp = mm::sin(p), ch = mm::cos(h), sh = mm::sin(h), cr = mm::cos(r), sr = mm::sin(r);
  const f32 speed = ld(o() + MANAGED_CLASS17_SPEED);
  const f32 v[3] = {speed * (cp * sh * cr + sp * sr), speed * (cp * sh * sr - sp * cr), speed * (cp * ch)};
  for (u32 k = 0; k < 3; ++k) st(o() + MANAGED_OBJECT_POSITION + 4 * k, ld(o() + MANAGED_OBJECT_POSITION + 4 * k) + v[k]);
}
// The turn step toward the goal heading, at most m units.
void turn_step(u32 m) {
  const u32 g = psp_load_u32(o() + MANAGED_CLASS17_GOAL) & 0xFFFF;
  psp_store_u32(o() + MANAGED_CLASS17_GOAL, g);
  const u32 d = kit::sub(g, psp_load_u32(o() + MANAGED_CLASS17_HEADING)) & 0xFFFF;
  const u32 a = d < 0x8000 ? d : 0x10000 - d;
  const u32 s = kit::as_signed(m) < kit::as_signed(a) ? m : a;
  psp_store_u32(o() + MANAGED_CLASS17_HEADING, d < 0x8000 ? kit::add(psp_load_u32(o() + MANAGED_CLASS17_HEADING), s) : kit::sub(psp_load_u32(o() + MANAGED_CLASS17_HEADING), s));
}
// The roam turn: the rate eased an eighth of the way toward goal, then a step of that rate.
void roam_turn(u32 goal) {
  kit::div(kit::sub(goal, psp_load_u32(o() + MANAGED_CLASS17_TURN_RATE)), 8);
  psp_store_u32(o() + MANAGED_CLASS17_TURN_RATE, kit::add(psp_load_u32(o() + MANAGED_CLASS17_TURN_RATE), guest_regs.lo));
  turn_step(psp_load_u32(o() + MANAGED_CLASS17_TURN_RATE));
}

}  // namespace

// v0 = random16 on stream 1 (N numbers the call); back to roaming with a random rest.
#define C17_BACK_TO_ROAM(N)                                                  \
  do {                                                                       \
    set_state(MANAGED_CLASS17_STATE_ROAM, 0);                                                \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    psp_store_u16(o() + MANAGED_CLASS17_TIMER, kit::add(reg(R_V0) & 0x1F, 10));             \
  } while (0)
// s1 = 1 when the target is still on the manager's list (N0 numbers the call), else 0; s2 is the
// walk's index.
#define C17_FIND_TARGET(N)                                                                        \
  do {                                                                                            \
    reg(R_S1) = 0;                                                                                \
    for (reg(R_S2) = 0;                                                                           \
         kit::as_signed(reg(R_S2)) <                                                              \
         kit::as_signed(psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT));  \
         reg(R_S2) += 1) {                                                                        \
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                               \
      reg(R_A1) = reg(R_S2);                                                                      \
      KIT_CALL_NOADDR(N##0, managed_objects_nth);                                                 \
      if (psp_load_u32(reg(R_V0) + MANAGED_OBJECT_ID) >> 24 == MANAGED_CLASS16_CLASS_CODE &&                    \
          psp_load_u32(reg(R_V0) + MANAGED_OBJECT_ID) == psp_load_u32(target() + MANAGED_OBJECT_ID)) { \
        reg(R_S1) = 1;                                                                            \
        break;                                                                                    \
      }                                                                                           \
    }                                                                                             \
  } while (0)

// 0x09c96f38 class17_pick_variant: a0 object. v0 = the variant the weight table gives a draw of
// stream 0 modulo 100 (an 8-bit running sum), 0 past the table's end. 16-byte frame: s0 (object)
// +0, ra +12.
constexpr kit::frame_layout CLASS17_PICK_VARIANT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class17_pick_variant);
KIT_BODY(class17_pick_variant) {
  KIT_BEGIN(class17_pick_variant);
  KIT_FRAME_OPEN(CLASS17_PICK_VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = SELECTION_STREAM;
  KIT_CALL_NOADDR(1, eboot::random16);
  kit::div(reg(R_V0), 100);
  {
    const u32 r = guest_regs.hi;
    u32 c = 0;
    reg(R_V0) = 0;
    for (u32 p = psp_load_u32(o() + MANAGED_CLASS17_WEIGHTS); psp_load_u8(p) != 255; p += 2) {
      c = kit::add(c, psp_load_u8(p)) & 0xFF;
      if (kit::as_signed(r) < kit::as_signed(c)) {
        reg(R_V0) = psp_load_u8(p + 1);
        break;
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94ea0 class17_variant_accepts: a0 object (not read), a1 kind value (u16), a2 variant
// (s8). v0 = 1 for kind values outside 136..143; inside, the game's table picks the test.
KIT_ENTRIES(class17_variant_accepts, inner(0x09c94ed0), inner(0x09c94ed8), inner(0x09c94f14), inner(0x09c94f38),
            inner(0x09c94f5c));
KIT_BODY(class17_variant_accepts) {
  KIT_BEGIN(class17_variant_accepts);
  if (kit::sub(reg(R_A1) & 0xFFFF, ACCEPT_FIRST) >= ACCEPT_KINDS) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_JUMP(psp_load_u32(ACCEPT_TABLE + 4 * (reg(R_A1) & 0xFFFF)));
  KIT_LABEL(0x09c94ed0);  // accepts none
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_LABEL(0x09c94ed8);
  {
    const s32 v = kit::as_signed(kit::sext8(reg(R_A2)));
    reg(R_V0) = v == 4 || v == 9 || v == 10 || v == 11 ? 1 : 0;
  }
  KIT_RETURN();
  KIT_LABEL(0x09c94f14);
  {
    const s32 v = kit::as_signed(kit::sext8(reg(R_A2)));
    reg(R_V0) = v == 7 || v == 8 ? 1 : 0;
  }
  KIT_RETURN();
  KIT_LABEL(0x09c94f38);
  reg(R_V0) = kit::as_signed(kit::sext8(reg(R_A2))) == 13 ? 1 : 0;
  KIT_RETURN();
  KIT_LABEL(0x09c94f5c);  // accepts every variant
  reg(R_V0) = 1;
  KIT_RETURN();
  KIT_END();
}

// 0x09c94f68 class17_find_target: a0 object, a1 close test (0 or 1). v0 = the first float of the
// list (newest first) lying free and floating in the area ahead of the object, of the local
// player, that accepts the variant; without the close test its heading becomes the goal, with it
// only one nearer than 30 is taken, and claimed. 32-byte frame: s0 (object) +0, s1 (close) +4,
// s2 (index) +8, s3 (count) +12, s4 (candidate) +16, ra +28.
constexpr kit::frame_layout CLASS17_FIND_TARGET_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(class17_find_target);
KIT_BODY(class17_find_target) {
  KIT_BEGIN(class17_find_target);
  KIT_FRAME_OPEN(CLASS17_FIND_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT);
  for (reg(R_S2) = 0; kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3)); reg(R_S2) += 1) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, managed_objects_nth);
    reg(R_S4) = reg(R_V0);
    if (reg(R_S4) == 0) break;
    {
      const u32 c = reg(R_S4);
      if (psp_load_u32(c + MANAGED_OBJECT_ID) >> 24 != MANAGED_CLASS16_CLASS_CODE || psp_load_u8(c + MANAGED_OBJECT_VARIANT) == 1 ||
          psp_load_u8(c + MANAGED_CLASS16_STATE) != MANAGED_CLASS16_STATE_FLOATING || psp_load_u8(c + MANAGED_CLASS16_TAKEN) != 0) {
        continue;
      }
      const u32 owner = psp_load_u32(c + MANAGED_OBJECT_OWNER);
      if (psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
        continue;
      }
      reg(R_A0) = o();
      reg(R_A1) = psp_load_u16(owner + PLAYER_CHARACTER_ITEM_IN_USE);
      reg(R_A2) = kit::sext8(psp_load_u8(o() + MANAGED_CLASS17_VARIANT));
    }
    KIT_CALL_NOADDR(2, class17_variant_accepts);
    if (reg(R_V0) != 1) continue;
    {
      const u32 c = reg(R_S4);
      if (!(horizontal_distance(o() + MANAGED_CLASS17_HOME, c + MANAGED_OBJECT_POSITION) < ld(o() + MANAGED_CLASS17_RADIUS))) continue;
      const u32 h = heading_from(o() + MANAGED_OBJECT_POSITION, c + MANAGED_OBJECT_POSITION);
      if ((kit::add(kit::sub(h, psp_load_u32(o() + MANAGED_CLASS17_HEADING)), 0x3000) & 0xFFFF) >= 0x6000) continue;
      if (reg(R_S1) == 0) {
        psp_store_u32(o() + MANAGED_CLASS17_GOAL, h);
        goto found;
      }
      const f32 dc = horizontal_distance(o() + MANAGED_OBJECT_POSITION, c + MANAGED_OBJECT_POSITION);
      st(o() + MANAGED_CLASS17_CLOSE_DISTANCE, dc);
      if (dc < CLOSE_RANGE) {
        psp_store_u8(c + MANAGED_CLASS16_TAKEN, 1);
        goto found;
      }
    }
  }
  reg(R_V0) = 0;
  goto done;
found:
  reg(R_V0) = reg(R_S4);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c95388 class17_state_appear: a0 object. Placed at a random point of the area with a
// picked variant (variant 0 only takes its record), then grown to full size in 10 frames.
// 32-byte frame: s0 (object) +0, s1 (the distance) +4, ra +12, the state record +16.
constexpr kit::frame_layout CLASS17_STATE_APPEAR_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class17_state_appear);
KIT_BODY(class17_state_appear) {
  KIT_BEGIN(class17_state_appear);
  KIT_FRAME_OPEN(CLASS17_STATE_APPEAR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(o() + MANAGED_CLASS17_LIFTED, 0);
    reg(R_A0) = o();
    KIT_CALL_NOADDR(1, class17_pick_variant);
    psp_store_u8(o() + MANAGED_CLASS17_VARIANT, reg(R_V0));
    if ((reg(R_V0) & 0xFF) == 0) {
      MANAGED_STATE_SET(2, o(), STATE_VARIANT0, reg(R_SP) + 16);
      goto done;
    }
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    kit::div(reg(R_V0), kit::trunc_w(ld(o() + MANAGED_CLASS17_RADIUS) * 0.5f));
    reg(R_S1) = guest_regs.hi;
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    {
      const f32 theta = static_cast<f32>(reg(R_V0) & 0xFFFF) * turn::TWO_PI / 65536.0f;
      const f32 dist = static_cast<f32>(kit::as_signed(reg(R_S1)));
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(o() + MANAGED_CLASS17_HOME + k));
      st(o() + MANAGED_OBJECT_POSITION, ld(o() + MANAGED_CLASS17_HOME) + dist * mm::sin(theta));
      st(o() + MANAGED_OBJECT_POSITION + 8, ld(o() + MANAGED_CLASS17_HOME + 8) + dist * mm::cos(theta));
    }
    psp_store_u16(o() + MANAGED_CLASS17_TIMER, 10);
    psp_store_u32(o() + MANAGED_CLASS17_ROLL, 0);
    psp_store_u32(o() + MANAGED_CLASS17_PITCH, 0);
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u32(o() + MANAGED_CLASS17_HEADING, kit::sll(reg(R_V0) & 15, 12));
    psp_store_u32(o() + MANAGED_CLASS17_GOAL, kit::sll(reg(R_V0) & 15, 12));
    psp_store_u32(o() + MANAGED_CLASS17_TURN_RATE, 32);
    for (u32 k = 0; k < 12; k += 4) st(o() + MANAGED_CLASS17_SCALE + k, 0.1f);
    st(o() + MANAGED_CLASS17_SCALE + 12, 0.0f);
    psp_store_u32(o() + MANAGED_CLASS17_WOBBLE, 0);
  } else if (step() == 1) {
    {
      const f32 grow = ld(rec() + CLASS17_VARIANT_RECORD_FULL_SCALE) / 10.0f;
      for (u32 k = 0; k < 12; k += 4) st(o() + MANAGED_CLASS17_SCALE + k, ld(o() + MANAGED_CLASS17_SCALE + k) + grow);
    }
    if (static_cast<f32>(count_down()) > 0.0f) goto done;
    set_state(MANAGED_CLASS17_STATE_ROAM, 0);
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(o() + MANAGED_CLASS17_TIMER, kit::add(reg(R_V0) & 0x1F, 10));
    for (u32 k = 0; k < 12; k += 4) st(o() + MANAGED_CLASS17_SCALE + k, ld(rec() + CLASS17_VARIANT_RECORD_FULL_SCALE));
    st(o() + MANAGED_CLASS17_SCALE + 12, 0.0f);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c956f8 class17_state_roam: a0 object. Rests turning toward its goal, then dashes (speed 3.0
// less 0.1 a frame, wobbling) looking for a float to engage. 16-byte frame: s0 (object) +0, ra
// +12.
constexpr kit::frame_layout CLASS17_STATE_ROAM_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class17_state_roam);
KIT_BODY(class17_state_roam) {
  KIT_BEGIN(class17_state_roam);
  KIT_FRAME_OPEN(CLASS17_STATE_ROAM_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    if (count_down() > 0 && psp_load_u32(o() + MANAGED_CLASS17_HEADING) != psp_load_u32(o() + MANAGED_CLASS17_GOAL)) {
      roam_turn(32);
      goto done;
    }
    set_step(1);
    st(o() + MANAGED_CLASS17_SPEED, 3.0f);
    psp_store_u32(o() + MANAGED_CLASS17_WOBBLE, 256);
    reg(R_A0) = o();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, class17_find_target);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u32(o() + MANAGED_CLASS17_GOAL, kit::add(kit::sub(heading_from(o() + MANAGED_OBJECT_POSITION, o() + MANAGED_CLASS17_HOME), 0x4000),
                                         kit::mul(reg(R_V0) & 15, 0x800)));
    }
    roam_turn(32);
  } else if (step() == 1) {
    move_along(false);
    {
      const u32 w = kit::neg(psp_load_u32(o() + MANAGED_CLASS17_WOBBLE));
      kit::div(w, 2);
      psp_store_u32(o() + MANAGED_CLASS17_WOBBLE, kit::sub(w, guest_regs.lo));
    }
    reg(R_A0) = o();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, class17_find_target);
    psp_store_u32(o() + MANAGED_CLASS17_TARGET, reg(R_V0));
    if (reg(R_V0) != 0 && psp_load_u16(psp_load_u32(reg(R_V0) + MANAGED_OBJECT_OWNER) + PLAYER_CHARACTER_HALF_1680) != 0) {
      set_state(MANAGED_CLASS17_STATE_ENGAGE, 0);
      psp_store_u16(o() + MANAGED_CLASS17_TIMER, 3);
      psp_store_u32(o() + MANAGED_CLASS17_WOBBLE, 0);
    }
    st(o() + MANAGED_CLASS17_SPEED, ld(o() + MANAGED_CLASS17_SPEED) + -0.1f);
    if (ld(o() + MANAGED_CLASS17_SPEED) <= 0.0f && psp_load_u8(o() + MANAGED_CLASS17_STATE) == MANAGED_CLASS17_STATE_ROAM) {
      set_step(0);
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(o() + MANAGED_CLASS17_TIMER, kit::add(reg(R_V0) & 0x1F, 10));
      psp_store_u32(o() + MANAGED_CLASS17_WOBBLE, 0);
    }
    roam_turn(256);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c95d18 class17_state_engage: a0 object. Watches the float and its owner (scared back to
// roaming, or caught and held), then runs the engagement's step through the game's table:
// lunges with recoils and pauses, the final lunge, the release and the flee; every step ends in
// the turn toward the goal. 48-byte frame: s0 (object) +0, s1 (found) +4, s2 (index, the
// threshold index) +8, s3 (the threshold draw) +12, ra +16, the effect's point +32.
constexpr kit::frame_layout CLASS17_STATE_ENGAGE_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class17_state_engage, inner(0x09c95fd8), inner(0x09c96070), inner(0x09c960a0), inner(0x09c960c0),
            inner(0x09c96360), inner(0x09c965b8), inner(0x09c96764), inner(0x09c96788), inner(0x09c96810),
            inner(0x09c969b4), inner(0x09c969b8));
KIT_BODY(class17_state_engage) {
  KIT_BEGIN(class17_state_engage);
  KIT_FRAME_OPEN(CLASS17_STATE_ENGAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  C17_FIND_TARGET(9);
  if (reg(R_S1) == 0 || psp_load_u32(target() + MANAGED_OBJECT_ID) >> 24 != MANAGED_CLASS16_CLASS_CODE ||
      psp_load_u8(target() + MANAGED_CLASS16_GONE) >= 2) {
    C17_BACK_TO_ROAM(2);
    goto leave;
  }
  if (mode_bit()) {
    KIT_CALL_NOADDR_WITH(3, eboot::actor_byte_pair_equals, target_owner(), 8, 7);
    if (reg(R_V0) != 0) goto scared;
  } else {
    KIT_CALL_NOADDR_WITH(4, eboot::actor_byte_pair_equals, target_owner(), 0, 100);
    if (reg(R_V0) != 0) goto scared;
    KIT_CALL_NOADDR_WITH(5, eboot::actor_byte_pair_equals, target_owner(), 0, 84);
    if (reg(R_V0) != 0) goto scared;
  }
  if (psp_load_u16(target_owner() + PLAYER_CHARACTER_ITEM_HANDED) == 0) {
    if (mode_bit()) {
      KIT_CALL_NOADDR_WITH(6, eboot::actor_byte_pair_equals, target_owner(), 8, 6);
    } else {
      KIT_CALL_NOADDR_WITH(7, eboot::actor_byte_pair_equals, target_owner(), 0, 83);
    }
    if (reg(R_V0) != 0 && step() < STEP_FLEE) {
      set_state(MANAGED_CLASS17_STATE_HOLD, 0);
      psp_store_u16(target_owner() + PLAYER_CHARACTER_ITEM_HANDED, psp_load_u16(rec() + CLASS17_VARIANT_RECORD_CATCH_VALUE));
      goto leave;
    }
  }
  if (step() < ENGAGE_STEP_COUNT) KIT_JUMP(psp_load_u32(ENGAGE_STEPS + 4 * step()));
  goto turn;
scared:
  C17_BACK_TO_ROAM(8);
  goto leave;

  KIT_LABEL(0x09c95fd8);  // begin: how many lunges
  if (psp_load_u16(target_owner() + PLAYER_CHARACTER_ITEM_IN_USE) == KIND_NO_LUNGES) {
    psp_store_u16(o() + MANAGED_CLASS17_LUNGES, 0);
    goto aim;
  }
  if (psp_load_u16(target_owner() + PLAYER_CHARACTER_ITEM_IN_USE) != KIND_NO_SKILL_TEST) {
    reg(R_A0) = target_owner();
    reg(R_A1) = SKILL_NO_LUNGES;
    KIT_CALL_NOADDR(9, eboot::player_skill_list_contains);
    if (reg(R_V0) == 1) {
      psp_store_u16(o() + MANAGED_CLASS17_LUNGES, 0);
      goto aim;
    }
  }
  if (!mode_bit()) goto roll;
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::div(reg(R_V0), 100);
  reg(R_S3) = guest_regs.hi;
  reg(R_S2) = 0;
  KIT_LABEL(0x09c96070);  // the threshold walk: s2 the index, s3 the draw
threshold_loop:
  if (reg(R_S2) >= 3) goto aim;
  if (kit::as_signed(reg(R_S3)) < kit::as_signed(psp_load_u8(LUNGE_THRESHOLDS + reg(R_S2)))) {
    psp_store_u16(o() + MANAGED_CLASS17_LUNGES, kit::add(reg(R_S2), 1));
    goto aim;
  }
  reg(R_S2) += 1;
  goto threshold_loop;

  KIT_LABEL(0x09c960a0);  // roll: a count from the variant's modulus
roll:
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::div(reg(R_V0), psp_load_u8(rec() + CLASS17_VARIANT_RECORD_LUNGE_MOD));
  psp_store_u16(o() + MANAGED_CLASS17_LUNGES, kit::add(guest_regs.hi, 1));

  KIT_LABEL(0x09c960c0);  // aim: the next lunge, or the final one when none is left
aim:
  {
    const s32 c = s16_at(o() + MANAGED_CLASS17_LUNGES);
    psp_store_u16(o() + MANAGED_CLASS17_LUNGES, kit::sub(static_cast<u32>(c), 1));
    set_step(c > 0 ? step() + 1 : STEP_FINAL_LUNGE);
  }
  psp_store_u16(o() + MANAGED_CLASS17_TIMER, 5);
  st(o() + MANAGED_CLASS17_SPEED, horizontal_distance(o() + MANAGED_OBJECT_POSITION, target() + MANAGED_OBJECT_POSITION) / 5.0f);
  {
    const u32 h = heading_from(o() + MANAGED_OBJECT_POSITION, target() + MANAGED_OBJECT_POSITION);
    psp_store_u32(o() + MANAGED_CLASS17_HEADING, h);
    psp_store_u32(o() + MANAGED_CLASS17_GOAL, h);
  }
  goto turn;

  KIT_LABEL(0x09c96360);  // lunge (steps 2 and 5)
  move_along(true);
  if (count_down() > 0) goto turn;
  if (step() == STEP_FINAL_LUNGE) {
    KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(target_owner() + PLAYER_CHARACTER_BYTE_1520,
                 kit::add(psp_load_u8(rec() + CLASS17_VARIANT_RECORD_PULLS), psp_load_u16(PULL_VALUES + 2 * (reg(R_V0) & 3))));
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    if ((reg(R_V0) & 3) == 0) psp_store_u16(target_owner() + PLAYER_CHARACTER_HALF_1680, 0);
  } else {
    st(reg(R_SP) + 32, ld(target() + MANAGED_OBJECT_POSITION));
    st(reg(R_SP) + 36, ld(target() + MANAGED_CLASS16_SURFACE) + 10.0f);
    st(reg(R_SP) + 40, ld(target() + MANAGED_OBJECT_POSITION + 8));
    st(reg(R_SP) + 44, 0.0f);
    reg(R_A0) = reg(R_SP) + 32;
    reg(R_A1) = LUNGE_EFFECT_VARIANT;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    guest_regs.f[12] = 0.5f;
    KIT_CALL_NOADDR(14, spawn_class08_at_position);
  }
  set_step(step() + 1);
  st(o() + MANAGED_CLASS17_SPEED, -5.0f);
  st(o() + MANAGED_CLASS17_ACCELERATION, 0.5f);
  goto turn;

  KIT_LABEL(0x09c965b8);  // recoil (steps 3 and 6)
  move_along(true);
  st(o() + MANAGED_CLASS17_SPEED, ld(o() + MANAGED_CLASS17_SPEED) + ld(o() + MANAGED_CLASS17_ACCELERATION));
  if (ld(o() + MANAGED_CLASS17_SPEED) < 0.0f) goto turn;
  set_step(step() + 1);
  psp_store_u16(o() + MANAGED_CLASS17_TIMER, 20);
  goto turn;

  KIT_LABEL(0x09c96764);  // pause
  if (count_down() < 1) set_step(1);
  goto turn;

  KIT_LABEL(0x09c96788);  // release
  if (count_down() > 0) goto turn;
  set_step(step() + 1);
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(o() + MANAGED_CLASS17_TIMER, kit::add(reg(R_V0) & 0x1F, 60));
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u32(o() + MANAGED_CLASS17_GOAL, kit::add(psp_load_u32(o() + MANAGED_CLASS17_HEADING), kit::mul(reg(R_V0) & 7, 0x1000)));
  psp_store_u8(target() + MANAGED_CLASS16_TAKEN, 0);
  st(o() + MANAGED_CLASS17_SPEED, 8.0f);
  st(o() + MANAGED_CLASS17_ACCELERATION, -0.3f);
  goto turn;

  KIT_LABEL(0x09c96810);  // flee
  move_along(false);
  st(o() + MANAGED_CLASS17_SPEED, ld(o() + MANAGED_CLASS17_SPEED) + ld(o() + MANAGED_CLASS17_ACCELERATION));
  if (ld(o() + MANAGED_CLASS17_SPEED) <= 0.0f) C17_BACK_TO_ROAM(17);

turn:
  KIT_LABEL(0x09c969b4);  // the engagement turn
  reg(R_A1) = 256;
  KIT_LABEL(0x09c969b8);  // the turn step, at most a1
  turn_step(reg(R_A1));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c96a48 class17_state_hold: a0 object. Held at the float's place, facing home, until the
// float goes away (then it hides); lifted and pointing down once the float flies back. 16-byte
// frame: s0 (object) +0, s1 (found) +4, s2 (index) +8, ra +12.
constexpr kit::frame_layout CLASS17_STATE_HOLD_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class17_state_hold);
KIT_BODY(class17_state_hold) {
  KIT_BEGIN(class17_state_hold);
  KIT_FRAME_OPEN(CLASS17_STATE_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  C17_FIND_TARGET(1);
  if (reg(R_S1) == 0 || psp_load_u8(target() + MANAGED_CLASS16_GONE) >= 2) {
    set_state(MANAGED_CLASS17_STATE_HIDE, 0);
    goto done;
  }
  if (step() == 0) {
    set_step(1);
    psp_store_u16(o() + MANAGED_CLASS17_TIMER, 10);
  }
  if (step() == 1) {
    psp_store_u32(o() + MANAGED_CLASS17_GOAL, heading_from(o() + MANAGED_OBJECT_POSITION, o() + MANAGED_CLASS17_HOME));
    turn_step(2048);
    st(o() + MANAGED_OBJECT_POSITION, ld(target() + MANAGED_OBJECT_POSITION));
    st(o() + MANAGED_OBJECT_POSITION + 8, ld(target() + MANAGED_OBJECT_POSITION + 8));
    if (count_down() < 1) psp_store_u16(o() + MANAGED_CLASS17_TIMER, 10);
    if (psp_load_u8(target() + MANAGED_CLASS16_STATE) >= MANAGED_CLASS16_STATE_RETURN) {
      set_step(2);
      psp_store_u8(o() + MANAGED_CLASS17_LIFTED, 1);
    }
  } else if (step() == 2) {
    psp_store_u32(o() + MANAGED_CLASS17_PITCH, static_cast<u32>(-0x4000));
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(target() + MANAGED_OBJECT_POSITION + k));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c96e30 class17_state_hide: a0 object. At the area's centre, shrunk to nothing, for 30 x a
// table byte frames; then placed again. 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout CLASS17_STATE_HIDE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class17_state_hide);
KIT_BODY(class17_state_hide) {
  KIT_BEGIN(class17_state_hide);
  KIT_FRAME_OPEN(CLASS17_STATE_HIDE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(o() + MANAGED_CLASS17_LIFTED, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(o() + MANAGED_CLASS17_TIMER, kit::mul(kit::sext8(psp_load_u8(HIDE_TIMES + (reg(R_V0) & 3))), 30));
    for (u32 k = 0; k < 16; k += 4) st(o() + MANAGED_CLASS17_SCALE + k, 0.0f);
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(o() + MANAGED_CLASS17_HOME + k));
  } else if (step() == 1) {
    if (static_cast<f32>(count_down()) <= 0.0f) set_state(MANAGED_CLASS17_STATE_APPEAR, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
