// The opening piece: its closed or open start, the queueing while it has a part, the turned and
// tilted draw, and the tick: the flag wait, the actor scan with its two sounds, the three
// effects, the five opening steps and the open pose.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/opening_piece.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_actor_slots.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// The tests build an area record, its placement, a slot table and actors by hand at fixed guest
// addresses, then run the piece's routines on them. Routines that those call are replaced by
// fakes, which check their argument registers on the spot or log them for the test body to
// compare. SetUp gives each test the same record and placement, and a test then overwrites the
// phase, flag, part or handler it is about. One tick() is one frame, and the logs grow across
// ticks until a test clears them.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 SLOTS = 0x08DC0000;
constexpr u32 ACTORS = 0x08DE0000;  // 0x100 bytes each
constexpr u32 SOUND_POINTS = 0x08DF0000;
constexpr u32 EFFECT_POINTS = 0x08DF1000;
constexpr u32 OLD_HANDLER = 0x0A000000;

// One logged sound request. The fields stand in the order of the argument registers a0 to a3, then
// t0 to t2, because the fake fills them by position; reordering them would mislabel the expected
// values.
struct Sound {
  u32 actor, id, level, volume, kind, at, distance;
  bool operator==(const Sound&) const = default;
};

// Keeps the guest memory set-up and the call logs. The fakes capture this object, so they write
// straight into its members while guest code runs.
class OpeningPieceTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word is filled with a pattern that carries its own offset, so the word at offset 16
    // holds 0x77770010. A field that a routine fails to write then shows up as that pattern and
    // does not pass as zero.
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // The three handler words differ from each other, so a state change that copies only some of
    // them, or the wrong one, is noticed.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u8(RECORD + AREA_SUB_RECORD_KIND, 11);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // Both part numbers have a non-zero high byte, which separates the halfword kept in the record
    // from the low byte passed to the model draw: 0xFF05 is stored whole but drawn as 5.
    psp_store_u16(PARAMS + AREA_OPENING_PIECE_PLACEMENT_CLOSED_PART, 0x0104);
    psp_store_u16(PARAMS + AREA_OPENING_PIECE_PLACEMENT_OPEN_PART, 0xFF05);
    psp_store_u8(PARAMS + AREA_OPENING_PIECE_PLACEMENT_EFFECTS, 1);
    psp_store_float(PARAMS + AREA_OPENING_PIECE_PLACEMENT_YAW, 0.5f);
    // Shared over five steps, the rise of 40 gives 8 per frame and the open tilt of 1.0 gives 0.2
    // per frame.
    psp_store_float(PARAMS + AREA_OPENING_PIECE_PLACEMENT_RISE, 40.0f);
    psp_store_float(PARAMS + AREA_OPENING_PIECE_PLACEMENT_OPEN_TILT, 1.0f);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(PARAMS + AREA_OPENING_PIECE_PLACEMENT_CLOSED_POSITION + 4 * i, 100.0f + static_cast<f32>(i));
      // The open position is deliberately not where the rise ends: the second coordinate starts at
      // 101 and would rise to 141, while the open pose has 201. The final jump to the placement's
      // values can therefore be seen.
      psp_store_float(PARAMS + AREA_OPENING_PIECE_PLACEMENT_OPEN_POSITION + 4 * i, 200.0f + static_cast<f32>(i));
    }
    psp_store_u32(PARAMS + AREA_OPENING_PIECE_PLACEMENT_SOUND_POINTS, SOUND_POINTS);
    psp_store_u32(PARAMS + AREA_OPENING_PIECE_PLACEMENT_EFFECT_POINTS, EFFECT_POINTS);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      // Counts every question, including those answered with 0, so a test can tell how far the
      // slot scan went.
      ++matches_asked;
      reg(R_V0) = here.count(reg(R_A0)) != 0 ? 1 : 0;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      sounds.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 25.0f);
      spawns.push_back(reg(R_A0));
    });
  }
  // The upper bits are set in both values, so a routine that tested the whole byte for non-zero,
  // and not bit 0 alone, would open with the flag off.
  static void set_flag(bool on) { psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, on ? 0xF1 : 0xF0); }
  // An actor in slot SLOT of kind KIND, in the area when HERE.
  void actor(u32 slot, u32 kind, bool in_area) {
    const u32 a = ACTORS + 0x100 * slot;
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * slot, a);
    psp_store_u8(a + GAME_ACTOR_KIND_BYTE, kind);
    // Passing false does not take an actor out of the set. A test that reuses a slot has to clear
    // the set first.
    if (in_area) here.insert(a);
  }
  static u32 phase() { return psp_load_u8(RECORD + AREA_OPENING_PIECE_PHASE); }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  void tick() {
    reg(R_A0) = RECORD;
    run(gs::area_opening_piece_tick::address);
  }
  std::set<u32> here;
  std::vector<Sound> sounds;
  std::vector<u32> spawns;
  u32 matches_asked = 0;
};

