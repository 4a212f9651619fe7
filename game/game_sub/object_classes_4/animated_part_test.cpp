// The animated part: its initialiser, the start state's cycle, position and area sound by area,
// the running state's cycle, sway, travel and sound upkeep, the silence and hide rules, the
// queueing and the destructor's sound stop.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/object_classes_4/animated_part.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the part's functions one at a time on a record in emulated memory, with the sound,
// game-state and vector calls replaced by fakes. The fakes check the arguments that stay the same,
// answer from kind_switch and playing, and count in stops and slot_calls. A test sets those
// members and the record's fields, runs one function, then compares the record, the counters and
// the call log. The counters build up over runs, so tests that loop over cases reset them or take
// differences.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 START = 0x08D10000;
constexpr u32 END = 0x08D10040;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GAME_STATE = 0x08D50000;
constexpr u32 AREA_MANAGER = 0x08DA0000;
constexpr u32 SOUND_MANAGER = 0x08DB0000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class AnimatedPartTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word carries its own offset, so a field that a function leaves alone can be recognised:
    // the sound word at +96 reads 0x77770060.
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(RECORD + AREA_ANIMATED_PART_START_POINT, START);
    psp_store_u32(RECORD + AREA_ANIMATED_PART_END_POINT, END);
    // The fourth values differ, 40 and 0, so the tests can tell whether a function copies, clears
    // or interpolates that component.
    const f32 start[4] = {10, 20, 30, 40}, end[4] = {110, -180, 30, 0};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(START + 4 * i, start[i]);
      psp_store_float(END + 4 * i, end[i]);
    }
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = kind_switch;
    });
    // The sound id in a2 and the distance in t3 vary by area, so they are left to the call log.
    // The answer 0x5A5A is the value the start state must store in the record's sound word.
    fake_logged(eb::area_sound_keep::address, "", [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 128u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), RECORD + AREA_ANIMATED_PART_POSITION);
      reg(R_V0) = 0x5A5A;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 128u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      ++stops;
    });
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 128u);
      EXPECT_EQ(reg(R_A3), 0u);
      reg(R_V0) = playing;
    });
    fake_fn(SLOT_24_FN, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // The old handler must still be installed here: the start state calls the table's slot
      // before it switches to the running state.
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), OLD_HANDLER);
      ++slot_calls;
    });
  }
  // Writes seed, seed + 1 and seed + 2, so each of the handler's three words can be told apart
  // after a copy.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 half(u32 field) { return psp_load_u16(RECORD + field); }
  u32 kind_switch = 0, playing = 0, stops = 0, slot_calls = 0;
};

TEST_F(AnimatedPartTest, InitStoresItsArgumentsAndTheWayOnlyForATravellingPart) {
  // Bit 0 marks a travelling part, so only flags 3 may store the end point and the length.
  for (u32 flags : {2u, 3u, 6u}) {
    SCOPED_TRACE(flags);
    psp_store_u32(RECORD + AREA_ANIMATED_PART_END_POINT, 0x11111111);
    psp_store_u32(RECORD + AREA_ANIMATED_PART_TRAVEL_LENGTH, 0x22222222);
    // With flags 6 the start state is put in with seed 0, and the init is then expected to leave
    // the old handler in place.
    put_handler(ANIMATED_PART_START_STATE, flags == 6 ? 0 : 0x0B000000);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    reg(R_A1) = flags;
    reg(R_A2) = START;
    // The upper halves of this and the other two numeric arguments are junk. Only the low 16 bits
    // may reach the record: 0x1000D gives 13, 0x20029 gives 41 and 0x300C8 gives 200.
    reg(R_A3) = 0x1000D;
    reg(R_T0) = 0x20029;
    reg(R_T1) = END;
    reg(R_T2) = 0x300C8;
    psp_store_u32(RECORD + AREA_ANIMATED_PART_START_POINT, 0);
    run(gs::animated_part_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), flags == 6 ? OLD_HANDLER : 0x0B000000);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_PART_FLAGS), flags);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_PART_START_POINT), START);
    EXPECT_EQ(half(AREA_ANIMATED_PART_CYCLE), 13u);
    EXPECT_EQ(half(AREA_ANIMATED_PART_BASE), 41u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_PART_END_POINT), flags == 3 ? END : 0x11111111);
    EXPECT_EQ(half(AREA_ANIMATED_PART_TRAVEL_LENGTH), flags == 3 ? 200u : 0x2222u);
    // The length is a halfword, so the half above it must keep its filler even when the length is
    // stored.
    EXPECT_EQ(half(AREA_ANIMATED_PART_TRAVEL_LENGTH + 2), 0x2222u);
  }
}

