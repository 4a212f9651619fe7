// The lobby's mode requests: mode word, busy byte, argument and the controller bit each raises.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the lobby's mode requests on hand-placed guest memory. The fixture plants made-up
// controller, GameState, work area and sound manager addresses behind the global pointers, and the
// LobbyContext is the one at LOBBY_STATICS_OBJECT. The routines that a request continues into or
// calls are replaced by fakes, which check the registers they receive; the bit setters' fakes also
// OR a bit into a controller word. The tests seed marker values, run a request by address and read
// memory back, so fields a request leaves alone are checked along with those it writes. A fake has
// to be installed before the run that reaches it.
constexpr u32 CONTROLLER = 0x08C00000, STATE = 0x08D00000;
constexpr u32 WORK = 0x08E00000, SOUNDS = 0x08E80000;
// No request under test stores this pattern, so finding it in the mode argument afterwards shows
// that the word was left alone.
constexpr u32 UNTOUCHED = 0x5A5A5A5A;

class ModeRequestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 0);
    // 0x77 is neither 0 nor 1, so a request that sets the byte, one that clears it and one that
    // leaves it all read differently.
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 0x77);
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT, UNTOUCHED);
  }
  // A controller bit setter as the controller's own: ORs its bit into the flag word +32.
  void setter(u32 address, u32 bit) {
    // The bit is captured by value because the fake runs after setter has returned. The a0 check
    // proves that the request swapped the context for the controller before continuing.
    fake_fn(address, [bit] {
      EXPECT_EQ(kit::reg(R_A0), CONTROLLER);
      psp_store_u32(CONTROLLER + 32, psp_load_u32(CONTROLLER + 32) | bit);
    });
  }
  void run(u32 address, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    // Each register gets a distinct nonzero value, so the zeros that mode 62 must pass to the
    // sound request can't be there by luck.
    for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) reg(r) = 0xBAD00000 | r;  // what a caller leaves
    call(address);
  }
};

TEST_F(ModeRequestsTest, EachRequestWritesItsModeAndOrsItsBit) {
  const struct {
    u32 routine, setter, bit, mode;
    bool busy;
  } cases[] = {
      {lt::ctl_request_mode31::address, lt::ctl_request_4::address, 0x4, 31, false},
      {lt::ctl_request_mode39::address, lt::ctl_request_8::address, 0x8, 39, true},
      {lt::ctl_request_mode51::address, lt::ctl_request_40::address, 0x40, 51, true},
      {lt::ctl_request_mode52::address, lt::ctl_request_80::address, 0x80, 52, true},
      {lt::ctl_request_mode53::address, lt::ctl_request_100::address, 0x100, 53, true},
      {lt::ctl_request_mode59::address, lt::ctl_request_1000::address, 0x1000, 59, true},
      {lt::ctl_request_mode60::address, lt::ctl_request_2000::address, 0x2000, 60, true},
      {lt::ctl_request_mode61::address, lt::ctl_request_4000::address, 0x4000, 61, true},
  };
  for (const auto& c : cases) setter(c.setter, c.bit);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 0x77);
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT, UNTOUCHED);
    // The OR is done by the fake, so this shows that the request itself doesn't overwrite the
    // word: mode 39 ends at 0x80000008.
    psp_store_u32(CONTROLLER + 32, 0x80000000);  // an earlier request stays
    run(c.routine);
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), c.mode);
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), c.busy ? 1u : 0x77u);
    // Mode 31 is the one row that writes the argument word; the rows built by BUSY_MODE_REQUEST
    // leave it.
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT), c.mode == 31 ? 0xFFFFFFFFu : UNTOUCHED);
    EXPECT_EQ(psp_load_u32(CONTROLLER + 32), 0x80000000u | c.bit);
  }
  // Each setter stands in one row only, so a request that strayed into another row's setter would
  // raise that count to 2.
  for (const auto& c : cases) EXPECT_EQ(calls(c.setter), 1);
}