TEST_F(OpeningPieceTest, StartIsClosedOrAlreadyOpenByTheFlag) {
  for (bool flag : {false, true}) {
    set_flag(flag);
    put_handler(OPENING_PIECE_TICK_STATE, 0x0B000000);
    // A stale tilt, so that the 0.0 expected from a closed start must have been written by the
    // routine.
    psp_store_float(RECORD + AREA_OPENING_PIECE_TILT, 9.0f);
    u32 slot_calls = 0;
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // Seeing the old handler here proves the order: the table's start entry is called before the
      // record is given its tick state.
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), OLD_HANDLER);
      ++slot_calls;
    });
    // The first pass replaced these words with the tick state. Without restoring them, the check
    // inside the fake would fail on the second pass.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    reg(R_A0) = RECORD;
    run(gs::area_opening_piece_start::address);
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(phase(), flag ? 2u : 0u);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_OPENING_PIECE_FRAMES), 0u);
    EXPECT_EQ(fl(AREA_OPENING_PIECE_TILT), flag ? 1.0f : 0.0f);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_OPENING_PIECE_DRAWN), flag ? 0xFF05u : 0x0104u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(AREA_OPENING_PIECE_POSITION + 4 * i), (flag ? 200.0f : 100.0f) + static_cast<f32>(i));
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i), 0x0B000000 + i);
  }
  put_handler(OPENING_PIECE_TICK_STATE, 0);  // a zero constant keeps the handler
  fake_fn(SLOT_24_FN, [] {});
  reg(R_A0) = RECORD;
  run(gs::area_opening_piece_start::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8), 0x0B000002u);
}

TEST_F(OpeningPieceTest, QueuesAtItsPositionWhileRunningWithAPart) {
  put_handler(OPENING_PIECE_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, OPENING_PIECE_RUNNING_STATE);
  // Only 0xFFFF means no part. Zero, the largest positive halfword and the neighbour of the marker
  // must all still queue.
  for (u32 part : {0u, 0x7FFFu, 0xFFFEu}) {
    psp_store_u16(RECORD + AREA_OPENING_PIECE_DRAWN, part);
    EXPECT_EQ(queue(gs::area_opening_piece_submit::address, RECORD),
              (std::vector<Queued>{{5, RECORD + AREA_OPENING_PIECE_POSITION, 0}})) << part;
  }
  psp_store_u16(RECORD + AREA_OPENING_PIECE_DRAWN, 0xFFFF);
  EXPECT_TRUE(queue(gs::area_opening_piece_submit::address, RECORD).empty());
  psp_store_u16(RECORD + AREA_OPENING_PIECE_DRAWN, 3);
  // The part is valid again at this point, so the empty queue comes from the state alone: the
  // record's third handler word no longer equals that of the running state.
  psp_store_u32(OPENING_PIECE_RUNNING_STATE + 8, 0);
  EXPECT_TRUE(queue(gs::area_opening_piece_submit::address, RECORD).empty());
}

