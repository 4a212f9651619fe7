// The edit task's converters of the member group and the id list record.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace et = game::edit_task;

// Runs the three converters on old records laid out in guest memory and compares the new record
// field by field. The routines they call are replaced by fakes that check the arguments and log
// them in ids, setups and seen, so a test can also check which calls were made and in what order.
// The logs grow over a whole test, because convert() only loads a0 to a2 and makes the call. Three
// of the four tests fill the new area first, so that bytes a converter must leave alone can be
// told from bytes it writes.
constexpr u32 WORK = 0x08E00000, NEW = 0x08E10000, OLD = 0x08E20000, STATE = 0x08D00000, TRIPLES = 0x08E30000;

// The translation stand-in: ids from 960 up become 0, others id + 0x1000.
u32 translated(u32 id) { return id >= 960 ? 0 : id + 0x1000; }

class EditRecordConvertTest : public GuestTest {
 protected:
  // GAME_STATE_PTR has to hold STATE before any conversion, because the entry converter loads it
  // as a0 for both the template lookup and the set-up, and both fakes compare a0 with STATE.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(et::edit_item_id_convert::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      // Zero means the stack pointer is not checked. A test that knows its converter's frame size
      // sets frame_sp, and every translation call must then arrive with sp at the bottom of that
      // frame.
      if (frame_sp != 0) { EXPECT_EQ(reg(R_SP), frame_sp); }
      ids.push_back(reg(R_A1));
      reg(R_V0) = translated(reg(R_A1));
    });
    fake_fn(eb::unit_template_get::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Six bytes stand for one template, two lists of three, so template 9 starts at TRIPLES +
      // 54.
      reg(R_V0) = TRIPLES + 6 * reg(R_A1);
    });
    fake_fn(eb::unit_record_init::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A2), 1u);
      setups.push_back(reg(R_A1));
      seen.push_back(psp_load_u16(reg(R_A1) + 20));  // the set-up sees the converted fields
    });
  }
  // The step 13 is odd, so values repeat only after 256 bytes and a copy from a neighbouring
  // offset shows up. With seed 3, offset 22 holds 289 & 0xFF = 33.
  void fill(u32 base, u32 bytes, u32 seed) {
    for (u32 i = 0; i < bytes; ++i) psp_store_u8(base + i, (seed + i * 13) & 0xFF);
  }
  void convert(u32 address) {
    reg(R_A0) = WORK;
    reg(R_A1) = NEW;
    reg(R_A2) = OLD;
    call(address);
  }
  std::vector<u32> ids, setups, seen;
  u32 frame_sp = 0;
};

TEST_F(EditRecordConvertTest, MemberGroupFields) {
  fill(NEW, 600, 1);
  fill(OLD, 125, 0x20);
  // The template index is a byte taken from the patterned old entries, so all 256 possible
  // templates are filled.
  fill(TRIPLES, 6 * 256, 0x50);
  // These writes must follow the fill, which covers the same bytes. Entries 0 to 4 get 0x10 to
  // 0x14, so the selector 0x12 at +101 finds entry 2.
  for (u32 i = 0; i < 5; ++i) psp_store_u8(OLD + 8 + 18 * i + 1, 0x10 + i);
  psp_store_u8(OLD + 101, 0x12);
  // Zero stays zero and the rest lose 187 modulo 256: 187 gives 0, 255 gives 68, 1 gives -186 &
  // 0xFF = 70, and 200 gives 13.
  const u8 remap[5] = {0, 187, 255, 1, 200};
  for (u32 j = 0; j < 5; ++j) psp_store_u8(OLD + 120 + j, remap[j]);
  convert(et::edit_convert_member_group::address);
  EXPECT_EQ(psp_load_u32(NEW), psp_load_u32(OLD));
  for (u32 i = 4; i < 8; ++i) EXPECT_EQ(psp_load_u8(NEW + i), psp_load_u8(OLD + i));
  // New entries are 112 bytes apart from +8, and the set-up must run once for each, in ascending
  // order.
  EXPECT_EQ(setups, (std::vector<u32>{NEW + 8, NEW + 120, NEW + 232, NEW + 344, NEW + 456}));
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(seen[i], psp_load_u16(OLD + 8 + 18 * i + 16));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(NEW + 568 + i), psp_load_u8(OLD + 98 + i));
  EXPECT_EQ(psp_load_u8(NEW + 571), 2u);
  EXPECT_EQ(psp_load_u8(NEW + 572), psp_load_u8(OLD + 102));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(NEW + 573 + i), psp_load_u8(OLD + 103 + i));
  EXPECT_EQ(psp_load_u8(NEW + 577), psp_load_u8(OLD + 107));
  EXPECT_EQ(psp_load_u8(NEW + 578), psp_load_u8(OLD + 108));
  // The u8 at +578 is followed by a u16 at +580, so +579 is a gap that keeps its fill value, 104.
  EXPECT_EQ(psp_load_u8(NEW + 579), (1 + 579 * 13) & 0xFF);  // untouched
  EXPECT_EQ(psp_load_u16(NEW + 580), psp_load_u16(OLD + 110));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(NEW + 582 + i), psp_load_u8(OLD + 112 + i));
  const u8 want[5] = {0, 0, 68, 70, 13};
  for (u32 j = 0; j < 5; ++j) EXPECT_EQ(psp_load_u8(NEW + 590 + j), want[j]) << j;
  EXPECT_EQ(psp_load_u8(NEW + 595), (1 + 595 * 13) & 0xFF);
}

