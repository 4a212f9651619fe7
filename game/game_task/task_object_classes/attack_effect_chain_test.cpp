/*
 * Runs the attack-effect chain's setup and update functions against guest memory and checks which
 * helpers they call and what they leave behind. The fixture lays out an owner, an object and its
 * tables, then puts fakes in place of helpers; these log argument registers or return and store
 * recognisable values. A test writes its starting state, calls setup() or update(), compares
 * take() with the expected calls in order, then reads segment, slot and object fields back. The
 * phase byte at object +138 picks the path under test: 0 attached, 1 and 3 released, 2
 * re-attaching.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 WORK = 0x08CC0000, MATRIX = 0x08CD0000, MATRIX37 = 0x08CD0100;
constexpr u32 SCALE_KEYS = 0x08CE1000, COLOUR_KEYS = 0x08CE2000;

using Events = std::vector<std::string>;

class AttackEffectChainTest : public TaskClassTest {
 protected:
  // Values handed out by the random16 fake, front first; once the queue is empty it returns 0.
  std::vector<u32> randoms;
  // Results for the slot allocator fake, front first. A 0 in the queue plays a failed allocation
  // between two good ones, and an empty queue or a manager other than MANAGER also yields 0.
  std::vector<u32> slots;

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, 40);
    // The byte for the owner's value 40 is negative on purpose: sound66() expects it
    // sign-extended, so 0xFD must arrive as fffffffd.
    psp_store_u8(0x089AA1C8 + 40, 0xFD);
    kind(15, 3);
    // The two kinds get different setup joints, 12 and 13, so the logged joint number shows which
    // kind's entry was read.
    psp_store_u8(START_JOINTS + 15, 12);
    psp_store_u8(START_JOINTS + 16, 13);
    // Offsets (1, 2, 3) for kind 15 and a matrix of rows (1,0,0), (0,2,0), (0,0,3), translation (10, 20, 30).
    for (u32 k : {15u, 16u}) {
      psp_store_float(EFFECT_JOINT_OFFSETS + 12 * k, 1.0f);
      psp_store_float(EFFECT_JOINT_OFFSETS + 12 * k + 4, 2.0f);
      psp_store_float(EFFECT_JOINT_OFFSETS + 12 * k + 8, 3.0f);
    }
    for (u32 m : {MATRIX, MATRIX37}) {
      psp_store_float(m + 0, 1.0f);
      psp_store_float(m + 20, 2.0f);
      psp_store_float(m + 40, 3.0f);
      psp_store_float(m + 48, 10.0f);
      psp_store_float(m + 52, 20.0f);
      psp_store_float(m + 56, 30.0f);
    }
    // Track indices are halfwords per kind, so +30 is kind 15 and +32 is kind 16. Index 2 then
    // selects the pointer at +8 of the scale tracks, and index 3 below the one at +12 of the
    // colour tracks.
    psp_store_u16(SCALE_TRACK_INDEX + 30, 2);
    psp_store_u16(SCALE_TRACK_INDEX + 32, 2);
    psp_store_u32(ATTACK_EFFECT_UPDATE_SCALE_TRACKS + 8, SCALE_KEYS);
    psp_store_u16(COLOUR_TRACK_INDEX + 30, 3);
    psp_store_u16(COLOUR_TRACK_INDEX + 32, 3);
    psp_store_u32(ATTACK_EFFECT_UPDATE_COLOUR_TRACKS + 12, COLOUR_KEYS);
    set_record(SEGMENT_DRAW_HANDLER, 0x11, 0x22, 0x33);
    // Joint 37 gets its own matrix address, so the place log tells an attached update from a
    // setup, although both matrices hold the same numbers.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = reg(R_A1) == 37 ? MATRIX37 : MATRIX;
    });
    // T1 is 0 when setup places a segment and 1 when the update does, so the frame count is
    // checked for setup only.
    fake_fn(gt::attack_effect_segment_place::address, [this] {
      if (reg(R_T1) == 0) {
        EXPECT_EQ(psp_load_u16(reg(R_A1) + 32), 0u) << "the frame count is cleared before the placing";
      }
      log("place " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + str(reg(R_T1)));
      // The x position becomes 100 plus the segment's index, which lets a test tell whose position
      // was copied: 101 can only come from segment 1.
      psp_store_float(reg(R_A1) + 16, 100.0f + static_cast<f32>(psp_load_u16(reg(R_A1))));
    });
    fake_fn(eb::random16::address, [this] {
      reg(R_V0) = 0;
      if (!randoms.empty()) {
        reg(R_V0) = randoms.front();
        randoms.erase(randoms.begin());
      }
    });
    fake_fn(gt::task_slot_alloc::address, [this] {
      reg(R_V0) = 0;
      if (!slots.empty() && reg(R_A0) == MANAGER) {
        reg(R_V0) = slots.front();
        slots.erase(slots.begin());
      }
    });
    fake_fn(gt::attack_effect_segment_respin::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log("respin " + hex(reg(R_A1)));
    });
    fake_fn(eb::game_data_lookup_entry_c::address, [this] {
      log("scale " + hex(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
      psp_store_float(reg(R_A2), guest_regs.f[12] + 0.5f);
      psp_store_float(reg(R_A2) + 4, guest_regs.f[12] + 0.25f);
      // The looked-up z must not survive: ReleasedSegmentTimers expects 1.0 in the segment's third
      // scale float, so 9.0 there would show that the update kept it.
      psp_store_float(reg(R_A2) + 8, 9.0f);
    });
    fake_fn(eb::game_data_lookup_entry_b::address, [this] {
      log("colour " + hex(reg(R_A1)) + " " + str(reg(R_A2)));
      // The time goes into the low bits of the colour, so the stored word proves which time was
      // looked up: 5 gives 0x10203005.
      psp_store_u32(reg(R_A3), 0x10203000 | reg(R_A2));
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      log("joint position " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)));
      psp_store_float(reg(R_A1), 7.0f);
    });
    fake_fn(eb::model_draw_flags::address, [this] { reg(R_V0) = reg(R_A0) == OWNER ? 0x484 : 0; });
    fake_fn(gt::actor_request_sound::address, [this] {
      log("sound " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + str(reg(R_T2)));
    });
  }
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Address of segment i; segments are 160 bytes apart from object +224. One stride before segment
  // 0 is object +64, the object's own position, which is why the place calls expect s(0) - 160 as
  // the first segment's predecessor.
  static u32 s(u32 i) { return OBJECT + 224 + 160 * i; }
  // Sets the object's kind and that kind's segment count together. The count lives in a table
  // shared by objects of the kind, so other kinds keep theirs.
  static void kind(u32 k, u32 count) {
    psp_store_u8(OBJECT + 13, k);
    psp_store_u16(RECORD_COUNTS + 2 * k, count);
  }
  static s32 s16_at(u32 a) { return static_cast<s16>(psp_load_u16(a)); }
  void setup() {
    reg(R_A0) = OBJECT;
    run(gt::attack_effect_chain_setup::address);
  }
  // Runs one frame and returns its result: 1 when the chain has ended, 0 while it goes on.
  u32 update() {
    reg(R_A0) = OBJECT;
    run(gt::attack_effect_chain_update::address);
    return reg(R_V0);
  }
  // An owner that holds the chain: active, live, in motion 1047.
  static void holding_owner() {
    psp_store_u32(OWNER + 4, 1);
    psp_store_u8(OWNER + 468, 1);
    psp_store_u16(OWNER + 804, 1047);
  }
  // Links a drawable to segment i and marks it. The 7 at slot +4 turns into 3 when the update
  // moves the drawable, and the OBJECT word at +48 sits just past the four position words, so a
  // copy that runs too long shows up.
  static void give_slot(u32 i, u32 slot) {
    psp_store_u32(s(i) + 48, slot);
    psp_store_u32(slot + 4, 7);
    psp_store_u32(slot + 48, OBJECT);
  }
  // The expected sound call: the sign-extended owner byte, the owner's draw flags 0x484 and the
  // object's position address all appear in it.
  static std::string sound66() {
    return "sound " + hex(OWNER) + " 66 fffffffd 484 0 " + hex(OBJECT + 64) + " 3";
  }
};

// Each segment is numbered, placed from the setup joint, timed and spun, and gets its drawable
// with the segment draw handler; a segment without a free slot keeps 0.
TEST_F(AttackEffectChainTest, SetupNumbersPlacesAndGivesDrawables) {
  randoms = {0x1234, 0x2345, 0x3456};
  slots = {0x08C40000, 0, 0x08C40100};
  // Stale values that setup has to overwrite: the failed allocation must store 0 over the old
  // slot, and only segment 0 may end with a nonzero spin.
  psp_store_u32(s(1) + 48, 0xDEAD);
  psp_store_u16(s(1) + 42, 0x77);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(s(i) + 76, -2.0f);
    // A nonzero frame count makes the check in the place fake meaningful, since setup must clear
    // it first and write the final count afterwards.
    psp_store_u16(s(i) + 32, 0x5555);
  }
  setup();
  EXPECT_EQ(take(), (Events{"joint " + hex(OWNER) + " 12",
                            "place " + hex(OBJECT) + " " + hex(s(0)) + " " + hex(s(0) - 160) + " " + hex(MATRIX) + " " +
                                hex(OBJECT + 352) + " 0",
                            "place " + hex(OBJECT) + " " + hex(s(1)) + " " + hex(s(0)) + " " + hex(MATRIX) + " " +
                                hex(OBJECT + 352) + " 0",
                            "place " + hex(OBJECT) + " " + hex(s(2)) + " " + hex(s(1)) + " " + hex(MATRIX) + " " +
                                hex(OBJECT + 352) + " 0"}));
  EXPECT_EQ(psp_load_u16(OBJECT + 2786), 1u);
  const u32 random[] = {0x1234, 0x2345, 0x3456};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s16_at(s(i)), static_cast<s32>(i));
    // Frame counts fall along the chain, 3, 2, 1, while release timers start at -1, -2, -3. After
    // a release the segments therefore reach 0 one frame apart, from the root outwards.
    EXPECT_EQ(s16_at(s(i) + 32), static_cast<s32>(3 - i));
    EXPECT_EQ(s16_at(s(i) + 34), -static_cast<s32>(i + 1));
    EXPECT_EQ(psp_load_u16(s(i) + 40), random[i]);
    EXPECT_EQ(psp_load_u16(s(i) + 42), i == 0 ? 182u : 0u);
    EXPECT_EQ(psp_load_float(s(i) + 44), 1.0f + 0.2f * static_cast<f32>(i));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(s(i) + 64 + 4 * k), 1.0f);
    EXPECT_EQ(psp_load_float(s(i) + 76), -2.0f);  // three scale floats only
    EXPECT_EQ(psp_load_u32(s(i) + 80), 0xFFFFFFFFu);
  }
  EXPECT_EQ(psp_load_u32(s(0) + 48), 0x08C40000u);
  EXPECT_EQ(psp_load_u32(s(1) + 48), 0u);
  EXPECT_EQ(psp_load_u32(s(2) + 48), 0x08C40100u);
  // The drawable stores the segment's index, not a count of successful allocations, so the second
  // slot handed out carries 2.
  for (const auto& [slot, index] : {std::pair{0x08C40000u, 0u}, std::pair{0x08C40100u, 2u}}) {
    EXPECT_EQ(psp_load_u32(slot + 16), index);
    EXPECT_EQ(psp_load_u32(slot + 48), OBJECT);
    EXPECT_EQ(psp_load_u32(slot + 52), 0x11u);
    EXPECT_EQ(psp_load_u32(slot + 56), 0x22u);
    EXPECT_EQ(psp_load_u32(slot + 60), 0x33u);
  }
}

// An all-zero draw-handler record leaves the slot's target and handler alone; a count of 0 sets
// up no segment.
TEST_F(AttackEffectChainTest, SetupWithoutHandlerOrSegments) {
  set_record(SEGMENT_DRAW_HANDLER, 0, 0, 0);
  slots = {0x08C40000};
  psp_store_u32(0x08C40000 + 52, 0x99);
  kind(16, 1);
  setup();
  EXPECT_EQ(psp_load_u32(0x08C40000 + 16), 0u);
  EXPECT_EQ(psp_load_u32(0x08C40000 + 48), 0u);
  EXPECT_EQ(psp_load_u32(0x08C40000 + 52), 0x99u);
  take();
  kind(16, 0);
  psp_store_u16(s(0) + 34, 0x4444);
  // With no segments the setup joint is still looked up, but the marker in segment 0's release
  // timer must stay.
  setup();
  EXPECT_EQ(take(), (Events{"joint " + hex(OWNER) + " 13"}));
  EXPECT_EQ(psp_load_u16(s(0) + 34), 0x4444u);
  EXPECT_EQ(psp_load_u16(OBJECT + 2786), 1u);
}

// Attached: the attach point follows joint 37, every segment is re-laid with the update flag and
// spun, the object sits on the last segment, the drawables follow; sound 66 every tenth frame.
TEST_F(AttackEffectChainTest, AttachedChainFollowsTheJoint) {
  holding_owner();
  kind(15, 2);
  give_slot(0, 0x08C40000);
  psp_store_u16(s(0) + 40, 0xFFF0);
  psp_store_u16(s(0) + 42, 0x20);
  psp_store_u16(s(1) + 40, 5);
  // The spin 0xFFFF acts as -1 in 16-bit arithmetic, so three updates take the phase from 5 to 2.
  psp_store_u16(s(1) + 42, 0xFFFF);
  psp_store_u16(s(1) + 0, 1);
  psp_store_u16(s(0) + 32, 4);
  psp_store_u16(s(1) + 34, 0xFFFE);
  psp_store_float(s(1) + 24, 3.5f);
  // The age is read as signed: 0xFFF6 is -10, a multiple of ten, and plays the sound, whereas
  // unsigned 65526 would not. The three passes run on the same segments, so the phases and frame
  // counts checked below have advanced three times.
  for (const auto& [age, sounds] : {std::pair{20u, true}, std::pair{21u, false}, std::pair{0xFFF6u, true}}) {
    SCOPED_TRACE(age);
    psp_store_u16(OBJECT + 194, age);
    EXPECT_EQ(update(), 0u);
    Events want{"joint " + hex(OWNER) + " 37",
                "place " + hex(OBJECT) + " " + hex(s(0)) + " " + hex(s(0) - 160) + " " + hex(MATRIX37) + " " +
                    hex(OBJECT + 352) + " 1",
                "place " + hex(OBJECT) + " " + hex(s(1)) + " " + hex(s(0)) + " " + hex(MATRIX37) + " " +
                    hex(OBJECT + 352) + " 1"};
    if (sounds) want.push_back(sound66());
    EXPECT_EQ(take(), want);
  }
  // (10 + 1, 20 + 2 * 2, 30 + 3 * 3)
  EXPECT_EQ(psp_load_float(OBJECT + 80), 11.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 84), 24.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 88), 39.0f);
  EXPECT_EQ(psp_load_u16(s(0) + 40), 0x50u);  // 0xFFF0 + 3 * 0x20, wrapped
  EXPECT_EQ(psp_load_u16(s(1) + 40), 2u);
  EXPECT_EQ(s16_at(s(0) + 32), 7);
  EXPECT_EQ(s16_at(s(1) + 34), -2);  // the release timer waits while attached
  EXPECT_EQ(psp_load_float(OBJECT + 64), 101.0f);
  // The place fake writes x only, so 3.5 must have come from segment 1's own z, showing that the
  // copy covers more than one word.
  EXPECT_EQ(psp_load_float(OBJECT + 72), 3.5f);
  EXPECT_EQ(psp_load_float(0x08C40000 + 32), 100.0f);
  EXPECT_EQ(psp_load_u32(0x08C40000 + 4), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
}

// Any failed hold condition releases the chain: the root goes to its rest point, the phase
// becomes 1, hits stop, and the same frame's loop already runs as released.
TEST_F(AttackEffectChainTest, ReleaseConditions) {
  // The age limit is exclusive, 299 holds and 300 releases, and it compares signed, so 0x8000
  // still holds.
  const struct {
    const char* name;
    u32 flags, mode, motion, age;
    bool held;
  } cases[] = {
      {"held", 1, 1, 1047, 299, true},   {"other motion held", 1, 2, 1050, 0, true},
      {"inactive", 0, 1, 1047, 1, false}, {"retired", 1, 3, 1047, 1, false},
      {"motion", 1, 1, 1048, 1, false},   {"age 300", 1, 1, 1047, 300, false},
      {"negative age", 1, 1, 1047, 0x8000, true},
  };
  kind(15, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra bit 0x100 stays set in the inactive case too, so only bit 0 may decide whether the
    // owner is active.
    psp_store_u32(OWNER + 4, c.flags | 0x100);
    psp_store_u8(OWNER + 468, c.mode);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u16(OBJECT + 194, c.age);
    psp_store_u8(OBJECT + 138, 0);
    psp_store_u8(OBJECT + 20, 1);
    // A nonzero start shows that a release resets the count of released frames and that a held
    // chain leaves it alone.
    psp_store_u16(OBJECT + 2784, 9);
    psp_store_u16(s(0) + 34, 0xFFFE);
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(s(0) + 96 + 4 * k, 50.0f + static_cast<f32>(k));
      psp_store_float(s(0) + 16 + 4 * k, 0.0f);
    }
    EXPECT_EQ(update(), 0u);
    const Events got = take();
    if (c.held) {
      EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 1u);
      EXPECT_EQ(psp_load_u16(OBJECT + 2784), 9u);
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got[0], "joint " + hex(OWNER) + " 37");
    } else {
      EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
      EXPECT_EQ(psp_load_u16(OBJECT + 2784), 0u);
      // The timer goes from -2 to -1 here, still waiting, so a release frame makes no joint,
      // respin, track or sound call.
      EXPECT_EQ(got, Events{});
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(s(0) + 16 + 4 * k), 50.0f + static_cast<f32>(k));
      EXPECT_EQ(s16_at(s(0) + 34), -1);  // counted as released already
    }
  }
}

// Released: the frames since release end the chain at 38 (kind 15) or 46 (kind 16) before any
// segment work.
TEST_F(AttackEffectChainTest, ReleasedChainRunsItsCourse) {
  // The counter rises before it is compared, so 37 becomes 38 and ends kind 15. It is signed:
  // 0xFFF0 becomes -15 and the chain goes on.
  const struct {
    u32 kind, before;
    bool done;
  } cases[] = {{15, 36, false}, {15, 37, true}, {16, 37, false}, {16, 44, false}, {16, 45, true}, {15, 0xFFF0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.before);
    kind(c.kind, 1);
    psp_store_u8(OBJECT + 138, 1);
    psp_store_u16(OBJECT + 2784, c.before);
    // A timer already past 30 keeps the segment silent, so the log stays empty and only the
    // counters show whether the loop ran.
    psp_store_u16(s(0) + 34, 100);
    psp_store_u16(s(0) + 32, 0);
    EXPECT_EQ(update(), c.done ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 2784), (c.before + 1) & 0xFFFF);
    // On the ending frame the segment's frame count and timer stay put, although the chain's own
    // counter has still advanced.
    EXPECT_EQ(s16_at(s(0) + 32), c.done ? 0 : 1);
    EXPECT_EQ(s16_at(s(0) + 34), c.done ? 100 : 101);
  }
  EXPECT_EQ(take(), Events{});
}

// A released segment's timer: negative moves only the drawable, 0 respins and animates, 1 to
// 29 animate, 30 and more leave it. Phase 3 behaves as released.
TEST_F(AttackEffectChainTest, ReleasedSegmentTimers) {
  // Each row gives the timer before the update, which adds one first: -1 is handled as 0 and
  // respins, 28 as 29 and still animates, 29 as 30 and is left alone.
  const struct {
    u32 phase;
    s32 before;
    bool respin, animate, moves;
  } cases[] = {
      {1, -3, false, false, true}, {1, -1, true, true, true},  {1, 0, false, true, true},
      {1, 28, false, true, true},  {1, 29, false, false, false}, {1, 40, false, false, false},
      {3, -1, true, true, true},   {3, 29, false, false, false},
  };
  kind(15, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.phase) + " " + std::to_string(c.before));
    psp_store_u8(OBJECT + 138, c.phase);
    psp_store_u16(OBJECT + 2784, 0);
    give_slot(0, 0x08C40000);
    psp_store_float(0x08C40000 + 32, -1.0f);
    psp_store_u16(s(0) + 34, static_cast<u32>(c.before));
    psp_store_float(s(0) + 16, 4.0f);
    psp_store_float(s(0) + 20, 10.0f);
    psp_store_float(s(0) + 72, 0.0f);
    EXPECT_EQ(update(), 0u);
    const s32 t = c.before + 1;
    Events want;
    if (c.respin) want.push_back("respin " + hex(s(0)));
    if (c.animate) {
      want.push_back("scale " + hex(SCALE_KEYS) + " " + std::to_string(static_cast<f32>(t)));
      want.push_back("colour " + hex(COLOUR_KEYS) + " " + str(static_cast<u32>(t)));
    }
    EXPECT_EQ(take(), want);
    EXPECT_EQ(s16_at(s(0) + 34), t);
    // An animated frame also raises the segment by 2 in y, from 10 to 12.
    EXPECT_EQ(psp_load_float(s(0) + 20), c.animate ? 12.0f : 10.0f);
    if (c.animate) {
      EXPECT_EQ(psp_load_float(s(0) + 64), static_cast<f32>(t) + 0.5f);
      EXPECT_EQ(psp_load_float(s(0) + 68), static_cast<f32>(t) + 0.25f);
      EXPECT_EQ(psp_load_float(s(0) + 72), 1.0f);
      EXPECT_EQ(psp_load_u32(s(0) + 80), 0x10203000u | static_cast<u32>(t));
    }
    EXPECT_EQ(psp_load_float(0x08C40000 + 32), c.moves ? 4.0f : -1.0f);
    EXPECT_EQ(psp_load_u32(0x08C40000 + 4), c.moves ? 3u : 7u);
    EXPECT_EQ(psp_load_u32(0x08C40000 + 48), OBJECT);  // four words of position only
  }
}

// Re-attaching: a segment whose turn comes goes back to joint 37 (animated from the next frame
// on), unless re-attaching is no longer allowed or the owner is gone for good.
TEST_F(AttackEffectChainTest, ReattachingSegments) {
  // The owner counts as gone only when it is both inactive and in mode 3; either alone still lets
  // the segment return. When the return is refused, the timer jumps from -1 straight to 30, past
  // the animated range, and the re-attach flag ends at 0.
  const struct {
    const char* name;
    u32 reattach, flags, mode;
    s32 before;
    bool joint, animate;
    s32 after;
    u32 reattach_after;
  } cases[] = {
      {"turn", 1, 1, 1, -1, true, false, 0, 1},
      {"inactive but live", 1, 0, 1, -1, true, false, 0, 1},
      {"active but retired", 1, 1, 3, -1, true, false, 0, 1},
      {"gone", 1, 0, 3, -1, false, false, 30, 0},
      {"not allowed", 0, 1, 1, -1, false, false, 30, 0},
      {"waiting", 1, 1, 1, -3, false, false, -2, 1},
      {"animating", 1, 1, 1, 0, false, true, 1, 1},
      {"last frame", 1, 1, 1, 28, false, true, 29, 1},
      {"done", 1, 1, 1, 29, false, false, 30, 1},
  };
  kind(16, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    psp_store_u8(OBJECT + 138, 2);
    psp_store_u16(OBJECT + 2786, c.reattach);
    psp_store_u32(OWNER + 4, c.flags);
    psp_store_u8(OWNER + 468, c.mode);
    give_slot(0, 0x08C40000);
    psp_store_float(0x08C40000 + 32, -1.0f);
    psp_store_u16(s(0) + 34, static_cast<u32>(c.before));
    psp_store_float(s(0) + 16, 4.0f);
    EXPECT_EQ(update(), 0u);
    Events want;
    // The joint's position is written straight into the segment's position at +16, not through the
    // attach matrix.
    if (c.joint) want.push_back("joint position " + hex(OWNER) + " " + hex(s(0) + 16) + " 37");
    if (c.animate) {
      want.push_back("scale " + hex(SCALE_KEYS) + " " + std::to_string(static_cast<f32>(c.after)));
      want.push_back("colour " + hex(COLOUR_KEYS) + " " + str(static_cast<u32>(c.after)));
    }
    EXPECT_EQ(take(), want);
    EXPECT_EQ(s16_at(s(0) + 34), c.after);
    EXPECT_EQ(psp_load_u16(OBJECT + 2786), c.reattach_after);
    EXPECT_EQ(psp_load_float(s(0) + 16), c.joint ? 7.0f : 4.0f);
    // Here the drawable follows on animated frames only. A waiting segment leaves it in place,
    // unlike in the released phases, where a negative timer still moves it.
    EXPECT_EQ(psp_load_float(0x08C40000 + 32), c.animate ? 4.0f : -1.0f);
  }
}

// No segments: the attached chain plays no sound; a segment without a drawable is animated all
// the same.
TEST_F(AttackEffectChainTest, EmptyChainAndMissingDrawables) {
  holding_owner();
  kind(15, 0);
  // Age 10 would be a sound frame, so the silence below is due to the zero count and not to the
  // age.
  psp_store_u16(OBJECT + 194, 10);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(take(), (Events{"joint " + hex(OWNER) + " 37"}));
  kind(15, 1);
  psp_store_u8(OBJECT + 138, 1);
  psp_store_u32(s(0) + 48, 0);
  // The timer goes from 4 to 5, inside the animated range, so y still rises from 1 to 3 with no
  // slot to move.
  psp_store_u16(s(0) + 34, 4);
  psp_store_float(s(0) + 20, 1.0f);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(psp_load_float(s(0) + 20), 3.0f);
}

}  // namespace
