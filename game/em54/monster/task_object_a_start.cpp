// Em54TaskObjectA's start routine: its own drawing slot, the launch by kind, the sub-records'
// slots, types, delays and velocities, its task record, serial and next state, then its virtual
// slot +36. Game thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/em54/monster/task_object_a_steps.h"
#include "game/em54/monster/task_object_geometry.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"

namespace game::em54 {
namespace {

using kit::reg;
using task_a::sub_record;

constexpr u32 KIND_RUN = 0, KIND_FLY = 1, KIND_DIVE = 2, KIND_COPY = 3;
constexpr u32 OWN_SLOT_INDEX = 0xFFFFFFFF;  // -1: the object's own slot
constexpr f32 RUN_SPEED = 100.0f, FLY_SPEED = 80.0f;
// Last index of each band: sub-records 0 to 2 are type 1, 3 and 4 are type 0, and from 5 on type
// 2.
constexpr u32 TYPE1_LAST = 2, TYPE0_LAST = 4;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }
u32 yaw_of(u32 o) { return psp_load_u32(o + TASK_OBJECT_ANGLE_Y); }
// The velocity (0, 0, speed) turned about X by the X angle (when asked) and about Y by the yaw.
void launch(u32 o, f32 speed, bool pitched) {
  // Only the Z component is written, so X and Y must already be zero for the result to have this
  // speed and direction. The X turn has to come before the yaw; the other way round the pitch
  // would be about a fixed axis instead of the object's own.
  psp_store_float(o + TASK_OBJECT_VELOCITY + 8, speed);
  if (pitched) geometry::turn_about_x(o + TASK_OBJECT_VELOCITY, psp_load_u32(o + TASK_OBJECT_ANGLE_X));
  geometry::turn_about_y(o + TASK_OBJECT_VELOCITY, yaw_of(o));
}
// A sub-record's type and frame by its index; the speed of types 1 and 0 (type 2 draws its own).
u32 type_of(u32 i) { return i <= TYPE1_LAST ? 1u : i <= TYPE0_LAST ? 0u : 2u; }
// Start frames are zero or negative, which staggers the sub-records: indices 0, 1, 2 give -15,
// -20, -25, then 3 and 4 give -5 and -9, and 5, 6, 7 give 0, -3, -6.
u32 start_frame(u32 i) {
  if (i <= TYPE1_LAST) return kit::neg(kit::mul(5, kit::add(i, 3)));
  if (i <= TYPE0_LAST) return kit::sub(7, kit::mul(4, i));
  return kit::mul(3, kit::sub(5, i));
}

}  // namespace

// 0x09d1a640 em54_task_object_a_start: a0 the object. 0x09d1abe0 is the sub-record loop's head,
// 0x09d1ae1c the record load after it. 48-byte frame: s0 (object) +0, s1 (kind) +4, s2 (record
// row base) +8, s3 (sub-record index) +12, s4 (their count) +16, s5 (the sub-record) +20, s6 (a
// copy's kept halfword +26) +24, ra +28.
constexpr kit::frame_layout START_FRAME{
    48, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em54_task_object_a_start, inner(0x09d1abe0), inner(0x09d1ae1c));