TEST_F(EditRecordConvertTest, SelectedMemberByTheFirstMatch) {
  struct Case {
    u32 selector, selected, active_kept;
  };
  const u8 bytes[5] = {0x30, 0x31, 0x33, 0x32, 0x33};
  // 0xFF skips the search and keeps the flag at +568. 0x33 stands at entries 2 and 4 and must give
  // 2. 0x34 matches no entry, which gives 0xFF and also clears the flag.
  const Case cases[] = {{0xFF, 0xFF, 1}, {0x33, 2, 1}, {0x30, 0, 1}, {0x34, 0xFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    for (u32 i = 0; i < 5; ++i) psp_store_u8(OLD + 8 + 18 * i + 1, bytes[i]);
    psp_store_u8(OLD + 98, 0x77);
    psp_store_u8(OLD + 101, c.selector);
    setups.clear();
    convert(et::edit_convert_member_group::address);
    EXPECT_EQ(psp_load_u8(NEW + 571), c.selected);
    EXPECT_EQ(psp_load_u8(NEW + 568), c.active_kept ? 0x77u : 0u);
  }
}

TEST_F(EditRecordConvertTest, MemberEntryFields) {
  fill(NEW, 112, 3);
  fill(OLD, 18, 0x60);
  psp_store_u8(OLD + 7, 9);
  fill(TRIPLES + 6 * 9, 6, 0xA0);
  // 959 is the highest id the fake translates, to 959 + 4096 = 5055; 960 further down is the first
  // to become 0.
  psp_store_u16(OLD + 14, 959);
  convert(et::edit_convert_member_entry::address);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(NEW + i), psp_load_u8(OLD + i));
  EXPECT_EQ(psp_load_u16(NEW + 4), psp_load_u16(OLD + 4));
  EXPECT_EQ(psp_load_u8(NEW + 6), psp_load_u8(OLD + 6));
  for (u32 j = 0; j < 6; ++j) EXPECT_EQ(psp_load_u8(NEW + 7 + j), psp_load_u8(TRIPLES + 6 * 9 + j)) << j;
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(psp_load_u8(NEW + 13 + j), psp_load_u8(OLD + 8 + j));
  EXPECT_EQ(psp_load_u16(NEW + 16), psp_load_u16(OLD + 12));
  EXPECT_EQ(psp_load_u16(NEW + 18), translated(959));
  EXPECT_EQ(psp_load_u16(NEW + 20), psp_load_u16(OLD + 16));
  EXPECT_EQ(psp_load_u8(NEW + 22), (3 + 22 * 13) & 0xFF);
  EXPECT_EQ(ids, (std::vector<u32>{959}));
  EXPECT_EQ(setups, (std::vector<u32>{NEW}));
  EXPECT_EQ(seen, (std::vector<u32>{psp_load_u16(OLD + 16)}));
  ids.clear();
  psp_store_u16(OLD + 14, 960);
  convert(et::edit_convert_member_entry::address);
  EXPECT_EQ(psp_load_u16(NEW + 18), 0u);
}

