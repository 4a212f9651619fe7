// The burst effect (class 0x0b): spawner, start and run steps, queueing, the piece schedule of
// the slot draw, and the destructors of classes 0x0a and 0x0b.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the burst effect's spawn, start, run, queue, slot draw and destructor code on one object
// in simulated memory. Inputs go in through argument registers and raw object offsets, and results
// are read back from memory, from the return register or from recorders that stand in for the
// engine calls. The recorders share the fixture's vectors, so a test that runs several cases
// clears them between cases. The slot draw's recorders depend on call order: the matrix load opens
// a piece and the calls after it fill that piece in.
constexpr u32 OLD_TAIL = 0x08D01000, SLOT = 0x08D30000, CAMERA = 0x08D40000, RENDER_SYSTEM = 0x08D50000,
              GE_LIST = 0x08D60000, RESOURCES = 0x08D70000, MODEL = 0x08D80000, AUX = 0x08D80100;

// One drawn piece as the model calls described it. Only the matrix diagonal is kept, which is
// enough while every angle is zero; the turning tests capture whole matrices instead. Floats are
// compared exactly, so expected values must be built with the same operations and bit patterns as
// the draw code.
struct Piece {
  u32 model, part, r, g, b, alpha, blend, aux;
  f32 m00, m11, m22;
  bool operator==(const Piece&) const = default;
};

// Adds the engine globals, step records and call recorders the burst needs on top of the shared
// effect fixture. The recorders read the members below when they are called, so a test can change
// an outcome by setting a member just before it runs an entry.
class BurstTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x09A4F0D0, RESOURCES);
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    // The diagonal of a matrix with 16-byte rows lies at byte offsets 0, 20 and 40. With these
    // ones in place, facing the camera leaves a piece's rows unchanged.
    for (u32 i = 0; i < 3; ++i) psp_store_float(CAMERA + 3200 + 16 * i + 4 * i, 1.0f);  // facing: identity
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, AUX);
    // The start step shifts this id right by 24 to get the tag for its slot request, so 0x0B000007
    // must produce tag 0x0B.
    psp_store_u32(OBJECT + 32, 0x0B000007);
    // Each step record gets its own value, so the value found in the object's state shows which
    // record was copied there.
    put_handler(STEP_QUEUED, 0x100);
    put_handler(BURST_EFFECT_STEP_NO_SLOT, 0x200);
    put_handler(STEP_RUN, 0x300);
    put_handler(BURST_EFFECT_STEP_ENDED, 0x400);
    fake_fn(gs::new_managed_class0b::address, [this] { reg(R_V0) = heap_full ? 0 : OBJECT; });
    fake_fn(gs::managed_object_init::address, [] {});
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    // Compares the two three-word records by collecting the differing bits; the result is 0 when
    // they are equal, which is the case the draw entry lets through.
    fake_fn(eb::member_pointer_differs::address, [] {
      u32 d = 0;
      for (u32 k = 0; k < 12; k += 4) d |= psp_load_u32(guest_regs.r[R_A0] + k) ^ psp_load_u32(guest_regs.r[R_A1] + k);
      guest_regs.r[R_V0] = d != 0;
    });
    // Writes three floats and leaves the fourth word of the position alone, so the run test can
    // tell whether the step copies that word to the slot as well.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 10u);
      psp_store_float(reg(R_A1), 1.0f);
      psp_store_float(reg(R_A1) + 4, 2.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
    });
    // The fourth argument must point 16 bytes into the slot, at the position that the run step
    // refreshes.
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back({reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::key_slot_index_get::address, [this] {
      EXPECT_EQ(reg(R_A0), RESOURCES);
      kind_asked = reg(R_A1);
      reg(R_V0) = loaded_index;
    });
    // Must be the first model call of a piece, because the recorders below write to the last entry
    // of the vector. The last row has to hold the object position set by draw_at_age, with 1 as
    // its fourth float.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);  // always the shared model's scale
      Piece p{};
      p.m00 = psp_load_float(reg(R_A0));
      p.m11 = psp_load_float(reg(R_A0) + 20);
      p.m22 = psp_load_float(reg(R_A0) + 40);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 48), 5.0f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 52), 6.0f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 56), 7.0f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 60), 1.0f);
      pieces.push_back(p);
    });
    fake_fn(eb::model_part_color_set::address, [this] {
      Piece& p = pieces.back();
      p.model = reg(R_A0), p.part = reg(R_A1), p.r = reg(R_A2), p.g = reg(R_A3), p.b = reg(R_T0);
    });
    // The second colour call has to repeat the model, part and colour of the first one, so it is
    // compared with the recorded piece and not stored.
    fake_fn(eb::model_part_color2_set::address, [this] {
      const Piece& p = pieces.back();
      EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}),
                (std::vector<u32>{p.model, p.part, p.r, p.g, p.b}));
    });
    fake_fn(eb::model_part_alpha_set::address, [this] { pieces.back().alpha = reg(R_A2); });
    fake_fn(eb::model_set_word4::address, [this] { pieces.back().blend = reg(R_A2); });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), pieces.back().model);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), pieces.back().part);
      pieces.back().aux = reg(R_A2);
    });
  }
  // Draws one frame at the given age and checks the state commands around it. The list pointer is
  // rewound first, so the four 4-byte commands must fill exactly the first 16 bytes. The age is
  // one more than the t of the schedule: age 3 draws t = 2, and ages 0 and 1 both draw t = 0.
  void draw_at_age(u32 age) {
    pieces.clear();
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u16(OBJECT + 56, age);
    psp_store_float(OBJECT + 16, 5.0f);
    psp_store_float(OBJECT + 20, 6.0f);
    psp_store_float(OBJECT + 24, 7.0f);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class0b_draw_slot::address);
    EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST + 16);
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF0006u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xE7000001u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 8), 0xE7000001u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 12), 0xDBFF8007u);
  }
  struct Queued {
    u32 layer, slot;
    bool operator==(const Queued&) const = default;
  };
  bool heap_full = false;
  u32 in_area = 1, loaded_index = 2, kind_asked = 0;
  std::vector<Piece> pieces;
  std::vector<Queued> queued;
  // The first word of each object at the moment the base destructor was called on it.
  std::vector<u32> destructed;
  u32 deleted = 0;
};

