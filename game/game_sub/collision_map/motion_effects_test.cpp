// The motion effects of an entity: the peer effects (consumed bits, cooldown, forms and the
// peers' skills), the kind-9 emission, the common cue table with its special rows and record
// pulse, the kind dispatch into the case blocks with joined steps, repeat blocks and frame
// sub-blocks, and the exit into the main executable's cue switch on every path.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses of the scratch records the tests fill by hand. Each base gets its own 0x10000
// block, so field stores such as ENTITY + 4410 stay clear of the next record.
constexpr u32 ENTITY = 0x08C00000;
constexpr u32 PLAYERS = 0x08C10000, GAME_STATE = 0x08C20000, WORK_AREA = 0x08C30000, MANAGER = 0x08C40000;
constexpr u32 PEER = 0x08C50000, JOINT = 0x08C60000, KIND9_RECORD = 0x08C70000;
// The entity's index, the peer's slot and the local player's slot 0 all differ, so by default the
// entity is a remote player and the peer is neither of the two.
constexpr u32 SELF_INDEX = 2, PEER_SLOT = 1, AREA = 7;

// %g prints six significant digits without trailing zeros, so 4.0f logs as "4" and 1.2f as "1.2"
// even though the float is not exactly 1.2. The expected log strings rely on this.
std::string str(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

}  // namespace

