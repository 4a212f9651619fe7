// The destructor form of family 1's two actor classes. Include after kit_gen/game_task.h, inside
// namespace game::game_task.
#pragma once

#include "game/kit/prelude.h"

// A destructor: a0 = object (0: nothing), a1 = flags; v0 = the object. Stores the class's
// virtual table, runs the base destructor and, for flags of 1 or more, the deleter. In its frame
// s0 = object, s1 = flags.
inline constexpr kit::frame_layout FAM1_DESTROY_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
#define FAM1_DESTROY(F, VTABLE)                                      \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    KIT_FRAME_OPEN(FAM1_DESTROY_FRAME);                              \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                             \
    ::kit::reg(R_S1) = ::kit::reg(R_A1);                             \
    if (::kit::reg(R_S0) != 0) {                                     \
      psp_store_u32(::kit::reg(R_S0), (VTABLE));                     \
      ::kit::reg(R_A1) = 0;                                          \
      KIT_CALL_NOADDR(1, actor_base_destructor);                     \
      if (::kit::as_signed(::kit::sext16(::kit::reg(R_S1))) >= 1) {  \
        ::kit::reg(R_A0) = ::kit::reg(R_S0);                         \
        KIT_CALL_NOADDR(2, eboot::object_delete_noop);               \
      }                                                              \
    }                                                                \
    ::kit::reg(R_V0) = ::kit::reg(R_S0);                             \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }
