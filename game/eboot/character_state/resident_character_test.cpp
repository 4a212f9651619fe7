// The resident player character class and the model built from the shared pack file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs resident character routines against fixed guest addresses and checks the memory they leave,
// the value in v0 and the callees they reach. SetUp publishes those addresses through global
// pointer slots and puts logging fakes over the callees. A test then fills guest memory and the
// argument registers, calls one routine and reads the log back through log() or order(). Where a
// callee must return something or write to the character, the test installs its own fake, which
// replaces the one from SetUp.
constexpr u32 R = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 SUPPORT = 0x08C00000;
constexpr u32 GE = 0x08C10000;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 DRAW = 0x08C30000, EXTRA_DRAW = 0x08C30100;
constexpr u32 EQUIP_DATA = 0x08C40000;
// The heap handle that the model test expects is POOL + 0x80000, or 0x08CD0000, which still lies
// below CACHE.
constexpr u32 POOL = 0x08C50000;
constexpr u32 CACHE = 0x08D00000;
constexpr u32 PACK = 0x08D10000;

// The fake log keeps every argument register, including ones the routine never set for that call.
// For those the tests copy the logged value into the expected Call, so the field compares equal to
// itself.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class ResidentCharacterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C58, SUPPORT);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    psp_store_u32(MEMORY_OBJECT_PTR, POOL);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    // These two slots matter only once a test stores VTABLE in the first word of R, as the draw
    // test does.
    psp_store_u32(VTABLE + 76, DRAW);
    psp_store_u32(VTABLE + 120, EXTRA_DRAW);
    // A callee named here is recorded but does nothing, so state it would normally write stays as
    // the test left it.
    for (u32 fn : std::initializer_list<u32>{
             eb::object_state_block_init::address, eb::object_state_block_destroy::address,
             eb::empty_leaf_0886454c::address, eb::actor_model_state_init::address,
             eb::actor_word1040_update::address, eb::character_byte_quads_set::address,
             eb::object_record2036_select::address, eb::actor_byte1554_update::address,
             eb::object_record_list_update::address, eb::player_stat_from_equip::address,
             eb::draw_env_prepare::address, eb::model_set_float12::address, eb::iterate_entries_176::address,
             eb::color_entry_pack::address, DRAW, EXTRA_DRAW, eb::member_function_pointer_call::address,
             eb::actor_layers_apply::address, eb::model_setup_at_80::address,
             eb::model_record_list_bind_at_112::address, eb::model_skeleton_build_chunked::address})
      fake_logged(fn);
  }
  // The logged calls with a0-a3.
  std::vector<Call> log() const {
    // Builds a fresh vector from call_log on each use, so an index into it is valid only if that
    // many calls were logged.
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.arg(0), c.arg(1), c.arg(2), c.arg(3)});
    return out;
  }
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const Call& c : log()) out.push_back(c.fn);
    return out;
  }
};