// Runs in three stages: slot and launch by kind, the sub-record loop, then record, serial and
// state. What the loop and the tail need is held in s0 to s6 rather than in C++ locals, so it is
// in place at both inner labels.
KIT_BODY(em54_task_object_a_start) {
  KIT_BEGIN(em54_task_object_a_start);
  KIT_FRAME_OPEN(START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = task_a::kind_of(reg(R_S0));
  // Row base for the record load at the end: the variant for kinds 0 to 2, state byte 3 for a
  // copy, and this zero for any other kind.
  reg(R_S2) = 0;
  if (reg(R_S1) <= KIND_DIVE) {
    psp_store_u16(reg(R_S0) + EM54_TASK_OBJECT_A_SPIN, 0);
    reg(R_S2) = psp_load_u8(reg(R_S0) + EM54_TASK_OBJECT_A_VARIANT);
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(1, game_task::task_slot_alloc);
    // Stored even when the allocation fails. Zero then means no own slot, and the start carries on
    // without one.
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));
    if (reg(R_V0) != 0) {
      // s5 is borrowed for the own slot here; the loop later reuses it for the current sub-record.
      reg(R_S5) = reg(R_V0);
      psp_store_u32(reg(R_S5) + TASK_SLOT_ROLE, OWN_SLOT_INDEX);
      reg(R_A0) = EM54_TASK_A_OWN_DRAW;
      KIT_CALL_NOADDR(2, eboot::vec3_bits_nonzero);
      // The target and draw record are filled in only when the table's vector has a nonzero bit;
      // otherwise the slot keeps just its role.
      if (reg(R_V0) != 0) {
        psp_store_u32(reg(R_S5) + TASK_SLOT_TARGET, reg(R_S0));
        task_object_copy_words(reg(R_S5) + TASK_SLOT_DRAW_RECORD, EM54_TASK_A_OWN_DRAW, 3);
      }
    }
  } else if (reg(R_S1) == KIND_COPY) {
    // A copy has no slot of its own, and the zero makes the queue routine skip it.
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
    reg(R_S2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3);
  }
  // Only these two kinds ask for the floor below them; the height comes back in f0.
  if (reg(R_S1) == KIND_RUN || reg(R_S1) == KIND_DIVE) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S0) + TASK_OBJECT_POSITION;
    KIT_CALL_NOADDR(3, game_sub::collision_floor_height_below);
    if (reg(R_S1) == KIND_RUN) {
      // Puts the centre one radius above the floor, so a floor at 200 and a radius of 50 give a
      // height of 250. The launch is level, whatever the X angle says.
      psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, guest_regs.f[0] + task_a::radius(reg(R_S0)));
      launch(reg(R_S0), RUN_SPEED, false);
    } else {
      const u32 o = reg(R_S0);
      // A dive isn't moved. It just records its height above the floor, and its X angle cut to 16
      // bits, so 0x00014000 is kept as 0x4000. The cut angle is stored back before the launch
      // reads it.
      psp_store_float(o + EM54_TASK_OBJECT_A_START_HEIGHT, psp_load_float(o + TASK_OBJECT_POSITION + 4) - guest_regs.f[0]);
      psp_store_u16(o + EM54_TASK_OBJECT_A_START_ANGLE_X, psp_load_u32(o + TASK_OBJECT_ANGLE_X) & 0xFFFF);
      psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u16(o + EM54_TASK_OBJECT_A_START_ANGLE_X));
      launch(o, RUN_SPEED, true);
    }
  } else if (reg(R_S1) == KIND_FLY) {
    launch(reg(R_S0), FLY_SPEED, true);
  } else if (reg(R_S1) == KIND_COPY) {
    // A copy isn't launched but shifted by a fixed offset turned by its yaw. At 90 degrees, with
    // sine 1 and cosine 0, an offset (x, y, z) adds (z, y, -x).
    const u32 o = reg(R_S0), yaw = yaw_of(o);
    const f32 s = geometry::sine_of(yaw), c = geometry::cosine_of(yaw);
    const f32 x = psp_load_float(EM54_TASK_A_COPY_OFFSET), y = psp_load_float(EM54_TASK_A_COPY_OFFSET + 4),
              z = psp_load_float(EM54_TASK_A_COPY_OFFSET + 8);
    const u32 p = o + TASK_OBJECT_POSITION;
    psp_store_float(p, psp_load_float(p) + (x * c + z * s));
    psp_store_float(p + 4, psp_load_float(p + 4) + y);
    psp_store_float(p + 8, psp_load_float(p + 8) + (z * c - x * s));
    // Held in s6 over the record load and written back after it, so a copy keeps the id it came
    // with.
    reg(R_S6) = psp_load_u16(o + TASK_OBJECT_OBJECT_ID);
  }
  // Has to follow the branches above, since a run and a copy have just changed the position and
  // the second position must start equal to the final one.
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_SECOND_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  reg(R_S4) = task_a::sub_count(reg(R_S1));
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x09d1abe0);  // the sub-record loop
    // The comparison is signed, so a count of zero or below goes straight to the tail.
    if (!kit::slt(reg(R_S3), reg(R_S4))) break;
    reg(R_S5) = sub_record(reg(R_S0), reg(R_S3));
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(4, game_task::task_slot_alloc);
    // A failed allocation leaves zero here. The sub-record is still set up in full below, only
    // without a slot.
    psp_store_u32(reg(R_S5) + EM54_SUB_RECORD_SLOT, reg(R_V0));
    if (reg(R_V0) != 0) {
      // The role is the sub-record's index, by which the draw finds the record again from the slot
      // alone.
      psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, reg(R_S3));
      reg(R_A0) = EM54_TASK_A_SUB_DRAW;
      KIT_CALL_NOADDR(5, eboot::vec3_bits_nonzero);
      if (reg(R_V0) != 0) {
        // Read back from the sub-record because v0 now holds the vector test's result.
        const u32 slot = psp_load_u32(reg(R_S5) + EM54_SUB_RECORD_SLOT);
        psp_store_u32(slot + TASK_SLOT_TARGET, reg(R_S0));
        task_object_copy_words(slot + TASK_SLOT_DRAW_RECORD, EM54_TASK_A_SUB_DRAW, 3);
      }
    }
    {
      const u32 s = reg(R_S5), i = reg(R_S3);
      for (u32 k = 0; k < 3; ++k) psp_store_u16(s + EM54_SUB_RECORD_ANGLES + 2 * k, 0);
      psp_store_float(s + EM54_SUB_RECORD_VELOCITY, 0.0f);
      psp_store_float(s + EM54_SUB_RECORD_VELOCITY + 4, 0.0f);
      // A run's sub-records are active at once; for other kinds they start inactive.
      psp_store_u8(s + EM54_SUB_RECORD_ACTIVE, reg(R_S1) == KIND_RUN ? 1u : 0u);
      psp_store_u8(s + EM54_SUB_RECORD_TYPE, type_of(i));
      // Negative frames are stored as 16-bit two's complement, so -15 becomes 0xFFF1 and must be
      // read back signed.
      psp_store_u16(s + EM54_SUB_RECORD_FRAME, start_frame(i) & 0xFFFF);
      if (type_of(i) == 1) {
        // The speed follows the Z of this index's 16-byte offset row: 500 gives exactly 100, the
        // run's own speed, and 300 gives (300 - 500) / 10 + 100 = 80.
        psp_store_float(s + EM54_SUB_RECORD_VELOCITY + 8,
                        (psp_load_float(EM54_TASK_A_TYPE1_OFFSETS + 8 + 16 * i) - 500.0f) / 10.0f + 100.0f);
      } else if (type_of(i) == 0) {
        psp_store_float(s + EM54_SUB_RECORD_VELOCITY + 8, 0.0f);
      }
    }
    if (type_of(reg(R_S3)) == 2) {
      KIT_CALL_NOADDR(6, eboot::random_table_pick_a);
      // The pick comes back in f0 and lowers the speed as it grows: 0 gives -300 / 6 + 100 = 50,
      // and 0.5 gives about 33.3.
      psp_store_float(reg(R_S5) + EM54_SUB_RECORD_VELOCITY + 8, (-200.0f * guest_regs.f[0] - 300.0f) / 6.0f + 100.0f);
    }
    // Type 0 is left out because its velocity is zero and a turn wouldn't change it. For the
    // others this must come after both speed assignments.
    if (type_of(reg(R_S3)) != 0) geometry::turn_about_y(reg(R_S5) + EM54_SUB_RECORD_VELOCITY, yaw_of(reg(R_S0)));
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  KIT_LABEL(0x09d1ae1c);  // the record, serial, state and virtual +36
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  // The kind's first-row byte is signed: variant 2 with a byte of 5 loads row 7, while 0xFF would
  // count as -1.
  reg(R_A2) = kit::add(reg(R_S2), kit::sext8(psp_load_u8(EM54_TASK_A_FIRST_ROWS + reg(R_S1))));
  reg(R_A3) = EM54_TASK_A_RECORD_TABLE;
  KIT_CALL_NOADDR(7, game_task::task_object_load_record);
  // The index byte is read after the record load, so if the load changes it, the new value counts.
  // Keep this order.
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM54_TASK_A_ROW_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  if (reg(R_S1) == KIND_COPY) psp_store_u16(reg(R_S0) + TASK_OBJECT_OBJECT_ID, reg(R_S6));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, game_task::task_object_take_serial);
  EM54_TASK_A_INSTALL(9, R_S0, EM54_TASK_A_START_STATE);
  reg(R_A0) = reg(R_S0);
  // The virtual call comes last, so the method it reaches finds the record, serial and start state
  // already in place.
  KIT_CALL_TO_NOADDR(10, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
