// The em75 overlay's task objects A and B: record rows carried for the owner monster while it
// plays the motions of the move (A, class code 42, with the kind's motion rules) or the motion it
// had when the object was made (B, class code 43, with an effect at joint 33 for variant 1).
// Constructors, destructors, initialisers, start and follow states, finishes, forwarders and
// resets. Game thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/em75/task_objects/task_object_shapes.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_task_object_b.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
namespace forms = game_task::task_forms;
namespace vec = game_task::vec;
using namespace task_shapes;

constexpr u32 CLASS_A = 42, CLASS_B = 43;
constexpr u32 FLAGS_A = 0x20, FLAGS_B = 0x200;
constexpr u32 FULL_DURATION = 99;
constexpr u32 NO_EFFECT = 0xFFFFFFFF;

// B's start: the effect's stack words +0..+15, its position +16, rotation +32 and scale +48, the
// state image's copy +64, s0 +80, s1 +84, ra +92.
constexpr u32 B_FRAME = 96, B_POSITION = 16, FRAME_B_ROTATION = 32, FRAME_B_SCALE = 48, B_COPY = 64, B_S0 = 80, B_S1 = 84,
              B_RA = 92;

// A's state images by their place.
enum : u32 {
  A_NO_OWNER_AT_START, A_STARTED, A_NO_OWNER, A_END_5, A_END_6_31, A_END_21, A_END_22, A_END_28, A_END_75_81,
  A_END_39, A_END_40, A_END_99, A_END_100, A_END_76_88, A_FINISHED
};
// B's state images by their place.
enum : u32 { B_NO_OWNER_AT_START, B_NO_EFFECT, B_STARTED, B_MOTION_OVER, B_FINISHED };

u32 owner_motion(u32 owner) { return psp_load_u16(owner + GAME_ACTOR_MOTION_ID); }
bool is_creation_motion(u32 object, u32 m) {
  return kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)) == m;
}
void set_duration(u32 object, u32 frames) { psp_store_u8(object + TASK_OBJECT_ROW_DURATION, frames); }
bool rule_done(u32 object) { return psp_load_u8(object + TASK_OBJECT_STATE_BYTE1) != 0; }
void rule_taken(u32 object) { psp_store_u8(object + TASK_OBJECT_STATE_BYTE1, 1); }
// A's row rewrite to another word: +38 and +52 from the word table.
void take_word(u32 object, u32 index) {
  psp_store_u8(object + TASK_OBJECT_ROW_WORD_INDEX, index);
  psp_store_u32(object + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(EM75_TASK_A_WORDS + 4 * index));
}
}  // namespace

#define EM75_A_STATE(N, WHICH) EM75_TASK_STATE(N, EM75_TASK_A_STATES + STATE_IMAGE * (WHICH), FRAME_COPY)
#define EM75_B_STATE(N, WHICH, COPY_AT) EM75_TASK_STATE(N, EM75_TASK_B_STATES + STATE_IMAGE * (WHICH), COPY_AT)

// The delay run ahead by the owner's motion (layer 1 for variant 3), a serial (call N).
#define EM75_TASK_DELAY_SERIAL(N)                                                                \
  forms::adjust_row_delay(reg(R_S0), reg(R_S1), variant(reg(R_S0)) == 3 ? 1 : 0);                 \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::task_object_take_serial, kit::reg(R_S0))

// 0x09d4b280 em75_task_a_construct: a0 the zero-filled block; v0 the object.
EM75_TASK_CONSTRUCT(em75_task_a_construct, EM75_TASK_A_CLASS, (void)0)
// 0x09d4c1a0 em75_task_b_construct: a0 the zero-filled block; v0 the object, without an effect.
EM75_TASK_CONSTRUCT(em75_task_b_construct, EM75_TASK_B_CLASS,
                    psp_store_u32(reg(R_S0) + EM75_TASK_OBJECT_B_EFFECT_ID, NO_EFFECT))

// 0x09d4b2b8 em75_task_a_destruct
EM75_TASK_DESTRUCT(em75_task_a_destruct, EM75_TASK_A_CLASS)
// 0x09d4c1e0 em75_task_b_destruct
EM75_TASK_DESTRUCT(em75_task_b_destruct, EM75_TASK_B_CLASS)