// The constructor must return the object in v0 and leave its own vtable address in the first word.
TEST_F(ResidentCharacterTest, ConstructAndDestroy) {
  reg(R_A0) = R;
  call(eb::resident_player_character_construct::address);
  EXPECT_EQ(reg(R_V0), R);
  EXPECT_EQ(psp_load_u32(R), 0x089BAE28u);
  EXPECT_EQ(order(), std::vector<u32>{eb::object_state_block_init::address});

  // The second callee is expected only when the low halfword of the flag, read as signed, is
  // positive: 0x10001 gives 1 and makes the call, while 0xFFFF gives -1 and does not. A null
  // object makes no calls at all.
  struct Case { u32 object, flag; std::vector<u32> calls; };
  const Case cases[] = {
      {0, 1, {}},
      {R, 1, {eb::object_state_block_destroy::address, eb::empty_leaf_0886454c::address}},
      {R, 0x10001, {eb::object_state_block_destroy::address, eb::empty_leaf_0886454c::address}},
      {R, 0xFFFF, {eb::object_state_block_destroy::address}},
      {R, 0, {eb::object_state_block_destroy::address}},
  };
  for (const Case& c : cases) {
    call_log.clear();
    // A different vtable value goes in first, so finding 0x089BAE28 afterwards proves that the
    // destroy routine stored it.
    psp_store_u32(R, 0x089BADAC);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(eb::player_character_destroy::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(order(), c.calls) << c.flag;
    // The null case logs nothing, so log()[0] may be read only for a real object. Its a1 must be 0
    // whatever flag was passed in.
    if (c.object) {
      EXPECT_EQ(psp_load_u32(R), 0x089BAE28u);
      EXPECT_EQ(log()[0].a1, 0u);
    }
  }
}

TEST_F(ResidentCharacterTest, InitFromThePlayerRecord) {
  psp_store_u16(R + 486, 3);
  // Records are 140 bytes long and start at GAME_STATE + 48, so index 3 from R + 486 selects
  // GAME_STATE + 468.
  const u32 rec = GAME_STATE + 48 + 140 * 3;
  // Byte i holds 0x40 + i, at most 0xCB, so no value wraps or repeats and a copied byte reveals
  // its source offset.
  for (u32 i = 0; i < 140; ++i) psp_store_u8(rec + i, 0x40 + i);
  // The 0xEE fill makes a cleared byte differ from an untouched one. It must come before the flag
  // word at +1556, which lies inside the range.
  for (u32 o = 600; o < 2100; ++o) psp_store_u8(R + o, 0xEE);
  psp_store_u32(R + 1556, 0x3);
  // The results of these fakes are wider than the fields that receive them, which exposes the
  // truncation: 0x12345 must end up as the halfword 0x2345 at +1338.
  fake_logged(eb::player_record140_dispatch::address, "", [this] {
    guest_regs.r[R_V0] = 0x12345;
  });
  // Bit 16 must be dropped both in the halfword at +1332 and in the argument passed on, so later
  // calls see 0x77.
  fake_logged(eb::game_data_record_byte97::address, "", [this] {
    guest_regs.r[R_V0] = 0x10077;
  });
  fake_logged(eb::equip_byte_table_get::address, "", [this] {
    guest_regs.r[R_V0] = 0x10A;
  });
  // The halfword appears only during this call, so init has to read it afterwards. The threshold
  // call must receive it sign-extended, as 0xFFFFFF38.
  fake_logged(eb::player_stat_from_equip::address, "", [this] {
    psp_store_u16(R + 1548, 0xFF38);   // -200
  });
  fake_logged(eb::equip_threshold_level::address, "", [this] {
    guest_regs.r[R_V0] = 0x105;
  });
  // Writing 4 here proves order: the record list update gets 4 in a1 only if init reads +1554
  // after this call, since the fill left 0xEE there.
  fake_logged(eb::actor_byte1554_update::address, "", [this] {
    psp_store_u8(R + 1554, 4);
  });
  reg(R_A0) = R;
  call(eb::player_character_init::address);
  const std::vector<u32> want_order = {
      eb::actor_model_state_init::address, eb::actor_word1040_update::address, eb::character_byte_quads_set::address,
      eb::player_record140_dispatch::address, eb::game_data_record_byte97::address, eb::equip_byte_table_get::address,
      eb::object_record2036_select::address, eb::actor_byte1554_update::address,
      eb::object_record_list_update::address, eb::player_stat_from_equip::address,
      eb::equip_threshold_level::address};
  EXPECT_EQ(order(), want_order);
  // Index 2 is the byte quads call, which takes its source from byte 21 of the record and 255 as
  // its third argument.
  EXPECT_EQ(log()[2], (Call{want_order[2], R, rec + 21, 255, log()[2].a3}));
  EXPECT_EQ(log()[3], (Call{want_order[3], GAME_STATE, 3, 2, log()[3].a3}));
  EXPECT_EQ(log()[4].a1, 3u);
  EXPECT_EQ(log()[5], (Call{want_order[5], EQUIP_DATA, 0x77, log()[5].a2, log()[5].a3}));
  EXPECT_EQ(log()[6].a1, 0x77u);
  EXPECT_EQ(log()[8].a1, 4u);
  EXPECT_EQ(log()[10].a1, 0xFFFFFF38u);
  // Fixed values.
  for (u32 o : {684u, 688u, 692u}) EXPECT_EQ(psp_load_u32(R + o), 0x80808080u);
  EXPECT_EQ(psp_load_u32(R + 448), 2u);
  EXPECT_EQ(psp_load_u8(R + 1678), 255u);
  EXPECT_EQ(psp_load_u8(R + 664), 0u);
  EXPECT_EQ(psp_load_u8(R + 665), 0u);
  EXPECT_EQ(psp_load_u8(R + 1120), 0u);
  EXPECT_EQ(psp_load_u8(R + 1121), 0u);
  EXPECT_EQ(psp_load_u8(R + 712), 1u);
  EXPECT_EQ(psp_load_u8(R + 976), 255u);
  // Init must add bit 0x400 and keep the two bits already set: 0x3 becomes 0x403.
  EXPECT_EQ(psp_load_u32(R + 1556), 0x403u);
  EXPECT_EQ(psp_load_u16(R + 1054), 100u);
  EXPECT_EQ(psp_load_u16(R + 740), 100u);
  EXPECT_EQ(psp_load_u16(R + 1582), 300u);
  // The bytes at 766 and 799 are guards. They must keep 0xEE, which pins the cleared block to
  // exactly the 32 bytes between them.
  EXPECT_EQ(psp_load_u8(R + 766), 0xEEu);
  for (u32 o = 767; o <= 798; ++o) EXPECT_EQ(psp_load_u8(R + o), 0u) << o;
  EXPECT_EQ(psp_load_u8(R + 799), 0xEEu);
  // From the record.
  EXPECT_EQ(psp_load_u8(R + 1248), 0x40u + 16);
  EXPECT_EQ(psp_load_u8(R + 1249), 0x40u + 17);
  EXPECT_EQ(psp_load_u32(R + 1252), psp_load_u32(rec + 44));
  // These 72 bytes cover the six 12-byte equipment records at +1256 to +1327.
  for (u32 i = 0; i < 72; ++i) EXPECT_EQ(psp_load_u8(R + 1256 + i), psp_load_u8(rec + 48 + i)) << i;
  EXPECT_EQ(psp_load_u8(R + 1328), 0x40u + 18);
  EXPECT_EQ(psp_load_u8(R + 1329), 0x40u + 19);
  EXPECT_EQ(psp_load_u8(R + 1330), 0x40u + 20);
  EXPECT_EQ(psp_load_u16(R + 1338), 0x2345u);
  EXPECT_EQ(psp_load_u16(R + 1332), 0x0077u);
  EXPECT_EQ(psp_load_u8(R + 488), 0x0Au);
  EXPECT_EQ(psp_load_u8(R + 1522), 5u);
  // Cleared state.
  EXPECT_EQ(psp_load_u16(R + 1552), 0u);
  // The cleared run stops at 1547 because the halfword at 1548 holds the stat written by the
  // equipment call.
  for (u32 o = 1527; o <= 1547; ++o) EXPECT_EQ(psp_load_u8(R + o), 0u) << o;
  EXPECT_EQ(psp_load_u8(R + 1526), 0xEEu);
  for (u32 o = 1696; o <= 1737; ++o) EXPECT_EQ(psp_load_u8(R + o), 0u) << o;
  EXPECT_EQ(psp_load_u8(R + 1738), 0xEEu);
  EXPECT_EQ(psp_load_u32(R + 1740), 0u);
}

TEST_F(ResidentCharacterTest, DrawAppendsFiveCommandsAndCallsTheDrawSlots) {
  // 0x3FF sets every bit below 0x400, so the second pass shows that none of those triggers the
  // extra draw.
  for (u32 flags : {0x400u, 0x3FFu}) {
    call_log.clear();
    psp_store_u32(R, VTABLE);
    psp_store_u32(R + 1556, flags);
    // The draw advances this pointer, so each pass must set it back to GE.
    psp_store_u32(0x089CC000, GE);
    // A sentinel just past the fifth word catches a sixth command being written.
    psp_store_u32(GE + 20, 0x5555);
    reg(R_A0) = R;
    call(eb::player_character_draw::address);
    const std::vector<u32> words = {0x23000001, 0xDE000005, 0xC6000107, 0x22000001, 0xDBFFC007};
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u32(GE + 4 * i), words[i]);
    EXPECT_EQ(psp_load_u32(GE + 20), 0x5555u);
    // Five words of 4 bytes move the write pointer by 20.
    EXPECT_EQ(psp_load_u32(0x089CC000), GE + 20);
    std::vector<u32> want = {eb::draw_env_prepare::address, eb::model_set_float12::address, DRAW};
    if (flags & 0x400) want.push_back(EXTRA_DRAW);
    want.push_back(eb::iterate_entries_176::address);
    want.push_back(eb::color_entry_pack::address);
    EXPECT_EQ(order(), want);
    EXPECT_EQ(log()[0], (Call{want[0], SUPPORT, R, log()[0].a2, log()[0].a3}));
    EXPECT_EQ(log()[1].a1, R);
    EXPECT_EQ(log()[2].a0, R);
    // Counted from the end, because the optional extra draw shifts this call from index 3 to index
    // 4.
    EXPECT_EQ(log()[call_log.size() - 2].a0, SUPPORT);
    EXPECT_EQ(log().back().a0, SUPPORT);
    EXPECT_EQ(log().back().a1, 1u);
  }
}

