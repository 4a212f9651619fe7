// The splash area prop: initialiser, start by role (the partner record a role-2 record makes),
// the run handler's mode end and dispatch, role 0's one spawn, queueing, draw and the thrown
// object's texture slide.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/area_prop_splash.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses for the blocks the tests fill in. The code under test finds most of them through
// global pointers or record fields, so each only has to be distinct and clear of the others' data.
constexpr u32 PROGRESS = 0x08DA0000;
constexpr u32 AREA_MANAGER = 0x08DB0000;
constexpr u32 OWNER = 0x08DC0000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 CLASS_TABLE = 0x08DD0000;
constexpr u32 SLOT_24 = 0x08DE0000;
constexpr u32 VECTORS = 0x08DF0000;
// Built from its bit pattern so that exact comparisons use one fixed single-precision value.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Shared setup for the initialiser, start, run and queue tests. It leaves the record in a state
// where a tick reaches the role dispatch, and it replaces the four per-role steps with fakes that
// log their own address. Role 0's spawn is not replaced here, so a role-0 tick runs the real code
// as far as the spawn call.
class SplashPropTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    // Start gets a different word from run and draw, which share 0x2000. The queue test relies on
    // this: storing 0x2000 in the record passes the handler check and storing 0x1000 fails it.
    put_handler(SPLASH_START_STATE, 0x1000);
    put_handler(SPLASH_RUN_STATE, 0x2000);
    put_handler(SPLASH_DRAW_STATE, 0x2000);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // The run handler carries on only while this byte is 2. With any test value other than that,
    // such as the 3 used below, a tick ends the record before any step runs.
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 2);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, CLASS_TABLE);
    // Start makes one call through this slot of the record's class table, so the table and a
    // callable target must exist before start() is used.
    psp_store_u32(CLASS_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24);
    fake_fn(SLOT_24, [] { EXPECT_EQ(guest_regs.r[R_A0], RECORD); });
    // Entries are 10, 11, 12 and 13, so a value read from the table shows which index was used.
    // Variant 2 gives the 12 that the role-2 test expects.
    for (u32 i = 0; i < 4; ++i) psp_store_float(SPLASH_PARTNER_SPREADS + 4 * i, 10.0f + i);
    // The address is captured by value, so each fake logs its own step and a test can tell which
    // one ran and how often.
    for (u32 a : {u32{lt::area_prop_splash_role4_step::address}, u32{lt::area_prop_splash_role3_step::address},
                  u32{lt::area_prop_splash_role2_step::address}, u32{lt::area_prop_splash_throw_step::address}})
      fake_fn(a, [this, a] {
        EXPECT_EQ(reg(R_A0), RECORD);
        stepped.push_back(a);
      });
  }
  // Calls the initialiser with its register arguments. Zero for position or angles means that no
  // vector is given.
  void init(u32 role, u32 owner, u32 variant, u32 position, u32 angles) {
    reg(R_A0) = RECORD;
    reg(R_A1) = role;
    reg(R_A2) = owner;
    reg(R_A3) = variant;
    reg(R_T0) = position;
    reg(R_T1) = angles;
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0xF0);  // not the initial flags: the initialiser sets them
    run(lt::area_rec_init_i::address);
  }
  void start() {
    reg(R_A0) = RECORD;
    run(lt::area_prop_splash_start::address);
  }
  void tick() {
    reg(R_A0) = RECORD;
    run(lt::area_prop_splash_run::address);
  }
  // Bit 0 of the flags is the alive bit. Ending a record clears it and keeps the other bits.
  bool alive() { return (word(AREA_SUB_RECORD_FLAGS) & 1) != 0; }
  std::vector<u32> stepped;
};

// Role and variant are passed with extra high bits, 0x101 and 0x203, to show that only the low
// byte is stored: 1 and 3. All four words of both vectors must be copied, including the last.
TEST_F(SplashPropTest, InitialiserCopiesTheGivenVectors) {
  for (u32 i = 0; i < 8; ++i) psp_store_u32(VECTORS + 4 * i, 0x40000000 + i);
  init(0x101, OWNER, 0x203, VECTORS, VECTORS + 16);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SPLASH_START_STATE));
  EXPECT_EQ(byte(AREA_PROP_SPLASH_ROLE), 1u);
  EXPECT_EQ(word(AREA_PROP_SPLASH_OWNER), OWNER);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_VARIANT), 3u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(word(AREA_PROP_SPLASH_POSITION + 4 * i), 0x40000000 + i);
    EXPECT_EQ(word(AREA_PROP_SPLASH_ANGLES + 4 * i), 0x40000004 + i);
  }
  const u32 pos = word(AREA_PROP_SPLASH_POSITION + 4), ang = word(AREA_PROP_SPLASH_ANGLES + 8);
  // The source is cleared before the second call, so a copy still made from the old vectors would
  // bring in zeros and fail the two checks below.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(VECTORS + 4 * i, 0);
  init(2, OWNER, 0, 0, 0);
  EXPECT_EQ(word(AREA_PROP_SPLASH_POSITION + 4), pos) << "no position given: left as it was";
  EXPECT_EQ(word(AREA_PROP_SPLASH_ANGLES + 8), ang);
}

