// The connection sequencer: the start-up, dialog and shut-down step machines, the phase driver
// with its MAC and access-point value refresh, the static values' set-up and the firmware's
// control-event handlers.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game/eboot/adhoc_layer/conn_state.h"

namespace {

namespace eb = game::eboot;
namespace dl = game::download_task;
namespace im = game::imports;

// Guest address with no real game code behind it for these tests: ConnHandlerTest installs a fake
// function here and puts the address into the handler table.
constexpr u32 HANDLER = 0x08C00000;

// Fixture that runs the step machines against a state record in guest memory. A test writes the
// record's bytes, runs one guest function at a time, then compares the returned register, the
// record and the ordered call log in `seen`. With the firmware faked, a case can begin at whatever
// step, phase or level it needs.
class ConnSequencerTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    // Every firmware call the sequencer makes logs its name and answers from `answers`.
    const std::vector<std::pair<u32, std::string>> NIDS = {
        {im::sceNetInit::nid, "NetInit"},
        {im::sceNetTerm::nid, "NetTerm"},
        {im::sceNetAdhocInit::nid, "AdhocInit"},
        {im::sceNetAdhocTerm::nid, "AdhocTerm"},
        {im::sceNetAdhocctlInit::nid, "CtlInit"},
        {im::sceNetAdhocctlTerm::nid, "CtlTerm"},
        {im::sceNetAdhocctlAddHandler::nid, "AddHandler"},
        {im::sceNetAdhocctlDelHandler::nid, "DelHandler"},
        {im::sceNetAdhocctlDisconnect::nid, "Disconnect"},
        {im::import_17943399::nid, "ApInit"},
        {im::import_e2f91f9b::nid, "ApCtlInit"},
        {im::import_8abadd51::nid, "ApAddHandler"},
        {im::import_24fe91a1::nid, "ApDisconnect"},
        {im::import_5963991b::nid, "ApDelHandler"},
        {im::import_b3edd0ec::nid, "ApCtlTerm"},
        {im::import_a9ed66b9::nid, "ApTerm"},
        {im::sceUtilityNetconfInitStart::nid, "ConfInit"},
        {im::sceUtilityNetconfGetStatus::nid, "ConfStatus"},
        {im::sceUtilityNetconfUpdate::nid, "ConfUpdate"},
        {im::sceUtilityNetconfShutdownStart::nid, "ConfShutdown"},
    };
    for (const auto& [nid, name] : NIDS) {
      // The name is copied into the lambda because the loop variable refers into NIDS, which is
      // gone once SetUp returns, while the fakes run later during the tests.
      fake_hle(nid, [this, name = name] {
        seen.push_back(name);
        // The first five argument registers are kept per name, and a later call overwrites an
        // earlier one, so a check on `args` sees the most recent call.
        args[name] = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
        auto it = answers.find(name);
        // A call with no scripted answer succeeds with 0, so a case scripts just the results it
        // cares about.
        if (it == answers.end() || it->second.empty()) {
          reg(R_V0) = 0;
          return;
        }
        reg(R_V0) = it->second.front();
        // Answers are used up in order, but the last one stays and repeats: {1, 2, 0} gives 1, 2,
        // 0, 0 and so on. A single-entry list is therefore a constant result.
        if (it->second.size() > 1) it->second.erase(it->second.begin());
      });
    }
    // The download task's set-up and tear-down go into the same log as the firmware calls, so
    // their place in the order is checked too.
    log_fn(dl::dl_net_lib_init::address, "dl_init", {}, 0xFFFFFFFF);
    log_fn(dl::dl_net_lib_term::address, "dl_term", {});
  }
  // Puts the record at phase 0, step 0, level 0 with no event flags. The handler id is set to all
  // ones, the value the shutdown writes once a handler has been removed, so a real id such as 0 or
  // 3 can be told from none.
  static void prepare(u32 mode) {
    for (u32 i = 0; i < NET_CONN_STATE_SIZE; ++i) psp_store_u8(NET_CONN_STATE + i, 0);
    psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_MODE, mode);
    psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_HANDLER_ID, 0xFFFFFFFF);
  }
  u32 step(u32 address) {
    // The argument is set before each run because guest code is free to overwrite the register.
    reg(R_A0) = NET_CONN_STATE;
    run(address);
    return reg(R_V0);
  }
  // n steps of one machine; their results.
  std::vector<u32> steps(u32 address, u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(step(address));
    return out;
  }
  static u32 conn8(u32 offset) { return psp_load_u8(NET_CONN_STATE + offset); }
  static u32 conn32(u32 offset) { return psp_load_u32(NET_CONN_STATE + offset); }
  static void set_conn8(u32 offset, u32 v) { psp_store_u8(NET_CONN_STATE + offset, v); }
  static void set_conn32(u32 offset, u32 v) { psp_store_u32(NET_CONN_STATE + offset, v); }
  std::map<std::string, std::vector<u32>> answers;
  std::map<std::string, std::vector<u32>> args;
};

