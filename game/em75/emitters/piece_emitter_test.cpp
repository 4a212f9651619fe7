// The em75 class-0x3d object: the set-up of an emitter and of a piece (with and without a
// render slot), the emitter's clock with its effect and piece releases, the piece's flight, and
// the two drawing methods.
#include "game/em75/emitters/emitter_test_fixture.h"

#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/em75/em75_piece_emitter.h"

namespace {

using namespace em75_emitter_test;

// KIND is the owner's kind byte, which must reach the allocation of a new piece unchanged.
constexpr u32 KIND = 81, SLOT = 0x08A88000, PIECE = SECOND;

// Sets up an owner in a charge motion and fakes the calls that set-up and emission share. The
// flight and drawing calls are faked in the tests that use them.
class PieceEmitterTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, KIND);
    // As a signed word this is -16384, so the yaw comes out near -1.5708; an unsigned reading
    // would give a huge angle.
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0xFFFFC000);  // minus a quarter turn
    // Differs from the 33 that the joint fake writes as height, so the tests can see which of the
    // two the emitter keeps.
    psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -2.0f);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1084);
    // The set-up passes the top byte, 0x3D, to the slot allocation; the low bits are there to show
    // that the shift drops them.
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x3D000012);
    // The result is read from the member at the time of the call, so a test can make a later
    // allocation fail by setting slot to 0.
    fake_fn(gs::managed_slots_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0x3Du);
      EXPECT_EQ(reg(R_A3), 0u);
      reg(R_V0) = slot;
      log.push_back("slots");
    });
    fake_fn(gs::managed_object_set_word36::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOT);
      EXPECT_EQ(reg(R_A1), OBJECT);
      log.push_back("owner");
    });
    fake_fn(gs::new_managed_class3d::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), KIND);
      reg(R_V0) = made;
      log.push_back("new");
    });
    // Writes nothing to the piece, so what a test finds there was stored by the emitter or by an
    // earlier step.
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_EQ(reg(R_A0), made);
      log.push_back("init");
    });
  }
  // Offset 148 has to match GAME_ACTOR_LAYER0_STEP, the float that the update adds to the
  // emitter's clock.
  void step(f32 owner_step) {
    psp_store_float(OWNER + 148, owner_step);
    run(em::em75_class3d_update::address);
  }
  // Results of the two allocation fakes; 0 stands for a failed allocation.
  u32 slot = SLOT, made = PIECE;
};

TEST_F(PieceEmitterTest, APieceSetsUpWithASlotOrWithout) {
  // Gives 1, 5, 9 and 13, four different values, so a word left out or copied to the wrong place
  // shows.
  for (u32 off = 0; off < 16; off += 4) psp_store_float(EM75_CLASS3D_VELOCITY + off, 1.0f + static_cast<f32>(off));
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
  // The age, side and slot index start with stale values so that the checks below prove they are
  // cleared.
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 9);
  psp_store_u16(OBJECT + EM75_PIECE_EMITTER_SIDE, 1);
  psp_store_u8(SLOT + MANAGED_SLOT_INDEX, 5);
  run(em::em75_class3d_init::address);
  // The order matters: the spin is drawn before the size factor, and the byte-32 method runs only
  // after the slot is in place.
  EXPECT_EQ(log, (std::vector<std::string>{"random16", "unit", "slots", "owner", "hook32"}));
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_PIECE_EMITTER_SIDE), 0u);
  EXPECT_EQ(quad_at(OBJECT + EM75_PIECE_EMITTER_VELOCITY), (Quad{1.0f, 5.0f, 9.0f, 13.0f}));
  EXPECT_EQ(psp_load_float(OBJECT + EM75_PIECE_EMITTER_FALL_FACTOR), 2.6f);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_PIECE_EMITTER_SPIN), radians(8192.0f));
  // The unit draw of 0.5 makes the factor 1.2.
  EXPECT_EQ(psp_load_float(OBJECT + EM75_PIECE_EMITTER_SIZE_FACTOR), 0.5f * 0.4f + 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), SLOT);
  EXPECT_EQ(psp_load_u8(SLOT + MANAGED_SLOT_INDEX), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), MANAGED_OBJECT_FLAG_DRAWN);
  EXPECT_EQ(state(), EM75_CLASS3D_STATE);
  // No slot: the no-slot state, not drawn, no hook.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
  // The first run set this to 1; without the reset, the check after the failed allocation could
  // not tell an untouched count from a written one.
  psp_store_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT, 0);
  slot = 0;
  run(em::em75_class3d_init::address);
  EXPECT_EQ(log, (std::vector<std::string>{"random16", "unit", "slots"}));
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), 0u);
  // The flag word keeps exactly the value stored before the run, so the failed path has not added
  // the drawn flag.
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT), 0u);
  EXPECT_EQ(state(), EM75_CLASS3D_NO_SLOT_STATE);
}

