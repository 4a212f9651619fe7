// The ad hoc link's start-up (each firmware failure and what it undoes), teardown, getters,
// buffer setters, event handler and the session's deleting destructor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/adhoc_session.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 SESSION = 0x09B60000;
// The top bit is set, so kit::as_signed reads it as negative, which is the failure test adhoc_init
// applies to the firmware answers.
constexpr u32 ERR = 0x80410713;

// Runs the translated bodies against fake firmware. SetUp registers a fake per import through
// net(); each one logs its short name, checks the argument registers and answers in v0, so a test
// calls a body by address and then compares lines() with the expected call order. A test picks the
// failing step through `failing` and the registered id through `handler_id`; both are read when
// the fake runs, so they can be changed after SetUp.
class AdhocLinkTest : public CallLinesTest {
 protected:
  // The firmware call that fails (by name) and its answer.
  std::string failing;
  // What the "add" fake answers; adhoc_init stores it in the session, and shutdown hands it back,
  // which shows up as "del 5".
  u32 handler_id = 5;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    // adhoc_init moves the search name through a stack temporary with two memcpy calls, so the
    // fake has to copy real bytes for the name to reach the session.
    fake_fn(eb::memcpy::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
    });
    net("init", im::sceNetInit::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x80000u);
      EXPECT_EQ(reg(R_A1), 30u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 30u);
      EXPECT_EQ(reg(R_T0), 0u);
    });
    net("adhoc", im::sceNetAdhocInit::nid, [this] {});
    net("ctl", im::sceNetAdhocctlInit::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x2000u);
      EXPECT_EQ(reg(R_A1), 0x30u);
      EXPECT_EQ(reg(R_A2), ADHOC_PRODUCT_RECORD);
    });
    net("add", im::sceNetAdhocctlAddHandler::nid, [this] {
      EXPECT_EQ(reg(R_A0), lt::adhoc_event_handler::address);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    net("wlan", im::sceWlanGetEtherAddr::nid, [this] {
      EXPECT_EQ(reg(R_A0), SESSION + ADHOC_SESSION_OWN_MAC);
      // Six bytes, 0x10 to 0x15, so the last byte at offset 5 proves that the whole address was
      // written.
      for (u32 k = 0; k < 6; ++k) psp_store_u8(reg(R_A0) + k, 0x10 + k);
    });
    // The id is added to the logged line, so the expected lists can tell which handler was removed
    // ("del 7") and not just that one was.
    net("del", im::sceNetAdhocctlDelHandler::nid, [this] { note(" " + std::to_string(reg(R_A0))); });
    net("ctlterm", im::sceNetAdhocctlTerm::nid, [this] {});
    net("adhocterm", im::sceNetAdhocTerm::nid, [this] {});
    net("term", im::sceNetTerm::nid, [this] {});
  }

  // Registers the fake of one import. `check` runs first, while the argument registers still hold
  // what the body passed, and then v0 gets the answer.
  template <typename F>
  void net(const std::string& name, u32 nid, F check) {
    logged_hle_line(nid, keep_name(name), {}, [this, name, check] {
      check();
      if (name == failing) {
        reg(R_V0) = ERR;
      } else {
        // Success is 0 except for "add", whose non-negative answer is the handler id. Writing v0
        // on each call also overwrites an earlier error, as a real call may.
        reg(R_V0) = name == "add" ? handler_id : 0;
      }
    });
  }

  // Fills 96 bytes with a value tied to their offset, 0xA0 up to 0xFF without wrapping, so a field
  // a body leaves alone can be recognised by its first byte. The event flag is set to 1 so that
  // its clearing is visible.
  void dirty_session() {
    for (u32 k = 0; k < 96; ++k) psp_store_u8(SESSION + k, 0xA0 + k);
    psp_store_u8(ADHOC_EVENT_FLAG, 1);
  }
};

TEST_F(AdhocLinkTest, StartUpBringsTheStackUpAndFillsTheSearchBlock) {
  dirty_session();
  const char name[8] = {'S', 'K', 'Q', 'L', 'L', 'N', 'K', '1'};
  for (u32 k = 0; k < 8; ++k) psp_store_u8(ADHOC_SEARCH_NAME + k, static_cast<u8>(name[k]));
  reg(R_A0) = SESSION;
  call(lt::adhoc_init::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"init", "adhoc", "ctl", "add", "wlan"}));
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_SEARCH_MODE), 1u);
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_SEARCH_NAME + k), static_cast<u8>(name[k]));
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_SEARCH_PARAM), 60u);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_SEARCH_OUTCOME), 0u);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_HANDLER_ID), 5u);
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_STATE), 0u);
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_ROLE), 0u);
  EXPECT_EQ(psp_load_u8(ADHOC_EVENT_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_OWN_MAC + 5), 0x15u);
  // The buffers and the thread's words are left to the setters and the worker.
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_BUFFER1), 0xA0u + ADHOC_SESSION_BUFFER1);
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_THREAD_UID), 0xA0u + ADHOC_SESSION_THREAD_UID);
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED), 0xA0u + ADHOC_SESSION_THREAD_FINISHED);
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_EVENT), 0xA0u + ADHOC_SESSION_EVENT);
}

