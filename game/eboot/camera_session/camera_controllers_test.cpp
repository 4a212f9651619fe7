// The controllers' init and update through the kind table and member function pointers, the
// follow camera's start and the sound-side routines at the head of the camera code.
#include <gtest/gtest.h>

#include <cmath>

#include "game/eboot/camera_session/camera_test_world.h"
#include "game/eboot/camera_session/camera_controller.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace camera_test;


// Runs the controller routines on emulated registers and guest memory: arguments go into A0 to A3,
// call() enters a routine by its guest address, and results are read back from memory. Some guest
// helpers are replaced by fakes, so that the pointer check, the floor height and the member
// function call give known answers. The tables, constants and records a routine reads must be in
// place before its call. Fill patterns and unequal table values then show which source a result
// came from.
class ControllerTest : public CameraWorld {};

TEST_F(ControllerTest, SoundEntrySetPairFillsTheEntry) {
  constexpr u32 ARRAY = 0x08E00000;
  // Index 3 at 24 bytes per entry puts the entry at offset 72. Its half-word at +12 is the source
  // that the routine copies to +16.
  psp_store_u16(ARRAY + 24 * 3 + 12, 0x1234);
  psp_store_u16(ARRAY + 24 * 3 + 20, 0xEEEE);
  reg(R_A0) = ARRAY;
  reg(R_A1) = 3;
  // The upper halves are filled to show that only the low 16 bits are stored: 0xABCD5678 leaves
  // 0x5678 at both +20 and +22, and 0x99990042 leaves 0x0042 at +18.
  reg(R_A2) = 0xABCD5678;
  reg(R_A3) = 0x99990042;
  call(eb::sound_entry_set_pair::address);
  EXPECT_EQ(psp_load_u16(ARRAY + 72 + 16), 0x1234u);
  EXPECT_EQ(psp_load_u16(ARRAY + 72 + 18), 0x0042u);
  EXPECT_EQ(psp_load_u16(ARRAY + 72 + 20), 0x5678u);
  EXPECT_EQ(psp_load_u16(ARRAY + 72 + 22), 0x5678u);
  EXPECT_EQ(psp_load_u16(ARRAY + 72 + 12), 0x1234u);
  EXPECT_EQ(psp_load_u16(ARRAY + 48 + 16), 0u);  // the neighbour entry stays

  // The routine takes its value from A1 alone, so A0 holds junk. All 32 bits are kept here, unlike
  // the half-words above.
  reg(R_A0) = 0xDEADBEEF;
  reg(R_A1) = 0xC0DE0007;
  call(eb::sound_global_word_set::address);
  EXPECT_EQ(psp_load_u32(0x089B23E8), 0xC0DE0007u);
}