TEST_F(PieceEmitterTest, AnEmitterOrAnotherVariantSetsUpWithoutASlot) {
  // Variant 2 is neither emitter nor piece: its clock stays at 7, yet it still gets the byte-32
  // method and the normal state.
  for (const auto& [variant, clock] : {std::pair<u32, f32>{0, 0.0f}, {2, 7.0f}}) {
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, variant);
    psp_store_float(OBJECT + EM75_PIECE_EMITTER_CLOCK, 7.0f);
    // Cleared so that the second pass cannot succeed on the state that the first one installed.
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0);
    run(em::em75_class3d_init::address);
    EXPECT_EQ(log, (std::vector<std::string>{"hook32"})) << variant;
    EXPECT_EQ(psp_load_float(OBJECT + EM75_PIECE_EMITTER_CLOCK), clock) << variant;
    EXPECT_EQ(state(), EM75_CLASS3D_STATE) << variant;
  }
}

// A release needs clock <= M < sum, where M is the multiple found by truncating the sum. From 9 to
// 10.5, M is 10 for the effect, which fires, and 8 for the piece, which does not as 9 is already
// past it. Landing exactly on a multiple waits for the next step, so the multiple fires once and
// not twice.
TEST_F(PieceEmitterTest, TheEmittersClockFiresPastMultiplesOfTenAndEight) {
  struct Case {
    f32 clock, owner_step;
    bool effect, piece;
  };
  const Case cases[] = {
      {0.0f, 3.0f, true, true},     // the first step leaves 0, a multiple of both
      {3.0f, 2.0f, false, false},   // 3 to 5
      {5.0f, 3.0f, false, false},   // lands on 8: nothing yet
      {8.0f, 1.0f, false, true},    // leaves 8
      {9.0f, 1.5f, true, false},    // leaves 10 (at 9 < 10 <= 10.5)
      {39.5f, 1.0f, true, true},    // leaves 40: both, the effect first
      {12.0f, -1.0f, false, false}, // backwards
  };
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    psp_store_float(OBJECT + EM75_PIECE_EMITTER_CLOCK, c.clock);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0);
    step(c.owner_step);
    // The joint is read on every step, whether or not anything is released.
    std::vector<std::string> want{"joint 33"};
    if (c.effect) {
      want.push_back("signed");
      want.push_back("spawn 21b");
    }
    if (c.piece) {
      // The random draw for the direction comes after the piece is made and initialised.
      for (const char* w : {"new", "init", "signed"}) want.push_back(w);
    }
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_float(OBJECT + EM75_PIECE_EMITTER_CLOCK), c.clock + c.owner_step);
    EXPECT_EQ(state(), 0u);  // motion 1084 plays on
  }
}

