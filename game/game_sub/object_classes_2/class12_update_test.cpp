// The class-0x12 per-frame update: the frame limit, the preambles, the element loop and the
// element handlers.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace mm = game::eboot::model_math;

// Drives the guest routine at UPDATE against a hand-built object in guest memory and checks what
// it leaves in the object, its elements and their slots. The fixture fills the tables the routine
// reads and replaces its track and joint lookups with fakes whose results reveal which track was
// read, into which address and at what time. A test picks a variant's preamble and handler with
// variant_runs, lays out elements with put_element, loads S0 where the lifetime comes from the
// caller, then calls update. Float results are compared exactly, so the expected values repeat the
// routine's order of operations.
constexpr u32 UPDATE = 0x09C867C0;
// Code addresses a test puts in the PREAMBLES table for its variant. A preamble runs ahead of the
// element loop and may set the lifetime L and the track step K.
constexpr u32 P_L7 = 0x09C86918, P_L20 = 0x09C86924, P_K1 = 0x09C86930, P_L17 = 0x09C86938, P_FRAME6 = 0x09C86944,
              P_SPAWN = 0x09C86968, P_L30 = 0x09C86994;
// Code addresses for the CLASS12_UPDATE_HANDLERS table. The handler runs once for each element
// that is within its lifetime.
constexpr u32 H_FOLLOW = 0x09C86EC0, H_OFFSET = 0x09C86F98, H_RISE = 0x09C871B4, H_ADVANCE = 0x09C872A0,
              H_CAMERA = 0x09C873C8, H_AT = 0x09C87540;
// Free guest areas standing for the data the routine reaches through pointers.
constexpr u32 TRACK_BASE = 0x08E80000, GAME_STATE = 0x08D70000, CAMERA = 0x08D80000, JOINT_MATRIX = 0x08DA0000;