TEST_F(ResidentCharacterTest, MemberCallLayersAndNoop) {
  u32 answer = 0, t9 = 0;
  // Installed without logging, so the log holds only the member calls that result.
  fake_fn(eb::vec3_bits_nonzero::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], R + 1020);
    guest_regs.r[R_V0] = answer;
  });
  // Call has no field for t9, so the fake has to capture it while the call is running.
  fake_logged(eb::member_function_pointer_call::address, "", [&] {
    t9 = guest_regs.r[R_T9];
  });
  // Three runs must leave one logged call. A plain nonzero test would log two, for the answers 2
  // and 1.
  for (u32 a : {0u, 2u, 1u}) {
    answer = a;
    reg(R_A0) = R;
    call(eb::player_character_member_call::address);
  }
  // Stops the test before log()[0] is read from an empty log.
  ASSERT_FALSE(call_log.empty());
  const Call first = log()[0];
  EXPECT_EQ(log(), (std::vector<Call>{{eb::member_function_pointer_call::address, R, first.a1, first.a2, first.a3}}));
  EXPECT_EQ(t9, R + 1020);
  call_log.clear();
  reg(R_A0) = R;
  reg(R_A1) = 7;
  call(eb::player_character_layers_apply::address);
  EXPECT_EQ(log(), (std::vector<Call>{{eb::actor_layers_apply::address, R, 7, log()[0].a2, log()[0].a3}}));
  call(eb::player_character_noop::address);
}