TEST_F(PieceEmitterTest, TheEmittersEffectAndPieces) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
  // The joint fake writes three floats only, so this fourth one must survive and appear in both
  // the effect's position and the piece's origin.
  psp_store_float(OBJECT + MANAGED_OBJECT_POSITION + 12, 4.5f);
  // Gives the list an existing tail, so that the append has an object to link the new piece
  // behind.
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OBJECT);
  // The clock goes from 0 to 3 and leaves 0, a multiple of both 10 and 8, so one step releases an
  // effect and a piece.
  step(3.0f);
  ASSERT_EQ(releases.size(), 1u);
  const Release& r = releases[0];
  const f32 yaw = radians(-16384.0f);
  EXPECT_EQ(r.flags, 4108u);
  EXPECT_EQ(r.res_a, OWN_MODEL);
  EXPECT_EQ(r.res_b, OWN_DRAW);
  EXPECT_EQ(r.part, 6u);
  EXPECT_EQ(r.life, 13u);
  EXPECT_EQ(r.pos_at, OBJECT + MANAGED_OBJECT_POSITION);
  EXPECT_EQ(r.pos, (Quad{33.0f, -2.0f, -33.0f, 4.5f}));  // joint 33 on the floor height
  // The tilt about z is the signed draw of -0.5 times 0.34906587, about -10 degrees.
  EXPECT_EQ(r.rot, (Quad{0.0f, yaw, -0.5f * 0.34906587f, 0.0f}));
  EXPECT_EQ(r.scale, (Quad{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(r.words[0], EM75_CLASS3D_EFFECT_DATA);
  EXPECT_EQ(r.words[1], EM75_CLASS3D_EFFECT_DATA + 0x58);
  // The piece: variant 1, the emitter's quad as origin, +d around the yaw, appended.
  const f32 d = -0.5f * 0.08726647f + 1.0471976f;
  EXPECT_EQ(psp_load_u8(PIECE + MANAGED_OBJECT_VARIANT), 1u);
  EXPECT_EQ(quad_at(PIECE + EM75_PIECE_EMITTER_ORIGIN), (Quad{33.0f, -2.0f, -33.0f, 4.5f}));
  // d is 60 degrees less 2.5, about 1.0036, so the direction is about -1.5708 + 1.0036 = -0.5672.
  EXPECT_EQ(psp_load_float(PIECE + EM75_PIECE_EMITTER_DIRECTION), yaw + d);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_PIECE_EMITTER_SIDE), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), PIECE);
  EXPECT_EQ(psp_load_u32(PIECE + MANAGED_OBJECT_PREV), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
  // The next one goes to the other side.
  psp_store_float(OBJECT + EM75_PIECE_EMITTER_CLOCK, 15.0f);
  // From 15 to 17 the clock passes 16 but no multiple of 10, so only a piece is made. The fake
  // returns the same address again and the first piece's fields are overwritten.
  step(2.0f);
  // The side was 1, so d is negated and the direction is about -2.5744; the side then returns to
  // 0.
  EXPECT_EQ(psp_load_float(PIECE + EM75_PIECE_EMITTER_DIRECTION), yaw - d);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_PIECE_EMITTER_SIDE), 0u);
  // A failed piece leaves the side alone.
  made = 0;
  psp_store_float(OBJECT + EM75_PIECE_EMITTER_CLOCK, 23.0f);
  // From 23 to 25 the clock passes 24 alone, and the allocation now returns 0.
  step(2.0f);
  // Neither the initialisation nor the random draw follows a failed allocation.
  EXPECT_EQ(log, (std::vector<std::string>{"joint 33", "new"}));
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_PIECE_EMITTER_SIDE), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
}

// 1085 lies between the two charge motions and still closes the emitter, so the test is for two
// separate values and not a range. The motion is checked last in the update, which is why the step
// that closes still releases.
TEST_F(PieceEmitterTest, TheEmitterClosesAfterItsTestsOnceTheChargeMotionsEnd) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
  for (const auto& [motion, closes] : {std::pair<u32, bool>{1084, false}, {1087, false}, {1085, true}, {1001, true}}) {
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_float(OBJECT + EM75_PIECE_EMITTER_CLOCK, 0.0f);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0);
    step(1.0f);
    EXPECT_EQ(releases.size(), 1u) << motion;  // the release still happens
    EXPECT_EQ(state(), closes ? EM75_CLASS3D_EMITTER_END_STATE : 0u) << motion;
  }
}