// The rows are the columns of Ry(yaw) x Rx(tilt): (cos b, 0, -sin b), (sin a sin b, cos a,
// sin a cos b), (cos a sin b, -sin a, cos a cos b), then the position.
TEST_F(OpeningPieceTest, DrawTurnsByTheYawAndTiltsAboutX) {
  std::vector<f32> m;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    // The list word must already be written, and the cursor moved on by its four bytes, when the
    // matrix is loaded.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF8007u);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
    m.clear();
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 0x05u);  // the low byte of 0xFF05
  });
  psp_store_u16(RECORD + AREA_OPENING_PIECE_DRAWN, 0xFF05);
  psp_store_float(RECORD + AREA_OPENING_PIECE_TILT, 0.25f);
  // The fourth value becomes 28, yet the matrix is expected to end in 1, so the position's last
  // word must not reach the matrix.
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_OPENING_PIECE_POSITION + 4 * i, 7.0f * static_cast<f32>(i + 1));
  reg(R_A0) = RECORD;
  run(gs::area_opening_piece_draw::address);
  ASSERT_EQ(m.size(), 16u);
  const double a = 0.25, b = 0.5;
  const double want[16] = {std::cos(b), 0, -std::sin(b), 0,
                           std::sin(a) * std::sin(b), std::cos(a), std::sin(a) * std::cos(b), 0,
                           std::cos(a) * std::sin(b), -std::sin(a), std::cos(a) * std::cos(b), 0,
                           7, 14, 21, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-5) << i;
  EXPECT_EQ(calls(eb::model_draw::address), 1u);
}

// Closed: nothing until the flag. Then one frame scans (the lowest qualifying slot sounds),
// spawns the three effects and steps to opening; five steps share out the rise and the tilt;
// the fifth sets the open pose exactly; open, nothing more happens.
TEST_F(OpeningPieceTest, AWholeOpeningFrameByFrame) {
  psp_store_u8(RECORD + AREA_OPENING_PIECE_PHASE, 0);
  psp_store_u16(RECORD + AREA_OPENING_PIECE_FRAMES, 0);
  psp_store_float(RECORD + AREA_OPENING_PIECE_TILT, 0.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_OPENING_PIECE_POSITION + 4 * i, 100.0f + static_cast<f32>(i));
  psp_store_u16(RECORD + AREA_OPENING_PIECE_DRAWN, 0x0104);
  actor(2, 7, false);  // not in the area
  actor(5, 8, true);   // another kind
  actor(9, 50, true);  // the first that plays
  actor(12, 7, true);  // a later one: no sound
  // The level is looked up by the actor's kind, here 50. Read as a signed byte, 0xFD is -3, which
  // reaches the request as 0xFFFFFFFD.
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + 50, 0xFD);  // its kind's level byte, signed
  set_flag(false);
  tick();
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(matches_asked, 0u);
  set_flag(true);
  tick();
  EXPECT_EQ(phase(), 1u);
  // Slot 9 lies at 9 * 0x100 = 0x900. Both requests go to that one actor, and the second uses the
  // next 16-byte sound point.
  EXPECT_EQ(sounds, (std::vector<Sound>{{ACTORS + 0x900, 26, 0xFFFFFFFD, 128, 11, SOUND_POINTS, 5},
                                        {ACTORS + 0x900, 27, 0xFFFFFFFD, 128, 11, SOUND_POINTS + 16, 5}}));
  // Slot 5 is counted although its kind does not qualify, and slot 12 is not, because the scan
  // ends at the first actor that plays.
  EXPECT_EQ(matches_asked, 3u);  // slots 2, 5 and 9; the empty slots are not asked about
  EXPECT_EQ(spawns, (std::vector<u32>{EFFECT_POINTS, EFFECT_POINTS + 16, EFFECT_POINTS + 32}));
  EXPECT_EQ(fl(AREA_OPENING_PIECE_POSITION + 4), 101.0f);  // no step on the scanning frame
  for (u32 n = 1; n <= 4; ++n) {
    tick();
    ASSERT_EQ(phase(), 1u) << n;
    EXPECT_EQ(psp_load_u16(RECORD + AREA_OPENING_PIECE_FRAMES), n);
    // After the third step, for example, the height is 101 + 24 = 125 and the tilt 0.6. The
    // comparison allows for rounding in the repeated additions.
    EXPECT_FLOAT_EQ(fl(AREA_OPENING_PIECE_POSITION + 4), 101.0f + 8.0f * static_cast<f32>(n));
    EXPECT_FLOAT_EQ(fl(AREA_OPENING_PIECE_TILT), 0.2f * static_cast<f32>(n));
    EXPECT_EQ(psp_load_u16(RECORD + AREA_OPENING_PIECE_DRAWN), 0x0104u);
  }
  tick();
  EXPECT_EQ(phase(), 2u);
  // Exact equality is right here because the fifth step takes the placement's values in place of a
  // last addition.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(AREA_OPENING_PIECE_POSITION + 4 * i), 200.0f + static_cast<f32>(i));
  EXPECT_EQ(fl(AREA_OPENING_PIECE_TILT), 1.0f);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_OPENING_PIECE_DRAWN), 0xFF05u);
  const u32 frames = psp_load_u16(RECORD + AREA_OPENING_PIECE_FRAMES);
  tick();
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_OPENING_PIECE_FRAMES), frames);
  EXPECT_EQ(sounds.size(), 2u);
  EXPECT_EQ(spawns.size(), 3u);
}