// Runs the effects routine on hand-built guest memory with its callees faked. Query fakes answer
// from the fields below, spawn fakes append a short text line, and a test compares the whole list,
// so the order of spawns is checked as well as their arguments.
class MotionEffectsTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u8(GAME_STATE + 40, 0);  // the local player is slot 0
    psp_store_u16(ENTITY + 486, SELF_INDEX);
    psp_store_u16(ENTITY + 666, AREA);
    psp_store_u8(ENTITY + 488, 20);     // a kind without a case block
    // A motion number without rows, so a test that does not choose a motion sees only what it
    // provokes itself.
    psp_store_u16(ENTITY + 1668, 0xFFFF);
    psp_store_u16(PEER + 486, PEER_SLOT);
    psp_store_u16(PEER + 666, AREA);
    // Slots 0 and 3 answer null and must be passed over, slot 2 answers with the entity itself.
    // Every request is recorded, which lets a test prove that a scan ran in full or not at all.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      slots_asked.push_back(reg(R_A1));
      reg(R_V0) = reg(R_A1) == PEER_SLOT ? PEER : reg(R_A1) == SELF_INDEX ? ENTITY : 0;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PEER);
      reg(R_V0) = skills.count(reg(R_A1)) ? 1 : 0;
    });
    // Frames are compared as exact floats, which works because the windows are whole numbers. A
    // miss is recorded too, so `windows` shows which frames were asked for and in what order.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      windows.push_back(guest_regs.f[12]);
      reg(R_V0) = hits.count(guest_regs.f[12]) ? 1 : 0;
    });
    // Unlike the window test this stays true once passed: with current_frame 15.5 a question for
    // 16 gives 0, and from 16 on it gives 1.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY + 128);
      reg(R_V0) = guest_regs.f[12] <= current_frame ? 1 : 0;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area ? 1 : 0; });
    // The exit is logged like any spawn, so every expected list ends with "exit" and a path that
    // misses it, or spawns after it, fails.
    logged_line(eb::player_motion_effects_resident::address, "exit", {}, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
    });
    // Logged as a1/a2@frame. The frame register is spoiled afterwards, so a routine that kept a
    // frame in f12 across two calls would log "@-1" for the second.
    logged_line(eb::actor_frame_effect_spawn::address, "E", {}, [this] {
      note(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "@" + str(guest_regs.f[12]));
      guest_regs.f[12] = -1.0f;  // an argument register: the callee may leave anything there
    });
    logged_line(gs::spawn_class0d_at_entity_unit::address, "U", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(1)) + "/" + std::to_string(c.arg(2));
    }, [this] {
      entity_check();
    });
    // Logged as a1/a2 and the scale from f12. A nonzero a3 is the exception among the rows, so it
    // is printed only when set.
    logged_line(gs::spawn_class0d_at_entity::address, "D", {}, [this] {
      entity_check();
      EXPECT_EQ(reg(R_T0), 0u);
      note(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + (reg(R_A3) ? " a3=1" : "") + " x" +
                    str(guest_regs.f[12]));
    });
    logged_line(gs::spawn_class14_at_entity_side::address, "S", {}, [this] {
      entity_check();
      note(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + " x" + str(guest_regs.f[12]));
    });
    logged_line(gs::spawn_class0d_on_ground::address, "G", {}, [this] {
      entity_check();
      note(std::to_string(reg(R_A1)) + " x" + str(guest_regs.f[12]));
    });
    logged_line(gs::managed_object_spawn_for_actor::address, "M", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(1)) + "/" + std::to_string(c.arg(2)) + "/" + std::to_string(c.arg(3));
    }, [this] {
      entity_check();
    });
    logged_line(gs::spawn_class08_pair_on_floor::address, "F", {}, [this] {
      entity_check();
      note(std::to_string(reg(R_A1)) + " x" + str(guest_regs.f[12]));
    });
    // t0 is an optional pointer to a vector: null logs "none", otherwise the words at +0 and +12
    // are shown, enough to tell which vector was passed.
    logged_line(gs::spawn_class06_at_joint::address, "J", {}, [this] {
      entity_check();
      std::string v = "none";
      if (reg(R_T0) != 0) v = str(psp_load_float(reg(R_T0))) + "," + str(psp_load_float(reg(R_T0) + 12));
      note(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "/" + std::to_string(reg(R_A3)) + " " + v +
                    " x" + str(guest_regs.f[12]));
    });
    logged_line(gs::spawn_class0e_at_entity::address, "0E", {}, [this] {
      entity_check();
      note(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + " x" + str(guest_regs.f[12]));
    });
    logged_line(gs::managed_object_attach_joint::address, "attach", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(1));
    }, [this] {
      entity_check();
    });
    // a0 holds the address of a position here and not the entity, so the entity check is left out
    // and all four floats are logged.
    logged_line(gs::spawn_class02_at_position_unit::address, "02", {}, [this] {
      const u32 p = reg(R_A0);
      note(" " + str(psp_load_float(p)) + "," + str(psp_load_float(p + 4)) + "," + str(psp_load_float(p + 8)) + "," +
                    str(psp_load_float(p + 12)) + " v" + std::to_string(reg(R_A1)) + " yaw" + std::to_string(reg(R_A2)));
    });
  }
  static void entity_check() { EXPECT_EQ(guest_regs.r[R_A0], ENTITY); }
  // Clears the recordings so each run is judged alone. Guest memory, `hits`, `skills`,
  // `current_frame` and `in_area` carry over to the next run, so a test must reset whatever its
  // next case depends on.
  std::vector<std::string> run_effects() {
    clear_log();
    windows.clear();
    slots_asked.clear();
    reg(R_A0) = ENTITY;
    call(gs::player_motion_effects::address);
    // The routine leaves through another function, so it has to hand over its own caller's return
    // address; a stale one from an inner call would show here.
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return lines();
  }
  // Motion `motion` of a kind whose table word names `piece`.
  std::vector<std::string> run_piece(u32 piece, u32 motion) {
    psp_store_u8(ENTITY + 488, 4);
    // The table holds one 4-byte word per kind, so kind 4 reads offset 16. Planting the word lets
    // any block run under the same kind.
    psp_store_u32(MOTION_EFFECTS_KIND_TABLE + 16, piece);
    psp_store_u16(ENTITY + 1668, motion);
    return run_effects();
  }
  static void tick(u32 t) { psp_store_u16(GAME_STATE + 28, t); }
  // A peer in the area, acting `action` with argument `argument`, its bit for this entity set.
  static void peer(u32 action, u32 argument, u32 group = 0) {
    psp_store_u8(PEER + 665, action);
    psp_store_u16(PEER + 1684, argument);
    psp_store_u8(PEER + 664, group);
    // Bit 7 is a bystander: the byte is 0x84 before a run and must be 0x80 after the entity's bit
    // 2 is consumed.
    psp_store_u8(PEER + 4350, 0x80 | (1 << SELF_INDEX));
  }
  // Frames for which the window test answers yes; all others answer no.
  std::set<f32> hits;
  std::set<u32> skills;
  f32 current_frame = 0.0f;
  bool in_area = true;
  std::vector<f32> windows;
  std::vector<u32> slots_asked;
};

