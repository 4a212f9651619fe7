// Em17TaskObject, the em17 overlay's task-object class (class code 19): one row of the em17
// record table carried for an owner actor while the owner goes on with the motion it was made in.
// Constructor, deleting destructor, the init the resident factory runs, the start, the watch
// step, the deactivation and the small forwarding methods. Main thread only, while the em17
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;

constexpr u32 CLASS_CODE = 19;
constexpr u32 SLOT_COUNT = 20;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 KIND_LAYER1 = 3, KIND_BACK_A = 4, KIND_BACK_B = 22, HALF_TURN = 0x8000;

// The slot actor of the object, or 0 when its slot byte is 20 or more.
u32 slot_actor(u32 o) {
  const u32 slot = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (slot >= SLOT_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}
// A field of the slot actor, 0 without one.
u32 slot_u16(u32 a, u32 field) { return a == 0 ? 0u : psp_load_u16(a + field); }
u32 slot_u8(u32 a, u32 field) { return a == 0 ? 0u : psp_load_u8(a + field); }
// Whether the object stays active in the owner's action groups: set and outside groups 4 and 5.
bool held(u32 o, u32 group) { return psp_load_u8(o + TASK_OBJECT_ROW_PHASE) != 0 && group != 4 && group != 5; }
// The start's adjustment of the record's delay by the slot actor's layer halfwords.
void adjust_delay(u32 o, u32 a) {
  const bool layer1 = psp_load_u8(o + TASK_OBJECT_KIND) == KIND_LAYER1;
  const u32 s = kit::sext16(slot_u16(a, GAME_ACTOR_MOTION_HALF_BLEND + (layer1 ? 2 : 0)));
  const u32 p = slot_u16(a, GAME_ACTOR_MOTION_START + (layer1 ? 2 : 0));
  const s32 r = kit::as_signed(s) % 100;
  const u32 magnitude = r < 0 ? kit::neg(static_cast<u32>(r)) : static_cast<u32>(r);
  const u32 d = kit::sub(kit::sub(magnitude, p), 1);
  const u32 sum = kit::add(psp_load_u8(o + TASK_OBJECT_ROW_DELAY), d) & 0xFF;
  psp_store_u8(o + TASK_OBJECT_ROW_DELAY, kit::as_signed(kit::sext8(sum)) < 0 ? 0u : sum);
}

}  // namespace

// A handler record into +120 .. +128 when any of its three words is not zero.
#define EM17_HANDLER_RECORD(N, FROM)                                                      \
  reg(R_A0) = (FROM);                                                                     \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                       \
  if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + TASK_OBJECT_STATE, (FROM), 3)