TEST_F(ModeRequestsTest, Mode16TakesItsArgumentAndHandsTheFlagOn) {
  std::vector<u32> flags;
  fake_fn(lt::ctl_request_main::address, [&] {
    EXPECT_EQ(reg(R_A0), CONTROLLER);
    // The request must store a1 as the mode argument before copying a2 over it. In the other order
    // the second run would leave 7 in the context instead of 0x1235.
    flags.push_back(reg(R_A1));
  });
  run(lt::ctl_request_mode16::address, 0x1234, 0);
  run(lt::ctl_request_mode16::address, 0x1235, 7);
  EXPECT_EQ(flags, (std::vector<u32>{0, 7}));
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 16u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT), 0x1235u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0x77u);
}

TEST_F(ModeRequestsTest, Mode29And41LeaveTheControllerItsArgumentBytes) {
  setter(lt::ctl_request_4::address, 0x4);
  // The third row sets all the flag bits except network play, so a test for any nonzero flags
  // would fail it. The mode 41 row passes 9 with network play on and still expects its fixed 4 and
  // 0.
  const struct {
    u32 routine, a1, flags, arg, net;
  } cases[] = {
      {lt::ctl_request_mode29::address, 0x1FE, 0, 0xFE, 0},  // only the low byte
      {lt::ctl_request_mode29::address, 3, 1, 3, 1},         // network play
      {lt::ctl_request_mode29::address, 3, 0xFFFFFFFE, 3, 0},
      {lt::ctl_request_mode41::address, 9, 1, 4, 0},
  };
  for (const auto& c : cases) {
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.flags);
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT, UNTOUCHED);
    // Neither 0 nor 1, so the rows that expect 0 pass only if the request really writes it.
    psp_store_u8(STATE + GAME_STATE_CONTROLLER_MODE_NET, 0x55);
    run(c.routine, c.a1);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PENDING_EVENT), c.arg);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_CONTROLLER_MODE_NET), c.net);
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), c.routine == lt::ctl_request_mode41::address ? 41u : 29u);
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0x77u);
  }
  // The four rows raise the same bit, so repeated ORs still give 0x4. Nothing here seeds the word,
  // so the check also relies on it starting at 0.
  EXPECT_EQ(psp_load_u32(CONTROLLER + 32), 0x4u);
}

TEST_F(ModeRequestsTest, Mode47PlusAddsItsOffsetAndKeepsTheBusyByte) {
  setter(lt::ctl_request_20::address, 0x20);
  run(lt::ctl_request_mode47_plus::address, 3);
  // The offset 3 is added to 47.
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 50u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0x77u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT), UNTOUCHED);
  EXPECT_EQ(psp_load_u32(CONTROLLER + 32), 0x20u);
}

TEST_F(ModeRequestsTest, Mode1ContinuesIntoTheResetOfItsRecord) {
  fake_fn(lt::host_join_screen_init::address, [] {
    // Unlike the requests that go to the controller, this one passes on an address inside the
    // context.
    EXPECT_EQ(kit::reg(R_A0), LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE1_SCREEN);
    // Checked inside the fake because the mode must already be written when the reset starts.
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 1u);
  });
  run(lt::lobby_enter_mode1::address);
  EXPECT_EQ(calls(lt::host_join_screen_init::address), 1);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE_ARGUMENT), UNTOUCHED);
}

TEST_F(ModeRequestsTest, Mode62KeepsItsArgumentAndRequestsTheCue) {
  // The checks sit in the fake because the argument registers and the stack slot are only
  // meaningful during the call, while the routine's frame is open.
  fake_fn(eb::sound_effect_request::address, [] {
    EXPECT_EQ(kit::reg(R_A0), SOUNDS);
    EXPECT_EQ(kit::reg(R_A1), 3u);
    EXPECT_EQ(kit::reg(R_A2), 31u);
    for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(kit::reg(r), 0u) << r;
    // Eight arguments travel in a0 to a3 and t0 to t3, so the ninth lies at sp+0 of the caller's
    // frame.
    EXPECT_EQ(psp_load_u32(kit::reg(R_SP)), 0u);  // the stack argument
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE62_DELAY), 1u);
  });
  // The argument arrives in a1, which the sound bank later overwrites, so it has to be saved to
  // the context first.
  run(lt::lobby_enter_mode62::address, 0xABCD);
  EXPECT_EQ(calls(eb::sound_effect_request::address), 1);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 62u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE62_ARG), 0xABCDu);
}

}  // namespace
