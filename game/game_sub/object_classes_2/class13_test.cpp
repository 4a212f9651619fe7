// The class-0x13 joint billboard: spawners, start, update, drawing and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08D70000, CAMERA = 0x08D80000, RENDER = 0x08D90000, GE_LIST = 0x08DA0000;
constexpr u32 JOINT_MATRIX = 0x08DB0000, KIND_OFFSET = 0x08DB1000, TIMED_OFFSET = 0x08DB2000, GATE = 0x08DB3000;
constexpr u32 MODEL = 0x08DC0000, DRAW_RECORD = 0x08DC1000;

class Class13Test : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x09CFB898, GATE);
    // Three rows of three floats, 16 bytes apart, leaving each row's fourth float unwritten. For k
    // = 5 the value 3.0 goes to row 1, column 2, at offset 24. Distinct values make a swapped row
    // or column show up.
    for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 16 * (k / 3) + 4 * (k % 3), 0.5f * (k + 1));
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT_MATRIX + 4 * k, 0.25f * (k + 1));
    psp_store_u8(OWNER + 488, 6);
    // The owner's kind byte, 6, selects entry 6 of this pointer table, so following the owner uses
    // the offset (1, 2, 3).
    psp_store_u32(0x09CEEF90 + 4 * 6, KIND_OFFSET);
    for (u32 k = 0; k < 3; ++k) psp_store_float(KIND_OFFSET + 4 * k, 1.0f + k);
    psp_store_u32(0x09CEF108, TIMED_OFFSET);
    for (u32 k = 0; k < 3; ++k) psp_store_float(TIMED_OFFSET + 4 * k, -2.0f - k);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u32(OBJECT + 72, 1);
    // As a signed halfword this is -14. The joint fakes expect 0xFFFFFFF2, which fails if the
    // joint number is loaded without sign extension.
    psp_store_u16(OBJECT + 58, 0xFFF2);
    // Each three-word state record gets its own number range, so the first word names the state:
    // record n starts at 0x6000 + 0x100 * n. The gate record, n = 6, therefore reads 0x6600.
    // Reordering this list changes the numbers the tests expect.
    const u32 recs[] = {STATE_QUEUED, STATE_START_HIDDEN, CLASS13_STATE_RUN, STATE_HIDE_REQUEST, STATE_OWNER_CLOSING, STATE_OWNER_ACTION, STATE_GATE, CLASS13_STATE_TIMED_OUT};
    for (u32 n = 0; n < 8; ++n) {
      for (u32 i = 0; i < 3; ++i) psp_store_u32(recs[n] + 4 * i, 0x6000 + 0x100 * n + i);
    }
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFF2u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f * (k + 1));
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 0xFFFFFFF2u);
      reg(R_V0) = JOINT_MATRIX;
    });
    // Reads the word back from guest memory, so a test picks the gate value by storing it at GATE
    // + 108.
    fake_fn(gs::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), GATE);
      reg(R_V0) = psp_load_u32(GATE + 108);
    });
    // Logs the track and the time, which arrives in f12, then writes (0.5, 1.0, 1.5) for every
    // track. Tests tell tracks apart by the log, not by the result.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      lookups.push_back({reg(R_A1), guest_regs.f[12]});
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, 0.5f * (k + 1));
    });
  }
  struct Lookup {
    u32 track;
    f32 time;
  };
  // Sets only a0 and a1; a test that needs a2 must load it before each call.
  void run_with(u32 address, u32 a0 = OBJECT, u32 a1 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    run(address);
  }
  // Writes all three words of the object's state. The base 0x7700 matches none of the fixture's
  // records, so finding it afterwards proves that no transition took place.
  static void set_state(u32 base) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 76 + 4 * i, base + i);
  }
  static u32 state() { return psp_load_u32(OBJECT + 76); }
  static bool drawn() { return (psp_load_u32(OBJECT + 72) & 0x10) != 0; }
  static f32 slot_at(u32 c) { return psp_load_float(SLOTS + 16 + 4 * c); }
  std::vector<Lookup> lookups;
  std::vector<f32> matrix;
};

