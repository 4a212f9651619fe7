// The two states of the joint trail (class 0x05): the setup takes a slot per trail point and
// fills each point's six-deep placement history; the update ends the trail when its owner,
// lifetime or motion says so, ages the history and decides which points are drawn. Game code:
// only with the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/class05_placement.h"
#include "game/game_sub/managed_objects/class05_trail.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS05_SLOT_TAG = 5;
constexpr u32 UNLIMITED = 0xFFFFFFFF;

constexpr u32 MOTION_ANY = 0x8000;

// Both frames: the offset quad +16, the placement +32, the handler copy +96, s0 (object) +112,
// s1 (index) +116, s2 (count) +120, s3 (slot) +124; the update's s4 (owner) +128.
constexpr u32 FRAME_OFF = 16, FRAME_M = 32, FRAME_COPY = 96;

u32 slot_count(u32 object) {
  return kit::sext16(psp_load_u16(CLASS05_SLOT_COUNTS + 2 * psp_load_u8(object + MANAGED_OBJECT_VARIANT)));
}
u32 history(u32 object, u32 age, u32 i) { return object + MANAGED_CLASS05_HISTORY + MANAGED_CLASS05_HISTORY_AGE_STRIDE * age + 64 * i; }
void copy64(u32 to, u32 from) {
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

}  // namespace

// 0x09c600b8 class05_setup (the first state): a0 object. 144-byte frame (above), ra +140. At
// the loop heads: s1 the point, s2 the count, s3 the point's slot, and at the history fill's
// head v1 the age.
KIT_ENTRIES(class05_setup, inner(0x09c601a0), inner(0x09c60244), inner(0x09c60294), inner(0x09c602f0),
            inner(0x09c602f4));
KIT_BODY(class05_setup) {
  KIT_BEGIN(class05_setup);
  kit::frame_open(144);
  kit::save(R_RA, 140);
  kit::save(R_S3, 124);
  kit::save(R_S2, 120);
  kit::save(R_S1, 116);
  kit::save(R_S0, 112);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_40, 0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_41, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  KIT_CALL_NOADDR(1, owner_kind6_entry_index);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS05_ENTRY_INDEX, reg(R_V0));
  reg(R_S2) = slot_count(reg(R_S0));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S2) & 0xFF;
  reg(R_A2) = CLASS05_SLOT_TAG;
  reg(R_A3) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_CLASS_04) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(2, managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(3, reg(R_S0), CLASS05_NO_SLOT, reg(R_SP) + FRAME_COPY);
    goto done;
  }
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, reg(R_S2));
  reg(R_S1) = 0;
  while (kit::slt(reg(R_S1), reg(R_S2))) {
    KIT_LABEL(0x09c601a0);  // one point
    reg(R_S3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_SIZE * reg(R_S1);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, managed_slot_set_owner);
    psp_store_u8(reg(R_S3) + MANAGED_SLOT_INDEX, reg(R_S1));
    CLASS05_PLACEMENT(5, 6, reg(R_S0), reg(R_S1), FRAME_M, FRAME_OFF);
    reg(R_V1) = 0;
    do {
      KIT_LABEL(0x09c60244);  // one age of the history
      copy64(history(reg(R_S0), reg(R_V1), reg(R_S1)), reg(R_SP) + FRAME_M);
      reg(R_V1) = kit::add(reg(R_V1), 1);
    } while (reg(R_V1) < MANAGED_CLASS05_HISTORY_AGES);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09c60294);  // the start hook, then the running state
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  MANAGED_STATE_SET(8, reg(R_S0), CLASS05_RUNNING, reg(R_SP) + FRAME_COPY);
done:
  KIT_LABEL(0x09c602f0);  // the exit
  kit::restore(R_S0, 112);
  KIT_LABEL(0x09c602f4);
  kit::restore(R_S1, 116);
  kit::restore(R_S2, 120);
  kit::restore(R_S3, 124);
  kit::restore(R_RA, 140);
  kit::frame_close(144);
  KIT_RETURN();
  KIT_END();
}