TEST_F(AnimatedPartTest, StartSetsUpTheCycleAndStartsTheAreaSound) {
  struct Case {
    u32 area, game_flags, kind_switch;
    std::vector<u32> sound;  // {id, distance} of the one area sound request, if any
    u32 stops, sound_word;
  };
  const Case cases[] = {
      {12, 0, 0, {82, 25}, 0, 0x5A5A},
      {46, 0, 0, {109, 6}, 0, 0x5A5A},
      {82, 0, 0, {}, 0, 0x77770060},         // no area sound there: +96 keeps its word
      {12, 0, 1, {}, 1, 0x77770060},         // silenced: the sound is stopped instead
      {12, 0, 0x101, {}, 1, 0x77770060},     // only the byte of the answer counts
      {12, 0, 2, {82, 25}, 0, 0x5A5A},
      {46, 1, 1, {109, 6}, 0, 0x5A5A},       // the keep bit: never silenced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << c.area << " flags " << c.game_flags << " switch " << c.kind_switch);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.game_flags);
    kind_switch = c.kind_switch;
    // Restored for each case, because a case without a sound request is recognised by this word
    // staying unchanged.
    psp_store_u32(RECORD + AREA_ANIMATED_PART_SOUND, 0x77770060);
    psp_store_u16(RECORD + AREA_ANIMATED_PART_BASE, 17);
    // One word store fills both adjacent halfwords with junk, so the start must itself write the
    // frame, from the base of 17, and the sway, as 0.
    psp_store_u32(RECORD + AREA_ANIMATED_PART_FRAME, 0x99999999);  // frame and sway
    put_handler(ANIMATED_PART_RUN_STATE, 0x0C000000);
    set_handler(OLD_HANDLER);
    call_log.clear();
    stops = slot_calls = 0;
    reg(R_A0) = RECORD;
    run(gs::animated_part_start::address);
    EXPECT_EQ(half(AREA_ANIMATED_PART_FRAME), 17u);
    EXPECT_EQ(half(AREA_ANIMATED_PART_SWAY), 0u);
    // The fourth component is 0 although the start point holds 40: only x, y and z come from the
    // point.
    const f32 expect[4] = {10, 20, 30, 0};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(RECORD + AREA_ANIMATED_PART_POSITION + 4 * i), expect[i]);
    // Stops the test on a wrong count, since the next lines index the first log entry.
    ASSERT_EQ(call_log.size(), c.sound.empty() ? 0u : 1u);
    if (!c.sound.empty()) {
      EXPECT_EQ(call_log[0].arg(2), c.sound[0]);  // the sound
      EXPECT_EQ(call_log[0].arg(7), c.sound[1]);  // t3: its distance class
    }
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_PART_SOUND), c.sound_word);
    EXPECT_EQ(slot_calls, 1u);
    // The third word is checked to show that the whole three-word state was installed, not just
    // its first word.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8), 0x0C000002u);
  }
}

