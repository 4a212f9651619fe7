// The forwarders of the classes that keep extra handler records (pointer-to-member records)
// beside the base's: the record at FIELD of the object in a0, when it is set, is called on the
// object with a1 passed through. Only with the CPU token.
#pragma once

#include "game/game_sub/managed_objects/managed_object_base.h"

// 16-byte frame: s0 (object) +0, s1 (argument) +4, ra +12.
inline constexpr kit::frame_layout MANAGED_FORWARD_HANDLER_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
#define MANAGED_FORWARD_HANDLER(FIELD)                               \
  KIT_FRAME_OPEN(MANAGED_FORWARD_HANDLER_FRAME);                     \
  kit::reg(R_S0) = kit::reg(R_A0);                                   \
  kit::reg(R_S1) = kit::reg(R_A1);                                   \
  kit::reg(R_A0) = kit::reg(R_S0) + (FIELD);                         \
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);                  \
  if (kit::reg(R_V0) != 0) {                                         \
    kit::reg(R_T9) = kit::reg(R_S0) + (FIELD);                       \
    kit::reg(R_A0) = kit::reg(R_S0);                                 \
    kit::reg(R_A1) = kit::reg(R_S1);                                 \
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);         \
  }                                                                  \
  KIT_FRAME_RETURN()
