// The end of every class-0x0c variant head: the step, slot-draw and queue records of the
// overlay's data copied into the object (+76, +516, +528), each only when the static record is
// set. Only with the CPU token.
#pragma once

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"

// OBJECT a register that survives the calls, LOCAL a 12-byte frame slot; N numbers the calls.
#define CLASS0C_INSTALL_RECORDS(N, OBJECT, STEP, SLOT_DRAW, QUEUE, LOCAL)                         \
  MANAGED_STATE_SET(N##1, (OBJECT), (STEP), (LOCAL));                                           \
  member_pointer_copy((LOCAL), (SLOT_DRAW));                                                    \
  kit::reg(R_A0) = (LOCAL);                                                                     \
  KIT_CALL_NOADDR(N##2, eboot::member_pointer_is_set);                                          \
  if (kit::reg(R_V0) != 0) member_pointer_copy((OBJECT) + MANAGED_OBJECT0C_SLOT_DRAW, (LOCAL)); \
  member_pointer_copy((LOCAL), (QUEUE));                                                        \
  kit::reg(R_A0) = (LOCAL);                                                                     \
  KIT_CALL_NOADDR(N##3, eboot::member_pointer_is_set);                                          \
  if (kit::reg(R_V0) != 0) member_pointer_copy((OBJECT) + MANAGED_OBJECT0C_QUEUE, (LOCAL))
