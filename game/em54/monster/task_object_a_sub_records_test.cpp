// Em54TaskObjectA's sub-record routines: the spin by the flag's direction with its halfword wrap,
// and the look: alpha and scale tracks by type, the slot-less type-1 stop, the size scale and the
// slot's position for kinds 0 and 2 only.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_sub_record.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08C00000, STATE = 0x08C40000, SLOT = 0x08C50000;
// Uses the third sub-record, so the routines are seen to work from the address in a1 and not from
// the start of the object.
constexpr u32 SUB = OBJECT + EM54_TASK_OBJECT_A_SUB_RECORDS + EM54_SUB_RECORD_SIZE * 2;

// Runs the spin and the look on one sub-record, with the track lookups faked. Every table entry
// holds a different number, so the track a lookup receives tells which index the look chose.
class Em54SubRecordTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    for (u32 j = 0; j < 3; ++j) psp_store_u32(EM54_TASK_A_ALPHA_TRACKS + 4 * j, 0x0A000 + j);
    for (u32 m = 0; m < 6; ++m) psp_store_u32(EM54_TASK_A_SCALE_TRACKS + 4 * m, 0x0B000 + m);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_A_VARIANT, 2);
    // Variant 2 reads the float at +8, so each looked-up scale must come out doubled.
    psp_store_float(EM54_TASK_A_SIZE_SCALES + 8, 2.0f);
    fake_fn(eb::data_lookup_f_neg1::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      alpha_track = reg(R_A1);
      time = guest_regs.f[12];
      // The look therefore has to load the frame into f12 again for its second lookup, which the
      // scale fake checks against the recorded time.
      guest_regs.f[12] = 99.0f;  // a callee may leave anything in f12
      // The look opens a 32-byte frame and keeps the alpha output at its offset 0.
      EXPECT_EQ(reg(R_A2), STACK_TOP - 32);  // the look's own frame slot
      psp_store_float(reg(R_A2), 0.5f);
    });
    // Shared by both scale lookups: the one for types 0 and 2 writes three values, the one for
    // type 1 writes two and 1.0 as the third. The fakes hold copies of this lambda, so it outlives
    // SetUp.
    auto scale = [this](bool two) {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A2), SUB + EM54_SUB_RECORD_SCALE);
      EXPECT_EQ(guest_regs.f[12], time);
      scale_track = reg(R_A1);
      psp_store_float(reg(R_A2), 1.0f);
      psp_store_float(reg(R_A2) + 4, 2.0f);
      psp_store_float(reg(R_A2) + 8, two ? 1.0f : 3.0f);
    };
    fake_fn(eb::game_data_lookup_entry_a::address, [scale] { scale(false); });
    fake_fn(eb::game_data_lookup_entry_c::address, [scale] { scale(true); });
    psp_store_u32(SUB + EM54_SUB_RECORD_SLOT, SLOT);
    // Stored as a word but read by the look as a halfword, which on the little-endian PSP is the
    // same 2.
    psp_store_u32(SLOT + TASK_SLOT_ROLE, 2);
    psp_store_u32(SLOT + TASK_SLOT_FLAGS, 7);
    for (u32 k = 0; k < 4; ++k) psp_store_float(SUB + EM54_SUB_RECORD_POSITION + 4 * k, 10.0f + k);
  }
  void look(u32 kind, u32 type, s16 frame) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, kind);
    psp_store_u8(SUB + EM54_SUB_RECORD_TYPE, type);
    psp_store_u16(SUB + EM54_SUB_RECORD_FRAME, static_cast<u16>(frame));
    // 0 is no track's value, so a track still 0 after the call means that its lookup never ran.
    alpha_track = scale_track = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SUB;
    call(em::em54_task_object_a_sub_record_look::address);
  }
  u32 alpha_track = 0, scale_track = 0;
  f32 time = 0.0f;
};

