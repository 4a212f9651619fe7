// The form text and the upload body of a form submission.
#include <gtest/gtest.h>

#include "game/download_task/load_requests/load_requests_test_fixture.h"

namespace {

using namespace load_requests_test;

// The URL encoder as the download task's helper does it (capacity in bytes with the terminator).
u32 url_encode(u32 dest, u32 src, u32 capacity) {
  if (capacity < 2) return 0;
  const char* digits = "0123456789ABCDEF";
  u32 n = 0;
  for (u32 c; (c = psp_load_u8(src)) != 0; ++src) {
    std::string out;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_')
      out = std::string(1, static_cast<char>(c));
    else if (c == ' ')
      out = "+";
    else
      out = std::string("%") + digits[c >> 4] + digits[c & 15];
    if (n + out.size() > capacity - 1) break;
    for (char ch : out) psp_store_u8(dest + n++, static_cast<u8>(ch));
  }
  psp_store_u8(dest + n, 0);
  return n;
}

class FormBodiesTest : public LoadRequestsTest {
 protected:
  void SetUp() override {
    LoadRequestsTest::SetUp();
    init_pools();
    auto r = [](int n) -> u32& { return guest_regs.r[n]; };
    fake_fn(eb::strlen::address, [r] { r(R_V0) = static_cast<u32>(read(r(R_A0), 0x10000).size()); });
    fake_fn(eb::memcpy::address, [r] {
      for (u32 i = 0; i < r(R_A2); ++i) psp_store_u8(r(R_A0) + i, static_cast<u8>(psp_load_u8(r(R_A1) + i)));
    });
    fake_fn(eb::strncpy::address, [r] {
      u32 i = 0;
      for (; i < r(R_A2) && psp_load_u8(r(R_A1) + i) != 0; ++i)
        psp_store_u8(r(R_A0) + i, static_cast<u8>(psp_load_u8(r(R_A1) + i)));
      for (; i < r(R_A2); ++i) psp_store_u8(r(R_A0) + i, 0);
    });
    fake_fn(dt::dl_url_encode::address, [r] { r(R_V0) = url_encode(r(R_A0), r(R_A1), r(R_A2)); });
    // Shift-JIS to EUC-JP, as far as the tests use it: katakana bytes become '_', a pair gets
    // both high bits set (a stand-in for the row and cell arithmetic).
    fake_fn(dt::dl_sjis_to_euc::address, [r] {
      for (u32 p = r(R_A0), c; (c = psp_load_u8(p)) != 0; ++p) {
        if (c >= 0xA0 && c <= 0xDF) psp_store_u8(p, '_');
        else if (c >= 0x80) {
          psp_store_u8(p + 1, static_cast<u8>(psp_load_u8(p + 1) | 0x80));
          ++p;
        }
      }
    });
    // "--%s\r\n%s=%s\r\n" stands for the overlay's formats: its fixed characters fit the reserves.
    fake_fn(eb::sprintf::address, [r] {
      const std::string s = read(r(R_A2)) + "|" + read(r(R_A3)) + "|" + read(r(R_T0)) + ";";
      write(r(R_A0), s);
      r(R_V0) = static_cast<u32>(s.size());
    });
    write(DL_FMT_UPLOAD_TEXT, "%s|%s|%s;");
    write(DL_FMT_UPLOAD_DATA, "%s|%s|%s;");
    write(DL_UPLOAD_BOUNDARY, "B");
    use(DL_HIST_BLOCK, "page", 1);
  }
  u32 add(const std::string& name, const std::string& value) {
    reg(R_A0) = text(name);
    reg(R_A1) = text(value);
    call(dt::dl_form_add_field::address);
    return reg(R_V0);
  }
  static std::string form() { return read(DL_FORM_TEXT, 0x2000); }
  static void euc_page(bool on) { psp_store_u8(DL_HIST_BLOCK + DL_LIST_NODE_FLAGS, on ? 8 : 0); }
};

TEST_F(FormBodiesTest, FieldsAreJoinedAndTheirValuesEncoded) {
  EXPECT_EQ(add("a", "x y"), 5u);
  EXPECT_EQ(form(), "a=x+y");
  EXPECT_EQ(add("n&m", "1&2=3"), 19u);  // 5 + "&" + 3 + "=" + 9
  EXPECT_EQ(form(), "a=x+y&n&m=1%262%3D3");
  EXPECT_EQ(add("e", ""), 22u);
  EXPECT_EQ(form(), "a=x+y&n&m=1%262%3D3&e=");
}

TEST_F(FormBodiesTest, TooLongFieldsAreRefusedWithoutWriting) {
  EXPECT_EQ(add("v", std::string(255, 'x')), 257u);
  call(dt::dl_clear_buf4k::address);
  EXPECT_EQ(add("v", std::string(256, 'x')), 0xFFFFFFFFu);
  EXPECT_EQ(add(std::string(256, 'n'), "v"), 0xFFFFFFFFu);
  EXPECT_EQ(add(std::string(255, 'n'), "v"), 257u);
  call(dt::dl_clear_buf4k::address);
  write(DL_FORM_TEXT, std::string(4000, 'f'));
  EXPECT_EQ(add(std::string(50, 'n'), std::string(44, 'v')), 0xFFFFFFFFu);  // 4000 + 50 + 44 + 2
  EXPECT_EQ(form().size(), 4000u);
  EXPECT_EQ(add(std::string(50, 'n'), std::string(43, 'v')), 4095u);
  EXPECT_EQ(form().size(), 4095u);
}

TEST_F(FormBodiesTest, TheEncoderCutsAtTheBuffersEnd) {
  write(DL_FORM_TEXT, std::string(3900, 'f'));
  const u32 n = add("n", std::string(100, '#'));  // 3900 + 1 + 100 + 2 < 4096, encoded it is 300 long
  EXPECT_EQ(n, 4095u);  // "&n=" at 3900, then 64 whole "%23" triples: the NUL is the last byte
  EXPECT_EQ(form().size(), n);
  EXPECT_EQ(psp_load_u8(DL_FORM_TEXT + n), 0u);
}

TEST_F(FormBodiesTest, AnEucPageEncodesNameAndValueInEucJp) {
  euc_page(true);
  EXPECT_EQ(add("k\xB1", "\x88\x9F v"), 11u);
  EXPECT_EQ(form(), "k_=%88%9F+v");  // the stand-in pair 0x88 0x9F keeps its bytes; katakana is '_'
  // The name is encoded too, so a separator in it is encoded.
  call(dt::dl_clear_buf4k::address);
  EXPECT_EQ(add("a&b", "c"), 7u);
  EXPECT_EQ(form(), "a%26b=c");
}

TEST_F(FormBodiesTest, AnEncodedNameThatFillsTheTextTakesTheFieldBack) {
  euc_page(true);
  write(DL_FORM_TEXT, std::string(3800, 'f'));
  EXPECT_EQ(add(std::string(100, '#'), "v"), 0xFFFFFFFFu);  // 3800 + '&' + 295 of the name: no room for '='
  EXPECT_EQ(form(), std::string(3800, 'f'));
}

TEST_F(FormBodiesTest, UploadPartsAppendAndRefuseWhole) {
  reg(R_A0) = text("name");
  reg(R_A1) = text("value");
  call(dt::dl_upload_add_text::address);
  EXPECT_EQ(reg(R_V0), 13u);
  EXPECT_EQ(psp_load_u32(DL_UPLOAD_LENGTH), 13u);
  EXPECT_EQ(read(DL_UPLOAD_BODY), "B|name|value;");
  const u32 data = text("RAW");
  reg(R_A0) = data;
  reg(R_A1) = 3;
  reg(R_A2) = text("file");
  reg(R_A3) = text("type");
  call(dt::dl_upload_add_data::address);
  EXPECT_EQ(reg(R_V0), 13u + 12 + 3);
  EXPECT_EQ(read(DL_UPLOAD_BODY + 13, 15), "B|file|type;RAW");
  reg(R_A0) = data;
  reg(R_A1) = 0;
  reg(R_A2) = text("");
  reg(R_A3) = text("");
  call(dt::dl_upload_add_data::address);
  EXPECT_EQ(reg(R_V0), 28u + 4);  // only the header
  // At the limits: 33,740 + 52 fits, one byte more does not.
  psp_store_u32(DL_UPLOAD_LENGTH, 33740);
  reg(R_A0) = text("");
  reg(R_A1) = text("x");
  call(dt::dl_upload_add_text::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(DL_UPLOAD_LENGTH), 33740u);
  reg(R_A0) = text("");
  reg(R_A1) = text("");
  call(dt::dl_upload_add_text::address);
  EXPECT_EQ(reg(R_V0), 33744u);
  psp_store_u32(DL_UPLOAD_LENGTH, 33792 - 103 - 10);
  reg(R_A0) = data;
  reg(R_A1) = 10;
  reg(R_A2) = text("");
  reg(R_A3) = text("");
  call(dt::dl_upload_add_data::address);
  EXPECT_EQ(reg(R_V0), 33792u - 103 - 10 + 4 + 10);
  psp_store_u32(DL_UPLOAD_LENGTH, 33792 - 103 - 10);
  reg(R_A0) = data;
  reg(R_A1) = 11;
  reg(R_A2) = text("");
  reg(R_A3) = text("");
  call(dt::dl_upload_add_data::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  reg(R_A0) = data;
  reg(R_A1) = 0xFFFFFFF0;  // a length that would wrap the sum
  reg(R_A2) = text("");
  reg(R_A3) = text("");
  psp_store_u32(DL_UPLOAD_LENGTH, 0);
  call(dt::dl_upload_add_data::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(DL_UPLOAD_LENGTH), 0u);
}

TEST_F(FormBodiesTest, FormatsLongerThanTheReserveStillStayInside) {
  write(DL_FMT_UPLOAD_TEXT, std::string(60, 'F'));  // 60 + 1 + 1 > 52
  psp_store_u32(DL_UPLOAD_LENGTH, 33740);
  reg(R_A0) = text("");
  reg(R_A1) = text("");
  call(dt::dl_upload_add_text::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
}

}  // namespace