// Start-up takes one stage per call: five calls return 0 and the sixth returns 1, moving to phase
// 1 with the step back at 0. Modes 0 and 3 take the same six calls and reach level 4 too, but
// start nothing after the base library and end with handler id 0.
TEST_F(ConnSequencerTest, StartupRunsTheLibrariesOfTheMode) {
  const struct {
    u32 mode;
    std::vector<std::string> calls;
    u32 handler, socket_mode;
  } CASES[] = {
      {1, {"NetInit", "AdhocInit", "CtlInit", "AddHandler"}, 3, 1},
      {2, {"NetInit", "ApInit", "ApCtlInit", "ApAddHandler", "dl_init"}, 3, 2},
      {0, {"NetInit"}, 0, 0x77},
      {3, {"NetInit"}, 0, 0x77},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.mode);
    seen.clear();
    prepare(c.mode);
    // The record is filled with leftovers of an earlier session, so the zeros expected below prove
    // that the machine clears these fields itself.
    set_conn32(NET_CONN_STATE_ERROR, 0x55);
    set_conn32(NET_CONN_STATE_EVENT_FLAGS, 6);
    set_conn32(NET_CONN_STATE_EVENT_ERROR, 7);
    set_conn8(NET_CONN_STATE_SHUTDOWN_STEP, 24);
    set_conn8(NET_CONN_STATE_SPARE_STEP, 9);
    answers["AddHandler"] = {3};
    answers["ApAddHandler"] = {3};
    // 0x77 and 0 are markers. In modes 1 and 2 the reset stores the mode and fills the table's
    // first byte with 0xFF; in modes 0 and 3 both markers must survive.
    psp_store_u32(NET_SOCKET_MODE, 0x77);
    psp_store_u8(NET_SOCKET_TABLE, 0);
    EXPECT_EQ(steps(eb::net_startup_step::address, 6), (std::vector<u32>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(seen, c.calls);
    EXPECT_EQ(psp_load_u32(NET_SOCKET_MODE), c.socket_mode);  // the socket tables' reset
    EXPECT_EQ(psp_load_u8(NET_SOCKET_TABLE), c.socket_mode == 0x77 ? 0u : 0xFFu);
    EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 1u);
    EXPECT_EQ(conn8(NET_CONN_STATE_STEP), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 4u);
    EXPECT_EQ(conn32(NET_CONN_STATE_HANDLER_ID), c.handler);
    EXPECT_EQ(conn32(NET_CONN_STATE_ERROR), 0u);
    EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_FLAGS), 0u);
    EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_ERROR), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_SHUTDOWN_STEP), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_SPARE_STEP), 0u);
  }
  // `args` is not cleared between cases, so after the loop it still holds the mode 1 and mode 2
  // calls side by side, and NetInit's arguments from the last case.
  EXPECT_EQ(args["NetInit"], (std::vector<u32>{0x20000, 32, 0, 32, 0}));
  EXPECT_EQ(args["CtlInit"][0], 0x2000u);
  EXPECT_EQ(args["CtlInit"][1], 0x30u);
  EXPECT_EQ(args["CtlInit"][2], NET_PRODUCT_ID);
  EXPECT_EQ(args["ApCtlInit"][0], 0x2000u);
  EXPECT_EQ(args["ApCtlInit"][1], 0x30u);
  EXPECT_EQ(args["AddHandler"][0], eb::net_adhocctl_handler::address);
  EXPECT_EQ(args["AddHandler"][1], 0u);
  EXPECT_EQ(args["ApAddHandler"][0], eb::net_ap_handler::address);
  EXPECT_EQ(args["ApAddHandler"][1], 0u);
  // Steps outside the machine do nothing.
  for (u32 s : {1u, 9u, 15u, 90u}) {
    seen.clear();
    set_conn8(NET_CONN_STATE_STEP, s);
    EXPECT_EQ(step(eb::net_startup_step::address), 0u);
    // An unknown step byte is kept as it is, so the machine stays idle there until something else
    // rewrites the byte.
    EXPECT_EQ(conn8(NET_CONN_STATE_STEP), s);
    EXPECT_TRUE(seen.empty());
  }
}

