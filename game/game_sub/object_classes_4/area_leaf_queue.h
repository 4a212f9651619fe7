// The draw queueing of the area-record leaf classes: into a render layer only while the record's
// state handler is the running state. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"

// a0 the record, kept in s0 (16-byte frame: s0 +0, ra +12); queued into LAYER with the position
// POSITION (expressions of the record in s0) and the keep flag KEEP (1: kept at depth 0 when
// behind the camera) when the handler equals the constant RUNNING word for word and the class's
// own condition WHEN holds.
inline constexpr kit::frame_layout AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
#define AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(RUNNING, WHEN, LAYER, POSITION, KEEP) \
  KIT_FRAME_OPEN(AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN_FRAME);                    \
  kit::reg(R_S0) = kit::reg(R_A0);                                             \
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;                   \
  kit::reg(R_A1) = (RUNNING);                                                  \
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);                           \
  if (kit::reg(R_V0) == 0 && (WHEN)) {                                         \
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                          \
    kit::reg(R_A1) = (LAYER);                                                  \
    kit::reg(R_A2) = kit::reg(R_S0);                                           \
    kit::reg(R_A3) = (POSITION);                                               \
    kit::reg(R_T0) = (KEEP);                                                   \
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);                               \
  }                                                                            \
  KIT_FRAME_RETURN()

// The same without a condition of the class's own.
#define AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(RUNNING, LAYER, POSITION, KEEP) \
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(RUNNING, true, LAYER, POSITION, KEEP)

// The same with the keep flag 1.
#define AREA_LEAF_QUEUE_WHILE_RUNNING(RUNNING, LAYER, POSITION) \
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(RUNNING, LAYER, POSITION, 1)