// The object routines' frame: s0 = the object at +8, ra at +12.
constexpr kit::frame_layout OBJECT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x09d2b108 em17_task_object_construct: a0 the object; v0 = the object.
KIT_BODY(em17_task_object_construct) {
  KIT_BEGIN(em17_task_object_construct);
  KIT_FRAME_OPEN(OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM17_TASK_OBJECT_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b140 em17_task_object_destruct: a0 the object or 0, a1 the flag; v0 = a0. The storage goes
// back when the flag read as a signed halfword is above 0. 16-byte frame: s0 (object) +4, s1
// (flag) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em17_task_object_destruct) {
  KIT_BEGIN(em17_task_object_destruct);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM17_TASK_OBJECT_VTABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b1a0 em17_task_object_init: a0 the object, a1 the owner, a2 the kind. The owner's slot,
// life state, layer-0 motion and facing (turned by a half turn for kinds 4 and 22), its rotation,
// its bytes +829 and +1016 cleared, and the object linked into the manager's list.
KIT_BODY(em17_task_object_init) {
  KIT_ENTER(em17_task_object_init);
  {
    const u32 o = reg(R_A0), w = reg(R_A1), kind = reg(R_A2) & 0xFF;
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, kind);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + TASK_OBJECT_OWNER, w);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
    if (kind == KIND_BACK_B || kind == KIND_BACK_A) {
      psp_store_u16(o + TASK_OBJECT_OWNER_YAW, kit::add(psp_load_u16(o + TASK_OBJECT_OWNER_YAW), HALF_TURN) & 0xFFFF);
    }
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
    psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09d2b268 em17_task_object_noop_a
KIT_BODY(em17_task_object_noop_a) {
  KIT_ENTER(em17_task_object_noop_a);
  KIT_RETURN();
}

// 0x09d2b7c0 em17_task_object_noop_b
KIT_BODY(em17_task_object_noop_b) {
  KIT_ENTER(em17_task_object_noop_b);
  KIT_RETURN();
}

// 0x09d2b270 em17_task_object_start: a0 the object. Its row for the slot actor, the row's word,
// the slot actor's area, the delay adjusted by the actor's layer halfwords, a serial, the class's
// slot +36, then the start handler record. 32-byte frame: s0 (object) +16, s1 (slot actor) +20,
// ra +28.
constexpr kit::frame_layout FRAME_32_RA_S0_S1{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em17_task_object_start) {
  KIT_BEGIN(em17_task_object_start);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_actor(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM17_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM17_TASK_ROW_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, slot_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) adjust_delay(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM17_HANDLER_RECORD(5, EM17_TASK_START_HANDLER);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b4d8 em17_task_object_watch_owner: a0 the object. Kinds 11 and 27 stay while the slot
// actor plays motion 1017 or 1100 (1017 sets +29 = 60), kinds 12 and 14 while it stays out of
// action groups 4 and 5 (1111 sets +29 = 18), any other kind while it plays the motion of the
// init; otherwise the object is deactivated with its kind's handler record.
KIT_BODY(em17_task_object_watch_owner) {
  KIT_BEGIN(em17_task_object_watch_owner);
  KIT_FRAME_OPEN(OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 a = slot_actor(reg(R_S0));
    const u32 motion = slot_u16(a, GAME_ACTOR_MOTION_ID), group = slot_u8(a, GAME_ACTOR_ACTION_SET);
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind == 11 || kind == 27) {
      if (motion == 1017) psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 60);
      if ((motion == 1017 || motion == 1100) && held(reg(R_S0), group)) goto done;
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      EM17_HANDLER_RECORD(1, EM17_TASK_WATCH_HANDLER_11);
    } else if (kind == 12 || kind == 14) {
      if (motion == 1111) psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 18);
      if (held(reg(R_S0), group)) goto done;
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      EM17_HANDLER_RECORD(2, EM17_TASK_WATCH_HANDLER_12);
    } else {
      if (kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) == motion &&
          psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
        goto done;
      }
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      EM17_HANDLER_RECORD(3, EM17_TASK_WATCH_HANDLER);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b708 em17_task_object_deactivate: a0 the object.
KIT_BODY(em17_task_object_deactivate) {
  KIT_BEGIN(em17_task_object_deactivate);
  KIT_FRAME_OPEN(OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM17_HANDLER_RECORD(1, EM17_TASK_STOP_HANDLER);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The forwarders jump to the object's own virtual slot with a0 .. a3 and ra unchanged.
#define EM17_FORWARD(F, SLOT)                                                               \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + (SLOT)));          \
    KIT_END();                                                                              \
  }

// 0x09d2b778 em17_task_object_forward_to_36
EM17_FORWARD(em17_task_object_forward_to_36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09d2b788 em17_task_object_forward_to_40_a
EM17_FORWARD(em17_task_object_forward_to_40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09d2b798 em17_task_object_forward_to_40_b
EM17_FORWARD(em17_task_object_forward_to_40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09d2b7a8 em17_task_object_forward_to_40_c
EM17_FORWARD(em17_task_object_forward_to_40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09d2b7b8 em17_task_object_reset_handler: a0 the object; the base's default handler record.
KIT_BODY(em17_task_object_reset_handler) {
  KIT_BEGIN(em17_task_object_reset_handler);
  KIT_TAIL(game_task::task_object_clear_state);
  KIT_END();
}

}  // namespace game::em17