TEST_F(Em54SubRecordTest, SpinTurnsByTheFlagsDirectionAndWraps) {
  struct Case {
    u32 flags, angle, step, expected;
  };
  // Only the flag bit of value 4 sets the direction: 6 turns forward like 4, and 2 turns back like
  // 0. Both ends wrap, 65000 + 1092 to 556 and 0 - 1 to 65535.
  const Case CASES[] = {
      {4, 100, 1092, 1192}, {0, 100, 1092, 0xFFFF & (100 - 1092)}, {6, 65000, 1092, (65000 + 1092) & 0xFFFF}, {2, 0, 1, 65535},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    psp_store_u8(SUB + EM54_SUB_RECORD_FLAGS, c.flags);
    psp_store_u16(SUB + EM54_SUB_RECORD_ANGLES + 4, c.angle);
    // The spin does not read a0, so a useless value there must make no difference.
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = SUB;
    reg(R_A2) = c.step;
    call(em::em54_task_object_a_spin_sub_record::address);
    EXPECT_EQ(psp_load_u16(SUB + EM54_SUB_RECORD_ANGLES + 4), c.expected);
    EXPECT_EQ(psp_load_u16(SUB + EM54_SUB_RECORD_ANGLES), 0u);
  }
}

TEST_F(Em54SubRecordTest, TracksByType) {
  struct Case {
    u32 type, alpha, scale;
    f32 z;
  };
  const Case CASES[] = {
      {2, 0x0A002, 0x0B005, 6.0f},  // vector track, z 3 x 2
      {0, 0x0A001, 0x0B004, 6.0f},
      {1, 0x0A000, 0x0B003, 2.0f},  // the slot's index 2 + 1; two values and 1.0, x 2
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.type);
    // The negative frame shows that the halfword is sign-extended before it becomes a time;
    // otherwise the lookup would get 65533.
    look(0, c.type, -3);
    EXPECT_EQ(alpha_track, c.alpha);
    EXPECT_EQ(scale_track, c.scale);
    EXPECT_EQ(time, -3.0f);
    EXPECT_EQ(psp_load_u8(SUB + EM54_SUB_RECORD_ALPHA), 127u);  // trunc(0.5 x 255)
    EXPECT_EQ(psp_load_float(SUB + EM54_SUB_RECORD_SCALE), 2.0f);
    EXPECT_EQ(psp_load_float(SUB + EM54_SUB_RECORD_SCALE + 4), 4.0f);
    EXPECT_EQ(psp_load_float(SUB + EM54_SUB_RECORD_SCALE + 8), c.z);
  }
}

TEST_F(Em54SubRecordTest, ATypeOneWithoutASlotStopsAfterItsAlpha) {
  psp_store_u32(SUB + EM54_SUB_RECORD_SLOT, 0);
  psp_store_float(SUB + EM54_SUB_RECORD_SCALE, 9.0f);
  look(0, 1, 4);
  EXPECT_EQ(alpha_track, 0x0A000u);
  EXPECT_EQ(scale_track, 0u);
  // The type-1 scale track is picked by the slot's index, so without a slot the look returns early
  // and the old scale is neither replaced nor multiplied.
  EXPECT_EQ(psp_load_float(SUB + EM54_SUB_RECORD_SCALE), 9.0f);
}

TEST_F(Em54SubRecordTest, OnlyKindsZeroAndTwoMoveTheSlot) {
  for (u32 kind : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(kind);
    for (u32 k = 0; k < 4; ++k) psp_store_float(SLOT + TASK_SLOT_POSITION + 4 * k, 0.0f);
    psp_store_u32(SLOT + TASK_SLOT_FLAGS, 7);
    // Type 0 needs no slot to pick its track, so the kind alone decides whether the slot is
    // written. For kinds 0 and 2 all four position floats are copied and the flag of value 4 is
    // cleared, 7 to 3.
    look(kind, 0, 1);
    const bool moved = kind == 0 || kind == 2;
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(SLOT + TASK_SLOT_POSITION + 4 * k), moved ? 10.0f + k : 0.0f);
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), moved ? 3u : 7u);
  }
}

TEST_F(Em54SubRecordTest, ATypeZeroWithoutASlotIsStillScaled) {
  psp_store_u32(SUB + EM54_SUB_RECORD_SLOT, 0);
  // Kind 2 would move a slot, so this also covers the null check before the copy; the scale is
  // still looked up and doubled, 1 to 2.
  look(2, 0, 0);
  EXPECT_EQ(scale_track, 0x0B004u);
  EXPECT_EQ(psp_load_float(SUB + EM54_SUB_RECORD_SCALE), 2.0f);
}

}  // namespace
