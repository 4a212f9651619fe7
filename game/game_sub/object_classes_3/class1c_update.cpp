// Class 0x1c's per-frame update (its age against the kind's lifetime) and the behaviour of the
// chain kinds 0 and 11: kind 0's chain following joint 37 of its owner, then fading along its
// curves; kind 11's parts only keep their slots where they are. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/model_object.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 CHAIN_JOINT = 37;
constexpr u32 FOLLOW_MOTION_A = 1047, FOLLOW_MOTION_B = 1050;  // the owner's motions the chain follows
constexpr s32 FOLLOW_FRAMES = 300, FADE_FRAMES = 38, PART_FRAMES = 30;
constexpr u32 OWNER_LOST = 255;
constexpr u32 STATE_FOLLOW = 0, STATE_FADE = 1, STATE_REEMIT = 2;
constexpr f32 RISE = 2.0f;
constexpr u32 CHAIN_SOUND = 66, SOUND_VALUE = 3, SOUND_PERIOD = 10;

// Chain frame (64 bytes): s0 (object) +0, s1 (part) +4, s2 (index) +8, s3 (count) +12, s4 (the
// joint matrix) +16, s5 (a part ran in state 0) +20, s6 (size-curve index) +24, s7 (colour-curve
// index) +28, ra +32, the sound position +48; the hide's record +48 too.
constexpr u32 CHAIN_FRAME = 64, SOUND_AT = 48;

u32 o() { return kit::reg(R_S0); }
u32 p() { return kit::reg(R_S1); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
u32 kind() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
u32 state() { return psp_load_u8(o() + MANAGED_OBJECT_BYTE_41); }
void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
// The part's life timer +1; its new value.
s32 life_step() {
  psp_store_u16(p() + CLASS1C_LINK_LIFE, kit::add(psp_load_u16(p() + CLASS1C_LINK_LIFE), 1));
  return s16_at(p() + CLASS1C_LINK_LIFE);
}

}  // namespace

// The object hides: the drawn bit cleared and RECORD in when it is set (N numbers the call).
#define C1C_HIDE(N, RECORD, LOCAL)                                                                        \
  do {                                                                                                    \
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); \
    MANAGED_STATE_SET(N, o(), (RECORD), (LOCAL));                                                         \
  } while (0)