class Class12UpdateTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    // Four rows of three floats, 16 bytes apart, holding 0.25, 0.5, 0.75 and so on up to 3.0. All
    // differ, so a swapped row or column changes a result. The fourth float of each row is not
    // set.
    for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 16 * (k / 3) + 4 * (k % 3), 0.25f * (k + 1));
    // The track pointers lie 0x100 apart so that the fakes can turn a pointer back into its
    // running number.
    for (u32 n = 0; n < 40; ++n) psp_store_u32(CLASS12_UPDATE_TRACKS + 4 * n, TRACK_BASE + 0x100 * n);
    psp_store_u32(OBJECT + 72, 1);
    // The object's position, 10, 20, 30 and 40. The fourth float tells handlers that copy four
    // floats from those that copy three.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
    // The camera handler scales its track by this 3.0, while the 2.0 at +100 scales the follow,
    // offset and advance handlers' tracks. Different values show which one was used.
    psp_store_float(OBJECT + 60, 3.0f);
    psp_store_float(OBJECT + 100, 2.0f);
    for (u32 k = 0; k < 16; ++k) psp_store_float(OBJECT + 112 + 4 * k, (k % 5 == 0) ? 1.0f : 0.125f * k);
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT_MATRIX + 4 * k, 0.5f * (k + 1));
    // Three-word records with recognisable first words: 0x6500 for an expired object, 0x6600 for
    // one whose elements have all ended, and 0x7700 for the state already installed. Reading
    // OBJECT + 76 then tells which record, if any, was copied in.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(CLASS12_UPDATE_STATE_EXPIRED + 4 * i, 0x6500 + i);
      psp_store_u32(STATE_ALL_ENDED + 4 * i, 0x6600 + i);
      psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
    }
    psp_store_u16(FRAME_LIMITS + 2 * 9, 100);
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      const u32 n = (reg(R_A1) - TRACK_BASE) / 0x100;
      vec3s.push_back({n, reg(R_A2), guest_regs.f[12]});
      // Component c of track n comes back as 1 + n + 0.25c, so track 2 gives 3.0, 3.25 and 3.5,
      // and the expected values below can be computed from the track number alone.
      for (u32 c = 0; c < 3; ++c) psp_store_float(reg(R_A2) + 4 * c, 1.0f + n + 0.25f * c);
      guest_regs.f[12] = -999.0f;  // a caller-saved register: the lookup leaves it changed
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      const u32 n = (reg(R_A1) - TRACK_BASE) / 0x100;
      scalars.push_back({n, reg(R_A2), guest_regs.f[12]});
      psp_store_float(reg(R_A2), 0.5f + n);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // The joint number is the halfword 0xFFF5 at OBJECT + 58, which has to arrive sign-extended
      // as -11.
      EXPECT_EQ(reg(R_A1), 0xFFFFFFF5u);
      reg(R_V0) = JOINT_MATRIX;
    });
    psp_store_u16(OBJECT + 58, 0xFFF5);
  }
  // One recorded track lookup: the running track number, the guest address the result goes to, and
  // the time taken from f12.
  struct Lookup {
    u32 track, out;
    f32 time;
  };
  // Points variant v at the given preamble and handler and sets its element count and first track
  // number. The frame limit becomes 100 only when it is still zero, so a limit a test has set
  // stays in force.
  static void variant_runs(u32 v, u32 count, u32 preamble, u32 handler, u32 first_track = 2) {
    psp_store_u8(OBJECT + 36, v);
    psp_store_u16(CLASS12_ELEMENT_COUNTS + 2 * v, count);
    psp_store_u16(FIRST_TRACKS + 2 * v, first_track);
    psp_store_u32(PREAMBLES + 4 * v, preamble);
    psp_store_u32(CLASS12_UPDATE_HANDLERS + 4 * v, handler);
    if (psp_load_u16(FRAME_LIMITS + 2 * v) == 0) psp_store_u16(FRAME_LIMITS + 2 * v, 100);
  }
  static u32 element(u32 i) { return OBJECT + 208 + 64 * i; }
  static u32 slot(u32 i) { return SLOTS + 48 * i; }
  // Prepares element i and its slot. The timer is a signed halfword that counts up, so 0xFFFB
  // means five frames of waiting. The slot starts visible with its position at -1.0, a marker that
  // shows which floats the routine did not write. Without a slot the element's pointer is 0.
  static void put_element(u32 i, u32 timer, u32 form = 0, bool with_slot = true) {
    psp_store_u16(element(i) + 54, timer);
    psp_store_u16(element(i) + 52, form);
    psp_store_u32(element(i) + 48, with_slot ? slot(i) : 0);
    psp_store_u32(slot(i) + 4, 0);
    for (u32 k = 0; k < 4; ++k) psp_store_float(slot(i) + 16 + 4 * k, -1.0f);
  }
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  static f32 slot_at(u32 i, u32 c) { return psp_load_float(slot(i) + 16 + 4 * c); }
  // Component c of a row vector times the 3x3 part of a matrix with 16-byte rows. The sum is
  // grouped as (x + y) + z because another grouping could round differently and fail the exact
  // comparisons.
  static f32 turned(u32 rows, u32 c, f32 x, f32 y, f32 z) {
    return (x * psp_load_float(rows + 4 * c) + y * psp_load_float(rows + 16 + 4 * c)) + z * psp_load_float(rows + 32 + 4 * c);
  }
  // Runs one frame. The recorded lookups are cleared first, so they describe this frame alone.
  void update() {
    vec3s.clear();
    scalars.clear();
    reg(R_A0) = OBJECT;
    run(UPDATE);
  }
  std::vector<u32> tracks_seen() const {
    std::vector<u32> r;
    for (const Lookup& l : vec3s) r.push_back(l.track);
    return r;
  }
  std::vector<Lookup> vec3s, scalars;
};

TEST_F(Class12UpdateTest, FrameLimitEndsTheObject) {
  variant_runs(9, 1, P_K1, H_AT);
  psp_store_u16(FRAME_LIMITS + 18, 10);
  put_element(0, 3);
  // The frame counter goes from 9 to 10, which equals the limit and still runs; the next update
  // makes it 11, which is past the limit, so the drawn bit 0x10 is cleared and the expired record
  // installed.
  psp_store_u16(OBJECT + 56, 9);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 10u);
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(psp_load_u16(element(0) + 54), 4u);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 11u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6500u);
  EXPECT_EQ(psp_load_u16(element(0) + 54), 4u);  // the elements are not touched
  // An empty finishing record is not installed.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(CLASS12_UPDATE_STATE_EXPIRED + 4 * i, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, 0x7700 + i);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x7700u);
}

