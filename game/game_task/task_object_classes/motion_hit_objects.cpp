// The motion-bound task objects: MotionHitTask (class code 23), MotionHitAtOwner (26) and
// MotionHitPhased (27). Each carries one parameter row of its kind for an actor while the actor
// keeps the layer-0 motion it had when the object was made, then installs an ending state.
// MotionHitAtOwner sits on its owner; MotionHitPhased steps its row's word with fixed frames of
// the owner's animation. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_HIT_TASK_CODE = 23;

constexpr u32 AT_OWNER_SIZED_WORD = 5;  // the row word that scales with the owner's size
constexpr u32 LEAP_HOLD_MOTION = 1017, LEAP_MOTION = 1011;

constexpr u32 PHASED_SECOND_LAYER_KIND = 3;     // takes its delay from the owner's layer 1

constexpr u32 HELD_BYTE = 99;  // byte +29 while the owner holds its motion

// The owner still runs the motion recorded at creation: +194 read signed against the code.
bool owner_in_motion(u32 object, u32 owner) {
  return kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)) ==
         task_forms::owner_u16(owner, GAME_ACTOR_MOTION_ID);
}
bool active(u32 object) { return psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0; }
u32 owner_motion(u32 owner) { return task_forms::owner_u16(owner, GAME_ACTOR_MOTION_ID); }

void take_word(u32 object, u32 words) {
  psp_store_u32(object + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(words + 4 * psp_load_u8(object + TASK_OBJECT_ROW_WORD_INDEX)));
}

// On the owner: its position quad, for the leaping kinds at its landing height.
void place_on_owner(u32 object, u32 owner, bool at_ground) {
  task_object_copy_words(object + TASK_OBJECT_POSITION, owner + GAME_ACTOR_POSITION, 4);
  if (at_ground) psp_store_u32(object + TASK_OBJECT_POSITION + 4, psp_load_u32(owner + GAME_ACTOR_GROUND_HEIGHT));
}

// The lower of the two row words kind 49 (31, 32) or kind 36 (2, 3) alternates between.
u32 alternate_low(u32 object) { return psp_load_u8(object + TASK_OBJECT_KIND) == 49 ? 31 : 2; }

}  // namespace

// The ending state RECORD of the object in s0: inactive first.
#define MOTION_HIT_END(N, RECORD)                           \
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);       \
  TASK_OBJECT_STATE_IF_SET(N, RECORD)

// ---- MotionHitTask ----

// 0x09b8be60 motion_hit_task_construct: a0 object; table 0x089BD6E8. v0 = a0.
TASK_OBJECT_CONSTRUCT(motion_hit_task_construct, MOTION_HIT_TASK_TABLE)

// 0x09b8be98 motion_hit_task_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(motion_hit_task_destruct, MOTION_HIT_TASK_TABLE)

