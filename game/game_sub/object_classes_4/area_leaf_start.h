// The start state the area-record leaf classes share: the leaf's own fields are reset (CLEAR, a
// statement on the record in s0), the leaf's own virtual slot +24 runs on it and the state
// handler constant RUNNING follows. a0 the record, kept in s0 (16-byte frame: s0 +0, ra +12).
#pragma once

#include "game/game_sub/object_classes_4/area_leaf.h"

inline constexpr kit::frame_layout AREA_LEAF_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
#define AREA_LEAF_START(CLEAR, RUNNING)                                                         \
  KIT_FRAME_OPEN(AREA_LEAF_START_FRAME);                                                        \
  kit::reg(R_S0) = kit::reg(R_A0);                                                              \
  CLEAR;                                                                                        \
  kit::reg(R_A0) = kit::reg(R_S0);                                                              \
  KIT_CALL_TO_NOADDR(8, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START)); \
  AREA_LEAF_STATE_SET(9, kit::reg(R_S0), (RUNNING));                                            \
  KIT_FRAME_RETURN()