TEST_F(AnimatedPartTest, RunCyclesSwaysAndTravelsInEqualSteps) {
  // The run adds the travelled offset to the start point through this call, so the fake has to do
  // the real addition for the positions to come out.
  fake_fn(eb::vec4_add::address, [] {
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_float(guest_regs.r[R_A0] + i, psp_load_float(guest_regs.r[R_A1] + i) + psp_load_float(guest_regs.r[R_A2] + i));
    }
  });
  psp_store_u32(RECORD + AREA_ANIMATED_PART_FLAGS, 3);
  psp_store_u16(RECORD + AREA_ANIMATED_PART_CYCLE, 13);
  psp_store_u16(RECORD + AREA_ANIMATED_PART_FRAME, 41);
  // The sway counter is 16 bits wide and wraps: 0xFFFE goes to 0xFFFF, then 0, 1, 2 and 3 over the
  // five runs.
  psp_store_u16(RECORD + AREA_ANIMATED_PART_SWAY, 0xFFFE);
  psp_store_u16(RECORD + AREA_ANIMATED_PART_TRAVEL_LENGTH, 4);
  psp_store_u16(RECORD + AREA_ANIMATED_PART_TRAVEL_STEP, 0);
  const u32 frames[] = {3, 4, 5, 6, 7};  // 42 mod 13, then on
  // The way is (100, -200, 0, -40), a quarter of it per step. The position uses the step count
  // before it is raised, so x runs 10, 35, 60, 85 and the last move, at step 3, lies one step
  // short of the end point's 110.
  const f32 xs[] = {10, 35, 60, 85, 85}, ys[] = {20, -30, -80, -130, -130}, ws[] = {40, 30, 20, 10, 10};
  for (u32 f = 0; f < 5; ++f) {
    SCOPED_TRACE(f);
    // Poisoned before each run, so the fifth run, with the step count already at the length of 4,
    // shows that the position is not written any more.
    psp_store_u32(RECORD + AREA_ANIMATED_PART_POSITION, 0x7F7F7F7F);
    reg(R_A0) = RECORD;
    run(gs::animated_part_run::address);
    EXPECT_EQ(half(AREA_ANIMATED_PART_FRAME), frames[f]);
    EXPECT_EQ(half(AREA_ANIMATED_PART_SWAY), (0xFFFF + f) & 0xFFFF);
    EXPECT_EQ(half(AREA_ANIMATED_PART_TRAVEL_STEP), f < 4 ? f + 1 : 4);
    if (f < 4) {
      EXPECT_EQ(psp_load_float(RECORD + AREA_ANIMATED_PART_POSITION), xs[f]);
      EXPECT_EQ(psp_load_float(RECORD + AREA_ANIMATED_PART_POSITION + 4), ys[f]);
      EXPECT_EQ(psp_load_float(RECORD + AREA_ANIMATED_PART_POSITION + 8), 30.0f);
      EXPECT_EQ(psp_load_float(RECORD + AREA_ANIMATED_PART_POSITION + 12), ws[f]);
    } else {
      EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_PART_POSITION), 0x7F7F7F7Fu);  // the way is done
    }
  }
  EXPECT_EQ(calls(eb::vec4_add::address), 4u);
  // The area sound is requested on all five runs, including the one after the travel has ended.
  EXPECT_EQ(call_log.size(), 5u);

  struct Cycle {
    u32 frame, cycle, after;
  };
  // The frame is raised by one and reduced by a signed remainder. 0xFFF0 is -16, so -15 rem 13
  // gives -2, stored as 0xFFFE; 4 rem -5 stays 4. A cycle of 0 leaves the raised frame as it is,
  // and 0x7FFF then becomes 0x8000.
  const Cycle cycles[] = {{12, 13, 0}, {5, 0, 6}, {0xFFFF, 13, 0}, {0xFFF0, 13, 0xFFFE}, {3, 0xFFFB, 4}, {0x7FFF, 0, 0x8000}};
  psp_store_u32(RECORD + AREA_ANIMATED_PART_FLAGS, 2);
  for (const Cycle& c : cycles) {
    SCOPED_TRACE(testing::Message() << c.frame << " mod " << c.cycle);
    psp_store_u16(RECORD + AREA_ANIMATED_PART_FRAME, c.frame);
    psp_store_u16(RECORD + AREA_ANIMATED_PART_CYCLE, c.cycle);
    reg(R_A0) = RECORD;
    run(gs::animated_part_run::address);
    EXPECT_EQ(half(AREA_ANIMATED_PART_FRAME), c.after);
  }
  EXPECT_EQ(calls(eb::vec4_add::address), 4u);  // no travel without the flag
}

TEST_F(AnimatedPartTest, RunKeepsTheSoundUpUnlessSilencedOrHidden) {
  struct Case {
    u32 flags, hide_byte, kind_switch, playing, area;
    u32 sounds, queries, stops;
  };
  // Flag bit 0x04 makes a part hideable and bit 0 of the state byte hides it, so byte 2 hides
  // nothing. When silenced, only a query answer of exactly 1 leads to a stop; 2 does not.
  const Case cases[] = {
      {2, 0, 0, 0, 12, 1, 0, 0},
      {2, 0, 0, 0, 82, 0, 0, 0},
      {2, 0, 1, 1, 12, 0, 1, 1},   // silenced and playing: stopped
      {2, 0, 1, 0, 12, 0, 1, 0},   // silenced and quiet: nothing
      {2, 0, 1, 2, 12, 0, 1, 0},
      {6, 1, 0, 0, 12, 0, 0, 0},   // hidden: no upkeep
      {6, 2, 0, 0, 12, 1, 0, 0},
      {2, 1, 0, 0, 46, 1, 0, 0},   // the hide bit only hides hideable parts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.hide_byte << " " << c.kind_switch << " " << c.playing);
    // Bit 0 is clear in these flags, so no case travels and the runs need no vector fake.
    psp_store_u32(RECORD + AREA_ANIMATED_PART_FLAGS, c.flags);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, c.hide_byte);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    kind_switch = c.kind_switch;
    playing = c.playing;
    call_log.clear();
    stops = 0;
    // The call count runs on across cases, so each case is measured as a difference from this
    // value.
    const u32 queries = calls(eb::voice_query_positive::address);
    reg(R_A0) = RECORD;
    run(gs::animated_part_run::address);
    EXPECT_EQ(call_log.size(), c.sounds);
    EXPECT_EQ(calls(eb::voice_query_positive::address) - queries, c.queries);
    EXPECT_EQ(stops, c.stops);
  }
}

