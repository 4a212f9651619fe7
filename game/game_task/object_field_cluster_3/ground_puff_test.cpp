/*
 * Runs the puff's init, update, queueing, draw, kill and destructor on guest memory laid out by
 * hand, with fakes standing in for the slot allocator, the random source, the curve lookups and
 * the model draw. The fixture writes the global pointers, the curve addresses and an identity
 * camera before each test; a test then fills in its mode's table entries, pieces and slots, calls
 * one entry point by its guest address and checks the memory left behind. The fakes check their
 * argument registers, and the logged ones feed call_log, which log() turns into short strings so
 * that the order and number of calls are compared together.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/object_field_cluster_3/ground_puff.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// Guest addresses for the test's own objects, spaced widely enough that the records written there
// do not overlap. log() subtracts PUFF and CURVES from call arguments, so pieces and curve
// addresses must stay laid out from these two bases.
constexpr u32 PUFF = 0x08A00000;
constexpr u32 OM = 0x08A20000;
constexpr u32 GAME_STATE = 0x08A30000;
constexpr u32 WORK_AREA = 0x08A40000;
constexpr u32 RENDER_SYSTEM = 0x08A50000;
constexpr u32 GE = 0x08A60000;
constexpr u32 CAMERA = 0x08A70000;
constexpr u32 SLOTS = 0x08A80000;  // 48 bytes apart
constexpr u32 MODEL = 0x08A90000;
constexpr u32 RESOURCE = 0x08A91000;
constexpr u32 CURVES = 0x08AA0000;  // curve k at CURVES + 16 k
// Guest addresses of functions the puff calls in game_sub. The fakes are attached by address, so
// each value must match the address the puff's code calls, or the fake is not reached.
constexpr u32 SLOTS_ALLOC = 0x09C336F0;
constexpr u32 SLOTS_FREE = 0x09C33870;
constexpr u32 SET_WORD36 = 0x09C56DF8;
constexpr u32 OBJECT_KILL = 0x09C56F68;
constexpr u32 OBJECT_DELETE = 0x09C56ED0;
constexpr u32 OBJECT_DESTRUCT = 0x09C56E20;
constexpr u32 AREA_COLOUR = 0x09C34320;

u32 piece(u32 i) { return gt::ground_puff_piece(PUFF, i); }
u32 slot(u32 i) { return SLOTS + 48 * i; }
// Uses the same factors in the same order as the puff's own angle conversion, because results are
// compared with EXPECT_EQ and another order could round differently. It takes a float so that a
// signed angle can be passed: 16384 gives a quarter turn, -4096 a sixteenth of a turn backwards.
f32 radians(f32 units) { return units * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f; }

}  // namespace

// Holds the state the fakes share with a test: the random values still to be handed out, the
// number of allocations asked for and which of them succeed. Tests change these members before the
// call, and the fakes read them while it runs.
class GroundPuffTest : public GuestTest {
 protected:
  // The calls in call_log as the test reads them.
  std::vector<std::string> log() const {
    // Keeps the order of call_log; a call logged under a name not handled here leaves no entry.
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "owner") out.push_back("owner " + hex(c.arg(0)) + " " + hex(c.arg(1)));
      // Turns addresses back into small numbers: the curve index, the destination's offset within
      // its 80-byte piece record and the frame passed in f12. Curve address CURVES + 48 with
      // destination piece(1) + 32 gives "vec 3 +32". The remainder drops the piece number, so the
      // order of the entries is what tells pieces apart.
      if (c.name == "vec")
        out.push_back("vec " + std::to_string((c.arg(1) - CURVES) / 16) + " +" +
                      std::to_string((c.arg(2) - PUFF - 96) % 80) + " t " + std::to_string(static_cast<int>(c.f[0])));
      if (c.name == "scalar")
        out.push_back("scalar " + std::to_string((c.arg(1) - CURVES) / 16) + " +" +
                      std::to_string((c.arg(2) - PUFF - 96) % 80) + " t " + std::to_string(static_cast<int>(c.f[0])));
      if (c.name == "queue") out.push_back("queue " + hex(c.arg(2)));
      if (c.name == "load") out.push_back("load");
      // Argument 5 is register T1, in which the draw passes the colour word with the alpha in its
      // top byte.
      if (c.name == "draw") out.push_back("draw " + hex(c.arg(5)));
      if (c.name == "free") out.push_back("free " + hex(c.arg(1)));
      if (c.name == "kill") out.push_back("kill " + hex(c.arg(0)));
      if (c.name == "destruct") out.push_back("destruct " + hex(c.arg(0)) + " " + std::to_string(c.arg(1)));
      if (c.name == "delete") out.push_back("delete " + hex(c.arg(0)));
    }
    return out;
  }
  // Handed out front to back, one per random16 call; once the list is empty the fake returns 1, so
  // a test that does not check rolls can leave it alone.
  std::vector<u32> randoms;
  // Counts failed allocations too, so in a first init run the slot number equals the piece index
  // even after a refusal.
  u32 next_slot = 0;
  std::vector<bool> slot_room;  // per allocation: room or not
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gt::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, OM);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    // This cell holds the address of the next display list word and moves on with each one
    // emitted, so the draw test can read back the words from GE up to its new value.
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBBE4, CAMERA);
    // A step of 20 bytes is one row of four floats plus one float, which puts the ones on the
    // diagonal of a 4 x 4 matrix.
    for (u32 i = 0; i < 4; ++i) psp_store_float(CAMERA + 3200 + 20 * i, 1.0f);
    psp_store_u32(PUFF + MANAGED_OBJECT_MODEL, MODEL);
    psp_store_u32(PUFF + MANAGED_OBJECT_DRAW_RECORD, RESOURCE);
    // The six words of the curve table; the per-mode tables follow it.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x09C0BA40 + 4 * k, CURVES + 16 * k);
    // Tests the bits of three words, not their float values, so a vector holding just -0.0 would
    // count as set; the fourth word is not looked at.
    fake_fn(eb::vec3_bits_nonzero::address, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 1 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    fake_fn(SLOTS_ALLOC, [this] {
      EXPECT_EQ(reg(R_A0), OM);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 13u);
      EXPECT_EQ(reg(R_A3), 0u);
      // Allocations beyond the end of slot_room succeed, so an empty list means there is room for
      // every piece.
      const bool room = next_slot >= slot_room.size() || slot_room[next_slot];
      reg(R_V0) = room ? slot(next_slot) : 0;
      ++next_slot;
    });
    fake_logged(SET_WORD36, "owner");
    fake_logged(eb::game_data_lookup_entry_a::address, "vec", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // Writes 1, 5 and 9 and leaves the fourth word as it was, which lets a test plant its own
      // value there and see it survive the scaling.
      for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_A2) + i, 1.0f + static_cast<f32>(i));
      // Forces the update to load the frame again before each lookup: a value left over from the
      // previous call would show up in the log as "t -99".
      guest_regs.f[12] = -99.0f;  // a callee may change f12
    });
    fake_logged(eb::data_lookup_f_neg1::address, "scalar", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      psp_store_float(reg(R_A2), 0.5f);
      guest_regs.f[12] = -99.0f;
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Mode M: COUNT pieces, LIFE frames, curves from FIRST, SKIP for a skipped piece.
  static void mode_tables(u32 m, u16 count, u16 life, u16 first, u16 skip) {
    // The four tables lie eight bytes apart, room for four halfwords each, so m must be 0 to 3; a
    // larger m would write into the table that follows.
    psp_store_u16(0x09C0BA58 + 2 * m, count);
    psp_store_u16(0x09C0BA60 + 2 * m, life);
    psp_store_u16(0x09C0BA68 + 2 * m, first);
    psp_store_u16(0x09C0BA70 + 2 * m, skip);
  }
  // Sets the first argument alone. The draw and the destructor take a second one, so their tests
  // load the registers themselves.
  void run_on(u32 f) {
    reg(R_A0) = PUFF;
    call(f);
  }
};

TEST_F(GroundPuffTest, InitMode0RollsAndSlots) {
  mode_tables(0, 3, 10, 0, 0);
  psp_store_float(PUFF + MANAGED_OBJECT_SIZE, 2.5f);
  psp_store_u16(PUFF + MANAGED_CLASS34_FRAME, 9);
  psp_store_u16(piece(0) + 2, 4);
  // The low end, the high end and the middle of the random range. The second value also has its
  // upper six bits set, which must be masked off before the spread is worked out.
  randoms = {0x0000, 0xFC00 | 0x3FF, 0x0200};
  // The second piece gets no slot: its record must hold 0 and no owner call may be made for it,
  // while the third piece is still served.
  slot_room = {true, false, true};
  // One non-zero word is enough for the whole vector to be copied. The destination starts at PUFF
  // + 76, so this second float lands at PUFF + 80.
  psp_store_float(0x09C0BA80 + 4, 3.0f);  // the start vector is set
  run_on(gt::ground_puff_init::address);
  EXPECT_EQ(psp_load_u16(PUFF + MANAGED_CLASS34_FRAME), 0u);
  // ((x & 0x3FF) - 512) x 0.09 x 65536 / 360 + 0.5, truncated: -8388, 8372, 0.
  const u16 ROLLS[] = {static_cast<u16>(-8388), 8372, 0};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_float(piece(i) + GROUND_PUFF_PIECE_FACTOR), 2.5f);
    EXPECT_EQ(psp_load_u16(piece(i) + GROUND_PUFF_PIECE_FRAME), 0u);
    EXPECT_EQ(psp_load_u16(piece(i) + GROUND_PUFF_PIECE_ROLL), ROLLS[i]);
    EXPECT_EQ(psp_load_u16(piece(i) + GROUND_PUFF_PIECE_ROLL_STEP), 0u);
  }
  EXPECT_EQ(psp_load_u32(piece(0) + GROUND_PUFF_PIECE_SLOT), slot(0));
  EXPECT_EQ(psp_load_u32(piece(1) + GROUND_PUFF_PIECE_SLOT), 0u);
  EXPECT_EQ(psp_load_u32(piece(2) + GROUND_PUFF_PIECE_SLOT), slot(2));
  EXPECT_EQ(psp_load_u8(slot(2) + MANAGED_SLOT_INDEX), 2u);
  EXPECT_EQ(log(), (std::vector<std::string>{"owner " + hex(slot(0)) + " " + hex(PUFF),
                                             "owner " + hex(slot(2)) + " " + hex(PUFF)}));
  EXPECT_EQ(psp_load_float(PUFF + 80), 3.0f);
  EXPECT_EQ(psp_load_u32(piece(3) + GROUND_PUFF_PIECE_SLOT), 0u);  // only count pieces
}

TEST_F(GroundPuffTest, InitMode1AndOtherModes) {
  mode_tables(1, 1, 10, 0, 0);
  mode_tables(2, 1, 10, 0, 0);
  psp_store_u8(PUFF + MANAGED_OBJECT_VARIANT, 1);
  psp_store_float(PUFF + MANAGED_OBJECT_SIZE, 0.75f);
  psp_store_float(PUFF + 76, 8.0f);
  // Mode 1 draws twice per piece: the first value is stored whole as the roll, the second is
  // spread into the roll step.
  randoms = {0xBEEF, 0x03FF};
  run_on(gt::ground_puff_init::address);
  EXPECT_EQ(psp_load_float(piece(0) + GROUND_PUFF_PIECE_FACTOR), 0.75f);
  EXPECT_EQ(psp_load_u16(piece(0) + GROUND_PUFF_PIECE_ROLL), 0xBEEFu);
  EXPECT_EQ(psp_load_u16(piece(0) + GROUND_PUFF_PIECE_ROLL_STEP), 93u);  // 511 x 0.001 x 65536 / 360 + 0.5
  EXPECT_EQ(psp_load_float(PUFF + 76), 8.0f);  // a zero start vector is not copied
  EXPECT_EQ(calls(eb::random16::address), 2u);
  // Runs init again over the same piece in a mode without rolls: the factor must fall back to 1.0
  // instead of the size, and the roll planted below must be left untouched.
  psp_store_u8(PUFF + MANAGED_OBJECT_VARIANT, 2);
  psp_store_u16(piece(0) + GROUND_PUFF_PIECE_ROLL, 0x1111);
  run_on(gt::ground_puff_init::address);
  EXPECT_EQ(calls(eb::random16::address), 2u);
  EXPECT_EQ(psp_load_float(piece(0) + GROUND_PUFF_PIECE_FACTOR), 1.0f);
  EXPECT_EQ(psp_load_u16(piece(0) + GROUND_PUFF_PIECE_ROLL), 0x1111u);
}

TEST_F(GroundPuffTest, InitWithNoPiecesTakesNoSlots) {
  mode_tables(0, 0, 10, 0, 0);
  run_on(gt::ground_puff_init::address);
  EXPECT_EQ(calls(SLOTS_ALLOC), 0u);
  // The count is a signed halfword, so 0xFFFF is -1 and the signed loop test fails at once. Read
  // unsigned, it would walk 65,535 records through guest memory.
  mode_tables(0, 0xFFFF, 10, 0, 0);  // a negative count
  run_on(gt::ground_puff_init::address);
  EXPECT_EQ(calls(SLOTS_ALLOC), 0u);
}

TEST_F(GroundPuffTest, UpdateEndsAfterTheLifetime) {
  struct Case {
    u16 life, frame;
    bool drawn;
  };
  // The counter is stepped before the comparison, so with lifetime 3 a stored 2 becomes 3 and is
  // still drawn, while a stored 3 becomes 4 and ends. In the last case 0x7FFF becomes 0x8000,
  // which the signed counter reads as -32768 and the unsigned lifetime as 32768, so the puff stays
  // drawn.
  const Case CASES[] = {{0, 0, false}, {3, 2, true}, {3, 3, false}, {0x8000, 0x7FFF, true}};
  psp_store_float(0x09C0BA90, 4.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.life);
    call_log.clear();
    mode_tables(0, 1, c.life, 0, 0);
    psp_store_u16(PUFF + MANAGED_CLASS34_FRAME, c.frame);
    psp_store_u32(PUFF + MANAGED_OBJECT_FLAGS, 0x21);
    psp_store_float(PUFF + 76, 0.0f);
    run_on(gt::ground_puff_update::address);
    EXPECT_EQ(psp_load_u16(PUFF + MANAGED_CLASS34_FRAME), static_cast<u16>(c.frame + 1));
    // The drawn flag is bit 0x10; the other bits of 0x21 must survive both outcomes.
    EXPECT_EQ(psp_load_u32(PUFF + MANAGED_OBJECT_FLAGS), c.drawn ? 0x31u : 0x21u);
    EXPECT_EQ(psp_load_float(PUFF + 76), c.drawn ? 0.0f : 4.0f);
    // Ending returns before the piece loop, so no curve is looked up.
    EXPECT_EQ(log().empty(), !c.drawn);
  }
}

TEST_F(GroundPuffTest, UpdateMode0CurvesAdvancePerPieceAndSkip) {
  psp_store_float(PUFF + MANAGED_OBJECT_SIZE, 2.0f);
  psp_store_u32(piece(0) + GROUND_PUFF_PIECE_SLOT, slot(0));
  psp_store_u32(piece(1) + GROUND_PUFF_PIECE_SLOT, slot(1));
  // Bit 4 of the flags word hides a slot, so 3 is shown and 7 hidden. Starting one slot in each
  // state proves that the update clears the bit itself.
  psp_store_u32(slot(0) + 4, 3);
  psp_store_u32(slot(1) + 4, 7);
  psp_store_float(piece(0) + GROUND_PUFF_PIECE_OFFSET + 12, 3.0f);  // the fourth float is not scaled
  mode_tables(0, 2, 5, 0, 2);
  run_on(gt::ground_puff_update::address);
  // Piece i reads the curves first + 3i .. first + 3i + 2.
  EXPECT_EQ(log(), (std::vector<std::string>{"vec 0 +32 t 1", "vec 1 +16 t 1", "scalar 2 +52 t 1", "vec 3 +32 t 1",
                                            "vec 4 +16 t 1", "scalar 5 +52 t 1"}));
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);  // shown
  EXPECT_EQ(psp_load_u32(slot(1) + 4), 3u);
  EXPECT_EQ(psp_load_float(piece(0) + GROUND_PUFF_PIECE_OFFSET), 2.0f);      // 1 x size
  EXPECT_EQ(psp_load_float(piece(0) + GROUND_PUFF_PIECE_OFFSET + 4), 10.0f);  // 5 x size
  EXPECT_EQ(psp_load_float(piece(0) + GROUND_PUFF_PIECE_OFFSET + 8), 18.0f);  // 9 x size
  EXPECT_EQ(psp_load_float(piece(0) + GROUND_PUFF_PIECE_OFFSET + 12), 3.0f);
  // A piece past the lifetime (frame 6 > 5) is skipped and hidden; the index moves by the
  // step (2) instead of 3.
  call_log.clear();
  psp_store_u16(PUFF + MANAGED_CLASS34_FRAME, 0);
  psp_store_u16(piece(0) + 2, 5);
  psp_store_u16(piece(1) + 2, 0);
  run_on(gt::ground_puff_update::address);
  EXPECT_EQ(log(), (std::vector<std::string>{"vec 2 +32 t 1", "vec 3 +16 t 1", "scalar 4 +52 t 1"}));
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 7u);
  EXPECT_EQ(psp_load_u32(slot(1) + 4), 3u);
  // Frame 1 is shown whatever the lifetime; frames up to 0 are not.
  call_log.clear();
  // The puff's own counter becomes 1 here; a lifetime read as signed would be -1 and would end the
  // puff before its pieces were reached.
  mode_tables(0, 2, 0xFFFF, 0, 2);  // lifetime 65,535 (unsigned)
  psp_store_u16(PUFF + MANAGED_CLASS34_FRAME, 0);
  psp_store_u16(piece(0) + 2, 0xFFFE);  // -2 -> -1
  psp_store_u16(piece(1) + 2, 0);
  run_on(gt::ground_puff_update::address);
  EXPECT_EQ(log(), (std::vector<std::string>{"vec 2 +32 t 1", "vec 3 +16 t 1", "scalar 4 +52 t 1"}));
  // The pieces count apart from the puff: with the puff's counter behind, a piece's frame 1 is
  // shown even for lifetime 0, and its frame 2 is past lifetime 1.
  call_log.clear();
  mode_tables(0, 1, 0, 0, 2);
  // Steps to 0xFFFF, which is -1 as a signed counter and so not past lifetime 0; the piece loop
  // still runs.
  psp_store_u16(PUFF + MANAGED_CLASS34_FRAME, 0xFFFE);
  psp_store_u16(piece(0) + 2, 0);
  run_on(gt::ground_puff_update::address);
  EXPECT_EQ(log(), (std::vector<std::string>{"vec 0 +32 t 1", "vec 1 +16 t 1", "scalar 2 +52 t 1"}));
  call_log.clear();
  mode_tables(0, 1, 1, 0, 2);
  // Steps to -2, so the puff goes on while its piece moves from frame 1 to 2 and is left out.
  psp_store_u16(PUFF + MANAGED_CLASS34_FRAME, 0xFFFD);
  psp_store_u16(piece(0) + 2, 1);
  run_on(gt::ground_puff_update::address);
  EXPECT_TRUE(log().empty());
}

TEST_F(GroundPuffTest, UpdateMode1SharesCurvesAndSpreadsByFifths) {
  mode_tables(1, 2, 5, 3, 1);
  psp_store_u8(PUFF + MANAGED_OBJECT_VARIANT, 1);
  psp_store_float(PUFF + MANAGED_OBJECT_SIZE, 1.0f);
  psp_store_u16(PUFF + MANAGED_CLASS34_YAW, 0xF000);  // -4096, read signed
  psp_store_float(PUFF + 16, 100.0f);
  psp_store_float(PUFF + 20, 200.0f);
  psp_store_float(PUFF + 24, 300.0f);
  for (u32 i = 0; i < 2; ++i) {
    psp_store_u32(piece(i) + GROUND_PUFF_PIECE_SLOT, slot(i));
    // Adding the step 0x20 must wrap at 16 bits: 0xFFF0 + 0x20 is 0x10010, stored as 0x10.
    psp_store_u16(piece(i) + GROUND_PUFF_PIECE_ROLL, 0xFFF0);
    psp_store_u16(piece(i) + GROUND_PUFF_PIECE_ROLL_STEP, 0x20);
    psp_store_u32(slot(i) + 4, 7);
  }
  run_on(gt::ground_puff_update::address);
  const std::vector<std::string> want = {"vec 3 +32 t 1", "vec 4 +16 t 1", "scalar 5 +52 t 1",
                                         "vec 3 +32 t 1", "vec 4 +16 t 1", "scalar 5 +52 t 1"};
  EXPECT_EQ(log(), want);
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(piece(i) + GROUND_PUFF_PIECE_ROLL), 0x10u);
    // The offset (1, 5, 9) turned by i fifths of a turn plus the yaw.
    const f32 a = radians(static_cast<f32>(static_cast<s32>(13107 * i) - 4096));
    // Piece 1 turns by 13107 - 4096 = 9011 units, about 49.5 degrees. The sums below repeat the
    // update's order of operations so that exact comparison holds.
    const f32 s = gt::vec::vsin(a), c = gt::vec::vcos(a);
    EXPECT_EQ(psp_load_float(slot(i) + 16), 1.0f * c + 9.0f * s + 100.0f);
    EXPECT_EQ(psp_load_float(slot(i) + 20), 205.0f);
    EXPECT_EQ(psp_load_float(slot(i) + 24), 9.0f * c - 1.0f * s + 300.0f);
    EXPECT_EQ(psp_load_u32(slot(i) + 4), 3u);
  }
}

TEST_F(GroundPuffTest, UpdateMode0PlacesAheadAlongTheYaw) {
  mode_tables(0, 1, 5, 0, 0);
  psp_store_float(PUFF + MANAGED_OBJECT_SIZE, 1.0f);
  // A quarter turn, so the piece's forward distance of 29 ends up almost wholly in x, at about
  // 129.
  psp_store_u16(PUFF + MANAGED_CLASS34_YAW, 0x4000);
  psp_store_float(PUFF + 16, 100.0f);
  psp_store_u32(piece(0) + GROUND_PUFF_PIECE_SLOT, slot(0));
  // Planted as raw bits, since the fourth word is to be copied unchanged and not treated as a
  // scaled float.
  psp_store_u32(piece(0) + GROUND_PUFF_PIECE_OFFSET + 12, 0x5EED);
  psp_store_u16(piece(0) + GROUND_PUFF_PIECE_ROLL_STEP, 0x20);
  run_on(gt::ground_puff_update::address);
  const f32 a = radians(16384.0f), s = gt::vec::vsin(a), c = gt::vec::vcos(a);
  EXPECT_EQ(psp_load_float(slot(0) + 16), 1.0f * c + 29.0f * s + 100.0f);  // z 9 + 20 ahead
  EXPECT_EQ(psp_load_float(slot(0) + 24), 29.0f * c - 1.0f * s);
  EXPECT_EQ(psp_load_u32(slot(0) + 28), 0x5EEDu);
  EXPECT_EQ(psp_load_u16(piece(0) + GROUND_PUFF_PIECE_ROLL), 0u);  // mode 0 does not spin
}

TEST_F(GroundPuffTest, UpdateOtherModeReadsScaleAndAlphaOnly) {
  mode_tables(2, 2, 5, 0, 0);
  psp_store_u8(PUFF + MANAGED_OBJECT_VARIANT, 2);
  psp_store_u32(piece(0) + GROUND_PUFF_PIECE_SLOT, slot(0));
  // A marker value: this mode places no slots, so the position must still be -1 afterwards,
  // although the slot is unhidden.
  psp_store_float(slot(0) + 16, -1.0f);
  psp_store_u32(slot(0) + 4, 7);
  run_on(gt::ground_puff_update::address);
  // Two curves per piece here, so the index moves by 2. Piece 1 has no slot, yet its curves are
  // still looked up.
  EXPECT_EQ(log(),
            (std::vector<std::string>{"vec 0 +32 t 1", "scalar 1 +52 t 1", "vec 2 +32 t 1", "scalar 3 +52 t 1"}));
  EXPECT_EQ(psp_load_float(slot(0) + 16), -1.0f);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);
}

TEST_F(GroundPuffTest, QueueOnlyShownSlots) {
  mode_tables(0, 3, 5, 0, 0);
  // Of the three counted pieces, the first is shown, the second hidden and the third has no slot;
  // one queue call must result.
  psp_store_u32(piece(0) + GROUND_PUFF_PIECE_SLOT, slot(0));
  psp_store_u32(piece(1) + GROUND_PUFF_PIECE_SLOT, slot(1));
  psp_store_u32(slot(0) + 4, 3);
  psp_store_u32(slot(1) + 4, 7);
  psp_store_u32(piece(3) + GROUND_PUFF_PIECE_SLOT, slot(3));  // beyond the count
  psp_store_u32(slot(3) + 4, 3);
  fake_logged(eb::render_queue_insert_by_depth::address, "queue", [this] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
  });
  run_on(gt::ground_puff_queue_draw::address);
  EXPECT_EQ(log(), (std::vector<std::string>{"queue " + hex(slot(0))}));
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);  // not marked
}

TEST_F(GroundPuffTest, DrawInTheAreaColourAtThePiecesAlpha) {
  std::vector<f32> scale, angles, matrix;
  // The draw finds its piece through this index byte, not from the slot's address.
  psp_store_u8(slot(1) + MANAGED_SLOT_INDEX, 1);
  psp_store_float(piece(1) + GROUND_PUFF_PIECE_FACTOR, 2.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(piece(1) + GROUND_PUFF_PIECE_SCALE + 4 * i, 1.0f + static_cast<f32>(i));
  // The roll is read as an unsigned halfword, so this is plus half a turn; read signed it would
  // come out as minus half a turn.
  psp_store_u16(piece(1) + GROUND_PUFF_PIECE_ROLL, 0x8000);
  psp_store_float(piece(1) + GROUND_PUFF_PIECE_ALPHA, 0.5f);
  // The top byte is set to FF so that the final colour shows it replaced by the piece's alpha,
  // while the lower three bytes pass through.
  fake_fn(AREA_COLOUR, [] { psp_store_u32(guest_regs.r[R_A1], 0xFF302010); });
  fake_fn(eb::world_matrix_build_srt::address, [&] {
    // The pointers lead into the draw's own stack frame, so the values are copied out during the
    // call, before that frame is closed.
    for (u32 i = 0; i < 3; ++i) scale.push_back(psp_load_float(reg(R_A0) + 4 * i));
    for (u32 i = 0; i < 3; ++i) angles.push_back(psp_load_float(reg(R_A1) + 4 * i));
    EXPECT_EQ(reg(R_A2), slot(1) + 16);
    EXPECT_EQ(reg(R_A3), 3u);
    // Sixteen different values, so an element moved or changed before the matrix is loaded would
    // be noticed.
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_T0) + 4 * i, static_cast<f32>(i));
  });
  fake_logged(eb::world_matrix_translate_load::address, "load", [&] {
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_logged(eb::model_draw_with_offset::address, "draw", [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), RESOURCE);
    EXPECT_EQ(reg(R_A3), 74u);
    EXPECT_EQ(reg(R_T0), 1u);
  });
  reg(R_A0) = PUFF;
  reg(R_A1) = slot(1);
  call(gt::ground_puff_draw_item::address);
  EXPECT_EQ(scale, (std::vector<f32>{2, 4, 6}));
  EXPECT_EQ(angles, (std::vector<f32>{0, 0, radians(32768.0f)}));
  // Identity camera: the built matrix as it came.
  ASSERT_EQ(matrix.size(), 16u);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], static_cast<f32>(i));
  EXPECT_EQ(log(), (std::vector<std::string>{"load", "draw 7f302010"}));  // 0.5 x 255 = 127
  std::vector<u32> ge;
  for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) ge.push_back(psp_load_u32(a));
  // Depth writes go off before the matrix load and come back on after the model draw, so that
  // later draws write depth again.
  EXPECT_EQ(ge, (std::vector<u32>{0xE7000001, 0xDBFF0006, 0xE7000000}));
}

TEST_F(GroundPuffTest, KillFreesSlotsAndMarksDead) {
  mode_tables(0, 2, 5, 0, 0);
  // Piece 0 has no slot and must be passed over without a free call.
  psp_store_u32(piece(1) + GROUND_PUFF_PIECE_SLOT, slot(1));
  fake_logged(SLOTS_FREE, "free", [this] {
    EXPECT_EQ(reg(R_A0), OM);
    EXPECT_EQ(reg(R_A2), 1u);
  });
  fake_logged(OBJECT_KILL, "kill");
  run_on(gt::ground_puff_kill::address);
  EXPECT_EQ(log(), (std::vector<std::string>{"free " + hex(slot(1)), "kill " + hex(PUFF)}));
  // The record keeps the freed slot's address: kill does not clear it, so a non-zero value there
  // does not prove that the slot is still held.
  EXPECT_EQ(psp_load_u32(piece(1) + GROUND_PUFF_PIECE_SLOT), slot(1));
}

TEST_F(GroundPuffTest, DestructByFlag) {
  fake_logged(OBJECT_DESTRUCT, "destruct", [this] {
    // Checked inside the fake because the order matters: the puff's own table address must be in
    // the object's first word by the time the base destructor runs.
    EXPECT_EQ(psp_load_u32(reg(R_A0)), 0x089BDAF4u);
  });
  fake_logged(OBJECT_DELETE, "delete");
  struct Case {
    u32 object, flag;
    std::vector<std::string> want;
  };
  // The delete follows for a positive signed halfword alone: 0xFFFF reads as -1, and 0x10000 is
  // cut down to 0. A null object makes no calls at all, and in each case v0 returns the object
  // passed in.
  const Case CASES[] = {
      {PUFF, 1, {"destruct " + hex(PUFF) + " 0", "delete " + hex(PUFF)}},
      {PUFF, 0, {"destruct " + hex(PUFF) + " 0"}},
      {PUFF, 0xFFFF, {"destruct " + hex(PUFF) + " 0"}},   // -1
      {PUFF, 0x10000, {"destruct " + hex(PUFF) + " 0"}},  // the flag is a halfword
      {0, 1, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flag);
    call_log.clear();
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(gt::ground_puff_destruct::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(log(), c.want);
  }
}