using Log = std::vector<std::string>;

// Pins how action, argument and skill choose the second number of the J line. Argument 187 of
// action 113 needs skill 93 and gives form 3, while argument 37 works without a skill. A spawn
// sets the cooldown to 60, and a running cooldown is left as it was, not counted down.
TEST_F(MotionEffectsTest, PeerEffects) {
  const struct {
    u32 action, argument, skill, cooldown;
    std::string shown;  // "" nothing
    u32 cooldown_after;
  } cases[] = {
      {99, 160, 0, 0, "J0/3/10 none x4", 60}, {99, 157, 0, 0, "J0/0/10 none x4", 60},
      {99, 161, 0, 0, "", 60},                // an unlisted argument still sets the cooldown
      {99, 158, 0, 5, "", 5},                 // the cooldown runs
      {113, 187, 93, 0, "J0/3/10 none x4", 60}, {117, 186, 94, 0, "J0/2/10 none x4", 60},
      {113, 11, 93, 0, "J0/1/10 none x4", 60},  {113, 163, 94, 0, "J0/0/10 none x4", 60},
      {113, 7, 93, 0, "J0/0/10 none x4", 60},   {113, 187, 0, 0, "", 0},  // no skill
      {113, 37, 0, 0, "J0/0/10 none x4", 60},   {117, 37, 0, 9, "", 9},
      {113, 99, 93, 0, "", 0},                  {100, 160, 93, 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " " << c.argument << " " << c.skill << " " << c.cooldown);
    peer(c.action, c.argument);
    // Replaces the set, so a row owns exactly one skill. Rows with 0 hold neither 93 nor 94.
    skills = {c.skill};
    psp_store_u16(ENTITY + 1666, c.cooldown);
    const Log want = c.shown.empty() ? Log{"exit"} : Log{c.shown, "exit"};
    EXPECT_EQ(run_effects(), want);
    EXPECT_EQ(psp_load_u16(ENTITY + 1666), c.cooldown_after);
    EXPECT_EQ(psp_load_u8(PEER + 4350), 0x80u);  // consumed in every case
    // The scan goes on to slot 3 even after the peer in slot 1 has produced its effect.
    EXPECT_EQ(slots_asked, (std::vector<u32>{0, 1, 2, 3}));
  }
}