// Each case makes one call of the mode 1 chain fail. The level left behind counts the stages that
// succeeded, one less than the calls made: when CtlInit fails, three calls were made and the level
// is 2. The shutdown machine later uses that level to choose what to end.
TEST_F(ConnSequencerTest, StartupFailureStopsAtItsLevel) {
  const struct {
    std::string call;
    u32 calls_made, level;
  } CASES[] = {{"NetInit", 1, 0}, {"AdhocInit", 2, 1}, {"CtlInit", 3, 2}, {"AddHandler", 4, 3}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.call);
    seen.clear();
    // Without this the previous case's failing answer would remain and stop the chain too early.
    answers.clear();
    prepare(1);
    set_conn8(NET_CONN_STATE_LEVEL, 4);  // an earlier session's: the first step restarts it
    answers[c.call] = {0x80410001};
    psp_store_u32(NET_SOCKET_MODE, 0x77);
    // The loop ends when a failure moves the phase on from 0; the limit of six is the length of a
    // successful run. The failing step also returns 0, so a caller learns of the failure from the
    // phase and the error word, not from the result.
    for (u32 i = 0; i < 6 && conn8(NET_CONN_STATE_PHASE) == 0; ++i) EXPECT_EQ(step(eb::net_startup_step::address), 0u);
    EXPECT_EQ(seen.size(), c.calls_made);
    EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 2u);
    EXPECT_EQ(conn8(NET_CONN_STATE_STEP), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), c.level);
    EXPECT_EQ(conn32(NET_CONN_STATE_ERROR), 0x80410001u);
    // The negative result of a failed registration goes into the error word and must not be stored
    // as a handler id.
    EXPECT_EQ(conn32(NET_CONN_STATE_HANDLER_ID), 0xFFFFFFFFu);
    if (c.level == 0) {
      EXPECT_EQ(psp_load_u32(NET_SOCKET_MODE), 0x77u);  // no reset after a failed start
    }
  }
  // Mode 2: a failing handler registration skips the download task's set-up.
  seen.clear();
  answers.clear();
  prepare(2);
  answers["ApAddHandler"] = {0x80000001};
  for (u32 i = 0; i < 6 && conn8(NET_CONN_STATE_PHASE) == 0; ++i) step(eb::net_startup_step::address);
  EXPECT_EQ(seen.back(), "ApAddHandler");
  EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 3u);
  EXPECT_EQ(conn32(NET_CONN_STATE_ERROR), 0x80000001u);
}

// Flag 2 means connected and flag 4 means disconnected. With 2 alone the machine asks for a
// disconnect and waits, which costs two extra calls; with 0 or 6 it goes straight on. Result 4
// marks the end of that part, four calls of 0 take the levels down, and 5 then repeats.
TEST_F(ConnSequencerTest, ShutdownEndsWhatTheStartupReached) {
  const struct {
    u32 mode, level, flags;
    std::vector<u32> results;
    std::vector<std::string> calls;
  } CASES[] = {
      // Connected: disconnect, then wait for the event (the third step waits once).
      {1, 4, 2, {0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 5},
       {"Disconnect", "DelHandler", "CtlTerm", "AdhocTerm", "NetTerm"}},
      {1, 4, 0, {0, 0, 4, 0, 0, 0, 0, 5, 5}, {"DelHandler", "CtlTerm", "AdhocTerm", "NetTerm"}},
      {1, 4, 6, {0, 0, 4, 0, 0, 0, 0, 5, 5}, {"DelHandler", "CtlTerm", "AdhocTerm", "NetTerm"}},
      {1, 2, 0, {0, 0, 4, 0, 0, 0, 0, 5, 5}, {"CtlTerm", "AdhocTerm", "NetTerm"}},
      {1, 1, 0, {0, 0, 4, 0, 0, 0, 0, 5, 5}, {"AdhocTerm", "NetTerm"}},
      {1, 0, 0, {0, 0, 4, 0, 0, 0, 0, 5, 5}, {}},
      {2, 4, 0, {0, 0, 4, 0, 0, 0, 0, 5, 5},
       {"dl_term", "ApDelHandler", "ApCtlTerm", "ApTerm", "NetTerm"}},
      {2, 4, 2, {0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 5},
       {"ApDisconnect", "dl_term", "ApDelHandler", "ApCtlTerm", "ApTerm", "NetTerm"}},
      {0, 4, 2, {0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 5}, {"NetTerm"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.mode * 100 + c.level * 10 + c.flags);
    seen.clear();
    // The handler id is set to 5 further down, so the checks can tell an id that was reset from
    // one that was left alone.
    prepare(c.mode);
    set_conn8(NET_CONN_STATE_PHASE, 2);
    set_conn8(NET_CONN_STATE_LEVEL, c.level);
    set_conn32(NET_CONN_STATE_HANDLER_ID, 5);
    set_conn32(NET_CONN_STATE_EVENT_FLAGS, c.flags);
    std::vector<u32> results;
    for (u32 i = 0; i < c.results.size(); ++i) {
      results.push_back(step(eb::net_shutdown_step::address));
      // The disconnected event arrives after the second wait.
      if (conn8(NET_CONN_STATE_SHUTDOWN_STEP) == 11 && i == 2) set_conn32(NET_CONN_STATE_EVENT_FLAGS, c.flags | 4);
    }
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(seen, c.calls);
    EXPECT_EQ(conn8(NET_CONN_STATE_SHUTDOWN_STEP), 24u);
    EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), c.level >= 1 ? 0u : c.level);
    // The id goes back to all ones only where a handler was removed, at level 4; from lower levels
    // the stored 5 stays.
    EXPECT_EQ(conn32(NET_CONN_STATE_HANDLER_ID), c.level >= 4 ? 0xFFFFFFFFu : 5u);
  }
  EXPECT_EQ(args["DelHandler"][0], 5u);
  EXPECT_EQ(args["ApDelHandler"][0], 5u);
  // Level 3 after a handler removal, level 2 and 1 on the way down.
  prepare(1);
  set_conn8(NET_CONN_STATE_LEVEL, 4);
  set_conn8(NET_CONN_STATE_SHUTDOWN_STEP, 20);
  step(eb::net_shutdown_step::address);
  EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 3u);
  step(eb::net_shutdown_step::address);
  EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 2u);
  step(eb::net_shutdown_step::address);
  EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 1u);
  // Step 24 is the resting place that keeps returning 5, so 25 and 0xFF lie past the end and 1, 13
  // and 19 fall in gaps. All of them leave the byte unchanged.
  for (u32 s : {1u, 13u, 19u, 25u, 0xFFu}) {
    seen.clear();
    set_conn8(NET_CONN_STATE_SHUTDOWN_STEP, s);
    EXPECT_EQ(step(eb::net_shutdown_step::address), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_SHUTDOWN_STEP), s);
    EXPECT_TRUE(seen.empty());
  }
}