TEST_F(Class12UpdateTest, PreamblesSetLifetimeAndTrackStep) {
  struct Case {
    u32 preamble, l, k;
  };
  // L and K from the caller where a block leaves them: 12 and 2.
  const Case CASES[] = {{P_L7, 7, 1}, {P_L20, 20, 3}, {P_K1, 12, 1}, {P_L17, 17, 1}, {P_L30, 30, 1},
                        {P_FRAME6, 12, 1}, {P_SPAWN, 12, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.preamble);
    variant_runs(9, 4, c.preamble, H_AT);
    // The counter only reaches 1 here, short of frames 6 and 9 where P_FRAME6 and P_SPAWN make
    // their calls.
    psp_store_u16(OBJECT + 56, 0);
    put_element(0, 0xFFFB);       // waiting: N + K
    put_element(1, c.l - 1);      // runs at L
    put_element(2, c.l);          // ended at L + 1: N + K
    put_element(3, 0);            // first frame
    reg(R_S0) = 12;
    // No case expects K = 2, so a preamble that left K alone would be noticed.
    reg(R_S5) = 2;
    update();
    // A skipped element moves the running number on by K, a running one by the tracks its handler
    // reads, here one, and then the next element follows. With K = 3: element 0 waits (2 to 5),
    // element 1 reads 5 (to 6), element 2 has ended (to 9), element 3 reads 9.
    EXPECT_EQ(tracks_seen(), (std::vector<u32>{2 + c.k, 2 + c.k + 1 + c.k}));
    EXPECT_TRUE(hidden(0));
    EXPECT_FALSE(hidden(1));
    EXPECT_TRUE(hidden(2));
    EXPECT_FALSE(hidden(3));
    EXPECT_EQ(psp_load_u16(element(0) + 54), 0xFFFCu);
  }
  // Variants from 13 on have no preamble and no handler.
  variant_runs(13, 2, P_L7, H_AT);
  put_element(0, 0);
  put_element(1, 0xFFFF);
  reg(R_S0) = 12;
  update();
  EXPECT_TRUE(vec3s.empty());
  // Element 0 is inside its lifetime and its timer moves from 0 to 1, yet its slot ends up hidden:
  // with no handler run, nothing shows it again.
  EXPECT_TRUE(hidden(0));
  EXPECT_EQ(psp_load_u16(element(0) + 54), 1u);
}

TEST_F(Class12UpdateTest, PreambleCallsAtTheirFrames) {
  std::vector<u32> steps;
  fake_fn(gs::class12_variant7_step::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), OBJECT + 16);
    steps.push_back(psp_load_u16(OBJECT + 56));
  });
  // With no elements the loop has nothing to do, and only the preamble's call is observed.
  variant_runs(7, 0, P_FRAME6, H_AT);
  for (u32 frame = 0; frame < 8; ++frame) update();
  EXPECT_EQ(steps, (std::vector<u32>{6}));
  std::vector<u32> spawns;
  fake_fn(gs::spawn_class0d_at_position::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT + 16);
    EXPECT_EQ(reg(R_A1), 29u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    spawns.push_back(psp_load_u16(OBJECT + 56));
  });
  psp_store_u16(OBJECT + 56, 0);
  variant_runs(9, 0, P_SPAWN, H_AT);
  psp_store_u16(FRAME_LIMITS + 18, 10);
  // Twelve frames run past the limit of 10, and the spawn still happens once, at frame 9.
  for (u32 frame = 0; frame < 12; ++frame) update();
  EXPECT_EQ(spawns, (std::vector<u32>{9}));
}