// Contrast to the consuming cases: a skipped peer keeps its bit and the cooldown stays 0, so the
// effect is not lost by looking at it too early.
TEST_F(MotionEffectsTest, PeersThatAreSkipped) {
  const struct {
    u32 group, area, bits, self;
  } cases[] = {{1, AREA, 1 << SELF_INDEX, SELF_INDEX},      // the peer is busy
               {0, AREA + 1, 1 << SELF_INDEX, SELF_INDEX},  // another area
               {0, AREA, 1 << 3, SELF_INDEX},               // addressed to another player
               {0, AREA, 1 << PEER_SLOT, PEER_SLOT}};       // the entity is that slot itself
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.area << " " << c.bits);
    peer(99, 160, c.group);
    psp_store_u16(PEER + 666, c.area);
    // Must follow peer(), which writes the same byte with the default bits.
    psp_store_u8(PEER + 4350, c.bits);
    psp_store_u16(ENTITY + 486, c.self);
    psp_store_u16(ENTITY + 1666, 0);
    EXPECT_EQ(run_effects(), Log{"exit"});
    EXPECT_EQ(psp_load_u8(PEER + 4350), c.bits);
    EXPECT_EQ(psp_load_u16(ENTITY + 1666), 0u);
  }
  // The local player's own character, and one in action group 3, scan nothing.
  psp_store_u16(ENTITY + 486, SELF_INDEX);
  peer(99, 160);
  psp_store_u16(PEER + 666, AREA);
  // Now the local player's slot equals the entity's index 2. The peer is otherwise fully eligible,
  // so the empty slot list can only come from this condition.
  psp_store_u8(GAME_STATE + 40, SELF_INDEX);
  EXPECT_EQ(run_effects(), Log{"exit"});
  EXPECT_TRUE(slots_asked.empty());
  psp_store_u8(GAME_STATE + 40, 0);
  // The local slot was put back to 0 first, so the action group alone has to stop the scan.
  psp_store_u8(ENTITY + 664, 3);
  EXPECT_EQ(run_effects(), Log{"exit"});
  EXPECT_TRUE(slots_asked.empty());
  EXPECT_EQ(psp_load_u8(PEER + 4350), 0x80u | (1 << SELF_INDEX));
}