// 0x09d4b318 em75_task_a_init: a0 the object, a1 the owner, a2 the variant (its low byte; 33 more
// for kind 76, 70 more for kind 88). The owner's fields, the position (joint 43 for variant 24),
// the owner's bytes +829 and +1016 cleared, linked at the head of the task list.
KIT_BODY(em75_task_a_init) {
  KIT_BEGIN(em75_task_a_init);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 o = reg(R_S0), owner = reg(R_S1);
    u32 v = reg(R_A2) & 0xFF;
    if (psp_load_u8(owner + GAME_ACTOR_KIND_BYTE) == 76) {
      v = kit::add(v, 33) & 0xFF;
    } else if (psp_load_u8(owner + GAME_ACTOR_KIND_BYTE) == 88) {
      v = kit::add(v, 70) & 0xFF;
    }
    forms::init_owner_fields(o, owner, v, CLASS_A);
  }
  if (variant(reg(R_S0)) == 24) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0) + TASK_OBJECT_POSITION;
    reg(R_A2) = 43;
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  } else {
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_S1) + GAME_ACTOR_POSITION, 3);
  }
  forms::init_owner_done(reg(R_S0), reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4c240 em75_task_b_init: a0 the object, a1 the owner, a2 the variant (its low byte). The
// owner's fields and position, its bytes +829 and +1016 cleared, linked at the head of the list.
KIT_BODY(em75_task_b_init) {
  KIT_ENTER(em75_task_b_init);
  forms::init_owner_fields(reg(R_A0), reg(R_A1), reg(R_A2) & 0xFF, CLASS_B);
  task_object_copy_words(reg(R_A0) + TASK_OBJECT_POSITION, reg(R_A1) + GAME_ACTOR_POSITION, 3);
  forms::init_owner_done(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d4b440 em75_task_a_idle
KIT_BODY(em75_task_a_idle) {
  KIT_ENTER(em75_task_a_idle);
  KIT_RETURN();
}
// 0x09d4c2e8 em75_task_b_idle
KIT_BODY(em75_task_b_idle) {
  KIT_ENTER(em75_task_b_idle);
  KIT_RETURN();
}

// 0x09d4b448 em75_task_a_start: a0 the object. With its owner found again: flag 0x20, the
// variant's row and word, the owner's area, 1.0 at +212, the delay run ahead by the owner's
// motion, a serial, slot +36 and the following state; without: the no-owner state.
KIT_BODY(em75_task_a_start) {
  KIT_BEGIN(em75_task_a_start);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (reg(R_S1) == 0) {
    EM75_A_STATE(1, A_NO_OWNER_AT_START);
  } else {
    EM75_TASK_ROW(2, FLAGS_A, variant(reg(R_S0)), EM75_TASK_A_ROWS, EM75_TASK_A_WORDS);
    psp_store_float(reg(R_S0) + TASK_OBJECT_OWNER_SIZE, 1.0f);
    EM75_TASK_DELAY_SERIAL(3);
    EM75_TASK_SLOT36(4);
    EM75_A_STATE(5, A_STARTED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4b718 em75_task_a_follow_motion: a0 the object. The owner found again runs the motion
// rules of its kind; without an owner the record phase ends with the no-owner state.
KIT_BODY(em75_task_a_follow_motion) {
  KIT_BEGIN(em75_task_a_follow_motion);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (reg(R_S1) == 0) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    EM75_A_STATE(1, A_NO_OWNER);
  } else {
    const u32 kind = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    if (kind == 88 || kind == 76) {
      KIT_CALL_NOADDR(2, em75_task_a_watch_motion_76_88);
    } else if (kind == 81 || kind == 75) {
      KIT_CALL_NOADDR(3, em75_task_a_watch_motion_75_81);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The keep-or-end step: with the owner's motion among the keep motions and the record phase
// running the object stays; else the phase ends with the image WHICH (call N).
#define EM75_A_KEEP_OR_END(N, KEEP, WHICH)                     \
  if ((KEEP) && psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) goto done; \
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);          \
  EM75_A_STATE(N, WHICH);                                      \
  goto done

// 0x09d4b828 em75_task_a_watch_motion_75_81: a0 the object, a1 the owner. Variants 21 and 22
// hold their row for motions 1108 and 1112 and shorten it once another starts; 6 and 31 take
// their duration from the first motion of 1004, 1009, 1012 and 1013; then the keep test.
KIT_BODY(em75_task_a_watch_motion_75_81) {
  KIT_BEGIN(em75_task_a_watch_motion_75_81);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 o = reg(R_S0), m = owner_motion(reg(R_S1)), v = variant(o);
    if ((v == 22 || v == 21) && !rule_done(o)) {
      if (m == (v == 22 ? 1112u : 1108u)) {
        set_duration(o, FULL_DURATION);
      } else {
        rule_taken(o);
        set_duration(o, 20);
        take_word(o, v == 22 ? 13 : 12);
      }
    } else if ((v == 31 || v == 6) && !rule_done(o)) {
      if (m == 1012 || m == 1013) {
        rule_taken(o);
        set_duration(o, 30);
      } else if (m == 1009) {
        rule_taken(o);
        set_duration(o, 23);
      } else if (m == 1004) {
        rule_taken(o);
        set_duration(o, 20);
      } else {
        set_duration(o, FULL_DURATION);
      }
    }
  }
  {
    const u32 o = reg(R_S0), m = owner_motion(reg(R_S1)), v = variant(o);
    if (v == 28) {
      EM75_A_KEEP_OR_END(1, m == 1119 || m == 1120, A_END_28);
    } else if (v == 22) {
      EM75_A_KEEP_OR_END(2, m == 1112 || m == 1116, A_END_22);
    } else if (v == 21) {
      EM75_A_KEEP_OR_END(3, m == 1108 || m == 1115, A_END_21);
    } else if (v == 31 || v == 6) {
      EM75_A_KEEP_OR_END(4, is_creation_motion(o, m) || m == 1004 || m == 1009 || m == 1012 || m == 1013, A_END_6_31);
    } else if (v == 5) {
      EM75_A_KEEP_OR_END(5, m == 1047 || m == 1048, A_END_5);
    } else {
      EM75_A_KEEP_OR_END(6, is_creation_motion(o, m), A_END_75_81);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4bd28 em75_task_a_watch_motion_76_88: a0 the object, a1 the owner. Variants 39, 40 and
// 100 take their duration once from the owner's motion; 99 holds it through motions 1084 and
// 1087; then the keep test.
KIT_BODY(em75_task_a_watch_motion_76_88) {
  KIT_BEGIN(em75_task_a_watch_motion_76_88);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 o = reg(R_S0), m = owner_motion(reg(R_S1)), v = variant(o);
    if (v == 100) {
      if (!rule_done(o)) {
        if (m == 1086) {
          rule_taken(o);
          set_duration(o, 10);
        } else {
          set_duration(o, FULL_DURATION);
        }
      }
    } else if (v == 99) {
      if (m == 1084 || m == 1087) set_duration(o, FULL_DURATION);
    } else if (v == 40) {
      if (!rule_done(o)) {
        if (m == 1040) {
          rule_taken(o);
          set_duration(o, 20);
        } else {
          set_duration(o, FULL_DURATION);
        }
      }
    } else if (v == 39) {
      if (!rule_done(o)) {
        if (m == 1009) {
          rule_taken(o);
          set_duration(o, 60);
        } else if (m == 1004) {
          rule_taken(o);
          set_duration(o, 30);
        } else {
          set_duration(o, FULL_DURATION);
        }
      }
    }
  }
  {
    const u32 o = reg(R_S0), m = owner_motion(reg(R_S1)), v = variant(o);
    if (v == 100) {
      EM75_A_KEEP_OR_END(1, is_creation_motion(o, m) || m == 1086, A_END_100);
    } else if (v == 99) {
      EM75_A_KEEP_OR_END(2, m == 1084 || m == 1087, A_END_99);
    } else if (v == 40) {
      EM75_A_KEEP_OR_END(3, is_creation_motion(o, m) || m == 1040, A_END_40);
    } else if (v == 39) {
      EM75_A_KEEP_OR_END(4, is_creation_motion(o, m) || m == 1004 || m == 1009, A_END_39);
    } else {
      EM75_A_KEEP_OR_END(5, is_creation_motion(o, m), A_END_76_88);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4c128 em75_task_a_finish: a0 the object; the record phase ends with the finish state.
KIT_BODY(em75_task_a_finish) {
  KIT_BEGIN(em75_task_a_finish);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM75_A_STATE(1, A_FINISHED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4c198 em75_task_a_reset_state: a0 the object; goes on in the base's reset of the state.
KIT_BODY(em75_task_a_reset_state) {
  KIT_BEGIN(em75_task_a_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
  KIT_END();
}

// 0x09d4c2f0 em75_task_b_start: a0 the object. With its owner found again: flag 0x200, the
// variant's row and word, the owner's area, the delay run ahead by the owner's motion and a
// serial; variant 1 places its effect at joint 33 pushed out by the offset turned to the owner's
// facing (in the local area only; no effect: the no-effect state); then slot +36 and the
// following state.
KIT_BODY(em75_task_b_start) {
  KIT_BEGIN(em75_task_b_start);
  KIT_FRAME_OPEN(task_frame(B_FRAME, B_S0, B_S1, B_RA));
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (reg(R_S1) == 0) {
    EM75_B_STATE(1, B_NO_OWNER_AT_START, B_COPY);
    goto done;
  }
  EM75_TASK_ROW(2, FLAGS_B, variant(reg(R_S0)), EM75_TASK_B_ROWS, EM75_TASK_B_WORDS);
  EM75_TASK_DELAY_SERIAL(3);
  if (variant(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = sp_at(B_POSITION);
    reg(R_A2) = 33;
    KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
    {
      const f32 a = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW))) * 360.0f / 65536.0f / 360.0f *
                    6.2831855f;
      const f32 c = vec::vcos(a), s = vec::vsin(a);
      const f32 x = psp_load_float(EM75_TASK_B_EFFECT_OFFSET), y = psp_load_float(EM75_TASK_B_EFFECT_OFFSET + 4),
                z = psp_load_float(EM75_TASK_B_EFFECT_OFFSET + 8);
      const u32 p = sp_at(B_POSITION);
      psp_store_float(p, psp_load_float(p) + (x * c + z * s));
      psp_store_float(p + 4, psp_load_float(p + 4) + y);
      psp_store_float(p + 8, psp_load_float(p + 8) + (z * c - x * s));
      psp_store_float(sp_at(FRAME_B_ROTATION), 0.0f);
      psp_store_float(sp_at(FRAME_B_ROTATION + 4), a);
      psp_store_float(sp_at(FRAME_B_ROTATION + 8), 0.0f);
      psp_store_float(sp_at(FRAME_B_ROTATION + 12), 0.0f);
    }
    if (task_object_in_current_area(reg(R_S0))) {
      for (u32 i = 0; i < 12; i += 4) psp_store_float(sp_at(FRAME_B_SCALE + i), 1.0f);
      psp_store_float(sp_at(FRAME_B_SCALE + 12), 0.0f);
      reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
      reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
      KIT_CALL_NOADDR(5, eboot::loader_cache_slot_find);
      // A monster file in no cache slot (-1) makes no effect.
      if (kit::as_signed(kit::sext8(reg(R_V0))) >= 0) {
        const u32 slot = reg(R_V0) & 0xFF, manager = psp_load_u32(OBJECT_MANAGER_PTR);
        reg(R_A0) = 28;
        reg(R_A1) = kit::add(manager + OBJECT_MANAGER_SET2_MODELS, kit::mul(32, slot));
        reg(R_A2) = kit::add(manager + OBJECT_MANAGER_SET2_DRAWS, kit::mul(16, slot));
        reg(R_A3) = 4;
        reg(R_T0) = 85;
        reg(R_T1) = sp_at(B_POSITION);
        reg(R_T2) = sp_at(FRAME_B_ROTATION);
        reg(R_T3) = sp_at(FRAME_B_SCALE);
        psp_store_u32(reg(R_SP), EM75_TASK_B_EFFECT_DATA);
        psp_store_u32(reg(R_SP) + 4, EM75_TASK_B_EFFECT_DATA + 0x28);
        psp_store_u32(reg(R_SP) + 8, EM75_TASK_B_EFFECT_DATA + 0xE0);
        psp_store_u32(reg(R_SP) + 12, EM75_TASK_B_EFFECT_DATA + 0x100);
        KIT_CALL_NOADDR(6, game_sub::spawn_class21_m002e);  // a class-0x21 effect of kind 46
        psp_store_u32(reg(R_S0) + EM75_TASK_OBJECT_B_EFFECT_ID, reg(R_V0));
      }
    }
    if (psp_load_u32(reg(R_S0) + EM75_TASK_OBJECT_B_EFFECT_ID) == NO_EFFECT) {
      EM75_B_STATE(7, B_NO_EFFECT, B_COPY);
      goto done;
    }
  }
  EM75_TASK_SLOT36(8);
  EM75_B_STATE(9, B_STARTED, B_COPY);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4c840 em75_task_b_follow_motion: a0 the object. Stays while the owner plays its creation
// motion and the record phase runs; then the effect is told to end and the phase ends with the
// following state. An owner gone from the actor table counts as another motion.
KIT_BODY(em75_task_b_follow_motion) {
  KIT_BEGIN(em75_task_b_follow_motion);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (forms::owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID) != psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) ||
      psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) == 0) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + EM75_TASK_OBJECT_B_EFFECT_ID);
    KIT_CALL_NOADDR(1, game_sub::managed_object_set_flag8_by_id);
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    EM75_B_STATE(2, B_MOTION_OVER, FRAME_COPY);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4c908 em75_task_b_finish: a0 the object; the record phase ends with the finish state.
KIT_BODY(em75_task_b_finish) {
  KIT_BEGIN(em75_task_b_finish);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM75_B_STATE(1, B_FINISHED, FRAME_COPY);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4c978 em75_task_b_forward_slot36, 0x09d4c988 and 0x09d4c998: on in the object's own
// class-word slot +36, arguments and ra as they came.
TASK_OBJECT_FORWARD(em75_task_b_forward_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D4C988, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D4C998, TASK_OBJECT_VIRTUAL_SLOT36)

// 0x09d4c9a8 em75_task_b_reset_state: a0 the object; the base's reset of the state.
EM75_TASK_RESET(em75_task_b_reset_state)

}  // namespace game::em75
