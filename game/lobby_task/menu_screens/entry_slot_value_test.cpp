/*
 * Runs entry_slot_value_load against fakes of its three callees and checks the four-byte record
 * left at GameState +904. The fixture fills the source table with values that spell out their own
 * class and slot, so a wrong index shows as a wrong digit. The slot field must be set before
 * load(), since the slot fake answers from it during the call.
 */
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

constexpr u32 MENU = 0x08C00000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 TABLE = STATE + 0x6A54A;  // class k at + 32 k, slot s at + 4 s

class EntrySlotValueTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The register list is copied into a vector because an initializer_list's array does not
    // outlive this call, while the logging lambda runs later.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + std::to_string(c.arg(i));
          return line;
        },
        std::move(body));
  }
  u32 slot = 0;
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    logged_args(lt::current_entry_block_get::address, "block", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = CURRENT_ENTRY_INFO;
    });
    logged_args(lt::entry_slot_index::address, "slot", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = slot;
    });
    logged_args(eb::memset::address, "memset", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE + 904);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 4u);
      // The fake clears the bytes itself, or load()'s filler would still be there when the test
      // expects zero.
      for (u32 i = 0; i < 4; ++i) psp_store_u8(reg(R_A0) + i, 0);
    });
    // Every value names its class and slot: 0xKS00 with bytes K and S.
    for (u32 k = 0; k < 5; ++k) {
      for (u32 s = 0; s < 8; ++s) {
        psp_store_u16(TABLE + 32 * k + 4 * s, 0x1000 * (k + 1) + 0x100 * s);
        psp_store_u8(TABLE + 32 * k + 4 * s + 2, 0xA0 + k);
        psp_store_u8(TABLE + 32 * k + 4 * s + 3, 0xB0 + s);
      }
    }
  }
  void load(u32 id, u32 level) {
    psp_store_u16(MENU + 88, id);
    psp_store_u8(CURRENT_ENTRY_INFO + 26, level);
    // Filler, so that a byte the routine leaves unwritten is noticed.
    psp_store_u32(STATE + 904, 0x55555555);
    clear_log();
    reg(R_A0) = MENU;
    call(lt::entry_slot_value_load::address);
  }
};

// The ids sit on both sides of each edge of 10000 to 19999. Id 20000 at level 6 is class 3, so
// slot 3 is read at TABLE + 96 + 12 and holds 0x4300, 0xA3, 0xB3. Level 0x80 is -128 as a signed
// byte, hence class 2.
TEST_F(EntrySlotValueTest, ClassByIdAndLevel) {
  struct Case {
    u32 id, level, k;
  } const cases[] = {
      {10000, 6, 0}, {19999, 7, 1}, {10000, 9, 1},  {15000, 0xFF, 0},  // -1 is below every threshold
      {9999, 5, 2},  {20000, 6, 3}, {9999, 8, 3},   {20000, 9, 4},  {0, 0x7F, 4}, {65535, 0x80, 2},
  };
  slot = 0x103;  // the low byte: slot 3
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.level));
    load(c.id, c.level);
    EXPECT_EQ(lines(), (std::vector<std::string>{"block", "slot"}));
    EXPECT_EQ(psp_load_u16(STATE + 904), 0x1000 * (c.k + 1) + 0x300);
    EXPECT_EQ(psp_load_u8(STATE + 906), 0xA0 + c.k);
    EXPECT_EQ(psp_load_u8(STATE + 907), 0xB3u);
  }
}

TEST_F(EntrySlotValueTest, NoSlotClearsTheRecord) {
  slot = 0xFF;
  load(10000, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"block", "slot", "memset"}));
  EXPECT_EQ(psp_load_u32(STATE + 904), 0u);
  psp_store_u32(STATE + 908, 0x77);
  slot = 7;
  load(20000, 9);
  // Class 4, slot 7 is the table's last record: 0x1000 * 5 + 0x100 * 7.
  EXPECT_EQ(psp_load_u16(STATE + 904), 0x5700u);
  EXPECT_EQ(psp_load_u32(STATE + 908), 0x77u);  // nothing past the record
}

}  // namespace