TEST_F(Class12UpdateTest, PerVariantLifetimesAndTracks) {
  psp_store_u16(0x09CEE100 + 2, 5);  // variant 8, element 1
  psp_store_u16(0x09CEE958 + 2, 6);  // variant 5, element 1
  psp_store_u16(0x09CEE1A0 + 2, 7);  // variants 1 and 11, element 1
  struct Case {
    u32 variant, form, l, first_seen;  // first_seen: the running number element 1 reads
  };
  // Element 0 waits, so first_seen minus the starting track 2 is the step past a skipped element:
  // 22 for variant 6, 12 for variants 2 and 12, 3 for form 1 of variants 1 and 11, and 1 for the
  // others listed. A lifetime of 12 is the one passed in S0.
  const Case CASES[] = {
      {8, 0, 5, 3},  {7, 0, 4, 3},  {7, 1, 30, 3}, {6, 0, 12, 24}, {5, 0, 6, 3}, {12, 0, 12, 14},
      {2, 0, 12, 14}, {1, 0, 7, 3}, {1, 1, 7, 5}, {11, 1, 7, 5},   {9, 0, 12, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.variant << " " << c.form);
    psp_store_u32(OBJECT + 12, 0);  // no first-frame placement here
    for (u32 over = 0; over < 2; ++over) {
      variant_runs(c.variant, 2, P_K1, H_AT);
      psp_store_u16(OBJECT + 56, 0);
      put_element(0, 0xFFF0, c.form);
      // Tries both sides of the lifetime. With l = 5 the timer goes from 4 to 5 and the element
      // still runs, then from 5 to 6 and it is hidden.
      put_element(1, c.l - 1 + over, c.form);
      reg(R_S0) = 12;
      update();
      EXPECT_EQ(hidden(1), over == 1);
      if (over == 0) {
        EXPECT_EQ(tracks_seen(), (std::vector<u32>{c.first_seen}));
      }
    }
  }
}

TEST_F(Class12UpdateTest, FirstFramePlacementOnTheOwnersJoint) {
  for (u32 v : {2u, 6u, 12u}) {
    SCOPED_TRACE(v);
    variant_runs(v, 2, P_K1, H_AT);
    psp_store_u16(OBJECT + 56, 0);
    put_element(0, 0);
    put_element(1, 0, 0, false);
    for (u32 k = 0; k < 3; ++k) psp_store_float(element(0) + 32 + 4 * k, 7.0f);
    const u32 joint_calls = calls(eb::actor_joint_plus208::address);
    // The handler puts the slot at the base; a probe of the first-frame point goes through
    // the handler's own placement, so use one that leaves the slot: the rise (y + 0.5).
    psp_store_u32(CLASS12_UPDATE_HANDLERS + 4 * v, H_RISE);
    update();
    EXPECT_EQ(calls(eb::actor_joint_plus208::address), joint_calls + 1);  // only the element with a slot
    f32 want[3];
    if (v == 12) {
      // Variant 12 puts the fixed offset (110, 16, 170) through the joint matrix as it is and adds
      // the translation row.
      for (u32 c = 0; c < 3; ++c) want[c] = turned(JOINT_MATRIX, c, 110.0f, 16.0f, 170.0f) + psp_load_float(JOINT_MATRIX + 48 + 4 * c);
    } else {
      mm::mat4 t = mm::load(JOINT_MATRIX);
      // Variants 2 and 6 first turn the joint matrix by pi, mixing rows 0 and 2, and then apply
      // the offset (-10, -15, 87). The angle is given by its bits and run through the model's own
      // cos and sin so that the tiny non-zero sine matches too.
      const f32 pi = std::bit_cast<f32>(0x40490FDBu), cs = mm::cos(pi), sn = mm::sin(pi);
      for (u32 c = 0; c < 3; ++c) {
        // Both old values are read before either row is overwritten, since each new row needs
        // both.
        const f32 x = t.at(0, c), z = t.at(2, c);
        t.at(0, c) = cs * x - sn * z;
        t.at(2, c) = sn * x + cs * z;
      }
      for (u32 c = 0; c < 3; ++c) {
        want[c] = t.at(3, c) + ((-10.0f * t.at(0, c) + -15.0f * t.at(1, c)) + 87.0f * t.at(2, c));
      }
    }
    // The rise handler runs in the same frame after the placement and lifts y by 0.5.
    want[1] = want[1] + 0.5f;
    for (u32 c = 0; c < 3; ++c) EXPECT_EQ(slot_at(0, c), want[c]) << c;
    EXPECT_EQ(slot_at(0, 3), -1.0f);  // the slot's fourth float is not written
    // Not on later frames, and never without an owner.
    update();
    EXPECT_EQ(calls(eb::actor_joint_plus208::address), joint_calls + 1);
  }
  psp_store_u32(OBJECT + 12, 0);
  variant_runs(6, 1, P_K1, H_RISE);
  put_element(0, 0);
  const u32 joint_calls = calls(eb::actor_joint_plus208::address);
  update();
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), joint_calls);
  // The slot keeps its -1.0 marker, so nothing was placed.
  EXPECT_EQ(slot_at(0, 0), -1.0f);
  // Other variants are not placed.
  psp_store_u32(OBJECT + 12, OWNER);
  variant_runs(5, 1, P_K1, H_RISE);
  put_element(0, 0);
  update();
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), joint_calls);
}

