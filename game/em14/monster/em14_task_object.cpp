// Em14TaskObject, the em14 overlay's task-object class: one parameter row carried for its owner
// monster, chosen by a variant number; construct, destruct, initialise, start with the delay
// shifted by the owner's motion, the owner watch, the phase clear and the forwarders. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

constexpr u32 CLASS_CODE = 18;
constexpr u32 SLOT_COUNT = 20;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 HELD_DURATION = 99;
constexpr u32 HELD_MOTION_A = 1017, HELD_MOTION_B = 1100;
constexpr u32 FREE_GROUP_A = 4, FREE_GROUP_B = 5;

bool refills(u32 variant) { return variant == 14 || variant == 22; }
bool watches_motion(u32 variant) { return refills(variant) || variant == 34; }

// The slot actor of the object, or 0 when its slot byte is 20 or more; the owner's fields read as
// 0 without one.
u32 slot_actor(u32 o) {
  const u32 slot = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (slot >= SLOT_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}
u32 owner_u16(u32 w, u32 field) { return w == 0 ? 0u : psp_load_u16(w + field); }
u32 owner_u8(u32 w, u32 field) { return w == 0 ? 0u : psp_load_u8(w + field); }

}  // namespace
}  // namespace game::em14

// Installs the handler record at FROM into +120 .. +128 when any of its words is not zero; the
// object in s0, N numbers the call.
#define EM14_INSTALL(N, FROM)                                                                            \
  do {                                                                                                   \
    kit::reg(R_A0) = (FROM);                                                                             \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                        \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, (FROM), 3);      \
  } while (0)

namespace game::em14 {

// 0x09d295e8 em14_task_object_construct: a0 the object; v0 = the object. 16-byte frame: s0
// (object) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em14_task_object_construct) {
  KIT_BEGIN(em14_task_object_construct);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM14_TASK_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29620 em14_task_object_destruct: a0 the object or 0, a1 the delete flag (s16); v0 = a0.
MONSTER_DELETING_DESTRUCTOR(em14_task_object_destruct, TASK_OBJECT_VTABLE, EM14_TASK_VTABLE,
                            game_task::task_object_destruct, game_task::task_object_delete)

// 0x09d29680 em14_task_object_init: a0 the object, a1 the owner, a2 the variant; v0 untouched.
// The empty method 0x09d29710 follows it.
KIT_ENTRIES(em14_task_object_init, inner(0x09d29710));
KIT_BODY(em14_task_object_init) {
  KIT_BEGIN(em14_task_object_init);
  {
    const u32 o = reg(R_A0), w = reg(R_A1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + TASK_OBJECT_OWNER, w);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
    psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
    task_object_link_last(o);
  }
  KIT_RETURN();
  KIT_LABEL(0x09d29710);
  KIT_RETURN();
  KIT_END();
}

// 0x09d29718 em14_task_object_start: a0 the object. Loads its row for the slot actor, the row's
// value and the delay shifted by the owner's layer-0 motion, takes a serial, runs virtual slot +36
// and installs the start record. 32-byte frame: s0 (object) +16, s1 (slot actor) +20, ra +28.
constexpr kit::frame_layout FRAME_32_RA_S0_S1{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em14_task_object_start) {
  KIT_BEGIN(em14_task_object_start);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_actor(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM14_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM14_TASK_VALUES + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
    const u32 blend = kit::sext16(owner_u16(reg(R_S1), GAME_ACTOR_MOTION_HALF_BLEND));
    const u32 param = owner_u16(reg(R_S1), GAME_ACTOR_MOTION_START);
    const s32 rem = kit::as_signed(blend) % 100;
    const u32 r = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
    const u32 d = kit::sub(kit::sub(r, param), 1);
    const u32 sum = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), d & 0xFF) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, (sum & 0x80) != 0 ? 0u : sum);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM14_INSTALL(5, EM14_TASK_START_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d298e0 em14_task_object_watch_owner: a0 the object. Stays while its phase runs and the owner
// is outside action groups 4 and 5 (variants 14, 22 and 34: also only while the owner plays motion
// 1017 or 1100); otherwise clears the phase and installs the next record. 16-byte frame: s0
// (object) +4, s1 (slot actor) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em14_task_object_watch_owner) {
  KIT_BEGIN(em14_task_object_watch_owner);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_actor(reg(R_S0));
  {
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (refills(variant)) psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
    const u32 group = owner_u8(reg(R_S1), GAME_ACTOR_ACTION_SET);
    const bool going = psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0 && group != FREE_GROUP_A && group != FREE_GROUP_B;
    if (watches_motion(variant)) {
      const u32 m = owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID);
      if ((m == HELD_MOTION_A || m == HELD_MOTION_B) && going) goto watch_done;
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      EM14_INSTALL(1, EM14_TASK_HELD_MOTION_STATE);
    } else {
      if (going) goto watch_done;
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      EM14_INSTALL(2, EM14_TASK_WATCH_STATE);
    }
  }
watch_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29a60 em14_task_object_phase_clear: a0 the object; ends the phase and installs its record.
// 16-byte frame: s0 (object) +8, ra +12.
KIT_BODY(em14_task_object_phase_clear) {
  KIT_BEGIN(em14_task_object_phase_clear);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM14_INSTALL(1, EM14_TASK_PHASE_CLEAR_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29ad0 em14_task_object_call_slot36: a0 the object; its virtual word +36, registers unchanged.
KIT_BODY(em14_task_object_call_slot36) {
  KIT_BEGIN(em14_task_object_call_slot36);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d29ae0, 0x09d29af0 and 0x09d29b00 em14_task_object_call_slot40_a/_b/_c: a0 the object; its
// virtual word +40, registers unchanged.
#define EM14_CALL_SLOT40(F)                                                                                \
  KIT_BODY(F) {                                                                                           \
    KIT_BEGIN(F);                                                                                         \
    KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));    \
    KIT_END();                                                                                            \
  }
EM14_CALL_SLOT40(em14_task_object_call_slot40_a)
EM14_CALL_SLOT40(em14_task_object_call_slot40_b)
EM14_CALL_SLOT40(em14_task_object_call_slot40_c)

// 0x09d29b10 em14_task_object_reset_handler: a0 the object; the base class's reset record. The
// empty method 0x09d29b18 follows it.
KIT_ENTRIES(em14_task_object_reset_handler, inner(0x09d29b18));
KIT_BODY(em14_task_object_reset_handler) {
  KIT_BEGIN(em14_task_object_reset_handler);
  KIT_TAIL(game_task::task_object_reset_vector120);
  KIT_LABEL(0x09d29b18);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em14