// Role 7 has no start case of its own and so shows the common fields alone. Role 3 differs from it
// here only in setting the splashed byte to 1.
TEST_F(SplashPropTest, StartCommonFieldsAndOtherRoles) {
  for (u32 role : {7u, 3u}) {
    psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, role);
    psp_store_u8(RECORD + AREA_PROP_SPLASH_SPLASHED, 0);
    // Neither role may touch the term, so whatever it held before is read first and compared after
    // start.
    const u32 term = word(AREA_PROP_SPLASH_TERM);
    start();
    EXPECT_EQ(half(AREA_PROP_SPLASH_COUNTER), 0u);
    EXPECT_EQ(half(AREA_PROP_SPLASH_MESH_GROUP), 0xFFFFu);
    EXPECT_EQ(byte(AREA_PROP_SPLASH_ALPHA), 255u);
    EXPECT_EQ(byte(AREA_PROP_SPLASH_SPLASHED), role == 3 ? 1u : 0u);
    EXPECT_EQ(word(AREA_PROP_SPLASH_TERM), term);
    EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SPLASH_RUN_STATE));
  }
  // One call for each start, whatever the role.
  EXPECT_EQ(calls(SLOT_24), 2u);
}

// A roll of 0x14000 shows that only the low 16 bits count: 0x4000 is 16384, which makes 16384 *
// 360 / 65536 = 90 degrees, stored as a quarter of a full turn in radians.
TEST_F(SplashPropTest, StartRoleFourWanders) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, 4);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 9);
  rolls = {0x14000};
  start();
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 0u);
  // Written with the same sequence of float operations as the expected result needs, because the
  // comparison is exact.
  EXPECT_EQ(fl(AREA_PROP_SPLASH_TERM), 16384.0f * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI);
  const f32 scale[4] = {9000.0f, -50.0f, 11000.0f, 0.0f};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(fl(AREA_PROP_SPLASH_SCALE + 4 * i), scale[i]);
    EXPECT_EQ(word(AREA_PROP_SPLASH_ANGLES + 4 * i), 0u);
  }
  EXPECT_EQ(half(AREA_PROP_SPLASH_MESH_GROUP), 0xFFFFu);
}

// A role-2 record asks for a role-3 partner during its own start. The stale phase of 9 shows that
// start clears the field.
TEST_F(SplashPropTest, StartRoleTwoMakesItsPartner) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, 2);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_VARIANT, 2);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 9);
  std::vector<u32> made;
  // The arguments are copied inside the fake because the registers are reused once the call
  // returns.
  fake_fn(eb::area_create_object_linked_model::address, [&made] {
    made = {guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0],
            guest_regs.r[R_T1]};
  });
  start();
  // After the manager, the order is the initialiser's: role 3, this record as the owner, the same
  // variant, then no position and no angles.
  EXPECT_EQ(made, (std::vector<u32>{AREA_MANAGER, 3, RECORD, 2, 0, 0}));
  EXPECT_EQ(half(AREA_PROP_SPLASH_MESH_GROUP), 19u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 0u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 0u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_90), 0u);
  EXPECT_EQ(half(AREA_PROP_SPLASH_HALF_96), 0u);
  // The x and z velocity of 12 is the spread stored for variant 2, that is 10 + 2.
  const f32 velocity[4] = {12.0f, 1.0f, 12.0f, 0.0f}, scale[4] = {1, 1, 1, 0};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(fl(AREA_PROP_SPLASH_VELOCITY + 4 * i), velocity[i]);
    EXPECT_EQ(fl(AREA_PROP_SPLASH_SCALE + 4 * i), scale[i]);
    EXPECT_EQ(word(AREA_PROP_SPLASH_ANGLES + 4 * i), 0u);
  }
  EXPECT_EQ(fl(AREA_PROP_SPLASH_TERM), 250.0f);
  // For this role the byte holds a number, 150, so it must not be read as a plain yes or no flag
  // as it is for the thrown object.
  EXPECT_EQ(byte(AREA_PROP_SPLASH_SPLASHED), 150u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SPLASH_RUN_STATE));
}