TEST_F(PieceEmitterTest, APieceFliesFallsAndFades) {
  // Does the real sum, since the final position is checked with the origin added. The first two
  // arguments are the same address, which works because each word is read before it is written.
  fake_fn(eb::vec4_add::address, [this] {
    for (u32 i = 0; i < 16; i += 4)
      psp_store_float(reg(R_A0) + i, psp_load_float(reg(R_A1) + i) + psp_load_float(reg(R_A2) + i));
    log.push_back("add");
  });
  // Puts the age into the lowest byte, so the stored colour shows which age was passed: age 3
  // gives 0x11223303.
  fake_fn(eb::game_data_lookup_entry_b::address, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), EM75_CLASS3D_COLOUR_KEYS);
    EXPECT_EQ(reg(R_A3), OBJECT + EM75_PIECE_EMITTER_COLOUR);
    psp_store_u32(reg(R_A3), 0x11223300 + reg(R_A2));
    log.push_back("colour");
  });
  // This lookup takes the age as a float in f12, where the colour lookup takes an integer in a2.
  // The fourth float is not written and stays 0 through the scaling.
  fake_fn(eb::game_data_lookup_entry_a::address, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), EM75_CLASS3D_SCALE_KEYS);
    EXPECT_EQ(reg(R_A2), OBJECT + EM75_PIECE_EMITTER_SCALE);
    psp_store_float(reg(R_A2), guest_regs.f[12]);
    psp_store_float(reg(R_A2) + 4, 2.0f);
    psp_store_float(reg(R_A2) + 8, 3.0f);
    log.push_back("scale");
  });
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
  // Two bits are set: the drawn flag, which must go at age 15, and another that must stay.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
  const f32 a = 0.5f;
  psp_store_float(OBJECT + EM75_PIECE_EMITTER_DIRECTION, a);
  psp_store_float(OBJECT + EM75_PIECE_EMITTER_FALL_FACTOR, 2.6f);
  psp_store_float(OBJECT + EM75_PIECE_EMITTER_SIZE_FACTOR, 1.25f);
  psp_store_float(OBJECT + EM75_PIECE_EMITTER_SPIN, 1.0f);
  const Quad v{2.0f, 1.0f, 3.0f, 0.5f}, origin{100.0f, 200.0f, 300.0f, 1.0f};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(OBJECT + EM75_PIECE_EMITTER_VELOCITY + 4 * i, (&v.x)[i]);
    psp_store_float(OBJECT + EM75_PIECE_EMITTER_ORIGIN + 4 * i, (&origin.x)[i]);
  }
  // The age is stored anew for each step because the position is worked out from the age alone and
  // not built up from the last position. Age 15 is included since the closing step still moves the
  // piece and counts on to 16.
  for (s32 t = 0; t <= 15; ++t) {
    SCOPED_TRACE(t);
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, static_cast<u32>(t));
    run(em::em75_class3d_update::address);
    EXPECT_EQ(log, (std::vector<std::string>{"add", "colour", "scale"}));
    const f32 ft = static_cast<f32>(t), f = ft * 2.6f;
    // The grouping follows the update, as the floats are compared exactly. At age 1, f is 2.6 and
    // the fall is 2.44634 squared, about 5.98, so y is about -4.98 before the origin; the fall
    // grows with the square of the age.
    const f32 x = v.x * ft, z = v.z * ft, y = v.y * ft - (0.9409f * f) * (0.9409f * f);
    const f32 c = game::game_task::vec::vcos(a), s = game::game_task::vec::vsin(a);
    // The fourth component is neither turned nor lowered: it is only multiplied by the age and
    // added to the origin's.
    EXPECT_EQ(quad_at(OBJECT + MANAGED_OBJECT_POSITION),
              (Quad{x * c + z * s + origin.x, y + origin.y, z * c - x * s + origin.z, v.w * ft + origin.w}));
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_PIECE_EMITTER_COLOUR), 0x11223300u + static_cast<u32>(t));
    // The size factor multiplies every component after the lookup: 2 becomes 2.5 and 3 becomes
    // 3.75.
    EXPECT_EQ(quad_at(OBJECT + EM75_PIECE_EMITTER_SCALE), (Quad{ft * 1.25f, 2.5f, 3.75f, 0.0f}));
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), static_cast<u32>(t + 1));
    // The age is tested before it is counted up, so the flag lasts through ages 0 to 14 and goes
    // at 15.
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), t >= 15 ? 0x01u : 0x11u);
    EXPECT_EQ(state(), t >= 15 ? EM75_CLASS3D_PIECE_END_STATE : 0u);
  }
  // 1.0 plus 16 steps of 0.17453294 is about 3.79, while 15 steps would give only 3.62; the bound
  // catches a lost step yet allows for rounding in the running sum.
  EXPECT_EQ(psp_load_float(OBJECT + EM75_PIECE_EMITTER_SPIN) > 3.7f, true);  // 16 turns of 10 degrees
}