// 0x09c9f0b8 class1c_update: a0 object. Past its kind's lifetime (1000: none) it hides;
// otherwise it is drawn and runs its kind's behaviour. 32-byte frame: s0 (object) +0, ra +12,
// the state record +16.
constexpr kit::frame_layout CLASS1C_UPDATE_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class1c_update);
KIT_BODY(class1c_update) {
  KIT_BEGIN(class1c_update);
  KIT_FRAME_OPEN(CLASS1C_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_CLASS1C_AGE, kit::add(psp_load_u16(o() + MANAGED_CLASS1C_AGE), 1));
  {
    const s32 lifetime = s16_at(CLASS1C_LIFETIMES + 2 * kind());
    if (lifetime != static_cast<s32>(MANAGED_CLASS1C_ENDLESS) && lifetime < s16_at(o() + MANAGED_CLASS1C_AGE)) {
      C1C_HIDE(1, CLASS1C_STATE_EXPIRED, reg(R_SP) + 16);
      goto done;
    }
  }
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_A0) = o();
  if (kind() == MANAGED_CLASS1C_KIND_LINKS_A || kind() == MANAGED_CLASS1C_KIND_LINKS_B) {
    KIT_CALL_NOADDR(2, class1c_frame_chain_kinds);
  } else {
    KIT_CALL_NOADDR(3, class1c_frame_other_kinds);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9f1c8 class1c_frame_chain_kinds: a0 object (kind 0 or 11).
KIT_ENTRIES(class1c_frame_chain_kinds, inner(0x09c9f380), inner(0x09c9f61c), inner(0x09c9f6a0), inner(0x09c9f6a4));
KIT_BODY(class1c_frame_chain_kinds) {
  KIT_BEGIN(class1c_frame_chain_kinds);
  kit::frame_open(CHAIN_FRAME);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_S3, 12);
  kit::save(R_S4, 16);
  kit::save(R_S5, 20);
  kit::save(R_S6, 24);
  kit::save(R_S7, 28);
  kit::save(R_RA, 32);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * kind()));
  reg(R_S6) = kit::sext16(psp_load_u16(CLASS1C_SIZE_CURVE_INDICES + 2 * kind()));
  reg(R_S7) = kit::sext16(psp_load_u16(CLASS1C_COLOUR_CURVE_INDICES + 2 * kind()));
  reg(R_S1) = o() + MANAGED_CLASS1C_RECORDS;
  reg(R_S5) = 0;
  if (kind() == MANAGED_CLASS1C_KIND_LINKS_A) {
    if (state() == STATE_FOLLOW) {
      reg(R_A0) = o();
      KIT_CALL_NOADDR(1, class1c_follow_owner_test);
      {
        const u32 motion = psp_load_u16(owner() + MODEL_OBJECT_MOTION_IDS);
        if (reg(R_V0) == 0 || (motion != FOLLOW_MOTION_A && motion != FOLLOW_MOTION_B) ||
            s16_at(o() + MANAGED_CLASS1C_AGE) >= FOLLOW_FRAMES) {
          psp_store_u16(o() + MANAGED_CLASS1C_FADE_COUNT, 0);
          copy_quad(o() + MANAGED_CLASS1C_RECORDS + CLASS1C_LINK_POSITION, o() + MANAGED_CLASS1C_RECORDS + CLASS1C_LINK_ANCHOR_OLD);
          psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, kit::add(state(), 1));
          goto parts;
        }
      }
      reg(R_A0) = owner();
      reg(R_A1) = CHAIN_JOINT;
      KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
      reg(R_S4) = reg(R_V0);
    } else if (state() == STATE_FADE) {
      psp_store_u16(o() + MANAGED_CLASS1C_FADE_COUNT, kit::add(psp_load_u16(o() + MANAGED_CLASS1C_FADE_COUNT), 1));
      if (s16_at(o() + MANAGED_CLASS1C_FADE_COUNT) >= FADE_FRAMES) {
        C1C_HIDE(3, CLASS1C_STATE_CHAIN_FADED, reg(R_SP) + SOUND_AT);
        goto leave;
      }
    }
  }
parts:
  if (kit::as_signed(reg(R_S3)) < 1) goto sound;
  reg(R_S2) = 0;