TEST_F(BurstTest, SpawnsOnlyForKindTen) {
  // The kind that spawns comes last because the manager's object count is not reset between
  // rounds: it must stay 0 for 9 and 11 and then become 1.
  const u32 kinds[] = {9, 11, 10};
  for (u32 kind : kinds) {
    SCOPED_TRACE(kind);
    psp_store_u8(OWNER + 488, kind);
    psp_store_u32(OBJECT + 12, 0);
    reg(R_A0) = OWNER;
    run(gs::spawn_class0b_on_entity::address);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), kind == 10 ? 1u : 0u);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
  // When allocation returns 0 the spawner must leave before it touches the list, so the count
  // stays at 1.
  heap_full = true;
  reg(R_A0) = OWNER;
  run(gs::spawn_class0b_on_entity::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

TEST_F(BurstTest, StartPicksAnglesAndSlot) {
  struct Case {
    u32 flags, slot, table, step;
  };
  // Flags 0x05 contain the bit of value 4, which selects table 1, while 0x01 selects table 0. The
  // last case gets no slot, so the slot count stays 0 and the object takes the slotless step.
  const Case cases[] = {{0x01, SLOT, 0, 0x300}, {0x05, SLOT, 1, 0x300}, {0x01, 0, 0, 0x200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    call_log.clear();
    // Only the low byte of each random value is stored: 0x1281 becomes 0x81. The three distinct
    // values also fix the order in which the angle bytes are drawn.
    randoms = {0x1281, 0x3342, 0x45C3};
    slot_result = c.slot;
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_u8(OBJECT + 65, 0);
    psp_store_u32(SLOT + 36, 0);
    psp_store_u16(OBJECT + 56, 7);
    reg(R_A0) = OBJECT;
    run(gs::class0b_step_start::address);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 0x81u);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 0x42u);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), 0xC3u);
    ASSERT_EQ(slot_requests().size(), 1u);
    EXPECT_EQ(slot_requests()[0].count, 1u);
    EXPECT_EQ(slot_requests()[0].tag, 0x0Bu);
    EXPECT_EQ(slot_requests()[0].table, c.table);
    EXPECT_EQ(psp_load_u32(OBJECT + 68), c.slot);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), c.slot != 0 ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(SLOT + 36), c.slot != 0 ? OBJECT : 0u);
    EXPECT_EQ(state_word(OBJECT, 0), c.step);
  }
  // An unset record leaves the step as it was.
  put_handler(STEP_RUN, 0);
  put_handler(OBJECT + 76, 0x900);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class0b_step_start::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x900u);
}