TEST_F(Class13Test, Spawners) {
  u32 made = 0;
  bool full = false;
  // Hands out objects 0x100 apart, or 0 while full is set, to imitate an exhausted pool.
  fake_fn(gs::new_managed_class13::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    reg(R_V0) = full ? 0 : OBJECT + 0x100 * made;
    if (!full) ++made;
  });
  fake_fn(gs::managed_object_init::address, [] {});
  for (u32 fn : {u32{gs::managed_object_spawn_class_a::address}, u32{gs::managed_object_spawn_class_a_timed::address}}) {
    SCOPED_TRACE(fn);
    made = 0;
    psp_store_u32(MANAGER + 0x19030, 0);
    psp_store_u32(MANAGER + 0x19034, 0);
    reg(R_A2) = 0x102;
    // A null owner must be turned away before anything is allocated, hence the count of 0.
    run_with(fn, 0, 5);
    EXPECT_EQ(made, 0u);
    // With an owner but no free object, the manager's count must stay at 0.
    full = true;
    reg(R_A2) = 0x102;
    run_with(fn, OWNER, 5);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 0u);
    full = false;
    for (u32 n = 0; n < 2; ++n) {
      reg(R_A2) = 0x102;
      // The arguments are wider than their fields: 0x10005 must be stored as the halfword 5, and
      // 0x102 in a2 as the variant byte 2.
      run_with(fn, OWNER, 0x10005);
    }
    // The second spawn must append to a doubly linked list: +4 points back to the first object, +8
    // of the first points forward, and the manager keeps the tail and the count.
    const u32 first = OBJECT, second = OBJECT + 0x100;
    EXPECT_EQ(psp_load_u8(second + 36), 2u);
    // Byte +43 is the one field here that differs between the spawners: 1 makes the update follow
    // the owner's state bytes, 0 makes it run on the timer.
    EXPECT_EQ(psp_load_u8(second + 43), fn == gs::managed_object_spawn_class_a::address ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(second + 58), 5u);
    EXPECT_EQ(psp_load_u32(second + 12), OWNER);
    EXPECT_EQ(psp_load_u32(second + 4), first);
    EXPECT_EQ(psp_load_u32(first + 8), second);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), second);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 2u);
  }
}

TEST_F(Class13Test, StartByVariant) {
  struct Case {
    u32 variant, look, timer;
  };
  // Variant 3 has no setup of its own, so it must keep the look 7 and timer 9 stored before the
  // call; the other rows must overwrite both.
  const Case CASES[] = {{0, 0, 15}, {1, 3, 0}, {2, 2, 0}, {3, 7, 9}};
  slot_result = SLOTS;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OBJECT + 41, 7);
    psp_store_u16(OBJECT + 56, 9);
    // A non-zero filler, so the 0 expected below must have been written by the start.
    psp_store_u8(SLOTS + 32, 0x55);
    set_state(0x7700);
    run_with(gs::class13_start::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.look);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.timer);
    EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOTS);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
    EXPECT_EQ(psp_load_u8(SLOTS + 32), 0u);
    EXPECT_EQ(psp_load_u32(SLOTS + 36), OBJECT);
    EXPECT_EQ(state(), 0x6200u);
  }
  EXPECT_EQ(slot_requests().back().tag, 0x13u);
  EXPECT_EQ(slot_requests().back().table, 0u);
  // No slot; and a hide request before the start takes no slot at all.
  slot_result = 0;
  // The loop left 1 here, so it is cleared to show that a start without a slot does not set it.
  psp_store_u8(OBJECT + 65, 0);
  run_with(gs::class13_start::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  const size_t requests = slot_requests().size();
  // Bit 2 on top of bit 1 is the hide request. The start must then enter the hidden state and
  // leave the number of slot requests unchanged.
  psp_store_u32(OBJECT + 72, 3);
  set_state(0x7700);
  run_with(gs::class13_start::address);
  EXPECT_EQ(slot_requests().size(), requests);
  EXPECT_EQ(state(), 0x6100u);
}

