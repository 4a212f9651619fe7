// The socket side: firmware result translation, the socket table reset, the stream opener on
// both socket libraries, and the small context queries.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Guest address at which the tests build the socket address that open() passes in a0.
constexpr u32 ADDR = 0x08B00000;

// Calls the guest functions as the game would: arguments go into the registers, run() executes the
// function at its address, and the result is read back from v0.
class SocketsTest : public AdhocTest {
 protected:
  u32 translate(u32 v) {
    reg(R_A0) = v;
    run(eb::net_error_translate::address);
    EXPECT_EQ(reg(R_A0), reg(R_V0));  // the result is left in a0 too
    return reg(R_V0);
  }
  // Bytes past the given ones get the pattern 0xA0 + i, so a copy that reads too far shows up as
  // nonzero data. The ports are stored last so that the pattern cannot overwrite them.
  void address(std::vector<u32> mac, u32 remote, u32 local) {
    for (u32 i = 0; i < 16; ++i) psp_store_u8(ADDR + i, i < mac.size() ? mac[i] : 0xA0 + i);
    psp_store_u16(ADDR + NET_SOCKET_ADDRESS_REMOTE_PORT, remote);
    psp_store_u16(ADDR + NET_SOCKET_ADDRESS_LOCAL_PORT, local);
  }
  u32 open() {
    reg(R_A0) = ADDR;
    run(eb::net_stream_open::address);
    return reg(R_V0);
  }
};

// Zero and positive values pass through unchanged. Codes absent from the map, such as 0x80410708
// and 0x8041070A on either side of the mapped 0x80410709, must give -16.
TEST_F(SocketsTest, TranslateMapsFirmwareCodes) {
  const struct {
    u32 in;
    s32 out;
  } CASES[] = {
      {0, 0},           {12345, 12345},   {0x7FFFFFFF, 0x7FFFFFFF}, {0x8001006D, -13}, {0x80010072, -7},
      {0x80010076, -7}, {0x80010075, -7}, {0x80410719, -14},        {0x80010004, -14}, {0x80400706, -12},
      {0x8001000C, -12}, {0x80010069, -12}, {0x80410715, -11},      {0x80010074, -11}, {0x8041070C, -6},
      {0x8041070B, -6}, {0x80410718, -6}, {0x80010068, -6},         {0x8001006F, -6},  {0x80410701, -4},
      {0x80410707, -4}, {0x80010009, -4}, {0x8041070F, -2},         {0x80410710, -2},  {0x80410709, -1},
      {0x8001000B, -1}, {0x80010078, -1}, {0x80010077, -1},         {0x80000000, -16}, {0xFFFFFFFF, -16},
      {0x80410712, -16}, {0x80410708, -16}, {0x8041070A, -16},
  };
  for (const auto& c : CASES) {
    EXPECT_EQ(translate(c.in), static_cast<u32>(c.out)) << std::hex << c.in;
  }
}

TEST_F(SocketsTest, TableResetChoosesTheModeAndFreesBothTables) {
  // 7 stands for any nonzero selector: the mode becomes 2, not the selector's own value.
  for (u32 sel : {0u, 7u}) {
    SCOPED_TRACE(sel);
    // Zeroes the mode word and both tables in one run, which relies on them lying back to back:
    // mode, socket table, status list.
    for (u32 i = 0; i < 4 + NET_SOCKET_TABLE_SIZE + NET_PTP_STAT_LIST_SIZE; ++i) psp_store_u8(NET_SOCKET_MODE + i, 0);
    // Guard byte just past the status list; a memset that runs too long would turn it into 0xFF.
    psp_store_u8(NET_SOCKET_MODE + 4 + NET_SOCKET_TABLE_SIZE + NET_PTP_STAT_LIST_SIZE, 0x11);
    reg(R_A0) = sel;
    run(eb::net_socket_table_reset::address);
    EXPECT_EQ(reg(R_V0), sel == 0 ? 1u : 2u);
    EXPECT_EQ(psp_load_u32(NET_SOCKET_MODE), reg(R_V0));
    for (u32 i = 0; i < NET_SOCKET_TABLE_SIZE + NET_PTP_STAT_LIST_SIZE; ++i) {
      EXPECT_EQ(psp_load_u8(NET_SOCKET_TABLE + i), 0xFFu) << i;
    }
    EXPECT_EQ(psp_load_u8(NET_PTP_STAT_LIST + NET_PTP_STAT_LIST_SIZE), 0x11u);
  }
}

