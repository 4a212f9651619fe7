// Body forms of the record objects bound to an owner's motion (motion-bound, motion-case,
// slot-motion and player-bonus): the owner's initialiser, the end and the finish, and the two
// writes of the record's active time and state that their follow handlers make. Include after the
// kit headers in a source of namespace game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_object_classes/record_object_link.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_object.h"

namespace game::game_task::record_forms {

// Frames of active time written each frame the record is held.
inline constexpr u32 KEEP_ACTIVE = 99;
// The owner's state byte +468 from which the record ends.
inline constexpr u32 OWNER_GONE = 2;

inline void hold(u32 object) { psp_store_u8(object + TASK_OBJECT_ROW_DURATION, KEEP_ACTIVE); }
inline void end_record(u32 object) { psp_store_u8(object + TASK_OBJECT_ROW_PHASE, 0); }

}  // namespace game::game_task::record_forms

// The initialiser of an owner's record object: a0 = object, a1 = owner, a2 = variant; the owner's
// fields, its byte +829 (and +1016 where ALSO_1016) cleared, then the link.
#define MOTION_RECORD_INIT(F, CODE, ALSO_1016)                                                           \
  KIT_BODY(F) {                                                                                          \
    KIT_ENTER(F);                                                                                        \
    ::game::game_task::task_forms::init_owner_fields(kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2) & 0xFF, \
                                                     (CODE));                                            \
    psp_store_u8(kit::reg(R_A1) + GAME_ACTOR_LANDING_SELECTOR, 0);                                       \
    if (ALSO_1016) psp_store_u8(kit::reg(R_A1) + GAME_ACTOR_SPAWN_HOLD, 0);                              \
    ::game::game_task::record_object_link(kit::reg(R_A0));                                               \
    KIT_RETURN();                                                                                        \
  }
// Ends the record and installs the state RECORD (object in s0).
#define MOTION_RECORD_END(F, RECORD)                                \
  KIT_ENTRIES(F);                                                   \
  KIT_BODY(F) {                                                     \
    KIT_BEGIN(F);                                                   \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                       \
    kit::reg(R_S0) = kit::reg(R_A0);                                \
    ::game::game_task::record_forms::end_record(kit::reg(R_S0));    \
    TASK_OBJECT_STATE_IF_SET(1, (RECORD));                          \
    KIT_FRAME_RETURN();                                             \
    KIT_END();                                                      \
  }
// Continues in the base's default state (an all-zero record finishes the object).
#define MOTION_RECORD_FINISH(F)                  \
  KIT_BODY(F) {                                  \
    KIT_ENTER(F);                                \
    KIT_TAIL(task_object_install_default_state); \
  }