// The update has no branch for variant 2, so even the age counter must stay at 4.
TEST_F(PieceEmitterTest, OtherVariantsDoNothingEachFrame) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 2);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 4);
  run(em::em75_class3d_update::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 4u);
}

TEST_F(PieceEmitterTest, SubmitQueuesTheSlotOnlyUnderTheDrawingState) {
  // 0 means that the object's state equals the drawing state; the fake reads this by reference, so
  // the test can change it between runs.
  u32 differ = 0;
  fake_fn(eb::vec3_words_differ::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT + MANAGED_OBJECT_STATE);
    EXPECT_EQ(reg(R_A1), EM75_CLASS3D_DRAW_STATE);
    reg(R_V0) = differ;
  });
  fake_fn(eb::render_layer_depth_insert::address, [this] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), SLOT);
    // The depth point is the slot's own position, not the object's.
    EXPECT_EQ(reg(R_A3), SLOT + MANAGED_SLOT_POSITION);
    EXPECT_EQ(reg(R_T0), 1u);
    log.push_back("insert");
  });
  psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, SLOT);
  run(em::em75_class3d_draw_submit::address);
  EXPECT_EQ(log, (std::vector<std::string>{"insert"}));
  differ = 1;
  run(em::em75_class3d_draw_submit::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(PieceEmitterTest, TheModelIsDrawnAsMeshGroupSeven) {
  psp_store_float(OBJECT + EM75_PIECE_EMITTER_SPIN, 0.25f);
  // The PSP is little-endian, so the bytes lie in memory as 0x20, 0x30, 0x40, 0x80, the order in
  // which the drawing method reads them one at a time.
  psp_store_u32(OBJECT + EM75_PIECE_EMITTER_COLOUR, 0x80403020);  // r 0x20, g 0x30, b 0x40, a 0x80
  // Keeps the address that the matrix is built at, so the next call can be checked to load that
  // same matrix.
  u32 matrix = 0;
  fake_fn(eb::matrix_build_scale_rotate_translate::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT + EM75_PIECE_EMITTER_SCALE);
    // The angles lie in the method's stack frame, so they have to be read during the call.
    EXPECT_EQ(quad_at(reg(R_A1)), (Quad{0.0f, 0.0f, 0.25f, 0.0f}));
    EXPECT_EQ(reg(R_A2), OBJECT + MANAGED_OBJECT_POSITION);
    EXPECT_EQ(reg(R_A3), 3u);
    matrix = reg(R_T0);
    log.push_back("matrix");
  });
  fake_fn(eb::world_matrix_scale_load::address, [&] {
    EXPECT_EQ(reg(R_A0), matrix);
    EXPECT_EQ(reg(R_A1), OWN_MODEL + 16);
    log.push_back("world");
  });
  // Both colour calls must receive the same group and the same three bytes, so one fake serves the
  // two and only the logged name differs.
  for (const auto& [address, name] : {std::pair<u32, const char*>{eb::model_part_color_set::address, "colour"},
                                      {eb::model_part_color2_set::address, "colour2"}}) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), OWN_MODEL);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 0x20u);
      EXPECT_EQ(reg(R_A3), 0x30u);
      EXPECT_EQ(reg(R_T0), 0x40u);
      log.push_back(name);
    });
  }
  fake_fn(eb::model_part_alpha_set::address, [this] {
    EXPECT_EQ(reg(R_A0), OWN_MODEL);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), 0x80u);
    log.push_back("alpha");
  });
  fake_fn(eb::model_draw::address, [this] {
    EXPECT_EQ(reg(R_A0), OWN_MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), OWN_DRAW);
    EXPECT_EQ(reg(R_A3), 7u);
    log.push_back("draw");
  });
  run(em::em75_class3d_draw_model::address);
  // The order is part of the check: the matrix is built before it is loaded, and the colours and
  // alpha are set before the draw.
  EXPECT_EQ(log, (std::vector<std::string>{"matrix", "world", "colour", "colour2", "alpha", "draw"}));
}

}  // namespace