TEST_F(Class12UpdateTest, Variant12EndsWhenAllItsElementsHave) {
  psp_store_u32(OBJECT + 12, 0);
  variant_runs(12, 3, P_K1, H_AT);
  psp_store_u16(OBJECT + 56, 0);
  put_element(0, 20);
  put_element(1, 2);  // still running
  put_element(2, 20);
  // With L = 10 a timer of 20 has ended, while element 1 goes from 2 to 3 and keeps the whole
  // object alive.
  reg(R_S0) = 10;
  update();
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x7700u);
  put_element(1, 20);
  reg(R_S0) = 10;
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6600u);
  // Other variants never end this way.
  variant_runs(9, 2, P_K1, H_AT);
  // Resets the flags to 1, so a drawn bit seen below was set by this update.
  psp_store_u32(OBJECT + 72, 1);
  put_element(0, 20);
  put_element(1, 20);
  reg(R_S0) = 10;
  update();
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
}

TEST_F(Class12UpdateTest, FollowingAndAtPositionHandlers) {
  struct Case {
    u32 variant, form;
    f32 factor;
  };
  const Case CASES[] = {{0, 0, 2.0f}, {0, 1, 2.0f}, {5, 1, 0.75f * 2.0f}, {5, 0, 2.0f}, {9, 1, 1.0f}};
  // Variant 5 takes its lifetimes from this table, one halfword per element, and not from S0, so
  // it needs its own tens.
  psp_store_u16(0x09CEE958, 10);  // variant 5's lifetimes
  psp_store_u16(0x09CEE958 + 2, 10);
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.variant << " " << c.form);
    psp_store_u32(OBJECT + 12, 0);
    variant_runs(c.variant, 2, P_K1, H_FOLLOW);
    psp_store_u16(OBJECT + 56, 0);
    put_element(0, 3, c.form);
    put_element(1, 3, c.form, false);
    reg(R_S0) = 10;
    update();
    ASSERT_EQ(vec3s.size(), 2u);
    EXPECT_EQ(vec3s[0].time, 4.0f);
    EXPECT_EQ(vec3s[0].out, element(0));
    // The handler scales the track result in place. Variant 5 in form 1 uses 0.75 * 2.0, so
    // component 1 becomes 3.25 * 1.5 = 4.875; variant 9 in form 1 leaves it unscaled.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(element(0) + 4 * k), (3.0f + 0.25f * k) * c.factor) << k;
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(slot_at(0, k), 10.0f * (k + 1));
    EXPECT_FALSE(hidden(0));
    // The element without a slot still reads its track, which keeps the running number right for
    // the elements after it.
    EXPECT_EQ(vec3s[1].track, 3u);
  }
  variant_runs(9, 1, P_K1, H_AT);
  put_element(0, 3);
  for (u32 k = 0; k < 4; ++k) psp_store_float(element(0) + 32 + 4 * k, 50.0f + k);
  reg(R_S0) = 10;
  update();
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(slot_at(0, k), 50.0f + k);
  // This handler copies three floats from the element's base at +32, so the fourth keeps its
  // marker.
  EXPECT_EQ(slot_at(0, 3), -1.0f);
  EXPECT_FALSE(hidden(0));
}