// Role 1 is started with phase and splashed already set, since the throw step needs both at 0 to
// begin in flight and follow its scale curve.
TEST_F(SplashPropTest, StartRolesOneAndZero) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, 1);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 1);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_SPLASHED, 1);
  set(AREA_PROP_SPLASH_ANGLES, 2.0f);
  start();
  EXPECT_EQ(half(AREA_PROP_SPLASH_MESH_GROUP), 18u);
  EXPECT_EQ(fl(AREA_PROP_SPLASH_TERM), 0.0f);
  // Start takes a quarter turn off x, and the throw step adds the same quarter turn back before it
  // builds its rotation. Changing one without the other would tilt the flight path.
  EXPECT_EQ(fl(AREA_PROP_SPLASH_ANGLES), 2.0f - std::bit_cast<f32>(0x3FC90FDBu));
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 0u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_SPLASHED), 0u);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, 0);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_VARIANT, 3);
  start();
  // Role 0 keeps its variant as hundredths in the term: 3 becomes 0.03. The spawn later passes
  // this value as the size.
  EXPECT_EQ(fl(AREA_PROP_SPLASH_TERM), 3.0f / 100.0f);
  // The group must return to 0xFFFF, not keep the 18 left by the role-1 start just above.
  EXPECT_EQ(half(AREA_PROP_SPLASH_MESH_GROUP), 0xFFFFu);
}

TEST_F(SplashPropTest, RunDispatchesByRole) {
  struct Case {
    u32 role, step;
  };
  for (const Case& c : {Case{4, lt::area_prop_splash_role4_step::address}, Case{3, lt::area_prop_splash_role3_step::address},
                        Case{2, lt::area_prop_splash_role2_step::address}, Case{1, lt::area_prop_splash_throw_step::address},
                        Case{5, 0}}) {
    psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, c.role);
    // One tick takes the 16-bit counter from 0xFFFF to 0, so it wraps without spilling into the
    // neighbouring field.
    psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 0xFFFF);
    stepped.clear();
    tick();
    EXPECT_EQ(half(AREA_PROP_SPLASH_COUNTER), 0u);
    // Role 5 has no step: nothing is logged, yet the record stays alive and its counter still
    // moves.
    EXPECT_EQ(stepped, c.step == 0 ? std::vector<u32>{} : std::vector<u32>{c.step}) << c.role;
    EXPECT_TRUE(alive());
  }
}

// Role 0 lives for a single tick. Variant 7 goes through start as 7 / 100 and reaches the spawn in
// f12, the owner goes in a2, and the alive bit is cleared afterwards.
TEST_F(SplashPropTest, RoleZeroSpawnsOnceAndEnds) {
  init(0, OWNER, 7, 0, 0);
  start();
  std::vector<u32> args;
  f32 size = 0;
  fake_fn(lt::splash_object_spawn_thrown::address, [&] {
    args = {reg(R_A0), reg(R_A1), reg(R_A2)};
    size = guest_regs.f[12];
  });
  tick();
  EXPECT_EQ(args, (std::vector<u32>{0, 9, OWNER}));
  EXPECT_EQ(size, 7.0f / 100.0f);
  EXPECT_FALSE(alive());
  EXPECT_EQ(calls(lt::splash_object_spawn_thrown::address), 1u);
}

// The spawn function can also be entered at its own address, not only through the run handler, and
// must then do the same work and end the record.
TEST_F(SplashPropTest, SpawnOnceEnteredByItself) {
  init(0, OWNER, 4, 0, 0);
  start();
  fake_fn(lt::splash_object_spawn_thrown::address, [] {});
  reg(R_A0) = RECORD;
  run(lt::area_prop_splash_spawn_once::address);
  EXPECT_EQ(calls(lt::splash_object_spawn_thrown::address), 1u);
  EXPECT_FALSE(alive());
}

TEST_F(SplashPropTest, LeavingModeTwoEndsIt) {
  psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 3);
  // Bit 4 is set as well, so the result 0x10 proves that only the alive bit is cleared.
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0x11);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, 1);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 4);
  tick();
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 0x10u);
  // The mode check comes before the counter and the dispatch, so the counter keeps its 4 and no
  // step runs.
  EXPECT_EQ(half(AREA_PROP_SPLASH_COUNTER), 4u);
  EXPECT_TRUE(stepped.empty());
}

// Group 1 is the smallest that is queued. Both 0 and 0xFFFF are refused, so the half must be
// compared as signed, where 0xFFFF is -1.
TEST_F(SplashPropTest, QueuedOnlyWithAGroupAboveZero) {
  fake_queue(RECORD, SPLASH_DRAW_STATE);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x2000);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_MESH_GROUP, 1);
  EXPECT_EQ(queue(lt::area_prop_splash_queue::address, RECORD),
            (std::vector<Queued>{{7, RECORD + AREA_PROP_SPLASH_POSITION, 0}}));
  for (u32 g : {0u, 0xFFFFu}) {
    psp_store_u16(RECORD + AREA_PROP_SPLASH_MESH_GROUP, g);
    EXPECT_TRUE(queue(lt::area_prop_splash_queue::address, RECORD).empty()) << g;
  }
  // A valid group is not enough: with the start word in the handler field the record is still not
  // queued.
  psp_store_u16(RECORD + AREA_PROP_SPLASH_MESH_GROUP, 18);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x1000);
  EXPECT_TRUE(queue(lt::area_prop_splash_queue::address, RECORD).empty());
}

