// The fixture of the area-record leaf tests: the managed-object fixture's set-up, and fakes of
// the handler comparison and the render queue that check their arguments, what is queued read
// from the one call log.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/call_rows_test_fixture.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

class AreaLeafTest : public ManagedObjectsTest {
 protected:
  static constexpr u32 RENDER_SYSTEM = 0x08D80000;

  struct Queued {
    u32 layer, position, keep;
    bool operator==(const Queued&) const = default;
  };

  // The handler comparison answers as the guest's does (1 when any word differs) and must be
  // asked about RECORD's handler against RUNNING; the queue logs each insert of RECORD.
  void fake_queue(u32 record, u32 running) {
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    fake_fn(game::eboot::member_pointer_differs::address, [record, running] {
      EXPECT_EQ(guest_regs.r[R_A0], record + AREA_SUB_RECORD_HANDLER);
      EXPECT_EQ(guest_regs.r[R_A1], running);
      u32 differ = 0;
      for (u32 i = 0; i < 12; i += 4) {
        differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
      }
      guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
    });
    queued.bind(call_log, game::eboot::draw_list_insert::address, [](const guest_call& c) {
      return Queued{c.arg(1), c.arg(3), c.arg(4)};
    });
    fake_logged(game::eboot::draw_list_insert::address, "draw_list_insert", [this, record] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A2), record);
    });
  }
  // Runs the queueing routine at ADDRESS on RECORD and answers what it queued.
  std::vector<Queued> queue(u32 address, u32 record) {
    queued.clear();
    reg(R_A0) = record;
    run(address);
    return queued.all();
  }

  // Runs the leaf initialiser at ADDRESS on RECORD with the creation record PARAMS and checks the
  // common head it writes: the flags, the render link and depth, the start state (its record at
  // START holds a handler of its own) and the creation record kept as the placement.
  void expect_leaf_init(u32 address, u32 record, u32 params, u32 start) {
    put_handler(start, 0x0D000000);
    psp_store_u32(record + AREA_SUB_RECORD_FLAGS, 0x55);
    psp_store_u32(record + AREA_SUB_RECORD_RENDER_NEXT, 0x55);
    psp_store_u32(record + AREA_SUB_RECORD_RENDER_DEPTH, 0x55);
    psp_store_u32(record + AREA_SUB_RECORD_PLACEMENT, 0);
    reg(R_A0) = record;
    reg(R_A1) = params;
    run(address);
    EXPECT_EQ(psp_load_u32(record + AREA_SUB_RECORD_FLAGS), AREA_SUB_RECORD_FLAGS_INITIAL);
    EXPECT_EQ(psp_load_u32(record + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(record + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(record + AREA_SUB_RECORD_HANDLER), 0x0D000000u);
    EXPECT_EQ(psp_load_u32(record + AREA_SUB_RECORD_PLACEMENT), params);
  }

  // Each insert logged: layer a1, position a3, keep t0.
  callee_rows<Queued> queued;
};
