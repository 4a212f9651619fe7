/*
 * Runs the two slot-list routines on records written to memory and compares the texts they compose
 * and the order of their drawing calls. SetUp writes the layouts, formats and table-18 texts. The
 * formatter fake fills the routine's string stream, the text_printf fake reads the finished text
 * back into texts, and positions go to the log.
 */
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/savedata_dialogs/flow_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace flow_test;
using namespace game::eboot;
namespace g = game::eboot;

constexpr u32 REENT = 0x09330000;

// The <= writes one extra byte, the zero at which get_string stops.
void put_string(u32 at, const std::string& s) {
  for (u32 k = 0; k <= s.size(); ++k) psp_store_u8(at + k, k < s.size() ? s[k] : 0);
}
std::string get_string(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at + s.size())) != 0;) s += static_cast<char>(c);
  return s;
}

class SlotListTest : public FlowTest {
 protected:
  // Grows with each draw and is not cleared here, so a test that drew twice would see both lists.
  std::vector<std::string> texts;  // what text_printf queued, as its "%s" argument

  void SetUp() override {
    FlowTest::SetUp();
    // Layout entries are 20 bytes apart and the slots 60 units, so the third slot has its box at y
    // 140 and its text at y 148.
    for (u32 i = 0; i < 3; ++i) {
      const u32 e = SLOT_LAYOUTS + 20 * i;
      psp_store_u16(e + 0, 16);
      psp_store_u16(e + 2, 20 + 60 * i);
      psp_store_u16(e + 4, 300);
      psp_store_u16(e + 6, 56);
      psp_store_u16(e + 12, 30);
      psp_store_u16(e + 14, 28 + 60 * i);
    }
    // The formats' arguments: slot, label, hours, minutes, state, suffix, number / slot, text.
    put_string(USED_FORMAT, "%d %s %d:%02d %s %s %u");
    put_string(EMPTY_FORMAT, "%d %s");
    for (u32 id = 15; id < 20; ++id) put_string(TABLE18 + 0x100 * id, "T" + std::to_string(id));
    fake_fn(g::current_reent::address, [this] { reg(R_V0) = REENT; });
    // A small formatter over the string stream: what does not fit its room is dropped.
    fake_fn(g::vfprintf_r::address, [this] {
      EXPECT_EQ(reg(R_A0), REENT);
      const u32 stream = reg(R_A1);
      EXPECT_EQ(psp_load_u16(stream + STREAM_RECORD_FLAGS), STREAM_RECORD_STRING | STREAM_RECORD_WRITE);
      std::string fmt = get_string(reg(R_A2)), out;
      u32 args = reg(R_A3);
      for (size_t k = 0; k < fmt.size(); ++k) {
        if (fmt[k] != '%') {
          out += fmt[k];
          continue;
        }
        bool pad = false;
        // In %02d, k moves from the percent sign to the 2 and the step below reaches the d. The
        // width is fixed at two places, so 2 gives 02.
        if (fmt[k + 1] == '0') {
          pad = true;
          k += 2;
        }
        const char c = fmt[++k];
        const u32 v = psp_load_u32(args);
        args += 4;
        if (c == 's') out += get_string(v);
        else if (c == 'u') out += std::to_string(v);
        else out += (pad && v < 10 ? "0" : "") + std::to_string(static_cast<s32>(v));
      }
      // The position must advance with the bytes stored, because the routine writes the ending
      // zero there. The return value is the uncut length.
      const u32 room = psp_load_u32(stream + STREAM_RECORD_WRITE_ROOM);
      const u32 n = std::min<u32>(room, static_cast<u32>(out.size()));
      for (u32 k = 0; k < n; ++k) psp_store_u8(psp_load_u32(stream + STREAM_RECORD_POS) + k, out[k]);
      psp_store_u32(stream + STREAM_RECORD_POS, psp_load_u32(stream + STREAM_RECORD_POS) + n);
      psp_store_u32(stream + STREAM_RECORD_WRITE_ROOM, room - n);
      reg(R_V0) = static_cast<u32>(out.size());
    });
    fake_fn(g::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYS);
      EXPECT_EQ(get_string(reg(R_A3)), "%s");
      texts.push_back(get_string(reg(R_T0)));
      log.push_back("printf " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    logged(g::text_set_attr_pair::address, "attr", 3);
    fake_fn(g::text_put_wide_at::address, [this] {
      log.push_back("name " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    logged(g::ui_rotated_sprite_draw_b::address, "highlight", 8);
  }
};

TEST_F(SlotListTest, MainRecordsShowTheirStateTimeAndName) {
  const u32 stride = 0x6B100;
  psp_store_u8(IMAGE + 4114, 1);
  // 3725 seconds are 62 whole minutes, shown as 1:02.
  psp_store_u32(IMAGE + 20424, 3725);
  // Above the signed 32-bit range, so it shows correctly only through %u.
  psp_store_u32(IMAGE + 0x6A250, 4000000000u);
  psp_store_u8(IMAGE + 2 * stride + 4114, 1);
  psp_store_u8(IMAGE + 2 * stride + 4115, 1);
  psp_store_u32(IMAGE + 2 * stride + 20424, 36000);
  psp_store_u32(MGR + SAVE_MANAGER_SLOT_CURSOR, 2);
  reg(R_A1) = IMAGE;
  frame(g::save_slot_list_draw::address);
  EXPECT_EQ(texts, (std::vector<std::string>{"1 T15 1:02 T16 T18 4000000000", "2 T19", "3 T15 10:00 T17 T18 0"}));
  // The second slot is empty and so has no attr or name lines. Names start at 30 + 14 = 44. The
  // highlight lies inside the third box: 16 + 4, 140 + 3, 300 - 8 and 56 - 6.
  EXPECT_EQ(log, (Log{"box 16 20 300 56", "printf 30 28", "attr " + num(TEXT_SYS) + " 16 14",
                      "name 44 28 " + hex(IMAGE + 4096), "attr " + num(TEXT_SYS) + " 14 14", "box 16 80 300 56",
                      "printf 30 88", "box 16 140 300 56", "printf 30 148", "attr " + num(TEXT_SYS) + " 16 14",
                      "name 44 148 " + hex(IMAGE + 2 * stride + 4096), "attr " + num(TEXT_SYS) + " 14 14",
                      "highlight " + num(MENU_CTX) + " 20 143 292 50 0 128 0"}));
}

TEST_F(SlotListTest, SecondBlockRecordsUseTheirOwnLayout) {
  const u32 stride = 0x15000;
  psp_store_u8(SECOND + stride + 4096, 1);
  psp_store_u32(SECOND + stride + 17204, 7265);
  psp_store_u8(SECOND + stride + 4097, 1);
  psp_store_u8(SECOND + 2 * stride + 4097, 1);  // an empty slot shows no state
  psp_store_u32(SECOND + stride + 4204, 7);
  psp_store_u32(MGR + SAVE_MANAGER_SLOT_CURSOR, 0);
  // R_A1 is not set here, as this routine finds its records from the manager.
  frame(g::save_slot_list_draw_b::address);
  EXPECT_EQ(texts, (std::vector<std::string>{"1 T19", "2 T15 2:01 T17 T18 7", "3 T19"}));
  EXPECT_TRUE(logged_line("name 44 88 " + hex(SECOND + stride + 4180)));
  EXPECT_EQ(log.back(), "highlight " + num(MENU_CTX) + " 20 23 292 50 0 128 0");
}

TEST_F(SlotListTest, LongTextIsCutToTheBuffer) {
  std::string long_text(400, 'x');
  long_text += "%d";
  put_string(TABLE18 + 0x100 * 19, long_text);
  reg(R_A1) = IMAGE;
  frame(g::save_slot_list_draw::address);
  ASSERT_EQ(texts.size(), 3u);
  // The stream has room for 255 bytes: the number and space take two, leaving 253 letters.
  EXPECT_EQ(texts[0], "1 " + std::string(253, 'x'));
  // A full 255 again shows that the room is set anew for a later slot.
  EXPECT_EQ(texts[2].size(), 255u);
}

}  // namespace