TEST_F(AnimatedPartTest, QueuesInLayer5WhileRunningAndNotHidden) {
  put_handler(ANIMATED_PART_RUNNING_STATE, 0x0F000000);
  fake_queue(RECORD, ANIMATED_PART_RUNNING_STATE);
  struct Case {
    u32 seed, flags, hide_byte, queued;
  };
  // Both conditions must hold: the running state is installed, and the part is not both hideable
  // and hidden. Byte 0xFE has bit 0 clear, so it does not hide; seed 0x0F000008 is close to the
  // running state but does not match it.
  const Case cases[] = {{0x0F000000, 2, 1, 1}, {0x0F000000, 6, 1, 0}, {0x0F000000, 6, 0xFE, 1},
                        {0x0F000000, 4, 0, 1}, {0x0F000008, 2, 0, 0}, {OLD_HANDLER, 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seed << " " << c.flags << " " << c.hide_byte);
    set_handler(c.seed);
    psp_store_u32(RECORD + AREA_ANIMATED_PART_FLAGS, c.flags);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, c.hide_byte);
    // The entry expected is layer 5 with the address of the position at +80, the same field that
    // the draw reads.
    EXPECT_EQ(queue(gs::animated_part_queue_draw::address, RECORD),
              (c.queued != 0 ? std::vector<Queued>{{5, RECORD + 80, 0}} : std::vector<Queued>{}));
  }
}

TEST_F(AnimatedPartTest, DestructorStopsAStartedSound) {
  // Any nonzero sound word counts as a started sound, so 1 must lead to a stop just as 0x5A5A
  // does.
  for (u32 sound : {0u, 1u, 0x5A5Au}) {
    SCOPED_TRACE(sound);
    psp_store_u32(RECORD + AREA_ANIMATED_PART_SOUND, sound);
    // Put back for each pass, since the destructor leaves the base node's table in this word.
    psp_store_u32(RECORD, LEAF_TABLE);
    stops = 0;
    reg(R_A0) = RECORD;
    reg(R_A1) = 1;
    run(gs::animated_part_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    EXPECT_EQ(stops, sound != 0 ? 1u : 0u);
  }
  // Replaces the fixture's fake to look at the table word in the middle of the destructor: the
  // base table may only go in after the sound has been stopped.
  fake_fn(eb::voice_op_by_t0::address, [] {
    EXPECT_EQ(psp_load_u32(RECORD), ANIMATED_PART_VTABLE);  // the leaf's table while it stops
  });
  psp_store_u32(RECORD + AREA_ANIMATED_PART_SOUND, 3);
  reg(R_A0) = RECORD;
  run(gs::animated_part_destruct::address);
  EXPECT_EQ(calls(eb::voice_op_by_t0::address), 1u);
  // A null record must be accepted, and v0 hands the null back.
  reg(R_A0) = 0;
  run(gs::animated_part_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// The constructor writes only the table word, the links, the model words, the kind byte and
// the sound word; the rest of the record is left as it was.
TEST_F(AnimatedPartTest, ConstructorStoresItsTablesLinksKindAndNoSound) {
  // Replaces the filler of SetUp with one uniform pattern, so any word the constructor touches
  // stands out.
  for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0xA5A5A5A5);
  reg(R_A0) = RECORD;
  run(gs::animated_part_construct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_VTABLE), ANIMATED_PART_VTABLE);
  for (u32 offset : {AREA_SUB_RECORD_PREVIOUS, AREA_SUB_RECORD_NEXT, AREA_SUB_RECORD_MODEL, AREA_SUB_RECORD_SET_RECORD, AREA_ANIMATED_PART_SOUND}) {
    EXPECT_EQ(psp_load_u32(RECORD + offset), 0u) << offset;
  }
  // Kind 4 lands in the lowest byte of the little-endian word, and the three bytes above it must
  // keep the pattern.
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_KIND), 0xA5A5A504u);  // the kind is a byte
  // Starts at 4 because word 0 is the table, checked above; the words skipped below have been
  // checked as well.
  for (u32 offset = 4; offset < 112; offset += 4) {
    if (offset == AREA_SUB_RECORD_PREVIOUS || offset == AREA_SUB_RECORD_NEXT || offset == AREA_SUB_RECORD_MODEL ||
        offset == AREA_SUB_RECORD_SET_RECORD || offset == AREA_ANIMATED_PART_SOUND || offset == AREA_SUB_RECORD_KIND) {
      continue;
    }
    EXPECT_EQ(psp_load_u32(RECORD + offset), 0xA5A5A5A5u) << offset;
  }
}

}  // namespace