TEST_F(ResidentCharacterTest, ModelFromTheSharedPack) {
  // The cache entry sits at CACHE + 96, with its state halfword first and the data pointer 4 bytes
  // in.
  psp_store_u16(CACHE + 96, FILE_CACHE_ENTRY_LOADED);
  psp_store_u32(CACHE + 96 + 4, PACK);
  const u32 b0 = PACK + 0x100, b1 = PACK + 0x200, b2 = PACK + 0x300, b3 = PACK + 0x400;
  // Entries 0 to 3 of the pack give the skeleton, the model data, the record list and the block
  // stored at R + 428.
  fake_fn(eb::pack_entry_data::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], PACK);
    const u32 blocks[4] = {b0, b1, b2, b3};
    guest_regs.r[R_V0] = guest_regs.r[R_A1] < 4 ? blocks[guest_regs.r[R_A1]] : 0;
  });
  psp_store_u16(b1 + 28, 3);
  fake_fn(eb::model_header_u16_30::address, [] { guest_regs.r[R_V0] = 5; });
  std::vector<u32> sizes;
  // Results are 0x10000 apart, so each later argument shows which allocation it came from.
  u32 next = 0x09000000;
  fake_fn(eb::heap_alloc::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], POOL + 0x80000);
    EXPECT_EQ(guest_regs.r[R_A2], 16u);
    sizes.push_back(guest_regs.r[R_A1]);
    guest_regs.r[R_V0] = next;
    next += 0x10000;
  });
  fake_fn(eb::model_buffer_address::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    guest_regs.r[R_V0] = 0x08E00000;
  });
  fake_fn(eb::model_data_tail_size::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], b1);
    guest_regs.r[R_V0] = 0x180;
  });
  fake_fn(eb::model_data_section_ptr::address, [] { guest_regs.r[R_V0] = guest_regs.r[R_A0] + 0x40; });
  u32 writebacks = 0;
  std::vector<u32> dma;
  // The DMA copy reads main memory rather than the CPU cache, so the writeback must already have
  // happened when it starts. The copy's fake checks this.
  fake_hle(game::imports::sceKernelDcacheWritebackInvalidateAll::nid, [&] { ++writebacks; });
  fake_hle(game::imports::sceDmacMemcpy::nid, [&] {
    EXPECT_EQ(writebacks, 1u);
    dma = {guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]};
  });
  f32 scale[3] = {};
  // The scale travels in f12 to f14, which Call does not record.
  fake_logged(eb::model_skeleton_build_chunked::address, "", [&] {
    for (u32 i = 0; i < 3; ++i) scale[i] = guest_regs.f[12 + i];
  });
  // With bit 31 set, one of the 10 chunks is the root list, which leaves 9 joints of 592 bytes to
  // allocate.
  psp_store_u32(b0, 0x80000000);
  psp_store_u32(b0 + 4, 10);
  psp_store_u32(b2 + 8, 6);
  psp_store_float(R + 96, 1.5f);
  psp_store_float(R + 100, 2.5f);
  psp_store_float(R + 104, 3.5f);
  // The routine takes the character in a1, and this junk value shows that a0 is ignored.
  reg(R_A0) = 0xDEAD;
  reg(R_A1) = R;
  call(eb::character_model_build_from_pack::address);
  // The sizes are 5 * 16 + 3 * 8 = 104, 9 * 592 = 5328 and 6 * 32 = 192 bytes, in that order.
  EXPECT_EQ(sizes, (std::vector<u32>{5 * 16 + 3 * 8, 9 * 592, 6 * 32}));
  EXPECT_EQ(dma, (std::vector<u32>{0x08E00000, b1 + 0x40, 0x180}));
  EXPECT_EQ(order(), (std::vector<u32>{eb::model_setup_at_80::address, eb::model_skeleton_build_chunked::address,
                                       eb::model_record_list_bind_at_112::address}));
  EXPECT_EQ(log()[0], (Call{eb::model_setup_at_80::address, R, 0x09000000, b1, 0x08E00000}));
  // The skeleton build works on the animator embedded at R + 128, not on the character itself.
  EXPECT_EQ(log()[1], (Call{eb::model_skeleton_build_chunked::address, R + 128, 0x09010000, b0, log()[1].a3}));
  EXPECT_EQ(log()[2], (Call{eb::model_record_list_bind_at_112::address, R, 0x09020000, b2, log()[2].a3}));
  EXPECT_EQ(scale[0], 1.5f);
  EXPECT_EQ(scale[1], 2.5f);
  EXPECT_EQ(scale[2], 3.5f);
  EXPECT_EQ(psp_load_u32(R + 428), b3);
}

}  // namespace