TEST_F(MotionEffectsTest, KindNineEmission) {
  psp_store_u8(ENTITY + 488, 9);
  psp_store_u32(MOTION_EFFECTS_KIND_TABLE + 36, 0x09c46810);  // its block has nothing for the motion
  psp_store_u16(ENTITY + 1650, 1);
  psp_store_u32(ENTITY + 1040, 8);
  psp_store_u32(ENTITY + 2036, KIND9_RECORD);
  // Picks entry 2 of the vector table; at 16 bytes an entry that is the offset 32 used below.
  psp_store_u8(KIND9_RECORD + 5, 2);
  // Vector (0, 3, 4) with w 9: pushed out by -10 - 70 x 0.5 = -45 along (0, 0.6, 0.8).
  psp_store_float(0x089AFC20 + 32 + 4, 3.0f);
  psp_store_float(0x089AFC20 + 32 + 8, 4.0f);
  // A w that must not count: x, y and z alone give length 5 and the direction (0, 0.6, 0.8), and
  // the spawned position is expected with w 0.
  psp_store_float(0x089AFC20 + 32 + 12, 9.0f);
  fake_fn(eb::random_unit_float::address, [] { guest_regs.f[0] = 0.5f; });
  fake_fn(eb::random_signed_float::address, [] { guest_regs.f[0] = 0.25f; });
  u32 draws = 0;
  // Two different answers tell the two angle draws apart. The count is captured by reference so
  // each run can start again with the 0xFFFF answer.
  fake_fn(eb::random16::address, [this, &draws] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = ++draws == 1 ? 0xFFFF : 0x4000;
  });
  fake_fn(eb::actor_joint_plus208::address, [this] {
    EXPECT_EQ(reg(R_A1), 14u);
    reg(R_V0) = JOINT;
  });
  // The joint: x and y axes swapped, at (100, 200, 300).
  psp_store_float(JOINT + 4, 1.0f);
  psp_store_float(JOINT + 16, 1.0f);
  psp_store_float(JOINT + 40, 1.0f);
  psp_store_float(JOINT + 48, 100.0f);
  psp_store_float(JOINT + 52, 200.0f);
  psp_store_float(JOINT + 56, 300.0f);
  std::vector<std::vector<f32>> vectors;
  std::vector<u32> words;
  // Arguments beyond the registers lie on the guest stack: plain words at sp, sp + 8 and sp + 12,
  // and a vector pointer at sp + 4. The vectors are copied during the call, since the memory
  // behind the pointers may be reused afterwards.
  logged_line(gs::spawn_class21::address, "21", {}, [&] {
    words = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 8),
             psp_load_u32(reg(R_SP) + 12)};
    vectors.clear();
    for (const u32 v : {reg(R_T1), reg(R_T2), reg(R_T3), psp_load_u32(reg(R_SP) + 4)}) {
      vectors.push_back({psp_load_float(v), psp_load_float(v + 4), psp_load_float(v + 8), psp_load_float(v + 12)});
    }
  });
  // 0, 7 and 700 are multiples of 7 and emit; 1 and 20 do not. 700 comes last so that `words` and
  // `vectors` hold the values of a fully reset run for the checks after the loop.
  for (const u32 t : {0u, 7u, 1u, 20u, 700u}) {
    SCOPED_TRACE(t);
    tick(t);
    draws = 0;
    EXPECT_EQ(run_effects(), (t % 7 == 0 ? Log{"21", "exit"} : Log{"exit"}));
  }
  EXPECT_EQ(words, (std::vector<u32>{4109, MANAGER + 0x19040, MANAGER + 0x19460, 74, 15, 0x09CD37F8, 0x09CD3820, 0x09CD3848}));
  // Offset (0, 3 - 27, 4 - 36) plus 10 x 0.25 each: (2.5, -21.5, -29.5); x and y swap in the joint.
  EXPECT_EQ(vectors[0], (std::vector<f32>{100.0f - 21.5f, 200.0f + 2.5f, 300.0f - 29.5f, 0.0f}));
  EXPECT_EQ(vectors[2], (std::vector<f32>{1.0f, 1.0f, 1.0f, 0.0f}));
  // The first draw masked with 0xAA, the second whole: 2 pi x 0xAA / 65536 and a quarter turn.
  EXPECT_EQ(vectors[3], (std::vector<f32>{0.0f, 0.0f, 360.0f * 170.0f / 65536.0f * 6.2831855f / 360.0f, 0.0f}));
  // 0x4000 of 65536 is 90 degrees. The float comparison is exact, so the order of the
  // multiplications and divisions in these expressions matters.
  EXPECT_EQ(vectors[1], (std::vector<f32>{0.0f, 0.0f, 90.0f * 6.2831855f / 360.0f, 0.0f}));
  // After the emission's calls the kind is read again: its block's list for motion 1004 runs.
  tick(0);
  psp_store_u16(ENTITY + 1668, 1004);
  EXPECT_EQ(run_effects(), (Log{"21", "E5/1@2", "E8/1@26", "exit"}));
  psp_store_u16(ENTITY + 1668, 0xFFFF);
  // Each condition alone stops it.
  tick(0);
  // Every bit of the low byte except 8, which shows that this one bit is tested and not the whole
  // word.
  psp_store_u32(ENTITY + 1040, 0xF7);
  EXPECT_EQ(run_effects(), Log{"exit"});
  psp_store_u32(ENTITY + 1040, 8);
  psp_store_u16(ENTITY + 1650, 0);
  EXPECT_EQ(run_effects(), Log{"exit"});
  // Nonzero again, so the other conditions hold and only the change to kind 8 can stop the
  // emission.
  psp_store_u16(ENTITY + 1650, 0x8000);
  psp_store_u8(ENTITY + 488, 8);
  // Kind 8 has its own word at offset 32. It gets the same block, which adds nothing for motion
  // 0xFFFF.
  psp_store_u32(MOTION_EFFECTS_KIND_TABLE + 32, 0x09c46810);
  EXPECT_EQ(run_effects(), Log{"exit"});
}