TEST_F(SocketsTest, AdhocOpenPassesTheAddressAndPorts) {
  psp_store_u32(NET_SOCKET_MODE, 1);
  address({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, 20000, 20001);
  // The own MAC becomes C0 to C5, the 192 to 197 in the expected line.
  fake_hle(im::sceNetGetLocalEtherAddr::nid, [] {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(guest_regs.r[R_A0] + i, 0xC0 + i);
    guest_regs.r[R_V0] = 0;
  });
  // Writes the arguments in register order: own MAC (a0), local port (a1), peer MAC (a2), remote
  // port (a3), then t0 to t3.
  fake_hle(im::sceNetAdhocPtpOpen::nid, [this] {
    std::string line = "open";
    for (u32 i = 0; i < 6; ++i) line += " " + std::to_string(psp_load_u8(reg(R_A0) + i));
    line += " | " + std::to_string(reg(R_A1));
    for (u32 i = 0; i < 6; ++i) line += " " + std::to_string(psp_load_u8(reg(R_A2) + i));
    for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) line += " " + std::to_string(reg(r));
    seen.push_back(line);
    reg(R_V0) = 5;
  });
  EXPECT_EQ(open(), 5u);
  EXPECT_EQ(seen, std::vector<std::string>{"open 192 193 194 195 196 197 | 20001 0 17 34 51 68 85 20000 8192 250000 100 0"});
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE), 0u);  // the table stays untouched
  // A negative result of the open itself goes through the translation too: 0x80410715 becomes -11.
  fake_hle(im::sceNetAdhocPtpOpen::nid, [] { guest_regs.r[R_V0] = 0x80410715; });
  EXPECT_EQ(open(), static_cast<u32>(-11));
  // No own MAC: no open, the translated error.
  seen.clear();
  fake_hle(im::sceNetGetLocalEtherAddr::nid, [] { guest_regs.r[R_V0] = 0x80410701; });
  EXPECT_EQ(open(), static_cast<u32>(-4));
  // The one call counted is the open that gave -11; the failed MAC query must not add another.
  EXPECT_EQ(hle_calls(im::sceNetAdhocPtpOpen::nid), 1u);
}