// Walks a successful dialog in nine calls: one clears the old event state, one opens the dialog,
// five poll its status as 1, 2, 3, 4 and 0, and the last two return 2. Status 2 triggers an update
// and status 3 a shutdown; 1 and 4 just wait.
TEST_F(ConnSequencerTest, DialogJoinsTheGroupOrFails) {
  prepare(1);
  set_conn8(NET_CONN_STATE_PHASE, 1);
  set_conn32(NET_CONN_STATE_ERROR, 0x99);
  set_conn32(NET_CONN_STATE_EVENT_FLAGS, 6);
  set_conn32(NET_CONN_STATE_EVENT_ERROR, 7);
  set_conn8(NET_CONN_STATE_SHUTDOWN_STEP, 24);
  set_conn8(NET_CONN_STATE_SPARE_STEP, 9);
  // Filling all 68 bytes with 0xEE shows that the parameter block is fully rebuilt: a field the
  // machine forgot would not read back as the zero expected below.
  for (u32 i = 0; i < 68; ++i) psp_store_u8(NETCONF_PARAMS + i, 0xEE);
  psp_store_u32(NET_GAME_LANGUAGE, 4);
  answers["ConfStatus"] = {1, 2, 3, 4, 0};
  // This replaces the fixture's fake so that the word at offset 28 is surely 0 when the dialog
  // ends. The machine reads that word as the outcome, and a nonzero value there counts as a
  // failure.
  fake_hle(im::sceUtilityNetconfShutdownStart::nid, [this] {
    seen.push_back("ConfShutdown");
    psp_store_u32(NETCONF_PARAMS + 28, 0);  // the firmware's result word
    reg(R_V0) = 0;
  });
  EXPECT_EQ(steps(eb::net_dialog_step::address, 9), (std::vector<u32>{0, 0, 0, 0, 0, 0, 0, 2, 2}));
  EXPECT_EQ(seen, (std::vector<std::string>{"ConfInit", "ConfStatus", "ConfStatus", "ConfUpdate", "ConfStatus",
                                            "ConfShutdown", "ConfStatus", "ConfStatus"}));
  EXPECT_EQ(args["ConfInit"][0], NETCONF_PARAMS);
  EXPECT_EQ(args["ConfUpdate"][0], 2u);
  EXPECT_EQ(conn32(NET_CONN_STATE_ERROR), 0x99u);  // not cleared by the dialog
  EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_FLAGS), 0u);
  EXPECT_EQ(conn8(NET_CONN_STATE_SHUTDOWN_STEP), 0u);
  EXPECT_EQ(conn8(NET_CONN_STATE_SPARE_STEP), 0u);
  EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_ERROR), 0u);
  // Seventeen words make 68 bytes, and the first word holds that size. Word 1 is the language
  // code, where game language 4 becomes 3. Words 12 and 13 depend on the mode: mode 1 stores 2 and
  // the address of the ad hoc parameters.
  const std::vector<u32> PARAMS = {68, 3, 1, 42, 44, 43, 41, 0, 0, 0, 0, 0, 2, NETCONF_ADHOC_PARAMS, 0, 0, 0};
  for (u32 i = 0; i < PARAMS.size(); ++i) EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + 4 * i), PARAMS[i]) << i;
  // The step rests at 12 and the phase stays 1, so further calls keep returning 2 for as long as
  // the connection is held.
  EXPECT_EQ(conn8(NET_CONN_STATE_STEP), 12u);
  EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 1u);
}