// SetUp's kind 20 keeps the case blocks out, so these lines come from the common table alone. E
// rows appear without any hit because they pass their frame on to the callee, while D rows first
// need a yes from the window test.
TEST_F(MotionEffectsTest, CommonTable) {
  const struct {
    u32 motion;
    std::set<f32> hits;
    Log want;
  } cases[] = {
      {810, {52}, {"D2/7 x0.5"}},
      {810, {51}, {}},
      {800, {24}, {"D0/25 x0.8"}},
      {222, {46}, {"D2/20 x1.2"}},  // the second window does not depend on the first
      {222, {40, 46}, {"D2/7 x1", "D2/20 x1.2"}},
      {215, {}, {"E19/5@2"}},
      {209, {6, 42, 46, 50}, {"D20/7 x1.5", "D8/18 x1"}},  // one of the late windows at most
      {209, {50}, {"D8/18 x1"}},
      {206, {34, 58}, {"D10/17 x1.5", "D8/18 x1"}},
      {59, {}, {"E8/1@16", "E5/1@2"}},
      {52, {}, {"E8/8@16", "E5/8@46"}},
      {46, {}, {"E5/1@10"}},
      {47, {1, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    psp_store_u16(ENTITY + 1668, c.motion);
    hits = c.hits;
    Log want = c.want;
    want.push_back("exit");
    EXPECT_EQ(run_effects(), want);
  }
  // 209: the late windows are tried in order until one is hit.
  psp_store_u16(ENTITY + 1668, 209);
  // The list ends at 46 because that hit ends the search; 50 is not asked. Frames 6 and 28 are
  // tested independently before it.
  hits = {46};
  run_effects();
  EXPECT_EQ(windows, (std::vector<f32>{6, 28, 42, 46}));
}

// Rows with a condition besides the frame window: a tick, a byte or argument of the entity, the
// area match, or a frame limit.
TEST_F(MotionEffectsTest, CommonTableSpecialRows) {
  psp_store_u16(ENTITY + 1668, 803);
  tick(40);
  EXPECT_EQ(run_effects(), (Log{"0E6/0 x1", "exit"}));
  tick(41);
  EXPECT_EQ(run_effects(), Log{"exit"});
  psp_store_u16(ENTITY + 1668, 801);
  hits = {20};
  psp_store_u8(ENTITY + 1690, 4);
  EXPECT_EQ(run_effects(), (Log{"J10/0/14 none x1", "exit"}));
  psp_store_u8(ENTITY + 1690, 3);
  EXPECT_EQ(run_effects(), Log{"exit"});
  psp_store_u16(ENTITY + 1668, 416);
  // Both frames answer yes, yet each accepted argument attaches once. With argument 50 the row is
  // dropped before any window is asked, which the empty `windows` confirms.
  hits = {22, 28};
  for (const u32 argument : {49u, 55u}) {
    psp_store_u16(ENTITY + 1684, argument);
    EXPECT_EQ(run_effects(), (Log{"attach6", "exit"}));
  }
  psp_store_u16(ENTITY + 1684, 50);
  EXPECT_EQ(run_effects(), Log{"exit"});
  EXPECT_TRUE(windows.empty());
  // 415: 120 along the third orientation row from the position, yaw as the angle.
  psp_store_u16(ENTITY + 1668, 415);
  hits = {50};
  // Traced: 120 x 0.5 + 1 = 61, 120 x 0 + 2 = 2 and 120 x -1 + 3 = -117. The yaw 0x1234 is logged
  // in decimal as 4660.
  psp_store_float(ENTITY + 48, 0.5f);
  psp_store_float(ENTITY + 56, -1.0f);
  psp_store_float(ENTITY + 512, 1.0f);
  psp_store_float(ENTITY + 516, 2.0f);
  psp_store_float(ENTITY + 520, 3.0f);
  psp_store_u16(ENTITY + 500, 0x1234);
  EXPECT_EQ(run_effects(), (Log{"02 61,2,-117,0 v7 yaw4660", "exit"}));
  // The window still hits, so only the failed area match can suppress the spawn. It stays false
  // for motion 48 below, which spawns regardless.
  in_area = false;
  EXPECT_EQ(run_effects(), Log{"exit"});
  // 48: until frame 16, on odd ticks.
  psp_store_u16(ENTITY + 1668, 48);
  // 15.5 on tick 3 still spawns, the same frame on tick 2 does not, and at frame 16 the limit wins
  // even on an odd tick.
  const struct {
    f32 frame;
    u32 tick;
    bool spawns;
  } until[] = {{0, 1, true}, {15.5f, 3, true}, {15.5f, 2, false}, {16, 1, false}};
  for (const auto& c : until) {
    current_frame = c.frame;
    tick(c.tick);
    EXPECT_EQ(run_effects(), (c.spawns ? Log{"U10/10", "exit"} : Log{"exit"})) << c.frame << " " << c.tick;
  }
}

TEST_F(MotionEffectsTest, RecordPulse) {
  // Record 0x77 with bit 0 of its halfword +4, in the game's 6-byte list ended by id 0.
  psp_store_u16(0x09CD36F0, 0x55);
  // The wanted record is second, so the lookup has to step over 0x55 by 6 bytes; its halfword +4
  // is therefore at offset 10. 0x66 is listed with the bit clear, and 0x99 is not listed at all.
  psp_store_u16(0x09CD36F0 + 6, 0x77);
  psp_store_u16(0x09CD36F0 + 10, 1);
  psp_store_u16(0x09CD36F0 + 12, 0x66);
  psp_store_u16(0x09CD36F0 + 16, 0);
  // These two floats are 12 bytes apart, so they are the +0 and +12 words the J line prints as
  // "1.5,2.5".
  psp_store_float(0x09CD3870, 1.5f);
  psp_store_float(0x09CD387C, 2.5f);
  const struct {
    u32 motion, on, record, tick;
    bool pulses;
  } cases[] = {{56, 1, 0x77, 64, true},  {51, 1, 0x77, 0, true},   {57, 1, 0x77, 32, true},
               {56, 0, 0x77, 64, false}, {56, 1, 0x66, 64, false}, {56, 1, 0x99, 64, false},
               {56, 1, 0x77, 65, false}, {46, 1, 0x77, 64, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.motion << " " << c.on << " " << c.record << " " << c.tick);
    psp_store_u16(ENTITY + 1668, c.motion);
    psp_store_u16(ENTITY + 4408, c.on);
    psp_store_u16(ENTITY + 4410, c.record);
    tick(c.tick);
    const Log got = run_effects();
    // Counted instead of comparing the whole list, because motions such as 46 also log rows of the
    // common table.
    EXPECT_EQ(std::count(got.begin(), got.end(), "J2/15/10 1.5,2.5 x2"), c.pulses ? 1 : 0);
    EXPECT_EQ(got.back(), "exit");
  }
}

TEST_F(MotionEffectsTest, KindDispatch) {
  // Kinds 11 and above: the common table and the exit only.
  psp_store_u16(ENTITY + 1668, 1004);
  // 11 is the first kind past the dispatched range. Motion 1004 has rows in the block used below,
  // so a wrongly entered block could show up as extra E lines.
  for (const u32 kind : {11u, 200u}) {
    psp_store_u8(ENTITY + 488, kind);
    EXPECT_EQ(run_effects(), Log{"exit"});
  }
  // A kind's table word names its block.
  psp_store_u8(ENTITY + 488, 10);
  psp_store_u32(MOTION_EFFECTS_KIND_TABLE + 40, gs::psp_func_09C46284::address);
  EXPECT_EQ(run_effects(), (Log{"E5/8@2", "E8/8@32", "exit"}));
}

// Samples of the blocks, each entered through kind 4's table word. The same motion means different
// things per block: 1411 gives D and U lines in 0x09c46474 but a G line and five E lines in
// 0x09c48300.
TEST_F(MotionEffectsTest, CaseBlocks) {
  const struct {
    u32 piece, motion;
    std::set<f32> hits;
    Log want;
  } cases[] = {
      {0x09c46284, 1409, {}, {"E8/1@8", "E5/1@8", "E5/1@12"}},
      {0x09c46474, 1411, {34}, {"D10/12 x1.2", "U10/31"}},  // one test for both
      {0x09c46474, 1411, {}, {}},
      {0x09c46474, 1406, {76}, {"D14/19 a3=1 x0.6"}},
      {0x09c46474, 1011, {20}, {"E10/0@4", "U10/11"}},
      {0x09c46810, 1004, {}, {"E5/1@2", "E8/1@26"}},
      {0x09c469e0, 1402, {}, {"E8/8@10", "E5/3@10"}},
      {0x09c469e0, 1005, {}, {}},
      {0x09c46dec, 1401, {46, 52}, {"U10/16", "S3/3 x0.6"}},
      {0x09c46dec, 1016, {4, 8}, {"D8/3 x0.8", "D5/3 x0.8"}},
      {0x09c47404, 1404, {24}, {"M14/1/0", "E8/1@6", "E5/3@26"}},
      {0x09c47798, 1019, {8}, {"D2/39 x1.5", "D10/36 x1"}},
      {0x09c47798, 1404, {36}, {"E5/1@14", "E8/8@28", "E5/3@38", "M7/1/0", "M7/2/0"}},
      {0x09c47798, 1407, {124}, {"D10/38 x1", "U10/37"}},
      {0x09c47eb8, 1408, {94}, {"E8/3@14", "E5/8@28", "E8/3@36", "E5/8@68", "F10 x1"}},
      {0x09c48300, 1411, {48}, {"G12 x1.5", "E5/8@46", "E8/1@72", "E5/8@88", "E8/8@102", "E8/8@52"}},
      {0x09c48300, 1403, {84}, {"G19 x0.5"}},
      {0x09c48730, 1413, {26}, {"M6/4/0", "E5/8@34"}},
      {0x09c48944, 1012, {}, {"E5/0@6", "E10/6@18"}},
      {0x09c48944, 0xFFFF, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.piece << std::dec << " " << c.motion);
    // Assigned for every row, including empty sets, so no hit leaks from the row before.
    hits = c.hits;
    Log want = c.want;
    want.push_back("exit");
    EXPECT_EQ(run_piece(c.piece, c.motion), want);
  }
}

// Motions whose rows repeat at a fixed frame step. Each hit in a repeated window spawns a pair, so
// two hits give four lines.
TEST_F(MotionEffectsTest, RepeatBlocksAndSubBlocks) {
  hits = {30, 58, 62};
  EXPECT_EQ(run_piece(0x09c46dec, 1415), (Log{"D5/3 x1.3", "D8/3 x1.3", "D5/3 x1.3", "D8/3 x1.3", "exit"}));
  // Nine windows from 26 to 58 in steps of 4. Frame 62 would also hit but is never asked, which
  // pins the end of the range.
  EXPECT_EQ(windows, (std::vector<f32>{26, 30, 34, 38, 42, 46, 50, 54, 58}));
  hits = {64, 84, 88};
  EXPECT_EQ(run_piece(0x09c48944, 1415), (Log{"D5/3 x1.3", "D8/3 x1.3", "D5/3 x1.3", "D8/3 x1.3", "exit"}));
  // Six windows fit frames 64 to 84 in steps of 4. The hit at 88 lies one step beyond and must add
  // no third pair.
  EXPECT_EQ(windows.size(), 6u);
  hits = {};
  // No window is needed here: seven frames from 46 to 70 in steps of 4, two E lines for each, make
  // the fourteen lines.
  EXPECT_EQ(run_piece(0x09c47404, 1415), (Log{"E5/1@46", "E8/1@46", "E5/1@50", "E8/1@50", "E5/1@54", "E8/1@54", "E5/1@58",
                                              "E8/1@58", "E5/1@62", "E8/1@62", "E5/1@66", "E8/1@66", "E5/1@70", "E8/1@70",
                                              "exit"}));
  hits = {16};
  EXPECT_EQ(run_piece(0x09c47404, 1416), (Log{"M8/1/0", "exit"}));
  hits = {10};
  EXPECT_EQ(run_piece(0x09c47404, 1417), (Log{"M12/1/1406", "exit"}));
  hits = {};
  EXPECT_EQ(run_piece(0x09c47404, 1417), Log{"exit"});
  // Frame 10 was asked once and missed, so the missing spawn comes from the window and not from an
  // unmatched motion.
  EXPECT_EQ(windows, std::vector<f32>{10});
}