// When "ctl" fails, adhoc_init undoes the two earlier steps itself, so no "ctlterm" appears. From
// "add" on it goes through adhoc_shutdown, which runs all three terms; "del 5" appears just for
// "wlan", because by then the id is stored.
TEST_F(AdhocLinkTest, EachFailingStartUpCallUndoesWhatCameBefore) {
  struct Case {
    const char* failing;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"init", {"init"}},
      {"adhoc", {"init", "adhoc", "term"}},
      {"ctl", {"init", "adhoc", "ctl", "adhocterm", "term"}},
      {"add", {"init", "adhoc", "ctl", "add", "ctlterm", "adhocterm", "term"}},
      {"wlan", {"init", "adhoc", "ctl", "add", "wlan", "del 5", "ctlterm", "adhocterm", "term"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    clear_log();
    failing = c.failing;
    dirty_session();
    reg(R_A0) = SESSION;
    call(lt::adhoc_init::address);
    // The undoing fakes leave 0 in v0, so this holds only if the body saves the error before them
    // and restores it afterwards.
    EXPECT_EQ(reg(R_V0), ERR);
    EXPECT_EQ(lines(), c.calls);
    // For "wlan" the id was stored and shutdown reset it; in the other cases it is still the value
    // written at the start of adhoc_init.
    EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_HANDLER_ID), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_STATE), 0u);
    EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_ROLE), 0u);
    EXPECT_EQ(psp_load_u8(ADHOC_EVENT_FLAG), 0u);
  }
}

TEST_F(AdhocLinkTest, ShutdownRemovesAHandlerOnlyWhenOneIsRegistered) {
  // The sign decides: 0 and 7 are registrations, while 0x80000000 is negative as an s32 and is
  // left in place without a "del".
  for (u32 id : {0u, 7u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(id);
    clear_log();
    psp_store_u32(SESSION + ADHOC_SESSION_HANDLER_ID, id);
    psp_store_u8(SESSION + ADHOC_SESSION_STATE, 4);
    reg(R_A0) = SESSION;
    call(lt::adhoc_shutdown::address);
    std::vector<std::string> want{"ctlterm", "adhocterm", "term"};
    if (kit::as_signed(id) >= 0) want.insert(want.begin(), "del " + std::to_string(id));
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_HANDLER_ID), kit::as_signed(id) >= 0 ? 0xFFFFFFFFu : id);
    EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_STATE), 4u);
  }
}

// sceNetTerm is the last call of the teardown and nothing writes v0 after it, so its answer
// becomes the return value.
TEST_F(AdhocLinkTest, ShutdownAnswersWhatTheNetTermGave) {
  failing = "term";
  reg(R_A0) = SESSION;
  psp_store_u32(SESSION + ADHOC_SESSION_HANDLER_ID, 0xFFFFFFFFu);
  call(lt::adhoc_shutdown::address);
  EXPECT_EQ(reg(R_V0), ERR);
}

TEST_F(AdhocLinkTest, StateGettersReadTheWorkerState) {
  for (u32 state : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFu}) {
    SCOPED_TRACE(state);
    psp_store_u8(SESSION + ADHOC_SESSION_STATE, state);
    reg(R_A0) = SESSION;
    call(lt::adhoc_worker_running::address);
    EXPECT_EQ(reg(R_V0), state != 4 ? 1u : 0u);
    reg(R_A0) = SESSION;
    call(lt::adhoc_state_is_2::address);
    EXPECT_EQ(reg(R_V0), state == 2 ? 1u : 0u);
  }
}

TEST_F(AdhocLinkTest, FlagGetterIgnoresItsArgument) {
  // 0x80 shows that the byte is zero-extended: a signed load would give 0xFFFFFF80.
  for (u32 flag : {0u, 1u, 0x80u}) {
    psp_store_u8(ADHOC_EVENT_FLAG, flag);
    for (u32 a0 : {0u, SESSION, 0xFFFFFFFFu}) {
      reg(R_A0) = a0;
      call(lt::adhoc_flag_get::address);
      EXPECT_EQ(reg(R_V0), flag);
    }
  }
}