TEST_F(Class13Test, FiveReasonsToHide) {
  psp_store_u32(OBJECT + 68, SLOTS);
  struct Case {
    u32 flags;
    u8 mode, action, follow, variant;
    u32 game_flags, gate;
    u32 record;  // 0: not hidden
  };
  // Rows run in order of priority. The first meets every condition and gives 0x6300; the next ones
  // drop the winning condition to reveal the one below. Action 3 counts only when follow is 1, so
  // row four falls through to the gate. The gate needs variant 2 and game flag 1 here, and a value
  // of at least 3: 3 hides and 2 does not. 0xFFFFFFFF does not hide either, so the comparison is
  // signed.
  const Case CASES[] = {
      {0x03, 2, 3, 1, 2, 1, 5, 0x6300}, {0x01, 2, 3, 1, 2, 1, 5, 0x6400}, {0x01, 1, 3, 1, 2, 1, 5, 0x6500},
      {0x01, 1, 3, 0, 2, 1, 5, 0x6600}, {0x01, 1, 0, 1, 2, 1, 3, 0x6600}, {0x01, 1, 0, 1, 2, 1, 2, 0},
      {0x01, 1, 0, 1, 2, 0, 5, 0},      {0x01, 1, 0, 1, 1, 1, 5, 0},      {0x01, 1, 0, 1, 2, 1, 0xFFFFFFFF, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.flags << " " << int{c.mode} << " " << int{c.action} << " "
                                      << int{c.follow} << " " << c.gate);
    // The drawn bit starts set, so a hiding case has to clear it actively.
    psp_store_u32(OBJECT + 72, c.flags | 0x10);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u8(OWNER + 664, c.action);
    psp_store_u8(OBJECT + 43, c.follow);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u32(GAME_STATE + 0x6AF14, c.game_flags);
    psp_store_u32(GATE + 108, c.gate);
    psp_store_u8(OWNER + 1298, 1);
    psp_store_u16(OBJECT + 56, 0);
    set_state(0x7700);
    psp_store_u32(SLOTS + 4, 0);
    run_with(gs::class13_update::address);
    EXPECT_EQ(drawn(), c.record == 0);
    EXPECT_EQ(state(), c.record == 0 ? 0x7700u : c.record);
    if (c.record != 0) {
      EXPECT_EQ(psp_load_u32(SLOTS + 4), 0u);  // the slot is left alone
    }
  }
}

