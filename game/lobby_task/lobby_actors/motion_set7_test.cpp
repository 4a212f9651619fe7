/*
 * Runs the lobby actor's motion handlers one frame at a time against faked routines, then checks
 * the calls they make, their order and the step byte they leave. SetUp builds an actor with a
 * one-entry virtual table in guest memory and makes each fake append a text line to a shared log.
 * A handler frame sets layer 0's flags, passes the actor in a0 and calls the handler's address.
 * Actor memory and the log persist between calls in a test, so step bytes are seeded first and the
 * log is cleared before each comparison. The last two tests set the argument registers themselves.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 ACTOR = 0x08A10000;
constexpr u32 VTABLE = 0x08A20000;
constexpr u32 METHOD = 0x08A30000;    // the slot-27 motion-pair change, a fake
constexpr u32 SUBSTATE = 0x08A40000;  // the LobbySubState
constexpr u32 GAME_STATE = 0x08A50000;

// Guest addresses of the routines that SetUp replaces with logging fakes; a call is seen only if
// the handler reaches it through one of these addresses.
constexpr u32 CODE_SET = 0x088d5c74;     // actor_layer_motion_code_set
constexpr u32 FLAGS_UPDATE = 0x08865adc;  // actor_byte640_flags_update
constexpr u32 FLAG_SET = 0x09c1bf80;      // motion_wait_flag_set
constexpr u32 FLAG_CLEAR = 0x09c1bf90;    // motion_wait_flag_clear
constexpr u32 SPAWN = 0x09c60ca0;         // spawn_class06_at_joint
constexpr u32 RESTART = 0x09aaf0b0;       // lobby_actor_restart

// One handler call: the layer state going in, the exact ordered log expected, and the step byte
// afterwards. An empty call list means the frame must do nothing.
struct Frame {
  bool running;              // layer 0's motion still playing
  std::vector<std::string> calls;
  u32 step_after;
};

// The frames of a handler form one sequence: the step byte left by one frame is the input of the
// next, so their order matters.
struct Handler {
  const char* name;
  u32 address;
  std::vector<Frame> frames;
};

// Each handler from step 0 over a few frames: what it calls and the step it leaves.
const Handler HANDLERS[] = {
    {"0", 0x09ab1b20,
     {{false, {"timer0", "flags 1 0 0", "code 1608 -4 0"}, 1},
      {true, {}, 1},
      {false, {"code 1602 4 0"}, 2},
      {true, {}, 2},
      {false, {"cue", "code 1609 4 0"}, 3},
      {false, {}, 3}}},
    {"1", 0x09ab1c08,
     {{false, {"timer0", "flags 0 0 0", "code 1610 4 0"}, 1},
      {true, {}, 1},
      {false, {"cue", "restart 0 4 0"}, 1}}},
    {"3", 0x09ab1d18, {{true, {"code 1609 0 0"}, 1}, {false, {}, 1}}},
    {"4", 0x09ab1d60,
     {{false, {"code 1610 6 0"}, 1},
      {true, {}, 1},
      {false, {"cue", "code 1407 8 18", "spawn 0 0 10 0 4"}, 2},
      {true, {}, 2},
      {false, {"restart 0 6 0"}, 2}}},
    {"5", 0x09ab1e48, {{false, {"code 1636 4 0"}, 1}, {true, {}, 1}, {false, {"cue", "code 1210 0 146"}, 2}, {false, {}, 2}}},
    {"6", 0x09ab1ef8, {{false, {"code 1223 0 0"}, 1}, {true, {}, 1}, {false, {"code 1210 4 164"}, 2}, {false, {}, 2}}},
    {"7", 0x09ab1f88,
     {{false, {"code 1610 6 0"}, 1},
      {true, {}, 1},
      {false, {"cue", "code 1637 6 0"}, 2},
      {true, {}, 2},
      {false, {"restart 0 6 0"}, 2}}},
    {"8", 0x09ab2050, {{false, {"code 1635 6 0"}, 1}, {true, {}, 1}, {false, {"cue"}, 2}, {false, {}, 2}}},
};

// Registers hold unsigned words, so a negative argument needs the signed view: 0xFFFFFFFC prints
// as -4, not 4294967292.
std::string s32s(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

class Set7MotionTest : public GuestTest {
 protected:
  // Call lines in the order the fakes ran. Nothing clears it automatically within a test.
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUBSTATE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The actor's first word is its virtual table pointer, so a virtual call through the
    // set-action slot lands on the METHOD fake.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + PLAYER_CHARACTER_VT_SET_ACTION, METHOD);
    fake_fn(CODE_SET, [this] {
      // A failed ASSERT leaves only this lambda, so a wrong actor also drops the line from the log
      // and the later comparison fails too.
      ASSERT_EQ(reg(R_A0), ACTOR);
      log.push_back("code " + std::to_string(reg(R_A1)) + " " + s32s(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(FLAGS_UPDATE, [this] {
      ASSERT_EQ(reg(R_A0), ACTOR);
      // The timer is cleared before the flags are updated.
      if (psp_load_u32(ACTOR + PLAYER_CHARACTER_LAYER_TIMER) == 0) log.push_back("timer0");
      log.push_back("flags " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(FLAG_CLEAR, [this] {
      // The flag routines must receive the substate, not the actor; handlers can find it through
      // the pointer stored in SetUp.
      ASSERT_EQ(reg(R_A0), SUBSTATE);
      log.push_back("cue");
    });
    fake_fn(FLAG_SET, [this] {
      ASSERT_EQ(reg(R_A0), SUBSTATE);
      log.push_back("mark");
    });
    fake_fn(SPAWN, [this] {
      ASSERT_EQ(reg(R_A0), ACTOR);
      // The fifth logged value is the float argument in f12, cut to an integer: "spawn 0 0 10 0 4"
      // means a1 to a3 are 0, 0, 10, t0 is 0 and f12 is 4.
      log.push_back("spawn " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " +
                    std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    fake_fn(RESTART, [this] {
      ASSERT_EQ(reg(R_A0), ACTOR);
      log.push_back("restart " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(METHOD, [this] {
      // The first number is 1 when a0 holds the actor, so a wrong object shows up as "method 0
      // ...".
      log.push_back("method " + std::to_string(reg(R_A0) == ACTOR) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      // A recognisable return value, left in v0 so a test can tell whether it survives back to the
      // caller.
      reg(R_V0) = 0x5EED;
    });
  }
  void frame(u32 handler, bool running) {
    // The two flag values differ only in bit 0, so the other set bit stays the same whether the
    // layer runs or has stopped.
    psp_store_u16(ACTOR + PLAYER_CHARACTER_LAYER0_FLAGS, running ? 3 : 2);
    // Set again for every frame, since the previous call may have changed a0.
    reg(R_A0) = ACTOR;
    call(handler);
  }
};

TEST_F(Set7MotionTest, HandlersStepThroughTheirMotions) {
  for (const Handler& h : HANDLERS) {
    SCOPED_TRACE(h.name);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP, 0);
    // A nonzero seed makes "timer0" appear only if the handler itself cleared the timer before
    // updating the flags.
    psp_store_u32(ACTOR + PLAYER_CHARACTER_LAYER_TIMER, 0x1234);
    for (size_t i = 0; i < h.frames.size(); ++i) {
      SCOPED_TRACE(i);
      log.clear();
      frame(h.address, h.frames[i].running);
      EXPECT_EQ(log, h.frames[i].calls);
      EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP), h.frames[i].step_after);
    }
  }
}

// Zero selects code 1830 and nonzero selects 1831; the 0xFF case shows that the choice is not a
// comparison with 1.
TEST_F(Set7MotionTest, Number2PicksItsCodeByTheGameStateByte) {
  const struct {
    u32 byte;
    std::string call;
  } cases[] = {{0, "code 1830 0 20"}, {1, "code 1831 0 0"}, {0xFF, "code 1831 0 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    psp_store_u8(GAME_STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, c.byte);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP, 0);
    log.clear();
    frame(lt::set7_motion_2::address, false);
    EXPECT_EQ(log, std::vector<std::string>{c.call});
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP), 1u);
    log.clear();
    frame(lt::set7_motion_2::address, false);  // step 1: nothing
    EXPECT_TRUE(log.empty());
  }
}

// The turn adds 0x4000 to the full 32-bit yaw, without cutting it to 16 bits: 0xC000 becomes
// 0x10000. The sum wraps only at 32 bits, so 0xFFFFF000 becomes 0x3000.
TEST_F(Set7MotionTest, Number5TurnsAQuarterAtItsCue) {
  const struct {
    u32 yaw, want;
  } cases[] = {{0xC000, 0x10000}, {0x1000, 0x5000}, {0xFFFFF000, 0x3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    // Starts at the step that waits for the motion to end, skipping step 0 and its motion code.
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_YAW, c.yaw);
    // No expected target equals this seed, so the check below passes only if the handler stores
    // the target.
    psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 0x7777);
    frame(lt::set7_motion_5::address, true);  // still running: no turn yet
    EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), c.yaw);
    frame(lt::set7_motion_5::address, false);
    EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), c.want);
    // The target is a halfword and keeps the low 16 bits of the new yaw: 0x10000 gives 0.
    EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), c.want & 0xFFFF);
  }
}

TEST_F(Set7MotionTest, StepsPastTheLastRepeatTheirLastStepOrNothing) {
  const struct {
    u32 address;
    std::vector<std::string> calls;
  } cases[] = {
      {0x09ab1b20, {}}, {0x09ab1c08, {"cue", "restart 0 4 0"}}, {0x09ab1ca8, {}}, {0x09ab1d18, {}},
      {0x09ab1d60, {"restart 0 6 0"}}, {0x09ab1e48, {}}, {0x09ab1ef8, {}}, {0x09ab1f88, {"restart 0 6 0"}},
      {0x09ab2050, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // Beyond every step these handlers reach in the sequences above, so it exercises their
    // handling of larger step values.
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP, 9);
    log.clear();
    frame(c.address, false);
    EXPECT_EQ(log, c.calls);
    // Restarting the motion or doing nothing must leave the step byte as it was.
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP), 9u);
    log.clear();
    frame(c.address, true);  // a wait holds even there
    // Handlers that act at this step must hold back while layer 0 runs; the stopped frame above
    // already showed their calls.
    if (!c.calls.empty()) { EXPECT_TRUE(log.empty()); }
  }
}

// The number arrives in a1 and must leave in a2, with 7 in a1 and 0 in a3. Values such as 200 pass
// through unchanged, and the flag is raised before the method runs.
TEST_F(Set7MotionTest, StarterRaisesTheFlagThenChangesThePair) {
  for (const u32 n : {0u, 8u, 9u, 200u}) {
    SCOPED_TRACE(n);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = n;
    call(lt::gs_mark_then_vcall27::address);
    EXPECT_EQ(log, (std::vector<std::string>{"mark", "method 1 7 " + std::to_string(n) + " 0"}));
  }
}

TEST_F(Set7MotionTest, Set8ShortcutsTailCallTheMethod) {
  const struct {
    u32 address, number;
  } cases[] = {{lt::actor_motion_req_8_9::address, 9},   {lt::actor_motion_req_8_10::address, 10},
               {lt::actor_motion_req_8_14::address, 14}, {lt::actor_motion_req_8_21::address, 21},
               {lt::actor_motion_req_8_22::address, 22}, {lt::actor_motion_req_8_23::address, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    log.clear();
    reg(R_A0) = ACTOR;
    // Junk in a1 to a3 proves that each shortcut loads the set, the number and the final zero
    // itself.
    reg(R_A1) = reg(R_A2) = reg(R_A3) = 0xDEAD0001;
    call(c.address);
    EXPECT_EQ(log, std::vector<std::string>{"method 1 8 " + std::to_string(c.number) + " 0"});
    EXPECT_EQ(reg(R_V0), 0x5EEDu);  // the method's answer reaches our caller
  }
}