TEST_F(BurstTest, RunFollowsTheJointForTenFrames) {
  psp_store_u32(OBJECT + 68, SLOT);
  put_handler(OBJECT + 76, 0x900);
  struct Case {
    u32 age, flags;
    bool runs;
  };
  // The step increments the age before testing it, so 9 becomes 10 and still runs, while 10
  // becomes 11 and ends. Flags 0x13 include the owner-gone bit, which ends the burst early at age
  // 4. The comparison is signed: 0xFFFE becomes 0xFFFF, which reads as -1 and therefore runs.
  const Case cases[] = {{0, 0x01, true}, {9, 0x01, true}, {10, 0x11, false}, {3, 0x13, false}, {0xFFFE, 0x01, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    psp_store_u16(OBJECT + 56, c.age);
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_float(SLOT + 16, 0.0f);
    psp_store_u32(SLOT + 32, 0x5107);
    // The fourth position word, which the joint recorder does not write; it must still reach the
    // slot at +28.
    psp_store_u32(OBJECT + 28, 0x3F800000);
    reg(R_A0) = OBJECT;
    run(gs::class0b_step_run::address);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), (c.age + 1) & 0xFFFF);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.runs ? (c.flags | 0x10) : (c.flags & ~0x10u));
    EXPECT_EQ(psp_load_float(SLOT + 16), c.runs ? 1.0f : 0.0f);
    EXPECT_EQ(psp_load_u32(SLOT + 32), 0x5107u);  // only the position quad is copied
    if (c.runs) {
      EXPECT_EQ(psp_load_float(SLOT + 24), 3.0f);
      EXPECT_EQ(psp_load_u32(SLOT + 28), 0x3F800000u);
      EXPECT_EQ(state_word(OBJECT, 0), 0x900u);
    } else {
      EXPECT_EQ(state_word(OBJECT, 0), 0x400u);
      // Puts the marker step back, so that the next case can show whether the run step changed it.
      put_handler(OBJECT + 76, 0x900);
    }
  }
}