TEST_F(Class13Test, FollowingTheOwnersStateBytes) {
  psp_store_u32(OBJECT + 68, SLOTS);
  psp_store_u8(OBJECT + 43, 1);
  // Both owner bytes are set to test precedence: +1298 gives look 2, while +1402 alone gives look
  // 1.
  psp_store_u8(OWNER + 1298, 1);
  psp_store_u8(OWNER + 1402, 1);
  psp_store_u16(OBJECT + 56, 33);
  psp_store_float(SLOTS + 28, -7.0f);
  run_with(gs::class13_update::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 2u);  // +1298 wins
  EXPECT_EQ(slot_at(3), -7.0f);             // the slot's fourth float is not written
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(psp_load_u32(SLOTS + 4) & 4, 0u);
  // Expected place: the kind's offset plus a base, turned by the joint matrix's rows, plus the
  // joint's point. With a zero base, x is 1 * 0.25 + 2 * 1.25 + 3 * 2.25 = 9.5, giving 109.5. The
  // comparison is exact, so the sum keeps this grouping.
  const auto placed = [](f32 bx, f32 by, f32 bz) {
    const f32 v[3] = {bx + 1.0f, by + 2.0f, bz + 3.0f};
    for (u32 c = 0; c < 3; ++c) {
      const f32 r = (v[0] * psp_load_float(JOINT_MATRIX + 4 * c) + v[1] * psp_load_float(JOINT_MATRIX + 16 + 4 * c)) +
                    v[2] * psp_load_float(JOINT_MATRIX + 32 + 4 * c);
      EXPECT_EQ(slot_at(c), 100.0f * (c + 1) + r) << c;
    }
  };
  placed(0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(lookups.empty());
  psp_store_u8(OWNER + 1298, 0);
  run_with(gs::class13_update::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  // The after-phase: the offset track at the timer, held at 15.
  psp_store_u8(OWNER + 1402, 0);
  // The timer starts at 0 and advances before the lookup, so the first update asks for time 1. The
  // lookup time stops at 15 while the timer itself runs on to 60.
  for (u32 t = 1; t <= 60; ++t) {
    lookups.clear();
    run_with(gs::class13_update::address);
    ASSERT_EQ(lookups.size(), 1u) << t;
    EXPECT_EQ(lookups[0].track, AFTER_OFFSET_TRACK);
    EXPECT_EQ(lookups[0].time, static_cast<f32>(t < 15 ? t : 15)) << t;
  }
  // The looked-up (0.5, 1.0, 1.5) is added to the kind's offset before the turn, making (1.5, 3,
  // 4.5) and an x of 114.25.
  placed(0.5f, 1.0f, 1.5f);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  // Cleared so that bit 4, which keeps the slot from being drawn, must come from the next update.
  psp_store_u32(SLOTS + 4, 0);
  run_with(gs::class13_update::address);  // 61: timer 60, look 0, not placed
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 60u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_NE(psp_load_u32(SLOTS + 4) & 4, 0u);
  // Look 0 stays hidden, its timer held at 60.
  lookups.clear();
  psp_store_u16(OBJECT + 56, 7);
  run_with(gs::class13_update::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 60u);
  EXPECT_TRUE(lookups.empty());
  EXPECT_NE(psp_load_u32(SLOTS + 4) & 4, 0u);
}

TEST_F(Class13Test, TimedBillboardAlongTheCamera) {
  psp_store_u32(OBJECT + 68, SLOTS);
  psp_store_u8(OBJECT + 43, 0);
  // One step below the limit: this update reaches 60 and still draws, and only the following one
  // times out.
  psp_store_u16(OBJECT + 56, 59);
  run_with(gs::class13_update::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 60u);
  EXPECT_TRUE(drawn());
  for (u32 c = 0; c < 3; ++c) {
    const u32 cam = CAMERA + 3200;
    // The timed offset (-2, -3, -4) is turned by the camera's rows instead of the joint's matrix.
    // For x that is -1 - 6 - 14 = -21, so the slot lands at 79.
    const f32 r = (-2.0f * psp_load_float(cam + 4 * c) + -3.0f * psp_load_float(cam + 16 + 4 * c)) +
                  -4.0f * psp_load_float(cam + 32 + 4 * c);
    EXPECT_EQ(slot_at(c), 100.0f * (c + 1) + r) << c;
  }
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), 0u);
  set_state(0x7700);
  run_with(gs::class13_update::address);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state(), 0x6700u);
  // Without a slot nothing is placed, the logic runs.
  psp_store_u32(OBJECT + 68, 0);
  psp_store_u16(OBJECT + 56, 3);
  psp_store_u32(OBJECT + 72, 1);
  run_with(gs::class13_update::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 4u);
}

TEST_F(Class13Test, DrawOnlyWhileQueued) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A3), SLOTS + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  // Returns 1 if any of the three words differ, so the draw's state test depends on the whole
  // record.
  fake_fn(eb::member_pointer_differs::address, [this] {
    u32 d = 0;
    for (u32 i = 0; i < 12; i += 4) d |= psp_load_u32(reg(R_A0) + i) != psp_load_u32(reg(R_A1) + i) ? 1 : 0;
    reg(R_V0) = d;
  });
  struct Case {
    u32 state, slot, flags;
    bool queued;
  };
  // Only the first row may queue: the others have a different state, slot flag 4 set, or no slot.
  const Case CASES[] = {{0x6000, SLOTS, 0, true}, {0x6200, SLOTS, 0, false}, {0x6000, SLOTS, 4, false}, {0x6000, 0, 0, false}};
  for (const Case& c : CASES) {
    queued.clear();
    set_state(c.state);
    psp_store_u32(OBJECT + 68, c.slot);
    psp_store_u32(SLOTS + 4, c.flags);
    run_with(gs::class13_draw::address);
    EXPECT_EQ(queued.size(), c.queued ? 1u : 0u);
  }
  // The first word still reads 0x6000 from the last case, so a check of that word alone would
  // wrongly queue the object.
  psp_store_u32(OBJECT + 76 + 8, 0x1234);  // one word differs
  psp_store_u32(OBJECT + 68, SLOTS);
  psp_store_u32(SLOTS + 4, 0);
  queued.clear();
  run_with(gs::class13_draw::address);
  EXPECT_TRUE(queued.empty());
}