TEST_F(ConnSequencerTest, DialogParamsFollowModeAndLanguage) {
  const struct {
    // Languages 2, 3 and 4 are reordered to 4, 2 and 3, while 1 and 5 keep their number. Values
    // outside 1 to 5, including 0 and 0xFFFFFFFF, fall back to 1.
    u32 language, code;
  } LANGUAGES[] = {{1, 1}, {2, 4}, {3, 2}, {4, 3}, {5, 5}, {0, 1}, {6, 1}, {0xFFFFFFFF, 1}};
  for (const auto& l : LANGUAGES) {
    prepare(2);
    // Step 10 builds the block and opens the dialog, so starting there needs a single call per
    // language.
    set_conn8(NET_CONN_STATE_STEP, 10);
    psp_store_u32(NET_GAME_LANGUAGE, l.language);
    step(eb::net_dialog_step::address);
    EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + 4), l.code) << l.language;
  }
  EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + 48), 0u);
  EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + 52), 0u);
  EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + 56), 1u);
  EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + 60), 0u);
  EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + 64), 1u);
  for (u32 mode : {0u, 3u}) {
    prepare(mode);
    set_conn8(NET_CONN_STATE_STEP, 10);
    step(eb::net_dialog_step::address);
    // The mode 2 runs above left 1 at offsets 56 and 64, so the zeros found for mode 0 also prove
    // that old values are wiped.
    for (u32 off = 48; off <= 64; off += 4) EXPECT_EQ(psp_load_u32(NETCONF_PARAMS + off), 0u) << off;
  }
}

// After a failure the machine stores the error, keeps polling until the dialog is gone, and only
// then returns 3, with phase 2 and step 0 set for the shutdown. For a failed open with statuses 2,
// 3, 0 that means one update, one shutdown request and a last poll before the report.
TEST_F(ConnSequencerTest, DialogFailuresCloseTheDialogThenReportOnce) {
  const struct {
    std::string call;
    std::vector<u32> status;  // what the status query answers, from step 11 on
    u32 error;
  } CASES[] = {
      {"ConfInit", {2, 3, 0}, 0x80110001},
      {"ConfStatus", {0x80110002, 2, 3, 0}, 0x80110002},
      {"ConfUpdate", {2, 2, 3, 0}, 0x80110003},
      {"ConfShutdown", {3, 3, 0}, 0x80110004},
      {"", {0, 0}, 1},  // the dialog's own result word
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.call);
    seen.clear();
    answers.clear();
    prepare(1);
    set_conn8(NET_CONN_STATE_PHASE, 1);
    // The failing call answers with the error once and then 0. ConfShutdown needs this, because it
    // is asked again while the dialog is being closed. ConfStatus carries its error inside its own
    // status list instead.
    if (!c.call.empty() && c.call != "ConfStatus") answers[c.call] = {c.error, 0};
    answers["ConfStatus"] = c.status;
    psp_store_u32(NETCONF_PARAMS + 28, 1);
    fake_hle(im::sceUtilityNetconfInitStart::nid, [this, &c] {
      seen.push_back("ConfInit");
      for (u32 i = 0; i < 68; ++i) psp_store_u8(NETCONF_PARAMS + i, 0);  // as built
      // The result word is nonzero only in the case without a failing call, so in the other cases
      // the stored error must come from the call itself.
      psp_store_u32(NETCONF_PARAMS + 28, c.call.empty() ? 1 : 0);
      reg(R_V0) = c.call == "ConfInit" ? c.error : 0;
    });
    std::vector<u32> results;
    // Stops at the first 3. The limit of twelve calls turns a machine that never reports into a
    // failed check rather than an endless loop.
    for (u32 i = 0; i < 12 && (results.empty() || results.back() != 3); ++i) {
      results.push_back(step(eb::net_dialog_step::address));
    }
    EXPECT_EQ(results.back(), 3u);
    EXPECT_EQ(conn32(NET_CONN_STATE_ERROR), c.error);
    EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 2u);
    EXPECT_EQ(conn8(NET_CONN_STATE_STEP), 0u);
  }
  // Step 90 drives a visible dialog and asks a finished one to close; results are ignored.
  seen.clear();
  answers.clear();
  prepare(1);
  set_conn8(NET_CONN_STATE_STEP, 90);
  // Status 2 leads to an update and 3 to a shutdown request. The negative status just costs a
  // call, and 0 moves on to step 91. The update's own error is dropped, so the error word stays 0
  // and a first failure would not be overwritten.
  answers["ConfStatus"] = {2, 3, 0x80000000, 0};
  answers["ConfUpdate"] = {0x80000001};
  EXPECT_EQ(steps(eb::net_dialog_step::address, 4), (std::vector<u32>{0, 0, 0, 0}));
  EXPECT_EQ(seen, (std::vector<std::string>{"ConfStatus", "ConfUpdate", "ConfStatus", "ConfShutdown", "ConfStatus",
                                            "ConfStatus"}));
  EXPECT_EQ(conn8(NET_CONN_STATE_STEP), 91u);
  EXPECT_EQ(conn32(NET_CONN_STATE_ERROR), 0u);
  for (u32 s : {1u, 13u, 89u, 92u}) {
    seen.clear();
    set_conn8(NET_CONN_STATE_STEP, s);
    EXPECT_EQ(step(eb::net_dialog_step::address), 0u);
    EXPECT_TRUE(seen.empty());
  }
}