TEST_F(BurstTest, DrawQueuesOnlyTheRunningSlotInTheArea) {
  struct Case {
    u32 step, slot, in_area;
    bool queued;
  };
  // One case passes and each of the others breaks a single condition: another step, no slot, or an
  // area result other than 1. The result 2 shows that being nonzero is not enough.
  const Case cases[] = {{0x100, SLOT, 1, true}, {0x300, SLOT, 1, false}, {0x100, 0, 1, false}, {0x100, SLOT, 0, false},
                        {0x100, SLOT, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    queued.clear();
    put_handler(OBJECT + 76, c.step);
    psp_store_u32(OBJECT + 68, c.slot);
    in_area = c.in_area;
    reg(R_A0) = OBJECT;
    run(gs::class0b_draw::address);
    const std::vector<Queued> expected = c.queued ? std::vector<Queued>{{7, SLOT}} : std::vector<Queued>{};
    EXPECT_EQ(queued, expected);
  }
}

TEST_F(BurstTest, SlotDrawFollowsThePieceSchedule) {
  // Loaded index 2 selects the shell's model at 2 x 32 = 64 bytes and its auxiliary record at 2 x
  // 16 = 32 bytes into their arrays.
  const u32 shell = MANAGER + 0x194A0 + 64, shell_aux = MANAGER + 0x19A20 + 32;
  psp_store_u8(OWNER + 488, 10);
  const f32 streak = std::bit_cast<f32>(0x40222222u);
  // The ages sit where pieces start, overlap and stop. At age 5, t is 4: the flash is in its last
  // frame with size 10 + 2.5 x 4 = 20 and alpha 255 - 59 x 4 = 19, the streaks are 2 and 1 frames
  // old, and the shell starts. At age 7 the flash and first streak are gone, and the shell, 2
  // frames old, has alpha 255 - 39 x 2 = 177.
  struct Case {
    u32 age;
    std::vector<Piece> pieces;
  };
  // Angles all 0: no turn; the facing rows are the identity.
  const Case cases[] = {
      {0, {{MODEL, 66, 255, 255, 239, 255, 2, AUX, 10.0f, 10.0f, 1.0f}}},
      {1, {{MODEL, 66, 255, 255, 239, 255, 2, AUX, 10.0f, 10.0f, 1.0f}}},
      {3,
       {{MODEL, 66, 255, 255 - 16, 239 - 22, 255 - 118, 2, AUX, 15.0f, 15.0f, 1.0f},
        {MODEL, 0, 255, 255, 239, 255, 2, AUX, 0.4f, 4.0f, 1.0f}}},
      {5,
       {{MODEL, 66, 255, 255 - 32, 239 - 44, 19, 2, AUX, 20.0f, 20.0f, 1.0f},
        {MODEL, 0, 255, 255, 239, 255, 2, AUX, 0.4f + 2 * streak, 2.0f, 1.0f},
        {MODEL, 0, 255, 255, 239, 255, 2, AUX, 0.4f + streak, 3.0f, 1.0f},
        {shell, 9, 255, 255, 239, 255, 2, shell_aux, 0.1f, 0.1f, 0.7f}}},
      {7,
       {{MODEL, 0, 255, 255, 239, 255, 2, AUX, 0.4f + 3 * streak, 1.0f, 1.0f},
        {shell, 9, 255, 245, 225, 177, 2, shell_aux, 0.1f + 2 * std::bit_cast<f32>(0x3DCCCCCEu),
         0.1f + 2 * std::bit_cast<f32>(0x3DCCCCCEu), 0.7f - 2 * 0.25f}}},
      // t = 7, u = 3: the second scale curve.
      {8, {{shell, 9, 255, 240, 218, 138, 2, shell_aux, 0.3f + 3 * std::bit_cast<f32>(0x3CCCCCCCu),
            0.3f + 3 * std::bit_cast<f32>(0x3CCCCCCCu), 0.2f + 3 * 0.025f}}},
      // t = 9, u = 5: S = 0.3 + 5 x 0.024999999, Z = 0.2 + 5 x 0.025, alpha 255 - 195.
      {10, {{shell, 9, 255, 230, 204, 60, 2, shell_aux, 0.3f + 5 * std::bit_cast<f32>(0x3CCCCCCCu),
             0.3f + 5 * std::bit_cast<f32>(0x3CCCCCCCu), 0.2f + 5 * 0.025f}}},
      {12, {}},  // t = 11: past every piece
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    draw_at_age(c.age);
    EXPECT_EQ(pieces, c.pieces);
  }
  EXPECT_EQ(kind_asked, 10u);
  // No loaded model for the owner's kind: the shell is left out.
  loaded_index = 0xFFFFFFFF;
  // At age 10 the shell is the sole piece on schedule, so leaving it out must give an empty list.
  draw_at_age(10);
  EXPECT_TRUE(pieces.empty());
}

TEST_F(BurstTest, SlotDrawTurnsThePieces) {
  // spin 0x40 (a quarter turn of piece 1), tilt_a 0x40 (streak 1), camera rows swap x and y.
  psp_store_u8(OBJECT + 41, 0x40);
  psp_store_u8(OBJECT + 42, 0x40);
  // Clears the identity from the set-up first, since its diagonal ones would otherwise mix with
  // the swapped rows.
  for (u32 k = 0; k < 48; k += 4) psp_store_float(CAMERA + 3200 + k, 0.0f);
  psp_store_float(CAMERA + 3200 + 4, 1.0f);
  psp_store_float(CAMERA + 3216, 1.0f);
  psp_store_float(CAMERA + 3232 + 8, 1.0f);
  std::vector<u32> matrix_words;
  // Keeps all 16 words of each matrix. It still has to push a piece, because the colour, alpha and
  // draw recorders write to the last one.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    pieces.push_back({});
    for (u32 k = 0; k < 64; k += 4) matrix_words.push_back(psp_load_u32(reg(R_A0) + k));
  });
  draw_at_age(3);  // t = 2: piece 1 at scale 15, streak 1 at (0.4, 4)
  ASSERT_EQ(matrix_words.size(), 32u);
  // Reads a captured word as a float. Words 0 to 15 belong to the flash and 16 to 31 to the first
  // streak, so 16 and 21 are the streak's first two diagonal entries.
  const auto f = [&](u32 i) { return std::bit_cast<f32>(matrix_words[i]); };
  // Rz(90 deg) x diag then the swap: row 0 = (15 c, 15 s, 0) -> (15 s, 15 c, 0).
  EXPECT_NEAR(f(0), 15.0f, 1e-4f);
  EXPECT_NEAR(f(1), 0.0f, 1e-4f);
  EXPECT_NEAR(f(4), 0.0f, 1e-4f);
  EXPECT_NEAR(f(5), -15.0f, 1e-4f);
  EXPECT_EQ(f(10), 1.0f);
  EXPECT_EQ(matrix_words[3], 0u);
  EXPECT_NEAR(f(16), 0.4f, 1e-5f);
  EXPECT_NEAR(f(21), -4.0f, 1e-5f);
}