TEST_F(AdhocLinkTest, SettersStoreAnyBufferAndSize) {
  struct Setter {
    u32 fn, buffer, size;
  };
  const Setter setters[] = {
      {lt::adhoc_set_buffer1::address, ADHOC_SESSION_BUFFER1, ADHOC_SESSION_SIZE1},
      {lt::adhoc_set_buffer2::address, ADHOC_SESSION_BUFFER2, ADHOC_SESSION_SIZE2},
      {lt::adhoc_set_buffer3::address, ADHOC_SESSION_BUFFER3, ADHOC_SESSION_SIZE3},
      {lt::adhoc_set_buffer4::address, ADHOC_SESSION_BUFFER4, ADHOC_SESSION_SIZE4},
  };
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    dirty_session();
    reg(R_A0) = SESSION;
    reg(R_A1) = 0x08C00000 + k;
    // The first setter gets size 0, which must be stored like any other.
    reg(R_A2) = k == 0 ? 0 : 132;
    call(setters[k].fn);
    for (u32 j = 0; j < 4; ++j) {
      const bool own = j == k;
      EXPECT_EQ(psp_load_u32(SESSION + setters[j].buffer),
                own ? 0x08C00000 + k : psp_load_u32(SESSION + setters[j].buffer));
      if (own) {
        EXPECT_EQ(psp_load_u32(SESSION + setters[j].size), k == 0 ? 0u : 132u);
      } else {
        // The other three pairs must still hold their offset pattern, so a setter that writes a
        // neighbour's field is caught here.
        EXPECT_EQ(psp_load_u8(SESSION + setters[j].buffer), 0xA0u + setters[j].buffer);
        EXPECT_EQ(psp_load_u8(SESSION + setters[j].size), 0xA0u + setters[j].size);
      }
    }
  }
}

TEST_F(AdhocLinkTest, EventHandlerSetsTheFlagOnEventSevenOnly) {
  // 0x107 has 7 in its low byte, so it shows that the whole word is compared.
  for (u32 event : {0u, 1u, 2u, 3u, 6u, 8u, 0x107u}) {
    psp_store_u8(ADHOC_EVENT_FLAG, 0);
    reg(R_A0) = event;
    call(lt::adhoc_event_handler::address);
    EXPECT_EQ(psp_load_u8(ADHOC_EVENT_FLAG), 0u) << event;
  }
  reg(R_A0) = 7;
  call(lt::adhoc_event_handler::address);
  EXPECT_EQ(psp_load_u8(ADHOC_EVENT_FLAG), 1u);
  // A later event of another kind leaves the flag set.
  reg(R_A0) = 1;
  call(lt::adhoc_event_handler::address);
  EXPECT_EQ(psp_load_u8(ADHOC_EVENT_FLAG), 1u);
}

TEST_F(AdhocLinkTest, DestructorClearsTheInstanceWordAndFreesOnPositiveFlags) {
  // The body passes a0 on untouched, so the object to free must still be in it when
  // operator_delete is reached.
  fake_fn(eb::operator_delete::address, [this] { EXPECT_EQ(reg(R_A0), ADHOC_SESSION_INSTANCE); });
  struct Case {
    u32 flags, frees;
  };
  // The low 16 bits count, taken as signed: 0x10000 gives 0 and 0x8000 gives -32768, so neither
  // frees, while 0xFFFF0001 gives 1 and does.
  const Case cases[] = {{0, 0}, {0xFFFFFFFFu, 0}, {0x10000, 0}, {0x8000, 0}, {1, 1}, {0x7FFF, 1}, {0xFFFF0001u, 1}};
  // A running total, because the call count is not reset between cases; it ends at 3.
  u32 freed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(ADHOC_SESSION_PTR, ADHOC_SESSION_INSTANCE);
    reg(R_A0) = ADHOC_SESSION_INSTANCE;
    reg(R_A1) = c.flags;
    call(lt::adhoc_session_delete::address);
    freed += c.frees;
    EXPECT_EQ(reg(R_V0), ADHOC_SESSION_INSTANCE);
    EXPECT_EQ(psp_load_u32(ADHOC_SESSION_PTR), 0u);
    EXPECT_EQ(calls(eb::operator_delete::address), freed);
  }
}

// The null test comes before the instance word is cleared, so the word survives even with a flag
// that asks for freeing.
TEST_F(AdhocLinkTest, DestructorOfNoObjectDoesNothing) {
  psp_store_u32(ADHOC_SESSION_PTR, ADHOC_SESSION_INSTANCE);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(lt::adhoc_session_delete::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(ADHOC_SESSION_PTR), ADHOC_SESSION_INSTANCE);
}

}  // namespace

namespace {

// Start-up treats only negative answers as failures and shutdown removes any non-negative id, so 0
// must be stored and later removed like any other.
TEST_F(AdhocLinkTest, HandlerIdZeroIsARegistration) {
  handler_id = 0;
  reg(R_A0) = SESSION;
  call(lt::adhoc_init::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_HANDLER_ID), 0u);
  clear_log();
  reg(R_A0) = SESSION;
  call(lt::adhoc_shutdown::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"del 0", "ctlterm", "adhocterm", "term"}));
}

}  // namespace