// The phase byte selects the machine: 0 start-up, 1 dialog, 2 shutdown, and other values return 3
// without running one. When the dialog machine returns 2, the driver also refreshes the local MAC
// and, in mode 2, the access-point value.
TEST_F(ConnSequencerTest, ConnStepPicksThePhaseAndRefreshesTheMacOnConnection) {
  u32 mac_result = 0;
  fake_hle(im::sceNetGetLocalEtherAddr::nid, [&mac_result] {
    // The bytes are written even when the query is set to fail, so the zeros expected in that case
    // prove that the driver clears the MAC afterwards and doesn't rely on the buffer being
    // untouched.
    for (u32 i = 0; i < 6; ++i) psp_store_u8(guest_regs.r[R_A0] + i, 0xC0 + i);
    guest_regs.r[R_V0] = mac_result;
  });
  fake_hle(im::import_2befdf23::nid, [this] {
    EXPECT_EQ(reg(R_A0), 8u);
    seen.push_back("info");
    reg(R_V0) = answers["info"].front();
  });
  fake_hle(im::import_b75d5b0a::nid, [this] {
    seen.push_back("value");
    reg(R_V0) = 0x1234;
  });
  // The machines run for real: each case's step byte gives the result without a call.
  const struct {
    // The step bytes are chosen so that a wrong route shows up: phase 3 with step 12 and shutdown
    // step 24 would give 2 or 5 if one of the machines ran, not the expected 3.
    u32 phase, step, shutdown_step, result;
  } CASES[] = {{0, 14, 0, 1}, {1, 0, 0, 0}, {2, 0, 24, 5}, {2, 0, 12, 4}, {3, 12, 24, 3}, {0xFF, 12, 24, 3}};
  for (const auto& c : CASES) {
    seen.clear();
    prepare(1);
    set_conn8(NET_CONN_STATE_PHASE, c.phase);
    set_conn8(NET_CONN_STATE_STEP, c.step);
    set_conn8(NET_CONN_STATE_SHUTDOWN_STEP, c.shutdown_step);
    run(eb::net_conn_step::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.phase;
    EXPECT_TRUE(seen.empty());
  }
  // Connected: the MAC, then by mode.
  prepare(1);
  set_conn8(NET_CONN_STATE_PHASE, 1);
  set_conn8(NET_CONN_STATE_STEP, 12);
  seen.clear();
  run(eb::net_conn_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_TRUE(seen.empty());
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(NET_LOCAL_MAC + i), 0xC0 + i);
  mac_result = 0x80410001;  // a failed query leaves zeros
  // A second call in the connected state queries again, so the stored MAC follows the latest
  // answer and not the first one.
  run(eb::net_conn_step::address);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(NET_LOCAL_MAC + i), 0u);
  mac_result = 0;
  prepare(2);
  set_conn8(NET_CONN_STATE_PHASE, 1);
  set_conn8(NET_CONN_STATE_STEP, 12);
  psp_store_u32(NET_INFRA_VALUE, 0x77);
  seen.clear();
  answers["info"] = {0};
  run(eb::net_conn_step::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"info", "value"}));
  EXPECT_EQ(psp_load_u32(NET_INFRA_VALUE), 0x1234u);
  seen.clear();
  // When the info query fails, the value is not fetched and the stored one becomes 0, so the
  // 0x1234 of the previous call can't linger.
  answers["info"] = {0x80000000};
  run(eb::net_conn_step::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"info"}));
  EXPECT_EQ(psp_load_u32(NET_INFRA_VALUE), 0u);
  // Mode 3 still returns 2 when connected but makes neither access-point call.
  prepare(3);
  set_conn8(NET_CONN_STATE_PHASE, 1);
  set_conn8(NET_CONN_STATE_STEP, 12);
  seen.clear();
  run(eb::net_conn_step::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(reg(R_V0), 2u);
}

