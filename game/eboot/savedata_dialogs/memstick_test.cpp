// The memory-stick callback and the install-data check, with the file table and the
// file-system object's size method faked.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Drives the memory-stick callback and the install-data check on a SaveManager laid out in guest
// memory. The sizes map stands for the game's files: the digest fake reports an id as present when
// the map holds it, and the faked file-system method returns its size. list() writes the found
// counts and entries, and verify() runs the check over both. The callback test fakes the two
// kernel calls instead and follows the present byte.
constexpr u32 MANAGER = 0x09000000;
constexpr u32 FILE_SYSTEM = 0x08B00000;
constexpr u32 FS_VTABLE = 0x08B01000;
constexpr u32 FILE_SIZE_METHOD = 0x08B02000;

class MemstickTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    // The check finds the size method through the object's vtable, so the fake's address has to
    // sit in the slot at byte 28.
    psp_store_u32(FS_VTABLE + 28, FILE_SIZE_METHOD);
    psp_store_u32(MANAGER + SAVE_MANAGER_NORMAL_ENTRY_LIST, MANAGER + SAVE_MANAGER_NORMAL_ENTRIES);
    fake_fn(eb::file_digest_entry_differs::address, [this] { reg(R_V0) = sizes.count(reg(R_A1)) ? 1 : 0; });
    fake_fn(FILE_SIZE_METHOD, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      // at() throws for an id missing from the map, so asking the size of an absent file cannot
      // pass unnoticed.
      reg(R_V0) = sizes.at(reg(R_A1));
    });
  }

  // Writes only the entries given. Those of an earlier, longer listing stay in memory behind the
  // new count, as each case of a test shares one manager.
  void list(u32 system, const std::vector<u64>& entries) {
    psp_store_u32(MANAGER + SAVE_MANAGER_SYSTEM_FOUND, system);
    psp_store_u32(MANAGER + SAVE_MANAGER_NORMAL_FOUND, static_cast<u32>(entries.size()));
    for (u32 k = 0; k < entries.size(); ++k) {
      psp_store_u32(MANAGER + SAVE_MANAGER_NORMAL_ENTRIES + 80 * k + 8, static_cast<u32>(entries[k]));
      // Sizes are 64-bit, low word at +8 and high word at +12 of each 80-byte entry.
      psp_store_u32(MANAGER + SAVE_MANAGER_NORMAL_ENTRIES + 80 * k + 12, static_cast<u32>(entries[k] >> 32));
    }
  }

  u32 verify() {
    reg(R_A0) = MANAGER;
    call(eb::install_data_verify::address);
    return reg(R_V0);
  }

  std::map<u32, u32> sizes;  // the present files by id
};

TEST_F(MemstickTest, CallbackFollowsInsertAndRemove) {
  fake_hle(im::sceKernelCreateCallback::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x089B4DE4u);
    EXPECT_EQ(reg(R_A1), eb::memstick_callback::address);
    EXPECT_EQ(reg(R_A2), MANAGER);
    reg(R_V0) = 0x05000001;
  });
  fake_hle(im::sceIoDevctl::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x089B4DF0u);
    EXPECT_EQ(reg(R_A1), 0x02415821u);
    // The device call gets a pointer to the callback id, not the id itself, with a length of 4
    // bytes.
    EXPECT_EQ(psp_load_u32(reg(R_A2)), 0x05000001u);
    EXPECT_EQ(reg(R_A3), 4u);
    EXPECT_EQ(reg(R_T0), 0u);
    EXPECT_EQ(reg(R_T1), 0u);
    reg(R_V0) = 0x80010016;  // not examined
  });
  // Starts at 1 to show that registering clears the byte.
  psp_store_u8(MANAGER + SAVE_MANAGER_MEMSTICK_PRESENT, 1);
  reg(R_A0) = MANAGER;
  call(eb::memstick_callback_register::address);
  EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_MEMSTICK_CALLBACK), 0x05000001u);
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_MEMSTICK_PRESENT), 0u);
  EXPECT_EQ(hle_calls(im::sceIoDevctl::nid), 1u);
  const struct {
    u32 argument, present;
  } steps[] = {{1, 1}, {1, 1}, {7, 1}, {2, 0}, {0, 0}, {2, 0}, {1, 1}};
  for (const auto& s : steps) {
    reg(R_A0) = 1;
    reg(R_A1) = s.argument;
    reg(R_A2) = MANAGER;
    call(eb::memstick_callback::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_MEMSTICK_PRESENT), s.present) << s.argument;
  }
}