class SecondLibraryTest : public SocketsTest {
 protected:
  // Selector 1 sets mode 2 and fills the table with 0xFF, so every entry id is negative and thus
  // free. The local port is 0 because this path does not read it.
  void SetUp() override {
    SocketsTest::SetUp();
    reg(R_A0) = 1;
    run(eb::net_socket_table_reset::address);
    address({0x0A, 0x0B, 0x0C, 0x0D}, 20000, 0);
    // The fakes capture this and read socket and failing_option at call time, so a test can change
    // either between opens without installing them again.
    fake_hle(im::import_8b7b220f::nid, [this] {
      seen.push_back("socket " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = socket;
    });
    fake_hle(im::import_2fe71fe7::nid, [this] {
      seen.push_back("option " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                     std::to_string(reg(R_A2)) + " " + std::to_string(psp_load_u32(reg(R_A3))) + " " +
                     std::to_string(reg(R_T0)));
      // a2 holds the option number. The default failing_option of 0 matches neither 1 nor 0x1009,
      // so both options succeed.
      reg(R_V0) = reg(R_A2) == failing_option ? 0xFFFFFFFF : 0;
    });
    fake_hle(im::import_8d7284ea::nid, [this] { seen.push_back("close " + std::to_string(reg(R_A0))); });
    fake_hle(im::import_8ca3a97e::nid, [this] {
      seen.push_back("errno");
      // Translates to -6, the result expected of each failing open.
      reg(R_V0) = 0x80010068;
    });
  }
  u32 socket = 0;
  u32 failing_option = 0;
};

TEST_F(SecondLibraryTest, OpenRecordsTheSocketInTheFirstFreeEntry) {
  EXPECT_EQ(open(), 0u);
  // 65535 is 0xFFFF and 4105 is 0x1009; the 1 after each option number is read through the pointer
  // in a3.
  const std::vector<std::string> want = {"socket 2 1 0", "option 0 65535 1 1 4", "option 0 65535 4105 1 4"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE), 0u);
  // The bytes 0A 0B 0C 0D read back as a little-endian word.
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 4), 0x0D0C0B0Au);
  // 20000 is 0x4E20; the swap stores 0x204E, whose low byte 0x4E comes first in memory.
  EXPECT_EQ(psp_load_u8(NET_SOCKET_TABLE + 20), 0x4Eu);  // 20000 in network order
  EXPECT_EQ(psp_load_u8(NET_SOCKET_TABLE + 21), 0x20u);
  // Only four address bytes are copied, so the reset's 0xFF remains here instead of the 0xA4
  // pattern.
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 8), 0xFFFFFFFFu);
  // A second socket 0 goes to entry 1; with every entry taken the socket is still returned.
  socket = 9;
  EXPECT_EQ(open(), 9u);
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 24), 9u);
  // Entries 0 and 1 hold 0 and 9, both not negative, so this fills all 16 and the search ends
  // without storing anything.
  for (u32 i = 2; i < 16; ++i) psp_store_u32(NET_SOCKET_TABLE + 24 * i, i);
  socket = 33;
  EXPECT_EQ(open(), 33u);
  for (u32 i = 2; i < 16; ++i) EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 24 * i), i);
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 24 * 16), 0xFFFFFFFFu);  // the status list after it
}

// A failed socket call has nothing to close and goes straight to the error fetch; a failed option
// closes the socket first.
TEST_F(SecondLibraryTest, FailuresCloseTheSocketAndTranslateTheError) {
  const struct {
    u32 socket, failing;
    std::vector<std::string> want;
  } CASES[] = {
      {0xFFFFFFFF, 0, {"socket 2 1 0", "errno"}},
      {3, 1, {"socket 2 1 0", "option 3 65535 1 1 4", "close 3", "errno"}},
      {3, 0x1009, {"socket 2 1 0", "option 3 65535 1 1 4", "option 3 65535 4105 1 4", "close 3", "errno"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.failing);
    seen.clear();
    socket = c.socket;
    failing_option = c.failing;
    EXPECT_EQ(open(), static_cast<u32>(-6));
    EXPECT_EQ(seen, c.want);
    // An entry is written only after both options succeed, so entry 0 stays free.
    EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE), 0xFFFFFFFFu);
  }
}

TEST_F(SocketsTest, ContextQueries) {
  for (u32 i = 0; i < 4; ++i) set32(NET_LAYER_CONTEXT_SENT_TOTAL + 4 * i, 100 + i);
  // Sentinel right after the four cleared totals.
  set32(NET_LAYER_CONTEXT_SENT_TOTAL + 16, 77);
  set32(NET_LAYER_CONTEXT_RECV_LAST, 66);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_V0) = 0x77;
  run(eb::net_mesh_counters_clear::address);
  EXPECT_EQ(reg(R_V0), 0u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_TOTAL + 4 * i), 0u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_TOTAL + 16), 77u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_RECV_LAST), 66u);
  // A value other than 0 or 1 shows that the flag is returned as stored.
  set32(NET_LAYER_CONTEXT_ACTIVE, 0x12345);
  run(eb::net_mesh_active_get::address);
  EXPECT_EQ(reg(R_V0), 0x12345u);
  // 0x84 shares its low bits with 4 but is -124 as a signed byte, so the whole byte must be
  // compared.
  for (u32 state : {0u, 3u, 4u, 5u, 0x84u}) {
    set8(NET_LAYER_CONTEXT_LINK_STATE, state);
    run(eb::net_mesh_state_ready::address);
    EXPECT_EQ(reg(R_V0), state == 4 ? 1u : 0u) << state;
  }
  // A stale v0 makes sure that the 0 comes from the function.
  reg(R_V0) = 9;
  run(eb::net_tables_term::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