// Each kind's case runs its initialiser and takes the kind's update pointer when any of its
// three words is set, raw bits included; kinds of 6 or more keep the default pointer.
TEST_F(ControllerTest, InitRunsTheKindCaseAndTakesItsUpdatePointer) {
  // These are labels inside camera_controller_init, not separate functions: the jump through the
  // kind table lands on one of them with the frame already open.
  const u32 cases[6] = {0x08886910, 0x08886968, 0x088869c0, 0x08886a18, 0x08886a70, 0x08886ac8};
  const u32 inits[6] = {eb::follow_camera_init::address,  eb::camera_init_nothing::address,
                        eb::path_camera_init::address,    eb::attached_camera_init::address,
                        eb::focus_camera_init::address,   eb::script_camera_init::address};
  for (u32 k = 0; k < 6; ++k) psp_store_u32(CONTROLLER_KIND_TABLE + 4 * k, cases[k]);
  u32 last_init = 0;
  // The initialisers are translated: the follow camera's marks its heading source byte, the
  // shoulder camera's does nothing, the others set a field of view.
  fake_float(game::game_sub::collision_floor_height_below::address, [] { return 0.0f; });
  (void)inits;
  // vec3_bits_nonzero stays the game's: any of the three words set.
  fake_word(eb::vec3_bits_nonzero::address, [] {
    const u32 a = guest_regs.r[R_A0];
    return (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1u : 0u;
  });
  // Init copies this pointer into the controller before it looks at the kind. Three different
  // words show that the default survived whole and in order.
  psp_store_u32(NULL_MEMBER_POINTER, 0xD0D0D0D0);
  psp_store_u32(NULL_MEMBER_POINTER + 4, 0xD1D1D1D1);
  psp_store_u32(NULL_MEMBER_POINTER + 8, 0xD2D2D2D2);
  struct Case {
    u32 kind, w0, w1, w2;
    bool takes;
  };
  // Init masks the kind to its low byte before the range check, so 0x106 counts as 6 and skips the
  // table jump.
  const Case CASES[] = {
      {0, 0, 0xFFFFFFFF, 0x08886E50, true},
      {1, 0, 0xFFFFFFFF, 0x088883C0, true},
      {2, 0, 0, 0, false},           // a zero constant keeps the default
      {3, 7, 0, 0, true},            // only the adjustment set still counts
      {4, 0, 1, 0, true},
      {5, 0, 0, 0x0888A1FC, true},
      {6, 0, 0, 0x11111111, false},  // beyond the table: no case at all
      {0x106, 0, 0, 0x11111111, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    const u32 k = c.kind & 0xFF;
    // Kinds past the table borrow controller 5, which still holds the pointer taken by the kind 5
    // row. Finding the default there afterwards proves that init resets the pointer even when no
    // case runs.
    const u32 v = controller(k < 6 ? k : 5);
    if (k < 6) {
      psp_store_u32(UPDATE_POINTER_CONSTANTS + 12 * k, c.w0);
      psp_store_u32(UPDATE_POINTER_CONSTANTS + 12 * k + 4, c.w1);
      psp_store_u32(UPDATE_POINTER_CONSTANTS + 12 * k + 8, c.w2);
    }
    // A nonzero start makes the clearing visible. The two marks below are zeroed instead, so that
    // whatever is found in them comes from this call.
    psp_store_u32(v + CAMERA_CONTROLLER_RUN, 0xFFFFFFFF);
    last_init = 0;
    psp_store_u8(v + CAMERA_CONTROLLER_HEADING_SOURCE, 0);
    psp_store_u32(v + CAMERA_CONTROLLER_FOV, 0);
    reg(R_A0) = v;
    reg(R_A1) = c.kind;
    call(eb::camera_controller_init::address);
    // The mark is recorded as kind + 1, which keeps 0 free for "no mark seen": kind 0 gives 1 and
    // kind 5 gives 6. Kind 1 stays at 0 because its initialiser writes nothing.
    if (k == 0) last_init = psp_load_u8(v + CAMERA_CONTROLLER_HEADING_SOURCE) == 255 ? 1 : 0;
    if (k >= 2 && k < 6) last_init = psp_load_u32(v + CAMERA_CONTROLLER_FOV) != 0 ? k + 1 : 0;
    EXPECT_EQ(psp_load_u32(v + CAMERA_CONTROLLER_RUN), 0u);
    EXPECT_EQ(psp_load_u8(v + CAMERA_CONTROLLER_KIND), k);
    EXPECT_EQ(last_init, k < 6 && k != 1 ? k + 1 : 0u);
    EXPECT_EQ(psp_load_u32(v + CAMERA_CONTROLLER_UPDATE), c.takes ? c.w0 : 0xD0D0D0D0u);
    EXPECT_EQ(psp_load_u32(v + CAMERA_CONTROLLER_UPDATE + 4), c.takes ? c.w1 : 0xD1D1D1D1u);
    EXPECT_EQ(psp_load_u32(v + CAMERA_CONTROLLER_UPDATE + 8), c.takes ? c.w2 : 0xD2D2D2D2u);
  }
}

TEST_F(ControllerTest, UpdateCallsThroughThePointerOnlyWhenItIsSet) {
  const u32 v = controller(3);
  u32 seen_a0 = 0, seen_t9 = 0;
  // Looking at the third word is enough here, since it is the only one this test sets.
  fake_word(eb::vec3_bits_nonzero::address, [] { return psp_load_u32(guest_regs.r[R_A0] + 8) != 0 ? 1u : 0u; });
  fake_fn(eb::member_function_pointer_call::address, [&] {
    seen_a0 = reg(R_A0);
    seen_t9 = reg(R_T9);
  });
  reg(R_A0) = v;
  call(eb::camera_controller_update::address);
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 0u);
  psp_store_u32(v + CAMERA_CONTROLLER_UPDATE + 8, 0x08886E50);
  // A0 has to be loaded again because the update overwrites it with the address of the pointer.
  reg(R_A0) = v;
  call(eb::camera_controller_update::address);
  // The count runs on from the first call, so 1 means that only the second update went through the
  // pointer.
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 1u);
  EXPECT_EQ(seen_a0, v);
  EXPECT_EQ(seen_t9, v + CAMERA_CONTROLLER_UPDATE);
}

// ---- follow_camera_init.

class FollowInitTest : public CameraWorld {
 protected:
  static constexpr u32 V = CAM + CAMERA_VIEWS;
  static constexpr u32 S = V + CAMERA_CONTROLLER_STATE;
  void SetUp() override {
    CameraWorld::SetUp();
    for (u32 t : {SETUP + CAMERA_SETUP_RECORD_KEYS, FOLLOW_DISTANCE_TABLE_DEFAULT}) {
      // The two tables differ by 1000, so a read from the wrong one is obvious: the height in
      // entry 2 is 1200 in the setup's table and 200 in the default.
      const f32 base = t == SETUP + CAMERA_SETUP_RECORD_KEYS ? 1000.0f : 0.0f;
      put(t + CAMERA_DISTANCE_ENTRY_FOV, base + 0.9f);
      put(t + CAMERA_DISTANCE_ENTRY_AUX, base + 0.1f);
      // Entry 0 is left out because it supplies only the two values above, and its AUX shares
      // offset 4 with the height. Levels 0 to 5 reach entries 1 to 5 only.
      for (u32 e = 1; e < 6; ++e) {
        put(t + 32 * e + CAMERA_DISTANCE_ENTRY_HEIGHT, base + 100.0f * e);
        put(t + 32 * e + CAMERA_DISTANCE_ENTRY_RANGE, base + 10.0f * e);
        put(t + 32 * e + CAMERA_DISTANCE_ENTRY_LOOK_HEIGHT, base + e);
      }
    }
    put3(ACTOR + GAME_ACTOR_POSITION, 50.0f, 60.0f, 70.0f);
    // The look point's address is checked during the call, and the odd return value can be
    // recognised later in the floor field.
    fake_float(game::game_sub::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), S + FOLLOW_CAMERA_STATE_LOOK);
      return -12.5f;
    });
    // Fills the state so that words the routine leaves alone can be told from words it clears.
    for (u32 o = 0; o < 224; o += 4) psp_store_u32(S + o, 0xEEEEEEEE);
  }
};