TEST_F(Class12UpdateTest, OffsetTrackHandler) {
  psp_store_float(ANGLE_STEPS, 1.0f);
  psp_store_float(ANGLE_STEPS + 4, 2.5f);
  for (u32 form : {0u, 1u}) {
    SCOPED_TRACE(form);
    variant_runs(9, 3, P_K1, H_OFFSET);
    psp_store_u16(OBJECT + 56, 0);
    for (u32 i = 0; i < 3; ++i) {
      put_element(i, 3, form);
      psp_store_u16(element(i) + 58, 0xFFF0);
      psp_store_u16(element(i) + 56, 7);
    }
    reg(R_S0) = 10;
    update();
    const u32 per = form == 0 ? 1 : 2;  // 3-float tracks per element; form 1 adds a level track
    ASSERT_EQ(vec3s.size(), 3 * per);
    EXPECT_EQ(scalars.size(), form == 0 ? 0u : 3u);
    // Elements 0 and 1 take the first angle step and element 2 the second: 1 degree gives 182.04 +
    // 0.5, cut to 182, and 2.5 degrees gives 455.11 + 0.5, cut to 455.
    const u32 steps[] = {182, 182, 455};  // 65536 D / 360 + 0.5, truncated
    for (u32 i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const u32 n = 2 + i * (form == 0 ? 1 : 3);
      EXPECT_EQ(vec3s[per * i].track, n);
      // The angle is a 16-bit turn that wraps: 0xFFF0 + 182 ends at 166.
      EXPECT_EQ(psp_load_u16(element(i) + 58), (0xFFF0 + steps[i]) & 0xFFFF);
      EXPECT_EQ(psp_load_u16(element(i) + 56), form == 0 ? 8u : 7u);
      const f32 v[3] = {1.0f + n, 1.25f + n, 1.5f + n};
      // Form 1 also moves each element 5 units further along the camera's third row, giving 0, -5
      // and -10.
      const f32 z = 0.0f - 5.0f * i;
      for (u32 c = 0; c < 3; ++c) {
        f32 want = turned(OBJECT + 112, c, v[0], v[1], v[2]);
        if (form != 0) want = want + turned(CAMERA + 3200, c, 0.0f, 0.0f, z);
        EXPECT_EQ(slot_at(i, c), 10.0f * (c + 1) + want) << c;
      }
      EXPECT_EQ(slot_at(i, 3), 40.0f);
      if (form != 0) {
        EXPECT_EQ(vec3s[per * i + 1].track, n + 1);
        // The second track is n + 1, whose first component is 2 + n, scaled by the 2.0 at OBJECT +
        // 100. For element 0 that is 4 * 2 = 8.
        EXPECT_EQ(psp_load_float(element(i)), (2.0f + n) * 2.0f);
        EXPECT_EQ(scalars[i].track, n + 2);
        EXPECT_EQ(scalars[i].out, element(i) + 16);
        EXPECT_EQ(scalars[i].time, 4.0f);
      }
      EXPECT_FALSE(hidden(i));
    }
  }
}

TEST_F(Class12UpdateTest, RiseAndAdvanceHandlers) {
  variant_runs(9, 2, P_K1, H_RISE);
  // Here the form value serves as the angle step: 0xFFF0 + 0x30 wraps to 0x0020.
  put_element(0, 3, 0x30);
  put_element(1, 3, 0x30, false);
  psp_store_u16(element(0) + 58, 0xFFF0);
  psp_store_float(slot(0) + 20, 4.0f);
  reg(R_S0) = 10;
  update();
  EXPECT_EQ(psp_load_u16(element(0) + 58), 0x0020u);
  ASSERT_EQ(vec3s.size(), 2u);
  // Each element uses up three numbers but reads only the last two: element 0 passes over 2 and
  // reads 3 and 4, so element 1 passes over 5 and reads 6.
  EXPECT_EQ(vec3s[0].track, 3u);
  EXPECT_EQ(scalars[0].track, 4u);
  // The vec3 fake leaves -999 in f12, so a scalar lookup after it gets 4.0 only if the time is
  // loaded again.
  EXPECT_EQ(scalars[0].time, 4.0f);
  EXPECT_EQ(vec3s[0].time, 4.0f);
  EXPECT_EQ(vec3s[1].track, 6u);
  EXPECT_EQ(slot_at(0, 1), 4.5f);
  EXPECT_EQ(slot_at(0, 0), -1.0f);
  EXPECT_FALSE(hidden(0));

  variant_runs(9, 6, P_K1, H_ADVANCE);
  for (u32 i = 0; i < 6; ++i) {
    put_element(i, 3);
    psp_store_u16(element(i) + 58, 65500);
    for (u32 k = 0; k < 3; ++k) psp_store_float(slot(i) + 16 + 4 * k, 1.0f);
  }
  reg(R_S0) = 8;
  update();
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(element(i) + 58), 125u);  // 65500 + 161 wraps
    // The factor is (1.4 - 0.2i) * 2, falling from 2.8 for element 0 to 0.8 for element 5. The bit
    // patterns keep the constants exact.
    const f32 factor = (std::bit_cast<f32>(0x3FB33333u) - std::bit_cast<f32>(0x3E4CCCCDu) * i) * 2.0f;
    EXPECT_EQ(psp_load_float(element(i)), (1.0f + 2 + i) * factor);
    // The step along the object's third row is (100 - 20i) / 8, with 8 matching the lifetime in
    // S0: 12.5 for element 0 and 0 for element 5. It is added to the slot's present position, so
    // the movement builds up frame by frame.
    const f32 z = (100.0f - static_cast<f32>(i) * 20.0f) / 8.0f;
    for (u32 c = 0; c < 3; ++c) EXPECT_EQ(slot_at(i, c), 1.0f + turned(OBJECT + 112, c, 0.0f, 0.0f, z)) << c;
    EXPECT_FALSE(hidden(i));
  }
}

