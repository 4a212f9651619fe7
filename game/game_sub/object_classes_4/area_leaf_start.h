// The start state the area-record leaf classes share: the leaf's own fields are reset (CLEAR, a
// statement on the record in s0), the leaf's own virtual slot +24 runs on it and the state
// handler constant RUNNING follows. a0 the record, kept in s0 (16-byte frame: s0 +0, ra +12).
#pragma once

#include "game/game_sub/object_classes_4/area_leaf.h"

#define AREA_LEAF_START(CLEAR, RUNNING)                                                         \
  kit::frame_open(16);                                                                          \
  kit::save(R_S0, 0);                                                                           \
  kit::save(R_RA, 12);                                                                          \
  kit::reg(R_S0) = kit::reg(R_A0);                                                              \
  CLEAR;                                                                                        \
  kit::reg(R_A0) = kit::reg(R_S0);                                                              \
  KIT_CALL_TO_NOADDR(8, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START)); \
  AREA_LEAF_STATE_SET(9, kit::reg(R_S0), (RUNNING));                                            \
  kit::restore(R_S0, 0);                                                                        \
  kit::restore(R_RA, 12);                                                                       \
  kit::frame_close(16);                                                                         \
  KIT_RETURN()