TEST_F(BurstTest, ShellTumblesWithoutFacing) {
  // tilt_a 0, tilt_b 0, spin 6: q = 6 x 64 / 6 = 64, the Z angle at t = 4 is 256 (of 65,536).
  psp_store_u8(OWNER + 488, 10);
  psp_store_u8(OBJECT + 41, 6);
  for (u32 k = 0; k < 48; k += 4) psp_store_float(CAMERA + 3200 + k, 7.0f);  // ignored by the shell
  std::vector<f32> m;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    pieces.push_back({});
    m.clear();
    for (u32 k = 0; k < 64; k += 4) m.push_back(psp_load_float(reg(R_A0) + k));
  });
  // At t = 10 the flash and both streaks are over, so the captured matrix is the shell's.
  draw_at_age(11);  // t = 10, u = 6
  ASSERT_EQ(m.size(), 16u);
  // The angle is t x q = 10 x 64 = 640 units of 65,536 to a full turn, about 3.5 degrees,
  // converted here to radians.
  const f32 a = static_cast<f32>(640) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
  const f32 s = 0.3f + 6 * std::bit_cast<f32>(0x3CCCCCCCu);
  EXPECT_NEAR(m[0], s * std::cos(a), 1e-5f);
  EXPECT_NEAR(m[1], s * std::sin(a), 1e-5f);
  EXPECT_NEAR(m[4], -s * std::sin(a), 1e-5f);
  EXPECT_NEAR(m[10], 0.2f + 6 * 0.025f, 1e-6f);
}

TEST_F(BurstTest, DestructorsRestoreTheirTables) {
  // Records the table pointer the object holds on entry, which shows that the class's own table
  // was stored before the base destructor ran. The zero flag leaves deletion to the caller.
  fake_fn(gs::managed_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A1), 0u);
    destructed.push_back(psp_load_u32(reg(R_A0)));
  });
  fake_fn(gs::managed_object_delete::address, [this] { ++deleted; });
  struct Case {
    u32 fn, object, flag, vtable, deletes;
  };
  // The flag is read as a signed 16-bit value and deletes only when positive: 0xFFFF reads as -1
  // and keeps the object, while 0x10001 reads as 1 and deletes it. A null object skips both calls
  // and is returned as 0.
  const Case cases[] = {{gs::managed_class0b_destroy::address, OBJECT, 1, 0x089BDD28, 1},
                        {gs::managed_class0b_destroy::address, OBJECT, 0, 0x089BDD28, 0},
                        {gs::managed_class0a_destroy::address, OBJECT, 0xFFFF, 0x089BDD00, 0},
                        {gs::managed_class0a_destroy::address, OBJECT, 0x10001, 0x089BDD00, 1},
                        {gs::managed_class0b_destroy::address, 0, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vtable);
    destructed.clear();
    deleted = 0;
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(c.fn);
    EXPECT_EQ(reg(R_V0), c.object);
    const std::vector<u32> expected = c.object != 0 ? std::vector<u32>{c.vtable} : std::vector<u32>{};
    EXPECT_EQ(destructed, expected);
    EXPECT_EQ(deleted, c.deletes);
  }
}

}  // namespace
