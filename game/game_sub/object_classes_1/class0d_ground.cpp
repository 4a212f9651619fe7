// The class-0x0d set-up by kind, the ground-effect check that plays a point class's dust
// (class-0x08 objects) and sound in place of the effect, and the kinds' start sounds. Game thread
// only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_1/managed_object_0d.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

namespace pts = class0d_points;
using namespace class0d;

constexpr u32 GROUND_BODY_COUNT = 10;
constexpr u32 SOUND_LEVEL = 96, SOUND_BANK_COMMON = 1, SOUND_BANK_OFFSET = 2;
constexpr u32 SOUND_DEFAULT = 46, SOUND_HEAVY = 152, SOUND_CLOSE_BIG = 118, SOUND_CLOSE_SMALL = 112;
constexpr f32 FACTOR_1_2 = std::bit_cast<f32>(0x3F99999Au);
// The check's 48-byte frame: the sound's stack words +0, s0 (point) +16, s1 (kind) +20, s2 (the
// closing-sound flag) +24, f20 (scale) +28, f21 (the last size) +32, ra +36.
constexpr u32 GC_FRAME = 48;

void raise_point() { psp_store_float(kit::reg(R_S0) + 4, psp_load_float(kit::reg(R_S0) + 4) + 5.0f); }
u32 tick() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// A positioned sound request's arguments but the call: bank, id, class code, position.
void sound_arguments(u32 bank, u32 id, u32 code, u32 position) {
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = bank;
  kit::reg(R_A2) = id;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = SOUND_LEVEL;
  kit::reg(R_T1) = code;
  kit::reg(R_T2) = position;
  kit::reg(R_T3) = 1;
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(kit::reg(R_SP) + k, 0);
}

}  // namespace

// 0x09c72700 class0d_setup: a0 the object, a1 the entity, a2 the point index (s16), a3 the
// kind; the kind, the entity's yaw and what the kind takes from them, then the owner. 32-byte
// frame: s0 (object) +0, s1 (entity) +4, ra +28.
constexpr kit::frame_layout CLASS0D_SETUP_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 28}}};
KIT_ENTRIES(class0d_setup);
KIT_BODY(class0d_setup) {
  KIT_BEGIN(class0d_setup);
  KIT_FRAME_OPEN(CLASS0D_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 kind = reg(R_A3) & 0xFF, point = kit::sext16(reg(R_A2));
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, kind);
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT0D_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    if (kind == 0 || kind == 3 || kind == 4 || kind == 9 || kind == 18 || kind == 20) {
      psp_store_u8(reg(R_S0) + MANAGED_OBJECT0D_POINT_BYTE, point == 8 ? 0 : 1);
    } else if (kind == 10) {
      psp_store_float(reg(R_S0) + MANAGED_OBJECT0D_SIZE, std::bit_cast<f32>(0x3F333333u));
    } else if (kind == 13) {
      psp_store_u8(reg(R_S0) + MANAGED_OBJECT0D_POINT_BYTE, point);
    } else if (kind == 26) {
      psp_store_u8(reg(R_S0) + MANAGED_OBJECT0D_COLOUR_INDEX, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_EXCHANGE_PARTNER));
    }
    reg(R_A1) = point;
    reg(R_V1) = kind;
  }
  if (reg(R_V1) == 22) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT0D_YAW, pts::joint_axis_yaw(reg(R_V0), 0x4000));
  }
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A dust object of class 0x08: KIND at the point, FACTOR times the scale; the size is kept as
// the last one. N numbers the call.
#define GROUND_DUST(N, KIND, FACTOR)                          \
  reg(R_A0) = reg(R_S0);                                      \
  reg(R_A1) = (KIND);                                         \
  reg(R_A2) = 0;                                              \
  reg(R_A3) = 0;                                              \
  guest_regs.f[21] = (FACTOR) * guest_regs.f[20];             \
  guest_regs.f[12] = guest_regs.f[21];                        \
  KIT_CALL_NOADDR(N, spawn_class08_at_position)

// A sound of the ground effect at the point. N numbers the call.
#define GROUND_SOUND(N, ID)                                                 \
  sound_arguments(SOUND_BANK_COMMON, (ID), MANAGED_OBJECT0D_CLASS_CODE, reg(R_S0));        \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request_at)