// Without the effects byte no actor sounds and nothing spawns, but the piece still opens; with
// it and no qualifying actor the effects still spawn.
TEST_F(OpeningPieceTest, TheEffectsByteGatesSoundsAndSpawns) {
  struct Case {
    u32 effects;
    bool actor_in_area;
    u32 sounds, spawns;
  };
  // The value 2 is non-zero but has bit 0 clear, and it must behave like 0. The third case
  // separates the spawns from the scan's outcome.
  for (const Case c : {Case{0, true, 0, 0}, Case{2, true, 0, 0}, Case{1, false, 0, 3}, Case{1, true, 2, 3}}) {
    sounds.clear();
    spawns.clear();
    // Otherwise the actor entered by an earlier case would still count as present in the case that
    // wants none.
    here.clear();
    psp_store_u8(PARAMS + AREA_OPENING_PIECE_PLACEMENT_EFFECTS, c.effects);
    actor(19, 7, c.actor_in_area);  // the last slot
    // Each case leaves the phase at 1, so it has to go back to closed for the next tick to scan
    // again.
    psp_store_u8(RECORD + AREA_OPENING_PIECE_PHASE, 0);
    set_flag(true);
    tick();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(sounds.size(), c.sounds) << c.effects;
    EXPECT_EQ(spawns.size(), c.spawns) << c.effects;
  }
}

TEST_F(OpeningPieceTest, OtherPhasesDoNothing) {
  for (u32 p : {2u, 3u, 0xFFu}) {
    psp_store_u8(RECORD + AREA_OPENING_PIECE_PHASE, p);
    // With four steps counted, one more would complete the opening, so a phase wrongly treated as
    // opening would change the record at once.
    psp_store_u16(RECORD + AREA_OPENING_PIECE_FRAMES, 4);
    set_flag(true);
    const f32 y = fl(AREA_OPENING_PIECE_POSITION + 4);
    tick();
    EXPECT_EQ(phase(), p);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_OPENING_PIECE_FRAMES), 4u);
    EXPECT_EQ(fl(AREA_OPENING_PIECE_POSITION + 4), y);
  }
  EXPECT_EQ(matches_asked, 0u);
}

TEST_F(OpeningPieceTest, InitAndDestructorFollowTheFamily) {
  put_handler(OPENING_PIECE_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  // An address other than the one SetUp stored, so the placement check passes only if the routine
  // keeps its a1 argument.
  reg(R_A1) = PARAMS + 0x40;
  run(gs::area_opening_piece_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4), 0x0C000001u);
  reg(R_A0) = RECORD;
  reg(R_A1) = 1;
  run(gs::area_opening_piece_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // A zero record is allowed: the destructor must hand the zero back as its result.
  reg(R_A0) = 0;
  run(gs::area_opening_piece_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