TEST_F(Class13Test, SlotDrawFacesTheCameraScaledByTheVariantsTrack) {
  u32 in_area = 1;
  fake_fn(eb::actor_id666_matches_record::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = in_area;
  });
  std::vector<u32> calls_seen;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    // Copied during the call, because the matrix is passed by address and is checked only after
    // the draw has returned.
    matrix.clear();
    for (u32 k = 0; k < 16; ++k) matrix.push_back(psp_load_float(reg(R_A0) + 4 * k));
    calls_seen.push_back(1);
  });
  fake_fn(eb::model_part_alpha_set::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0x1203u);
    EXPECT_EQ(reg(R_A2), 255u);
    calls_seen.push_back(2);
  });
  fake_fn(eb::model_part_color2_set::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0x1203u);
    EXPECT_EQ(reg(R_A2), 255u);
    EXPECT_EQ(reg(R_A3), 255u);
    EXPECT_EQ(reg(R_T0), 255u);
    calls_seen.push_back(3);
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), DRAW_RECORD);
    EXPECT_EQ(reg(R_A3), 0x03u);
    // The first list word must be in place before the model is drawn; the second, at +4, is
    // checked after the draw returns.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF0006u);
    calls_seen.push_back(4);
  });
  psp_store_u8(OBJECT + 41, 2);
  // Look 2 selects the third halfword of this table, and that value must reach both part setters.
  psp_store_u16(0x09CEF2C0 + 4, 0x1203);
  for (u32 k = 0; k < 4; ++k) psp_store_float(SLOTS + 16 + 4 * k, 7.0f + k);
  struct Case {
    u32 variant;
    u16 timer;
    u32 track;
    f32 time, factor;
  };
  // Variant 0 holds its lookup time at 15, so timer 20 asks for 15 and timer 3 for 3, and it
  // enlarges the result by 1.5. The other two variants pass 20 through unscaled.
  const Case CASES[] = {{0, 20, SCALE0_TRACK, 15.0f, 1.5f}, {0, 3, SCALE0_TRACK, 3.0f, 1.5f}, {2, 20, SCALE2_TRACK, 20.0f, 1.0f},
                        {1, 20, CLASS13_SCALE_TRACK, 20.0f, 1.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.variant << " " << c.timer);
    lookups.clear();
    calls_seen.clear();
    // Each draw advances the list pointer by 8, so it is rewound for every case.
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u16(OBJECT + 56, c.timer);
    run_with(gs::class13_slot_draw::address, OBJECT, SLOTS);
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].track, c.track);
    EXPECT_EQ(lookups[0].time, c.time);
    EXPECT_EQ(calls_seen, (std::vector<u32>{1, 2, 3, 4}));
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 3; ++k) {
        // Each camera row is scaled by its own component of the looked-up vector. For variant 0,
        // row 1, column 2 gives 3.0 * (1.0 * 1.5) = 4.5.
        EXPECT_EQ(matrix[4 * r + k], psp_load_float(CAMERA + 3200 + 16 * r + 4 * k) * (0.5f * (r + 1) * c.factor)) << r << k;
      }
      EXPECT_EQ(matrix[4 * r + 3], 0.0f);
    }
    EXPECT_EQ(matrix[12], 7.0f);
    EXPECT_EQ(matrix[14], 9.0f);
    // The slot's fourth float is 10, so a 1 here shows that only its position is copied into the
    // last row.
    EXPECT_EQ(matrix[15], 1.0f);
    EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST + 8);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xDBFF8007u);
  }
  // The low byte is zero, so the answer must be read as a byte: 0x100 counts as no, and nothing is
  // looked up or drawn.
  in_area = 0x100;
  lookups.clear();
  calls_seen.clear();
  run_with(gs::class13_slot_draw::address, OBJECT, SLOTS);
  EXPECT_TRUE(lookups.empty());
  EXPECT_TRUE(calls_seen.empty());
}

TEST_F(Class13Test, Destructor) {
  u32 deletes = 0, destructs = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    // The object's first word must already hold this value when the base destructor runs.
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDE68u);
    EXPECT_EQ(reg(R_A1), 0u);
    ++destructs;
  });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  // A null object returns 0. The totals of 1 checked at the end also prove that this call reached
  // neither the base destructor nor the delete.
  run_with(gs::class13_destruct::address, 0, 1);
  EXPECT_EQ(reg(R_V0), 0u);
  run_with(gs::class13_destruct::address, OBJECT, 1);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(destructs, 1u);
  EXPECT_EQ(deletes, 1u);
}

}  // namespace