// Adds fakes for the model calls. Each logs a tag from 3 to 6 followed by its arguments, so one
// comparison checks both the order and the values.
class SplashDrawTest : public SplashPropTest {
 protected:
  void SetUp() override {
    SplashPropTest::SetUp();
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      matrix.clear();
      // The matrix is copied during the call, while the memory a0 points to still holds it.
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    fake_fn(eb::model_part_alpha_set::address, [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::model_part_color_set::address,
            [this] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::model_part_color2_set::address,
            [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::model_draw::address, [this] {
      log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      ge_at_draw = psp_load_u32(GE_LIST_CURSOR_PTR);
    });
  }
  // Runs one draw and returns the display list words it wrote, from the start of the list up to
  // the moved cursor. The cursor is reset first, so repeated draws begin at the same address.
  std::vector<u32> draw() {
    log.clear();
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    reg(R_A0) = RECORD;
    run(lt::area_prop_splash_draw::address);
    std::vector<u32> ge;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) ge.push_back(psp_load_u32(a));
    return ge;
  }
  std::vector<f32> matrix;
  std::vector<std::vector<u32>> log;
  u32 ge_at_draw = 0;
};

TEST_F(SplashDrawTest, DrawsTheGroupScaledTurnedAndPlaced) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, 2);
  // The high byte matters: the alpha and colour calls receive the full 0x113, while the model draw
  // receives only the low byte, 0x13.
  psp_store_u16(RECORD + AREA_PROP_SPLASH_MESH_GROUP, 0x113);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ALPHA, 99);
  const f32 scale[3] = {2, 3, 4}, pos[3] = {5, 6, 7};
  for (u32 i = 0; i < 3; ++i) {
    set(AREA_PROP_SPLASH_SCALE + 4 * i, scale[i]);
    set(AREA_PROP_SPLASH_POSITION + 4 * i, pos[i]);
  }
  set(AREA_PROP_SPLASH_ANGLES, 0.0f);
  set(AREA_PROP_SPLASH_ANGLES + 4, TWO_PI / 4.0f);
  set(AREA_PROP_SPLASH_ANGLES + 8, 0.0f);
  // A role-2 record writes no texture words, only two words on each side of the model.
  EXPECT_EQ(draw(), (std::vector<u32>{0xDBFF0006, 0xE7000001, 0xE7000000, 0xDBFF8007}));
  EXPECT_EQ(log, (std::vector<std::vector<u32>>{{3, MODEL, 0x113, 99},
                                                {4, MODEL, 0x113, 255, 255, 255},
                                                {5, MODEL, 0x113, 255, 255, 255},
                                                {6, MODEL, 0, MODEL_SET, 0x13}}));
  // diag(2, 3, 4) x Ry(90): rows (0, 0, -2), (0, 3, 0), (4, 0, 0).
  const f32 want[16] = {0, 0, -2, 0, 0, 3, 0, 0, 4, 0, 0, 0, 5, 6, 7, 1};
  // Stops the test here if the matrix was never loaded, since the loop below indexes all 16
  // entries.
  ASSERT_EQ(matrix.size(), 16u);
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-5) << i;
}

// In phase 0 the offset grows as 0.25 * counter / 15 and reaches 0.25 at 15. In phase 1 it stays
// at 0.25, even with a counter of 3.
TEST_F(SplashDrawTest, ThrownObjectsTextureSlides) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_ROLE, 1);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_MESH_GROUP, 18);
  struct Case {
    u32 phase, counter;
    f32 v;
  };
  for (const Case& c : {Case{0, 0, 0.0f}, Case{0, 1, 0.25f * 1.0f / 15.0f}, Case{0, 14, 0.25f * 14.0f / 15.0f},
                        Case{0, 15, 0.25f}, Case{1, 3, 0.25f}}) {
    psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, c.phase);
    psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, c.counter);
    // The offset word carries the top 24 bits of the float: 0.25 is 0x3E800000, which gives
    // 0x4B3E8000. After the model the offset is set back to zero, so it does not carry over to
    // later drawing.
    EXPECT_EQ(draw(), (std::vector<u32>{0xDBFF0006, 0xE7000001, 0xC6000000, 0x4B000000 | (std::bit_cast<u32>(c.v) >> 8),
                                        0xC6000107, 0x4B000000, 0xE7000000, 0xDBFF8007}))
        << c.phase << " " << c.counter;
    EXPECT_EQ(ge_at_draw, GE_LIST + 16) << "the texture words come before the model";
  }
}

}  // namespace