// 0x09b8bef8 motion_hit_task_init: a0 object, a1 owner, a2 kind; class code 23, the owner's
// fields, its bytes +829 and +1016 cleared; linked.
KIT_BODY(motion_hit_task_init) {
  KIT_ENTER(motion_hit_task_init);
  task_forms::init_owner_fields(reg(R_A0), reg(R_A1), reg(R_A2) & 0xFF, MOTION_HIT_TASK_CODE);
  task_forms::init_owner_done(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09b8bf88 psp_func_09B8BF88: the class's empty method.
TASK_OBJECT_EMPTY(psp_func_09B8BF88)

// 0x09b8bf90 motion_hit_task_start: a0 object. Flag 0x20, the kind's row, its word, the owner's
// area, the delay after the owner's motion, a serial, virtual +36 and the running state.
KIT_ENTRIES(motion_hit_task_start);
KIT_BODY(motion_hit_task_start) {
  KIT_BEGIN(motion_hit_task_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  TASK_OBJECT_ROW_START(1, 0x20, MOTION_HIT_TASK_ROWS, MOTION_HIT_TASK_WORDS, MOTION_HIT_TASK_RUN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8c158 motion_hit_task_main: a0 object. Kinds 14, 19, 23, 24 and 26 keep +29 at 99; the
// object stays while active and its owner keeps the motion, else ends.
KIT_ENTRIES(motion_hit_task_main);
KIT_BODY(motion_hit_task_main) {
  KIT_BEGIN(motion_hit_task_main);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = task_forms::slot_owner(reg(R_S0));
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind == 26 || kind == 24 || kind == 23 || kind == 19 || kind == 14) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_BYTE);
    }
  }
  if (!owner_in_motion(reg(R_S0), reg(R_S1)) || !active(reg(R_S0))) {
    MOTION_HIT_END(1, MOTION_HIT_TASK_ENDED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8c260 motion_hit_task_finish: a0 object; inactive, the finished state.
KIT_ENTRIES(motion_hit_task_finish);
KIT_BODY(motion_hit_task_finish) {
  KIT_BEGIN(motion_hit_task_finish);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MOTION_HIT_END(1, MOTION_HIT_TASK_FINISHED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8c2d0 motion_hit_task_forward_slot36: on to virtual +36; the three methods after it
// (0x09b8c2e0, 0x09b8c2f0, 0x09b8c300) go on to virtual +40.
KIT_ENTRIES(motion_hit_task_forward_slot36, inner(0x09b8c2e0), inner(0x09b8c2f0), inner(0x09b8c300));
KIT_BODY(motion_hit_task_forward_slot36) {
  KIT_BEGIN(motion_hit_task_forward_slot36);
  KIT_JUMP(task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_LABEL(0x09b8c2e0);
  KIT_JUMP(task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09b8c2f0);
  KIT_JUMP(task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09b8c300);
  KIT_JUMP(task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09b8c310 motion_hit_task_reset_state: on to the base's default state.
KIT_BODY(motion_hit_task_reset_state) {
  KIT_ENTER(motion_hit_task_reset_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b8c318 psp_func_09B8C318: the class's second empty method.
TASK_OBJECT_EMPTY(psp_func_09B8C318)

// ---- MotionHitAtOwner ----

// 0x09b8f100 motion_hit_at_owner_construct: a0 object; table 0x089BD770. v0 = a0.
TASK_OBJECT_CONSTRUCT(motion_hit_at_owner_construct, AT_OWNER_TABLE)

// 0x09b8f138 motion_hit_at_owner_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(motion_hit_at_owner_destruct, AT_OWNER_TABLE)

// 0x09b8f268 motion_hit_at_owner_noop_a.
TASK_OBJECT_EMPTY(motion_hit_at_owner_noop_a)

// 0x09b8f270 motion_hit_at_owner_start: a0 object. Flag 32, the kind's row and word, the owner's
// area, the object on the owner (kind 11 at its landing height), the size factor of row word 5,
// the delay after the owner's motion, a serial, virtual +36 and the running state.
KIT_ENTRIES(motion_hit_at_owner_start);
KIT_BODY(motion_hit_at_owner_start) {
  KIT_BEGIN(motion_hit_at_owner_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = task_forms::slot_owner(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 32;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = AT_OWNER_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  task_forms::take_row_word(reg(R_S0), AT_OWNER_WORDS);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, task_forms::owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  place_on_owner(reg(R_S0), reg(R_S1), psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 11);
  psp_store_float(reg(R_S0) + TASK_OBJECT_OWNER_SIZE,
                  psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX) == AT_OWNER_SIZED_WORD
                      ? psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE)
                      : 1.0f);
  task_forms::adjust_row_delay(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  TASK_OBJECT_STATE_IF_SET(5, AT_OWNER_RUN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8f4a8 motion_hit_at_owner_main: a0 object. Kinds 11 and 34 follow the owner's leap (1011:
// from frame 4 once on the owner's landing height with row word 5 or 14; 1017: held; any other
// motion ends them); kinds 9, 27 and 35 are held; every kind ends when its owner leaves the
// motion or it goes inactive.
KIT_ENTRIES(motion_hit_at_owner_main);
KIT_BODY(motion_hit_at_owner_main) {
  KIT_BEGIN(motion_hit_at_owner_main);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = task_forms::slot_owner(reg(R_S0));
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind == 34 || kind == 11) {
      if (owner_motion(reg(R_S1)) == LEAP_HOLD_MOTION) {
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_BYTE);
      } else if (owner_motion(reg(R_S1)) == LEAP_MOTION) {
        guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(1, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);
        if (reg(R_V0) != 0 && psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2) == 0) {
          psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 1);
          psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX,
                       psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 11 ? 5 : 14);
          take_word(reg(R_S0), AT_OWNER_WORDS);
          psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 8);
          psp_store_u32(reg(R_S0) + TASK_OBJECT_OWNER_SIZE, psp_load_u32(reg(R_S1) + GAME_ACTOR_SIZE));
          place_on_owner(reg(R_S0), reg(R_S1), true);
        }
      } else {
        MOTION_HIT_END(2, AT_OWNER_LEFT_LEAP);
      }
      if (!active(reg(R_S0))) {
        MOTION_HIT_END(3, AT_OWNER_ENDED_LEAP);
      }
    } else if (kind == 35 || kind == 27 || kind == 9) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_BYTE);
      if (!owner_in_motion(reg(R_S0), reg(R_S1)) || !active(reg(R_S0))) {
        MOTION_HIT_END(4, AT_OWNER_ENDED_HELD);
      }
    } else if (!owner_in_motion(reg(R_S0), reg(R_S1)) || !active(reg(R_S0))) {
      MOTION_HIT_END(5, AT_OWNER_ENDED);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8f790 motion_hit_at_owner_finish: a0 object; inactive, the finished state.
KIT_ENTRIES(motion_hit_at_owner_finish);
KIT_BODY(motion_hit_at_owner_finish) {
  KIT_BEGIN(motion_hit_at_owner_finish);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MOTION_HIT_END(1, AT_OWNER_FINISHED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b8f800 motion_hit_at_owner_forward_slot36: on to virtual +36.
TASK_OBJECT_FORWARD(motion_hit_at_owner_forward_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b8f810 motion_hit_at_owner_forward_slot40_a: on to virtual +40.
TASK_OBJECT_FORWARD(motion_hit_at_owner_forward_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b8f820 motion_hit_at_owner_forward_slot40_b: on to virtual +40.
TASK_OBJECT_FORWARD(motion_hit_at_owner_forward_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b8f830 motion_hit_at_owner_forward_slot40_c: on to virtual +40.
TASK_OBJECT_FORWARD(motion_hit_at_owner_forward_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b8f840 motion_hit_at_owner_reset_state: on to the base's default state.
KIT_BODY(motion_hit_at_owner_reset_state) {
  KIT_ENTER(motion_hit_at_owner_reset_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b8f848 motion_hit_at_owner_noop_b.
TASK_OBJECT_EMPTY(motion_hit_at_owner_noop_b)

// ---- MotionHitPhased ----

// 0x09b8f888 motion_hit_phased_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(motion_hit_phased_destruct, TASK_CODE27_TABLE)

// 0x09b8f9b8 motion_hit_phased_noop_a.
TASK_OBJECT_EMPTY(motion_hit_phased_noop_a)

// 0x09b8f9c0 motion_hit_phased_start: a0 object. Flag 32, the kind's row (its power halved
// again when the owner's virtual +84 gives 1), its word, the owner's area, the delay after the
// owner's layer-0 motion (kind 3: layer 1), a serial, virtual +36 and the running state.
KIT_ENTRIES(motion_hit_phased_start);
KIT_BODY(motion_hit_phased_start) {
  KIT_BEGIN(motion_hit_phased_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = task_forms::slot_owner(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 32;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = PHASED_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(reg(R_S1) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_CONTROL_QUERY), reg(R_S1));
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_POWER, psp_load_u8(reg(R_S0) + TASK_OBJECT_POWER) >> 1);
  }
  task_forms::take_row_word(reg(R_S0), PHASED_WORDS);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, task_forms::owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == PHASED_SECOND_LAYER_KIND) {
    task_forms::adjust_row_delay(reg(R_S0), reg(R_S1), 1);
  } else {
    task_forms::adjust_row_delay(reg(R_S0), reg(R_S1));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(5, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  TASK_OBJECT_STATE_IF_SET(6, PHASED_RUN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// Kinds 36 and 49 alternate row words LOW and HIGH at frames 34, 54 and 86 of motion 1043.
#define MOTION_HIT_PHASED_ALTERNATE(N, LOW, HIGH)                                                                                                 \
  if (owner_motion(reg(R_S1)) == 1043) {                                                                                                          \
    guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(N##1, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);     \
    if (reg(R_V0) == 0) {                                                                                                                         \
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX, (LOW));                                                                                \
    } else {                                                                                                                                      \
      guest_regs.f[12] = (54.0f); KIT_CALL_NOADDR_WITH(N##2, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);   \
      if (reg(R_V0) == 0) {                                                                                                                       \
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX, (HIGH));                                                                             \
      } else {                                                                                                                                    \
        guest_regs.f[12] = (86.0f); KIT_CALL_NOADDR_WITH(N##3, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0); \
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX, reg(R_V0) == 0 ? (LOW) : (HIGH));                                                    \
      }                                                                                                                                           \
    }                                                                                                                                             \
  }

// 0x09b8fc50 motion_hit_phased_main: a0 object. By kind: row words stepped with the owner's
// frames (31, 36, 49), a landing end (42), one motion change survived (33, 39, 43), held bytes;
// the object ends when its owner leaves the motion or it goes inactive.
KIT_ENTRIES(motion_hit_phased_main);
KIT_BODY(motion_hit_phased_main) {
  KIT_BEGIN(motion_hit_phased_main);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = task_forms::slot_owner(reg(R_S0));
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind == 42) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 10);
      if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) ||
          !owner_in_motion(reg(R_S0), reg(R_S1)) || !active(reg(R_S0))) {
        MOTION_HIT_END(1, PHASED_LANDED);
      }
      goto done;
    }
    if (kind == 39 || kind == 43 || kind == 33) {
      const bool pair = kind != 39;
      if (owner_in_motion(reg(R_S0), reg(R_S1))) {
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, pair ? 20 : 26);
        goto done;
      }
      if (owner_motion(reg(R_S1)) == (pair ? 1049u : 1090u) && active(reg(R_S0))) goto done;
      if (pair) {
        MOTION_HIT_END(2, PHASED_ENDED_PAIR);
      } else {
        MOTION_HIT_END(3, PHASED_ENDED_39);
      }
      goto done;
    }
    if (kind == 35 || kind == 29 || kind == 15) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_BYTE);
      goto end_check;
    }
    if (kind == 49 || kind == 36) psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_BYTE);
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 49 || psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 36) {
    MOTION_HIT_PHASED_ALTERNATE(4, alternate_low(reg(R_S0)), alternate_low(reg(R_S0)) + 1)
    take_word(reg(R_S0), PHASED_WORDS);
  } else if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 31) {
    if (owner_motion(reg(R_S1)) == 1041) {
      guest_regs.f[12] = (214.0f); KIT_CALL_NOADDR_WITH(61, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) {
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      } else {
        guest_regs.f[12] = (176.0f); KIT_CALL_NOADDR_WITH(62, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);
        if (reg(R_V0) != 0) {
          KIT_CALL_TO_NOADDR_WITH(63, psp_load_u32(psp_load_u32(reg(R_S1) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_CONTROL_QUERY), reg(R_S1));
          if ((reg(R_V0) & 0xFF) == 1) {
            psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
          } else {
            psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX, 23);
          }
        } else {
          guest_regs.f[12] = (148.0f); KIT_CALL_NOADDR_WITH(64, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);
          if (reg(R_V0) != 0) {
            psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX, 2);
          } else {
            guest_regs.f[12] = (98.0f); KIT_CALL_NOADDR_WITH(65, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);
            if (reg(R_V0) != 0) {
              psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX, 3);
            } else {
              guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(66, eboot::animation_frame_reached_test, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), 0);
              psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX, reg(R_V0) != 0 ? 2 : 3);
            }
          }
        }
      }
    }
    take_word(reg(R_S0), PHASED_WORDS);
  }
end_check:
  if (!owner_in_motion(reg(R_S0), reg(R_S1)) || !active(reg(R_S0))) {
    MOTION_HIT_END(7, PHASED_ENDED);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b90210 motion_hit_phased_finish: a0 object; inactive, the finished state.
KIT_ENTRIES(motion_hit_phased_finish);
KIT_BODY(motion_hit_phased_finish) {
  KIT_BEGIN(motion_hit_phased_finish);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MOTION_HIT_END(1, PHASED_FINISHED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b90280 motion_hit_phased_forward_slot36: on to virtual +36.
TASK_OBJECT_FORWARD(motion_hit_phased_forward_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b90290 motion_hit_phased_forward_slot40_a: on to virtual +40.
TASK_OBJECT_FORWARD(motion_hit_phased_forward_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b902a0 motion_hit_phased_forward_slot40_b: on to virtual +40.
TASK_OBJECT_FORWARD(motion_hit_phased_forward_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b902b0 motion_hit_phased_forward_slot40_c: on to virtual +40.
TASK_OBJECT_FORWARD(motion_hit_phased_forward_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b902c0 motion_hit_phased_reset_state: on to the base's default state.
KIT_BODY(motion_hit_phased_reset_state) {
  KIT_ENTER(motion_hit_phased_reset_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b902c8 motion_hit_phased_noop_b.
TASK_OBJECT_EMPTY(motion_hit_phased_noop_b)

}  // namespace game::game_task