TEST_F(ConnSequencerTest, ShutdownStepRunsWhateverThePhase) {
  prepare(1);
  set_conn8(NET_CONN_STATE_SHUTDOWN_STEP, 12);
  // A null argument shows that this entry finds the state record itself. The phase is 0 here,
  // which the driver would send to start-up, yet the shutdown machine runs and moves from step 12
  // to 20.
  reg(R_A0) = 0;
  run(eb::net_conn_shutdown_step::address);
  EXPECT_EQ(reg(R_V0), 4u);
  EXPECT_EQ(conn8(NET_CONN_STATE_SHUTDOWN_STEP), 20u);
  EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 0u);
}

// Old contents are planted first so that clearing is visible. The console id is stored as a length
// word of 16 followed by a 128-byte area, of which 16 bytes are filled and the rest zeroed.
TEST_F(ConnSequencerTest, GlobalsInitClearsTheHubAndTakesTheConsoleId) {
  for (u32 i = 0; i < 64; ++i) psp_store_u8(NET_HANDLER_TABLE + i, 0x33);
  for (u32 i = 0; i < 132; ++i) psp_store_u8(NET_CONSOLE_ID + i, 0x44);
  // A guard byte just past the 4 + 128 bytes, which must keep its value if the clearing stops at
  // the right place.
  psp_store_u8(NET_CONSOLE_ID + 132, 0x45);
  psp_store_u32(NET_POOL_SEMA, 7);
  fake_hle(im::sceOpenPSIDGetOpenPSID::nid, [] {
    for (u32 i = 0; i < 16; ++i) psp_store_u8(guest_regs.r[R_A0] + i, 0x60 + i);
    guest_regs.r[R_V0] = 0x80000000;  // ignored
  });
  run(eb::net_globals_init::address);
  EXPECT_EQ(psp_load_u32(NET_POOL_SEMA), 0xFFFFFFFFu);
  for (u32 i = 0; i < 64; ++i) EXPECT_EQ(psp_load_u8(NET_HANDLER_TABLE + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(NET_INIT_FLAGS), 1u);
  EXPECT_EQ(psp_load_u8(NET_INIT_FLAGS + 1), 1u);
  EXPECT_EQ(psp_load_u32(NET_CONSOLE_ID), 16u);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(NET_CONSOLE_ID + 4 + i), 0x60 + i);
  for (u32 i = 16; i < 128; ++i) EXPECT_EQ(psp_load_u8(NET_CONSOLE_ID + 4 + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(NET_CONSOLE_ID + 132), 0x45u);
}

// Adds registered handlers to the sequencer fixture. A table slot is 8 bytes, a function address
// and then a word passed to it as third argument, so the 64-byte table has eight slots. Using
// slots 1 and 7 makes the scan skip a free slot and reach the very last one.
class ConnHandlerTest : public ConnSequencerTest {
 protected:
  void SetUp() override {
    ConnSequencerTest::SetUp();
    psp_store_u32(NET_HANDLER_TABLE + 8, HANDLER);  // slot 1; slot 0 free
    psp_store_u32(NET_HANDLER_TABLE + 12, 0x66);
    psp_store_u32(NET_HANDLER_TABLE + 56, HANDLER);  // and the last slot
    psp_store_u32(NET_HANDLER_TABLE + 60, 0x67);
    fake_fn(HANDLER, [this] {
      // Arguments are logged in decimal, so the slot words 0x66 and 0x67 appear as 102 and 103.
      seen.push_back("handler " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                     std::to_string(reg(R_A2)));
    });
  }
  void event(u32 address, std::vector<u32> a) {
    reg(R_A0) = a[0];
    reg(R_A1) = a[1];
    reg(R_A2) = a[2];
    // The fourth argument defaults to 0, since the ad hoc cases pass three values and the
    // access-point cases four.
    reg(R_A3) = a.size() > 3 ? a[3] : 0;
    run(address);
  }
};

// Events 1 and 2 add flag 2 or 4 to those already set and clear the event error: flags 4 with
// event 1 give 6. Event 0 stores the error and calls the handlers with it and code 8. Event 3
// calls them with 0 and code 7 and stores nothing. Other events are ignored.
TEST_F(ConnHandlerTest, AdhocEventsSetTheFlagsOrNotify) {
  const struct {
    u32 event, error, flags_before, flags, event_error;
    std::vector<std::string> calls;
  } CASES[] = {
      {1, 9, 4, 6, 0, {}},
      {2, 9, 2, 6, 0, {}},
      {0, 0x80410B02, 2, 2, 0x80410B02, {"handler 2151746306 8 102", "handler 2151746306 8 103"}},
      {3, 9, 2, 2, 0x55, {"handler 0 7 102", "handler 0 7 103"}},
      {4, 9, 2, 2, 0x55, {}},
      {0xFFFFFFFF, 9, 2, 2, 0x55, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.event);
    seen.clear();
    set_conn32(NET_CONN_STATE_EVENT_FLAGS, c.flags_before);
    // The marker 0x55 separates an event that clears the error from one that leaves it alone.
    set_conn32(NET_CONN_STATE_EVENT_ERROR, 0x55);
    event(eb::net_adhocctl_handler::address, {c.event, c.error, 0});
    EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_FLAGS), c.flags);
    EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_ERROR), c.event_error);
    EXPECT_EQ(seen, c.calls);
  }
}