TEST_F(MemstickTest, InstallDataPiecesMatchTheListing) {
  constexpr u32 PIECE = 0x370000;
  struct Case {
    const char* what;
    std::map<u32, u32> files;
    u32 system;
    std::vector<u64> listed;
    u32 result;
  };
  // Files are packed in id order, and a piece closes when the next file would take it past PIECE.
  // PIECE - 10 plus 10 still fits, while plus 11 closes the piece at PIECE - 10 and opens one of
  // 11. An oversized first file closes a piece of 0 bytes, which the listing must then contain.
  // Listed entries beyond the last piece are not compared.
  const Case cases[] = {
      {"no data files", {}, 3, {}, 1},
      {"no data files but present ones", {{5, 100}}, 3, {}, 0},
      {"system files missing", {{5, 100}}, 0, {100}, 0},
      {"one piece", {{5, 100}, {6, 200}, {6656, 4}}, 3, {304}, 1},
      {"one piece, wrong size", {{5, 100}, {6, 200}}, 3, {301}, 0},
      {"exactly full piece", {{1, PIECE - 10}, {2, 10}}, 3, {PIECE}, 1},
      {"one byte over starts a piece", {{1, PIECE - 10}, {2, 11}}, 3, {PIECE - 10, 11}, 1},
      {"pieces in listing order", {{1, PIECE - 10}, {2, 11}}, 3, {11, PIECE - 10}, 0},
      {"more listed than pieces", {{1, 10}}, 3, {10, 99, 98}, 1},
      {"fewer listed than pieces", {{1, PIECE}, {2, 10}}, 3, {PIECE}, 0},
      {"high word set", {{1, 10}}, 3, {0x100000000ull | 10}, 0},
      // A first file larger than a piece makes an empty piece first.
      {"large first file", {{1, PIECE + 1}}, 3, {0, PIECE + 1}, 1},
      {"large first file, no empty piece", {{1, PIECE + 1}}, 3, {PIECE + 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sizes = c.files;
    list(c.system, c.listed);
    EXPECT_EQ(verify(), c.result);
  }
}

TEST_F(MemstickTest, InstallCheckAsksEveryIdOnce) {
  sizes = {{0, 1}, {6656, 2}};
  list(3, {3});
  EXPECT_EQ(verify(), 1u);
  // Ids run from 0 to 6656 with both ends included, which makes 6657 queries; only the two present
  // files are asked for their size.
  EXPECT_EQ(calls(eb::file_digest_entry_differs::address), 6657u);
  EXPECT_EQ(calls(FILE_SIZE_METHOD), 2u);
}

}  // namespace

namespace {

// Entries past the count found may hold stale sizes; the check stops once it has used more
// entries than were found, without asking for further files.
TEST_F(MemstickTest, InstallCheckStopsPastTheEntriesFound) {
  constexpr u32 PIECE = 0x370000;
  sizes = {{1, PIECE}, {2, PIECE}, {3, PIECE}, {4, 5}};
  list(3, {PIECE, PIECE});
  // Lowers the count to 1 while the second entry keeps a size that matches, so only the count can
  // make the check fail.
  psp_store_u32(MANAGER + SAVE_MANAGER_NORMAL_FOUND, 1);
  EXPECT_EQ(verify(), 0u);
  // Ids 0 to 3 are asked. File 2 closes the first piece and file 3 the second, matched against the
  // stale entry; with two entries used and one found, the check returns before asking for id 4.
  EXPECT_EQ(calls(eb::file_digest_entry_differs::address), 4u);
}

}  // namespace