// 0x09c60310 class05_update (the running state): a0 object. 160-byte frame (above), ra +156.
// At the loop heads: s1 the point, s2 the count, s3 its slot, s4 the owner, and at the history
// shift's head v1 the age being filled.
KIT_ENTRIES(class05_update, inner(0x09c604a4), inner(0x09c604c8), inner(0x09c606f8), inner(0x09c606fc));
KIT_BODY(class05_update) {
  KIT_BEGIN(class05_update);
  kit::frame_open(160);
  kit::save(R_RA, 156);
  kit::save(R_S4, 128);
  kit::save(R_S3, 124);
  kit::save(R_S2, 120);
  kit::save(R_S1, 116);
  kit::save(R_S0, 112);
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), CLASS05_END_REQUESTED, reg(R_SP) + FRAME_COPY);
    goto done;
  }
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  if (kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS05_LIFETIME)) != UNLIMITED) {
    const u32 left = kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS05_LIFETIME)), 1);
    psp_store_u16(reg(R_S0) + MANAGED_CLASS05_LIFETIME, left);
    const u32 motion = psp_load_u16(reg(R_S4) + GAME_ACTOR_MOTION_ID);
    if (kit::as_signed(kit::sext16(left)) < 1 ||
        (motion != psp_load_u16(reg(R_S0) + MANAGED_CLASS05_MOTION) && motion != psp_load_u16(reg(R_S0) + MANAGED_CLASS05_SECOND_MOTION))) {
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
      goto ended;
    }
  }
  reg(R_S2) = slot_count(reg(R_S0));
  reg(R_S1) = 0;
  while (kit::slt(reg(R_S1), reg(R_S2))) {
    KIT_LABEL(0x09c604a4);  // one point
    reg(R_S3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_SIZE * reg(R_S1);
    psp_store_u32(reg(R_S3) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_S3) + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
    reg(R_V1) = MANAGED_CLASS05_HISTORY_AGES - 1;
    do {
      KIT_LABEL(0x09c604c8);  // the oldest placement is dropped
      copy64(history(reg(R_S0), reg(R_V1), reg(R_S1)), history(reg(R_S0), kit::sub(reg(R_V1), 1), reg(R_S1)));
      reg(R_V1) = kit::sub(reg(R_V1), 1);
    } while (reg(R_V1) != 0);
    CLASS05_PLACEMENT(2, 3, reg(R_S0), reg(R_S1), FRAME_M, FRAME_OFF);
    copy64(history(reg(R_S0), 0, reg(R_S1)), reg(R_SP) + FRAME_M);
    if (kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS05_LIFETIME)) == UNLIMITED) {
      // The permanent trail shows only in the motions that show it (as the joint-pair effect).
      if ((psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_MIRROR_BITS) & MOTION_ANY) == 0) {
        if (psp_load_u16(reg(R_S4) + GAME_ACTOR_MOTION_ID) != 1019) goto next;
        reg(R_A0) = reg(R_S4) + GAME_ACTOR_ANIMATOR;
        reg(R_A1) = 0;
        guest_regs.f[12] = 22.0f;
        KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
        if (reg(R_V0) != 0) goto next;
      }
      if (psp_load_u16(reg(R_S4) + GAME_ACTOR_MOTION_ID) == 1018) {
        reg(R_A0) = reg(R_S4) + GAME_ACTOR_ANIMATOR;
        reg(R_A1) = 0;
        guest_regs.f[12] = 32.0f;
        KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
        if (reg(R_V0) == 0) goto next;
      }
      if (psp_load_u16(reg(R_S4) + GAME_ACTOR_MOTION_ID) == 60 || psp_load_u16(reg(R_S4) + GAME_ACTOR_MOTION_ID) == 61) goto next;
      if (psp_load_u8(reg(R_S4) + GAME_ACTOR_ACTION_SET) == 2 || psp_load_u8(reg(R_S4) + GAME_ACTOR_ACTION_SET) == 6) goto next;
    }
    if ((psp_load_u32(reg(R_S4) + GAME_ACTOR_FLAGS) & GAME_ACTOR_HIDDEN) != 0) goto next;
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(6, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 0) goto next;
    if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 1) goto next;
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_u32(reg(R_S3) + MANAGED_SLOT_POSITION + k, psp_load_u32(history(reg(R_S0), 0, reg(R_S1)) + 48 + k));
    }
    psp_store_u32(reg(R_S3) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_S3) + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  goto done;
ended:
  MANAGED_STATE_SET(7, reg(R_S0), CLASS05_ENDED, reg(R_SP) + FRAME_COPY);
done:
  KIT_LABEL(0x09c606f8);  // the exit
  kit::restore(R_S0, 112);
  KIT_LABEL(0x09c606fc);
  kit::restore(R_S1, 116);
  kit::restore(R_S2, 120);
  kit::restore(R_S3, 124);
  kit::restore(R_S4, 128);
  kit::restore(R_RA, 156);
  kit::frame_close(160);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