TEST_F(FollowInitTest, StartsBehindTheActorAtTheLevelsEntry) {
  struct Case {
    u32 setup_kind, level, yaw;
    u32 table, entry;
    u32 heading;
  };
  // The heading is the yaw plus a half turn, cut to 16 bits: 0x12345 + 0x8000 = 0x1A345 gives
  // 0xA345, and 0x8000 + 0x8000 wraps to 0.
  const Case CASES[] = {
      {0, 0, 0, SETUP + CAMERA_SETUP_RECORD_KEYS, 5, 0x8000},  // level 0 is the sixth entry
      {0, 2, 0x1000, SETUP + CAMERA_SETUP_RECORD_KEYS, 2, 0x9000},
      {1, 4, 0x12345, FOLLOW_DISTANCE_TABLE_DEFAULT, 4, 0xA345},  // any other kind: the default
      {3, 1, 0x8000, FOLLOW_DISTANCE_TABLE_DEFAULT, 1, 0x0000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.level);
    psp_store_u8(SETUP + CAMERA_SETUP_RECORD_EYE_KIND, c.setup_kind);
    psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, c.level);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    reg(R_A0) = V;
    call(eb::follow_camera_init::address);
    const u32 e = c.table + 32 * c.entry;
    EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_HEADING_SOURCE), 255u);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_TABLE), c.table);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_ENTRY), e);
    // Field of view and AUX come from the table's first entry whatever the level, while the
    // distances come from the level's entry.
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_FOV), at(c.table));
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_FOV_GOAL), at(c.table));
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_AUX), at(c.table + 4));
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING), c.heading);
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL), c.heading);
    // The heading is read as signed, with 65536 units to a full turn: 0x9000 is -28672, or about
    // -2.749 radians.
    const f32 theta = static_cast<f32>(static_cast<s16>(c.heading)) * 9.58738e-5f;
    const f32 d = at(e + 8), h = at(e + 4);
    // In the second row the range is 1020 and the sine about -0.383, so the eye's x is near 50 -
    // 390.3 = -340.3. With a cosine of about -0.924, z is near -872.4.
    EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE), 50.0f + d * std::sin(theta), 1e-2f);
    // The eye's height is added to the actor's y, not to the raised look point: 60 + 1200 = 1260
    // in the second row, where the look point is at 1062.
    EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE + 4), 60.0f + h, 1e-3f);
    EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE + 8), 70.0f + d * std::cos(theta), 1e-2f);
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_LOOK), 50.0f);
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_LOOK + 4), 60.0f + at(e + 16));
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_LOOK + 8), 70.0f);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_EYE + 12), 0xEEEEEEEEu);  // w words are not set
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_LOOK + 12), 0xEEEEEEEEu);
    // The copies move four words, so the fill in the fourth word travels along with the three
    // coordinates.
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4 * i), psp_load_u32(S + FOLLOW_CAMERA_STATE_EYE + 4 * i));
      EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4 * i), psp_load_u32(S + FOLLOW_CAMERA_STATE_LOOK + 4 * i));
      EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_REFERENCE + 4 * i), psp_load_u32(S + FOLLOW_CAMERA_STATE_EYE + 4 * i));
    }
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_FLOOR), -12.5f);
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_FLOOR_STATE), 0xFFu);
    for (u32 b : {FOLLOW_CAMERA_STATE_RAISED, FOLLOW_CAMERA_STATE_BYTE_136, FOLLOW_CAMERA_STATE_BYTE_138, FOLLOW_CAMERA_STATE_FALL_STATE, FOLLOW_CAMERA_STATE_TARGET_SIDE,
                  FOLLOW_CAMERA_STATE_OBSTRUCTION, FOLLOW_CAMERA_STATE_TURNING, FOLLOW_CAMERA_STATE_AUTO_TURN, FOLLOW_CAMERA_STATE_HOLD}) {
      EXPECT_EQ(psp_load_u8(S + b), 0u) << b;
    }
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_MOVE_RESULT), 0u);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_LIFT), 0u);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_WORD_120), 0u);
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_FALL_COUNTER), 0u);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_WORD_148), 30u);
  }
}

}  // namespace