part:
  KIT_LABEL(0x09c9f380);  // the part loop: part s2 at s1
  {
    const u32 slot = psp_load_u32(p() + CLASS1C_LINK_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  psp_store_u16(p() + CLASS1C_LINK_FRAMES, kit::add(psp_load_u16(p() + CLASS1C_LINK_FRAMES), 1));
  if (kind() == MANAGED_CLASS1C_KIND_LINKS_B) goto show;
  if (state() == STATE_FOLLOW) {
    reg(R_A0) = o();
    reg(R_A1) = p();
    reg(R_A2) = kit::sub(p(), CLASS1C_LINK_SIZE);
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = o() + MANAGED_CLASS1C_CHAIN_WORK;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(4, psp_func_09CA4EC0);
    psp_store_u16(p() + CLASS1C_LINK_SPIN,
                  kit::add(psp_load_u16(p() + CLASS1C_LINK_SPIN), psp_load_u16(p() + CLASS1C_LINK_SPIN_STEP)));
    copy_quad(reg(R_SP) + SOUND_AT, p() + CLASS1C_LINK_POSITION);
    reg(R_S5) = 1;
    goto show;
  }
  if (state() == STATE_REEMIT) {
    if (life_step() == 0) {
      if (psp_load_u8(o() + MANAGED_CLASS1C_SELECTOR) == OWNER_LOST) {
        psp_store_u16(p() + CLASS1C_LINK_LIFE, PART_FRAMES);
      } else {
        reg(R_A0) = o();
        KIT_CALL_NOADDR(5, class1c_follow_owner_test);
        if (reg(R_V0) != 0) {
          reg(R_A0) = owner();
          reg(R_A1) = p() + CLASS1C_LINK_POSITION;
          reg(R_A2) = CHAIN_JOINT;
          KIT_CALL_NOADDR(6, eboot::model_joint_position_get);
        } else {
          psp_store_u8(o() + MANAGED_CLASS1C_SELECTOR, OWNER_LOST);
          psp_store_u16(p() + CLASS1C_LINK_LIFE, PART_FRAMES);
        }
      }
    }
    if (s16_at(p() + CLASS1C_LINK_LIFE) < 1 || s16_at(p() + CLASS1C_LINK_LIFE) >= PART_FRAMES) goto next;
    goto curves;
  }
  // State 1 (and any state past 2): the parts fade along their curves.
  if (life_step() == 0) {
    reg(R_A0) = o();
    reg(R_A1) = p();
    KIT_CALL_NOADDR(7, psp_func_09CA52B8);
  }
  if (s16_at(p() + CLASS1C_LINK_LIFE) >= PART_FRAMES) goto next;
  if (s16_at(p() + CLASS1C_LINK_LIFE) < 0) goto show;
curves:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(CLASS1C_SIZE_CURVES + 4 * reg(R_S6));
  reg(R_A2) = p() + CLASS1C_LINK_SCALE;
  guest_regs.f[12] = static_cast<f32>(s16_at(p() + CLASS1C_LINK_LIFE));
  KIT_CALL_NOADDR(8, eboot::key_lerp_vec2);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(CLASS1C_COLOUR_CURVES + 4 * reg(R_S7));
  reg(R_A2) = kit::sext16(psp_load_u16(p() + CLASS1C_LINK_LIFE));
  reg(R_A3) = p() + CLASS1C_LINK_COLOUR;
  KIT_CALL_NOADDR(9, eboot::key_lerp_rgba);
  psp_store_float(p() + CLASS1C_LINK_POSITION + 4, psp_load_float(p() + CLASS1C_LINK_POSITION + 4) + RISE);
show:
  {
    const u32 slot = psp_load_u32(p() + CLASS1C_LINK_SLOT);
    if (slot != 0) copy_quad(slot + MANAGED_SLOT_POSITION, p() + CLASS1C_LINK_POSITION);
  }
next:
  reg(R_S1) += CLASS1C_LINK_SIZE;
  reg(R_S2) += 1;
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto part;

sound:
  KIT_LABEL(0x09c9f61c);  // the sound every tenth frame while the chain follows
  if (reg(R_S5) != 0 && kind() == MANAGED_CLASS1C_KIND_LINKS_A) {
    kit::div(kit::sext16(psp_load_u16(o() + MANAGED_CLASS1C_AGE)), SOUND_PERIOD);
    if (guest_regs.hi == 0) {
      reg(R_A0) = owner();
      KIT_CALL_NOADDR(10, eboot::object_sound_flags);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = owner();
      reg(R_A1) = CHAIN_SOUND;
      reg(R_A2) = psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(owner() + MODEL_OBJECT_KIND));
      reg(R_T0) = MANAGED_CLASS1C_CODE;
      reg(R_T1) = reg(R_SP) + SOUND_AT;
      reg(R_T2) = SOUND_VALUE;
      KIT_CALL_NOADDR(11, game_task::actor_request_sound);
    }
  }
leave:
  KIT_LABEL(0x09c9f6a0);  // the return
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  KIT_LABEL(0x09c9f6a4);
  kit::restore(R_S4, 16);
  kit::restore(R_S5, 20);
  kit::restore(R_S6, 24);
  kit::restore(R_S7, 28);
  kit::restore(R_RA, 32);
  kit::frame_close(CHAIN_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