TEST_F(Class12UpdateTest, CameraOffsetHandler) {
  variant_runs(9, 3, P_K1, H_CAMERA);
  for (u32 i = 0; i < 3; ++i) {
    // Element 0 has form 0, elements 1 and 2 have form 1, and element 2 has no slot.
    put_element(i, 3, i == 0 ? 0 : 1, i != 2);
    psp_store_u16(element(i) + 58, 100);
    psp_store_u16(element(i) + 60, 0xFFFE);
    for (u32 k = 0; k < 3; ++k) psp_store_float(element(i) + 32 + 4 * k, 5.0f * (k + 1));
  }
  reg(R_S0) = 10;
  update();
  ASSERT_EQ(vec3s.size(), 3u);  // the element without a slot still reads its track
  EXPECT_EQ(psp_load_float(element(2)), (1.0f + 4) * 3.0f);
  // Form 0 leaves the base alone and shifts the slot 30 units along the camera's third row (1.75,
  // 2, 2.25), so x is 5 + 52.5 = 57.5.
  for (u32 c = 0; c < 3; ++c) EXPECT_EQ(slot_at(0, c), 5.0f * (c + 1) + turned(CAMERA + 3200, c, 0.0f, 0.0f, 30.0f));
  EXPECT_EQ(psp_load_u16(element(0) + 58), 100u);
  // Form 1 adds the signed step at +60, here -2, to the angle: 100 becomes 98.
  EXPECT_EQ(psp_load_u16(element(1) + 58), 98u);
  EXPECT_EQ(psp_load_float(element(1) + 36), 12.0f);  // risen by 2
  EXPECT_EQ(slot_at(1, 0), 5.0f);
  EXPECT_EQ(slot_at(1, 1), 12.0f);
  // In form 1 the slot follows the risen base with a fixed 5 added to z, and the camera is not
  // involved.
  EXPECT_EQ(slot_at(1, 2), 15.0f + 5.0f);
  EXPECT_EQ(psp_load_u16(element(2) + 58), 100u);  // no slot: no spin, no rise
  EXPECT_EQ(psp_load_float(element(2) + 36), 10.0f);
  EXPECT_FALSE(hidden(0));
  EXPECT_FALSE(hidden(1));
  EXPECT_EQ(psp_load_float(element(0)), (1.0f + 2) * 3.0f);
}

TEST_F(Class12UpdateTest, CountAboveEightIsCapped) {
  variant_runs(9, 11, P_K1, H_AT);
  for (u32 i = 0; i < 8; ++i) put_element(i, 3);
  // A ninth element would begin at 208 + 64 * 8 = 720. Its timer at +54 holds 0 and would tick to
  // 1 if the loop ran past eight.
  psp_store_u32(OBJECT + 720 + 54, 0x00050000);
  reg(R_S0) = 10;
  update();
  EXPECT_EQ(vec3s.size(), 8u);
  EXPECT_EQ(psp_load_u32(OBJECT + 720 + 54), 0x00050000u);
}

}  // namespace