// A second argument of 4 sets flag 2. A second argument of 0 with third argument 5 sets flag 4,
// but the event error is cleared only if the first argument was 4. With 4, 0 and 6 the fourth
// argument is stored as the error and passed to the handlers with code 8.
TEST_F(ConnHandlerTest, AccessPointEvents) {
  const struct {
    std::vector<u32> args;
    u32 flags, event_error;
    std::vector<std::string> calls;
  } CASES[] = {
      {{3, 4, 0, 0}, 2, 0, {}},
      {{4, 0, 5, 9}, 4, 0, {}},
      {{4, 0, 6, 77}, 0, 77, {"handler 77 8 102", "handler 77 8 103"}},
      {{3, 0, 5, 9}, 4, 0x55, {}},
      {{4, 1, 6, 9}, 0, 0x55, {}},
      {{3, 5, 0, 0}, 0, 0x55, {}},
      {{5, 0, 5, 9}, 4, 0x55, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.args[0] * 1000 + c.args[1] * 100 + c.args[2]);
    seen.clear();
    set_conn32(NET_CONN_STATE_EVENT_FLAGS, 0);
    set_conn32(NET_CONN_STATE_EVENT_ERROR, 0x55);
    event(eb::net_ap_handler::address, c.args);
    EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_FLAGS), c.flags);
    EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_ERROR), c.event_error);
    EXPECT_EQ(seen, c.calls);
  }
}

TEST_F(ConnHandlerTest, HandlersResumeAtTheirEntries) {
  // These runs start in the middle of a function, so its opening instructions never execute. The
  // pairs name each saved register and its offset in the 32-byte frame, and the lambda supplies
  // the working registers the code expects at that point.
  const std::vector<std::pair<int, u32>> SAVES = {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}};
  // The error loop resumed at the last slot, then the scan test with event 0: nothing more.
  seen.clear();
  enter_at(0x088ac170, 32, SAVES, [] {
    guest_regs.r[R_S0] = NET_HANDLER_TABLE + 56;
    guest_regs.r[R_S1] = 7;
    guest_regs.r[R_S2] = 5;
    guest_regs.r[R_S3] = 0;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"handler 5 8 103"}));
  seen.clear();
  // Event 3 entered at the test before the scan covers the whole table, so both handlers are
  // called.
  enter_at(0x088ac1a4, 32, SAVES, [] { guest_regs.r[R_S3] = 3; });
  EXPECT_EQ(seen.size(), 2u);
  seen.clear();
  enter_at(0x088ac1b8, 32, SAVES, [] {
    // Offset 16 is slot 2, so the handler in slot 1 has already been passed and just the one in
    // the last slot is called.
    guest_regs.r[R_S0] = NET_HANDLER_TABLE + 16;
    guest_regs.r[R_S1] = 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"handler 0 7 103"}));
  const std::vector<std::pair<int, u32>> AP_SAVES = {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}};
  set_conn32(NET_CONN_STATE_EVENT_ERROR, 0x55);
  set_conn32(NET_CONN_STATE_EVENT_FLAGS, 0);
  // With 0 and 5 in these registers the code clears the event error and sets flag 4, the same
  // outcome as the 4, 0, 5 case above.
  enter_at(0x088ac2bc, 32, AP_SAVES, [] {
    guest_regs.r[R_S3] = 0;
    guest_regs.r[R_S4] = 5;
  });
  EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_ERROR), 0u);
  EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_FLAGS), 4u);
  seen.clear();
  enter_at(0x088ac288, 32, AP_SAVES, [] {
    // Resumes the notify loop at slot 7 with 9 as the error, so exactly one call is left to make.
    guest_regs.r[R_S0] = NET_HANDLER_TABLE + 56;
    guest_regs.r[R_S1] = 7;
    guest_regs.r[R_S2] = 9;
    guest_regs.r[R_S3] = 1;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"handler 9 8 103"}));
}

}  // namespace