TEST_F(EditRecordConvertTest, IdListRecord) {
  fill(NEW, 340, 5);
  // The pattern peaks at 314 * 3 + 1 = 943, below 960, so only the 0xFFFF stored next exercises an
  // id that becomes 0.
  for (u32 i = 0; i < 315; i += 2) psp_store_u16(OLD + i, (i * 3 + 1) % 1000);
  psp_store_u16(OLD + 8, 0xFFFF);
  frame_sp = GuestTest::STACK_TOP - 48;  // the converter's 48-byte frame
  convert(et::edit_convert_id_list_record::address);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(NEW + i), psp_load_u8(OLD + i));
  struct Group {
    u32 to, from, rows, columns, new_step, old_step;
  };
  const Group groups[4] = {{8, 8, 4, 4, 8, 8}, {48, 40, 4, 4, 8, 8}, {88, 72, 3, 8, 16, 16}, {136, 120, 3, 6, 12, 12}};
  for (const Group& g : groups)
    for (u32 r = 0; r < g.rows; ++r)
      for (u32 c = 0; c < g.columns; ++c)
        EXPECT_EQ(psp_load_u16(NEW + g.to + g.new_step * r + 2 * c), translated(psp_load_u16(OLD + g.from + g.old_step * r + 2 * c)))
            << g.to << " " << r << " " << c;
  // The new layout leaves 8 bytes free after each of the first two groups, at +40 and +80, where
  // the old one has none. These 16 bytes are the whole difference between 331 and 315.
  for (u32 i : {40u, 80u})
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(psp_load_u8(NEW + i + b), (5 + (i + b) * 13) & 0xFF);
  EXPECT_EQ(psp_load_u16(NEW + 172), translated(psp_load_u16(OLD + 156)));
  EXPECT_EQ(psp_load_u16(NEW + 174), psp_load_u16(OLD + 158));
  for (u32 m = 0; m < 3; ++m) {
    const u32 n = NEW + 176 + 40 * m, o = OLD + 160 + 40 * m;
    EXPECT_EQ(psp_load_u16(n), translated(psp_load_u16(o)));
    EXPECT_EQ(psp_load_u16(n + 2), psp_load_u16(o + 2));
    for (u32 k = 0; k < 12; ++k) {
      EXPECT_EQ(psp_load_u16(n + 4 + 2 * k), translated(psp_load_u16(o + 4 + 2 * k)));
      EXPECT_EQ(psp_load_u8(n + 28 + k), psp_load_u8(o + 28 + k));
    }
  }
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(NEW + 296 + i), psp_load_u8(OLD + 280 + i));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u16(NEW + 300 + 2 * i), translated(psp_load_u16(OLD + 284 + 2 * i)));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(NEW + 316 + i), psp_load_u8(OLD + 300 + i));
  EXPECT_EQ(psp_load_u32(NEW + 324), psp_load_u32(OLD + 308));
  EXPECT_EQ(psp_load_u16(NEW + 328), psp_load_u16(OLD + 312));
  EXPECT_EQ(psp_load_u8(NEW + 330), psp_load_u8(OLD + 314));
  // The new record ends at +330, so this byte proves that nothing is written past it.
  EXPECT_EQ(psp_load_u8(NEW + 331), (5 + 331 * 13) & 0xFF);
  EXPECT_EQ(psp_load_u16(NEW + 8), 0u);  // 0xFFFF translates to 0
  // Block ids and bytes interleaved, rows and columns ascending.
  EXPECT_EQ(ids.size(), 16u + 16 + 24 + 18 + 1 + 3 * 13 + 8);
  EXPECT_EQ(ids[0], 0xFFFFu);
  EXPECT_EQ(ids[1], psp_load_u16(OLD + 10));
  EXPECT_EQ(ids[4], psp_load_u16(OLD + 16));
}

}  // namespace