// 0x09c74d48 class0d_ground_effect_check: a0 the entity or 0, a1 the point, a2 the point class
// (s16), a3 the kind, f12 the scale; v0 1 when a ground effect played in place of the object,
// 0 when the object is to be made. The class's body through the table at 0x09cfa058 (classes
// 10 and above, negatives included, the default body); the bodies raise the point by 5 for
// their dust. 48-byte frame: the sound's stack words +0, s0 (point) +16, s1 (kind) +20, s2 (the
// closing-sound flag) +24, f20 (scale) +28, f21 (the last dust size) +32, ra +36; the entity
// stays in a0 until a body reads it.
constexpr kit::frame_layout CLASS0D_GROUND_EFFECT_CHECK_FRAME{GC_FRAME, {
    {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {kit::float_reg(20), 28}, {kit::float_reg(21), 32}, {R_RA, 36}}};
KIT_ENTRIES(class0d_ground_effect_check, inner(0x09c74d9c), inner(0x09c74da4), inner(0x09c74e34),
            inner(0x09c74eac), inner(0x09c74f04), inner(0x09c74f08), inner(0x09c74f4c), inner(0x09c74fa8),
            inner(0x09c75044), inner(0x09c750d0), inner(0x09c75140), inner(0x09c751d0));
KIT_BODY(class0d_ground_effect_check) {
  KIT_BEGIN(class0d_ground_effect_check);
  KIT_FRAME_OPEN(CLASS0D_GROUND_EFFECT_CHECK_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A3) & 0xFF;
  guest_regs.f[20] = guest_regs.f[12];
  guest_regs.f[21] = 0.0f;
  reg(R_S2) = 1;
  if (kit::sext16(reg(R_A2)) < GROUND_BODY_COUNT) KIT_JUMP(psp_load_u32(GROUND_BODIES + 4 * kit::sext16(reg(R_A2))));
  goto fallback;

  KIT_LABEL(0x09c74d9c);  // no ground effect: make the object
  reg(R_V0) = 0;
  goto ret;

fallback:
  KIT_LABEL(0x09c74da4);  // the default: two dusts and its own sound
  GROUND_DUST(1, 3, FACTOR_1_2);
  raise_point();
  GROUND_DUST(2, 0, FACTOR_1_2);
  GROUND_SOUND(3, SOUND_DEFAULT);
  reg(R_S2) = 0;
  goto finish;

  KIT_LABEL(0x09c74e34);  // a burst on tick bit 1
  if ((tick() & 2) != 0) {
    GROUND_DUST(4, 4, 1.5f);
  }
  raise_point();
  GROUND_DUST(5, 2, 2.0f);
  goto finish;

  KIT_LABEL(0x09c74eac);  // a small pair
  GROUND_DUST(6, 4, 1.5f);
  raise_point();
  GROUND_DUST(7, 5, 1.5f);
  goto finish;

  KIT_LABEL(0x09c74f04);  // a single dust without the closing sound
  reg(R_S2) = 0;
  KIT_LABEL(0x09c74f08);  // a single dust
  raise_point();
  GROUND_DUST(8, 1, 2.7f);
  goto finish;

  KIT_LABEL(0x09c74f4c);  // dust on the entity at the raised height
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    goto ret;
  }
  raise_point();
  guest_regs.f[21] = 2.0f * guest_regs.f[20];
  guest_regs.f[12] = guest_regs.f[21];
  guest_regs.f[13] = psp_load_float(reg(R_S0) + VEC4_Y);
  reg(R_A1) = 6;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(9, spawn_class08_at_entity_height);
  reg(R_S2) = (tick() & 7) != 0 ? 1 : 0;
  goto finish;

  KIT_LABEL(0x09c74fa8);  // a medium pair; kind 15 has its heavy sound
  GROUND_DUST(10, 4, 2.5f);
  raise_point();
  GROUND_DUST(11, 5, 2.5f);
  if (reg(R_S1) == 15) {
    GROUND_SOUND(12, SOUND_HEAVY);
    reg(R_S2) = 0;
  }
  goto finish;

  KIT_LABEL(0x09c75044);  // a large pair and the heavy sound
  GROUND_DUST(13, 4, 3.0f);
  raise_point();
  GROUND_DUST(14, 5, 3.0f);
  GROUND_SOUND(15, SOUND_HEAVY);
  reg(R_S2) = 0;
  goto finish;

  KIT_LABEL(0x09c750d0);  // a burst on tick bit 2
  if ((tick() & 4) != 0) {
    GROUND_DUST(16, 4, 1.5f);
  }
  raise_point();
  GROUND_DUST(17, 2, 2.0f);

finish:
  KIT_LABEL(0x09c75140);  // the closing sound by the last dust's size
  if (reg(R_S2) != 0) {
    GROUND_SOUND(18, guest_regs.f[21] > 4.0f ? SOUND_CLOSE_BIG : SOUND_CLOSE_SMALL);
  }
  reg(R_V0) = 1;
ret:
  KIT_LABEL(0x09c751d0);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c72430 class0d_kind_sound: a0 the object; the start sound of kinds 15, 19 (tag 1), 26
// (the local player's) and 35 (an owner of kind 7). An object without an owner has none.
// 32-byte frame: the request's stack words +0, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS0D_KIND_SOUND_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0d_kind_sound);
KIT_BODY(class0d_kind_sound) {
  KIT_BEGIN(class0d_kind_sound);
  KIT_FRAME_OPEN(CLASS0D_KIND_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0), owner = psp_load_u32(o + MANAGED_OBJECT_OWNER), kind = psp_load_u8(o + MANAGED_OBJECT_VARIANT);
    const u32 code = psp_load_u32(o + MANAGED_OBJECT_ID) >> 24;
    if (owner == 0) goto done;
    if (kind == 15 || (kind == 19 && psp_load_u16(o + MANAGED_OBJECT0D_SPAWN_TAG) == 1)) {
      sound_arguments(kit::add(psp_load_u16(owner + GAME_ACTOR_TASK_SLOT), SOUND_BANK_OFFSET), kind == 15 ? 7 : 8, code,
                      o + MANAGED_OBJECT_POSITION);
      reg(R_V1) = 1;
    } else if (kind == 26) {
      const u32 local = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
      if (psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) != local && psp_load_u8(o + MANAGED_OBJECT0D_COLOUR_INDEX) != local) goto done;
      sound_arguments(0, 26, code, o + MANAGED_OBJECT_POSITION);
      reg(R_V1) = 1;
    } else if (kind == 35 && psp_load_u8(owner + GAME_ACTOR_KIND_BYTE) == 7) {
      reg(R_A0) = owner;
      reg(R_A1) = 12;
      reg(R_A2) = 0;
      reg(R_A3) = owner + GAME_ACTOR_POSITION;
      reg(R_T0) = 1;
      reg(R_T1) = 0;
      reg(R_V1) = 2;
    } else {
      goto done;
    }
  }
  if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(1, eboot::sound_effect_request_at);
  } else {
    KIT_CALL_NOADDR(2, entity_sound_request);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
