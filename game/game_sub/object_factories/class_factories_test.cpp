// The class factories: allocation from the manager heap named by OBJECT_MANAGER_PTR, zero fill,
// construction (own table, or the class's constructor by address), the id from the a0 manager's
// serial counter, the model-set binding, and the two ways back with 0.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/object_factories/object_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The two managers sit at different addresses so that a factory mixing them up is caught: the heap
// fakes accept only HEAP_MANAGER plus the heap offset, while the serial and the bound set
// addresses are checked against MANAGER.
constexpr u32 HEAP_MANAGER = 0x09CFBC40;  // M: the manager of OBJECT_MANAGER_PTR
constexpr u32 MANAGER = 0x08E00000;       // A: the manager the caller passes
constexpr u32 BLOCK = 0x08C00000;
constexpr u32 RESOURCE_RECORD = 0x08D40000;
constexpr u32 AREA_RECORD = 0x08D50000;
constexpr u32 AREA_PAIR_BASE = 0x08D60000;
// Not 0, so an area set chosen by the lookup's answer can't be mistaken for one taken from set 0.
constexpr u32 AREA_INDEX = 2;  // what record_halfword2_match answers

// What the three bound words must be after a factory has run, and whether a key lookup comes
// first. area looks up the low byte of a1; key75 and key76 look up a fixed key; class01 chooses by
// the mode in a2; class07 treats key 255 as the default set. none and null3 both end in three zero
// words.
enum class Bind { standard, area, common1, common2, none, key75, key76, areamanager, null3, class01, class07 };
// Effects beyond the common path. noid marks the factory that leaves both the id word and the
// serial alone; its row carries code 0x00 like class 0x00, so lookups by code must leave it out.
enum class Extra { none, byte418, floats, count2a, byte736, noid };

// One factory's expected behaviour. Exactly one of vtable and constructor is nonzero: with
// constructor 0 the first word must become vtable, otherwise the function at constructor has to be
// called and its fake writes the first word.
struct Row {
  u32 factory, code, size, vtable, constructor;
  Bind bind;
  Extra extra;
};

const Row ROWS[] = {
    {gs::new_managed_class00::address, 0x00, 960, 0x089BDB70, 0, Bind::standard, Extra::none},
    {gs::new_managed_class01::address, 0x01, 96, 0x089BDB98, 0, Bind::class01, Extra::none},
    {gs::new_managed_class03::address, 0x03, 208, 0x089BDBE8, 0, Bind::standard, Extra::none},
    {gs::new_managed_class04::address, 0x04, 688, 0x089BDC10, 0, Bind::area, Extra::none},
    {gs::new_managed_class05::address, 0x05, 880, 0x089BDC38, 0, Bind::common1, Extra::none},
    {gs::new_managed_class06::address, 0x06, 496, 0x089BDC60, 0, Bind::standard, Extra::none},
    {gs::new_managed_class07::address, 0x07, 208, 0x089BDC88, 0, Bind::class07, Extra::none},
    {gs::new_managed_class08::address, 0x08, 608, 0x089BDCB0, 0, Bind::standard, Extra::none},
    {gs::new_managed_class09::address, 0x09, 112, 0x089BDCD8, 0, Bind::none, Extra::none},
    {gs::new_managed_class0a::address, 0x0A, 224, 0x089BDD00, 0, Bind::standard, Extra::none},
    {gs::new_managed_class0b::address, 0x0B, 112, 0x089BDD28, 0, Bind::standard, Extra::none},
    {gs::new_managed_class0c::address, 0x0C, 544, 0x089BDD50, 0, Bind::standard, Extra::none},
    {gs::new_managed_class0d::address, 0x0D, 752, 0x089BDD78, 0, Bind::standard, Extra::none},
    {gs::new_managed_class0e::address, 0x0E, 576, 0x089BDDA0, 0, Bind::standard, Extra::none},
    {gs::new_managed_class0f::address, 0x0F, 544, 0x089BDDC8, 0, Bind::standard, Extra::none},
    {gs::new_managed_class10::address, 0x10, 832, 0x089BDDF0, 0, Bind::standard, Extra::none},
    {gs::new_managed_class11::address, 0x11, 448, 0x089BDE18, 0, Bind::none, Extra::byte418},
    {gs::new_managed_class12::address, 0x12, 720, 0x089BDE40, 0, Bind::standard, Extra::floats},
    {gs::new_managed_class13::address, 0x13, 96, 0x089BDE68, 0, Bind::standard, Extra::none},
    {gs::new_managed_class14::address, 0x14, 768, 0x089BDE90, 0, Bind::standard, Extra::none},
    {gs::new_managed_class15::address, 0x15, 336, 0x089BDEB8, 0, Bind::standard, Extra::none},
    {gs::new_managed_class16::address, 0x16, 160, 0x089BDEE0, 0, Bind::standard, Extra::none},
    {gs::new_managed_class17::address, 0x17, 208, 0x089BDF08, 0, Bind::standard, Extra::none},
    {gs::new_managed_class18::address, 0x18, 144, 0x089BDF30, 0, Bind::standard, Extra::none},
    {gs::new_managed_class19::address, 0x19, 736, 0x089BDF58, 0, Bind::standard, Extra::none},
    {gs::new_managed_class1a::address, 0x1A, 96, 0x089BDF80, 0, Bind::standard, Extra::none},
    {gs::new_managed_class1b::address, 0x1B, 496, 0x089BDFA8, 0, Bind::standard, Extra::none},
    {gs::new_managed_class1c::address, 0x1C, 1136, 0x089BDFD0, 0, Bind::none, Extra::none},
    {gs::new_managed_class1d::address, 0x1D, 96, 0x089BDFF8, 0, Bind::standard, Extra::none},
    {gs::new_managed_class1e::address, 0x1E, 144, 0x089BE020, 0, Bind::areamanager, Extra::none},
    {gs::new_managed_class1f::address, 0x1F, 752, 0x089BE048, 0, Bind::standard, Extra::none},
    {gs::new_managed_class20::address, 0x20, 112, 0x089BF1D4, 0, Bind::key76, Extra::none},
    {gs::new_managed_class21::address, 0x21, 272, 0x089BE070, 0, Bind::none, Extra::none},
    {gs::new_managed_class27::address, 0x27, 320, 0x089BE098, 0, Bind::area, Extra::none},
    {gs::new_managed_class29::address, 0x29, 880, 0x089BE0E8, 0, Bind::standard, Extra::none},
    {gs::new_managed_class2a::address, 0x2A, 192, 0x089BE110, 0, Bind::standard, Extra::count2a},
    {gs::new_managed_class2b::address, 0x2B, 112, 0x089BE138, 0, Bind::common2, Extra::none},
    {gs::new_managed_class2d::address, 0x2D, 208, 0x089BB09C, 0, Bind::standard, Extra::none},
    {gs::new_managed_class2e::address, 0x2E, 224, 0x089BB0C4, 0, Bind::standard, Extra::none},
    {gs::new_managed_class2f::address, 0x2F, 208, 0x089BB0EC, 0, Bind::standard, Extra::none},
    {gs::new_managed_class30::address, 0x30, 192, 0x089BB114, 0, Bind::standard, Extra::none},
    {gs::new_managed_class34::address, 0x34, 752, 0x089BDAF4, 0, Bind::standard, Extra::byte736},
    {gs::new_managed_class_nocode::address, 0x00, 736, 0x089BE188, 0, Bind::standard, Extra::noid},
    {gs::new_managed_class22::address, 0x22, 128, 0, 0x09D1B828, Bind::key75, Extra::none},
    {gs::new_managed_class23::address, 0x23, 160, 0, 0x09D1C878, Bind::area, Extra::none},
    {gs::new_managed_class24::address, 0x24, 208, 0, 0x09D1D440, Bind::area, Extra::none},
    {gs::new_managed_class25::address, 0x25, 208, 0, 0x09D1ECD8, Bind::area, Extra::none},
    {gs::new_managed_class26::address, 0x26, 128, 0, 0x09D21010, Bind::key76, Extra::none},
    {gs::new_managed_class28::address, 0x28, 160, 0, 0x09CB1438, Bind::none, Extra::none},
    {gs::new_managed_class2c::address, 0x2C, 208, 0, 0x09AF2500, Bind::none, Extra::none},
    {gs::new_managed_class31::address, 0x31, 112, 0, 0x09CB8D38, Bind::standard, Extra::none},
    {gs::new_managed_class32::address, 0x32, 112, 0, 0x09D34110, Bind::area, Extra::none},
    {gs::new_managed_class33::address, 0x33, 112, 0, 0x09AAD318, Bind::standard, Extra::none},
    {gs::new_managed_class35::address, 0x35, 112, 0, 0x09AADF30, Bind::standard, Extra::none},
    {gs::new_managed_class36::address, 0x36, 112, 0, 0x09D1A200, Bind::area, Extra::none},
    {gs::new_managed_class37::address, 0x37, 128, 0, 0x09D1FE50, Bind::area, Extra::none},
    {gs::new_managed_class38::address, 0x38, 1072, 0, 0x09D21C10, Bind::area, Extra::none},
    {gs::new_managed_class39::address, 0x39, 112, 0, 0x09D2B7C8, Bind::standard, Extra::none},
    {gs::new_managed_class3a::address, 0x3A, 112, 0, 0x09AAEB08, Bind::area, Extra::none},
    {gs::new_managed_class3b::address, 0x3B, 96, 0, 0x09AAFF88, Bind::area, Extra::none},
    {gs::new_managed_class3c::address, 0x3C, 128, 0, 0x09D226A0, Bind::area, Extra::none},
    {gs::new_managed_class3d::address, 0x3D, 176, 0, 0x09D23178, Bind::area, Extra::none},
    {gs::new_managed_class3e::address, 0x3E, 96, 0, 0x09D23BF8, Bind::area, Extra::none},
    {gs::new_managed_class3f::address, 0x3F, 112, 0, 0x09D244E0, Bind::area, Extra::none},
    {gs::new_managed_class40::address, 0x40, 144, 0, 0x09D2F598, Bind::area, Extra::none},
    {gs::new_managed_class41::address, 0x41, 144, 0, 0x09D20530, Bind::area, Extra::none},
    {gs::new_managed_class42::address, 0x42, 112, 0, 0x09D2B5A0, Bind::area, Extra::none},
    {gs::new_managed_class43::address, 0x43, 128, 0, 0x09D25DA8, Bind::area, Extra::none},
    {gs::new_managed_class44::address, 0x44, 96, 0, 0x09AB05D0, Bind::area, Extra::none},
    {gs::new_managed_class45::address, 0x45, 96, 0, 0x09D26900, Bind::standard, Extra::none},
    {gs::new_managed_class46::address, 0x46, 112, 0, 0x09D2C4A8, Bind::area, Extra::none},
    {gs::new_managed_class47::address, 0x47, 144, 0, 0x09D2BD10, Bind::area, Extra::none},
    {gs::new_managed_class48::address, 0x48, 96, 0, 0x09AB0B30, Bind::null3, Extra::none},
    {gs::new_managed_class49::address, 0x49, 128, 0, 0x09D25370, Bind::area, Extra::none},};

// Runs the real factories against faked callees. The fakes check their arguments and depend on one
// another: the size recorded by the allocation is what the clearing and placement fakes expect, so
// the allocation has to come first.
class ClassFactoryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, HEAP_MANAGER);
    // The factories reach these records through pointers in global memory. The area pair takes two
    // steps: 0x09A4F060 gives AREA_RECORD, whose first word gives AREA_PAIR_BASE.
    psp_store_u32(0x09A4F0D0, RESOURCE_RECORD);
    psp_store_u32(0x09A4F060, AREA_RECORD);
    psp_store_u32(AREA_RECORD, AREA_PAIR_BASE);
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), HEAP_MANAGER + OBJECT_MANAGER_HEAP);
      EXPECT_EQ(kit::reg(R_A2), 16u);
      asked_size = kit::reg(R_A1);
      kit::reg(R_V0) = heap_full ? 0 : BLOCK;
    });
    // Really clears the block, since the tests later read zero words from it and look for the fill
    // pattern just past its end. A wrong length is reported here against the size asked from the
    // heap.
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), BLOCK);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      EXPECT_EQ(kit::reg(R_A2), asked_size);
      for (u32 k = 0; k < kit::reg(R_A2); ++k) psp_store_u8(kit::reg(R_A0) + k, 0);
    });
    // Hands back the block it got in a1, or 0 on demand. The 0 lets a test drive the path where
    // memory was obtained but no object results, so the block has to be freed.
    fake_fn(gs::managed_object_placement::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), asked_size);
      kit::reg(R_V0) = placement_null ? 0 : kit::reg(R_A1);
    });
    // Stores its three arguments in the object, so expect_bound can read from memory what the
    // factory passed.
    fake_fn(gs::managed_object_bind_tables::address, [this] {
      psp_store_u32(kit::reg(R_A0) + MANAGED_OBJECT_MODEL, kit::reg(R_A1));
      psp_store_u32(kit::reg(R_A0) + MANAGED_OBJECT_ANIMATOR, kit::reg(R_A2));
      psp_store_u32(kit::reg(R_A0) + MANAGED_OBJECT_DRAW_RECORD, kit::reg(R_A3));
    });
    // Gives the same answer for every key. The recorded keys therefore show what was asked, and
    // the bound set shows that the answer was used.
    fake_fn(eb::record_halfword2_match::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), RESOURCE_RECORD);
      asked_keys.push_back(kit::reg(R_A1));
      kit::reg(R_V0) = AREA_INDEX;
    });
    fake_fn(eb::heap_free::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), HEAP_MANAGER + OBJECT_MANAGER_HEAP);
      freed = kit::reg(R_A1);
    });
    // Rows with their own table have no constructor to fake. Each lambda holds its own copy of the
    // row, so it can write the table value belonging to that class.
    for (const Row& r : ROWS) {
      if (r.constructor == 0) continue;
      fake_fn(r.constructor, [this, r] {
        EXPECT_EQ(kit::reg(R_A0), BLOCK);
        psp_store_u32(kit::reg(R_A0), constructed_table(r));
        kit::reg(R_V0) = constructor_null ? 0 : kit::reg(R_A0);
      });
    }
    // 1200 bytes cover the largest object, 1136 bytes for class 0x1C, plus the word after it that
    // is used as a guard.
    for (u32 k = 0; k < 1200; k += 4) psp_store_u32(BLOCK + k, 0xABABABAB);
  }
  // A made-up table value that differs for each constructor row, such as 0x0C000022 for class
  // 0x22. Finding it in the first word proves that this class's constructor ran and not another's.
  static u32 constructed_table(const Row& r) { return 0x0C000000 | r.code; }

  // Calls one factory with MANAGER in a0. Keys and freed are cleared first, so afterwards they
  // describe this call alone; freed staying 0 means nothing was given back. asked_size is not
  // cleared and keeps its old value until the next allocation.
  void make(const Row& r, u32 a1 = 0, u32 a2 = 0) {
    asked_keys.clear();
    freed = 0;
    reg(R_A0) = MANAGER;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(r.factory);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  u32 serial() const { return psp_load_u32(MANAGER + OBJECT_MANAGER_SERIAL); }
  static u32 bound(u32 field) { return psp_load_u32(BLOCK + field); }
  static void expect_bound(u32 model, u32 animator, u32 third) {
    EXPECT_EQ(bound(MANAGED_OBJECT_MODEL), model);
    EXPECT_EQ(bound(MANAGED_OBJECT_ANIMATOR), animator);
    EXPECT_EQ(bound(MANAGED_OBJECT_DRAW_RECORD), third);
  }
  // Addresses of a common set inside the manager, with strides of 32, 320 and 16 bytes. Set 2
  // gives offsets 0x19080, 0x19320 and 0x19480.
  static void expect_common(u32 set) {
    expect_bound(MANAGER + 0x19040 + 32 * set, MANAGER + 0x190A0 + 320 * set, MANAGER + 0x19460 + 16 * set);
  }
  // The area sets use the same strides from later bases. Set 2 gives offsets 0x194E0, 0x197A0 and
  // 0x19A40.
  static void expect_area(u32 set) {
    expect_bound(MANAGER + 0x194A0 + 32 * set, MANAGER + 0x19520 + 320 * set, MANAGER + 0x19A20 + 16 * set);
  }

  // Switches for the three failure points, in the order a factory meets them. Within a test they
  // stay set until reset, so each must be turned off before the next normal make.
  bool heap_full = false;
  bool placement_null = false;
  bool constructor_null = false;
  u32 asked_size = 0;
  u32 freed = 0;
  std::vector<u32> asked_keys;
};

// Takes every row through the success path. Serial and fill pattern are renewed per row, because
// the previous factory advanced the one and cleared part of the other.
TEST_F(ClassFactoryTest, EveryFactoryMakesANumberedBoundObject) {
  for (const Row& r : ROWS) {
    SCOPED_TRACE(testing::Message() << "class 0x" << std::hex << r.code << " at 0x" << r.factory);
    psp_store_u32(MANAGER + OBJECT_MANAGER_SERIAL, 0x12345678);
    for (u32 k = 0; k < 1200; k += 4) psp_store_u32(BLOCK + k, 0xABABABAB);
    make(r, 0x0105, 0x0100);  // only the low bytes of a1 and a2 count: key 5, mode 0
    EXPECT_EQ(reg(R_V0), BLOCK);
    EXPECT_EQ(asked_size, r.size);
    EXPECT_EQ(psp_load_u32(BLOCK), r.constructor != 0 ? constructed_table(r) : r.vtable);
    if (r.extra == Extra::noid) {
      EXPECT_EQ(psp_load_u32(BLOCK + MANAGED_OBJECT_ID), 0u);
      EXPECT_EQ(serial(), 0x12345678u);
    } else {
      // The class code fills the top byte and the low 24 bits come from the serial before it is
      // advanced. Class 0x03 gets 0x03345678, while the stored serial moves on as a full word to
      // 0x12345679.
      EXPECT_EQ(psp_load_u32(BLOCK + MANAGED_OBJECT_ID), (r.code << 24) | 0x345678u);
      EXPECT_EQ(serial(), 0x12345679u);
    }
    if (r.constructor == 0) {
      EXPECT_EQ(psp_load_u8(BLOCK + MANAGED_OBJECT_SLOT_COUNT), 0u);
      EXPECT_EQ(psp_load_u32(BLOCK + MANAGED_OBJECT_SLOTS), 0u);
    }
    EXPECT_EQ(psp_load_u32(BLOCK + MANAGED_OBJECT_FLAGS), 0u);
    EXPECT_EQ(psp_load_u32(BLOCK + MANAGED_OBJECT_PREV), 0u);
    // The last word of the object must be cleared and the word after it must still hold the
    // pattern. Together they pin the cleared range to exactly r.size bytes.
    EXPECT_EQ(psp_load_u32(BLOCK + r.size - 4), 0u);
    EXPECT_EQ(psp_load_u32(BLOCK + r.size), 0xABABABABu);
    const std::vector<u32> no_key, key5 = {5}, key75 = {75}, key76 = {76};
    switch (r.bind) {
      case Bind::standard: expect_common(0); break;
      case Bind::class01: expect_common(5); break;  // mode 0: common set a1, unbounded
      case Bind::common1: expect_common(1); break;
      case Bind::common2: expect_common(2); break;
      case Bind::area: case Bind::class07: expect_area(AREA_INDEX); break;
      case Bind::key75: case Bind::key76: expect_area(AREA_INDEX); break;
      case Bind::none: expect_bound(0, 0, 0); break;
      case Bind::null3: expect_bound(0, 0, 0); break;
      // This pair comes from the area record and not from the manager, and its middle word stays
      // 0.
      case Bind::areamanager: expect_bound(AREA_PAIR_BASE + 464, 0, AREA_PAIR_BASE + 112); break;
    }
    const bool by_key = r.bind == Bind::area || r.bind == Bind::class07;
    // Comparing whole lists also checks the number of lookups: exactly one for the keyed kinds and
    // none for the rest.
    EXPECT_EQ(asked_keys, by_key ? key5 : r.bind == Bind::key75 ? key75 : r.bind == Bind::key76 ? key76 : no_key);
    EXPECT_EQ(freed, 0u);
  }
}

TEST_F(ClassFactoryTest, ExtraStepsOfSomeClasses) {
  const Row* by_code[0x50] = {};
  for (const Row& r : ROWS) {
    // Codes index the array directly, and 0x50 entries reach past the highest code, 0x49. Without
    // this test the noid row would replace class 0x00, as both carry code 0.
    if (r.extra != Extra::noid) by_code[r.code] = &r;
  }
  make(*by_code[0x11]);
  EXPECT_EQ(psp_load_u8(BLOCK + 418), 0u);
  const u32 vector[3] = {0x3F800000, 0xFFC00001, 0x80000000};  // 1.0, a NaN, -0.0 pass as bits
  // The three words at NULL_MEMBER_POINTER are the source that class 0x12 copies twice, to offsets
  // 176 and 188. The word at 200, right after the second copy, must stay 0.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(NULL_MEMBER_POINTER + 4 * i, vector[i]);
  make(*by_code[0x12]);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u32(BLOCK + 176 + 4 * i), vector[i]);
    EXPECT_EQ(psp_load_u32(BLOCK + 188 + 4 * i), vector[i]);
  }
  EXPECT_EQ(psp_load_u32(BLOCK + 200), 0u);
  psp_store_u8(0x09D1A0B8, 0xFE);
  make(*by_code[0x2A]);
  make(*by_code[0x2A]);
  EXPECT_EQ(psp_load_u8(0x09D1A0B8), 0x00u);  // 0xFE + 2, a byte
  // Neither failure may advance the class's counter byte: it still reads 0x00 after a full heap
  // and after a null placement, so only finished objects are counted.
  heap_full = true;
  make(*by_code[0x2A]);
  heap_full = false;
  placement_null = true;
  make(*by_code[0x2A]);
  EXPECT_EQ(psp_load_u8(0x09D1A0B8), 0x00u);
  placement_null = false;
  make(*by_code[0x34]);
  EXPECT_EQ(psp_load_u8(BLOCK + 736), 0u);
}

// Covers the classes whose set depends on the arguments, and those that must ignore them. After
// each lookup the key list has to hold exactly one key, since make empties it.
TEST_F(ClassFactoryTest, SetChoicesByArgument) {
  const Row* by_code[0x50] = {};
  for (const Row& r : ROWS) {
    if (r.extra != Extra::noid) by_code[r.code] = &r;
  }
  make(*by_code[0x01], 0x302, 0x200);  // mode 0, set 2
  expect_common(2);
  EXPECT_TRUE(asked_keys.empty());
  make(*by_code[0x01], 0x33, 0x301);  // mode 1: the area set of a1
  expect_area(AREA_INDEX);
  EXPECT_EQ(asked_keys, std::vector<u32>{0x33});
  make(*by_code[0x07], 0x1FF);  // 255: the default set, no lookup
  expect_common(0);
  EXPECT_TRUE(asked_keys.empty());
  make(*by_code[0x07], 0xFE);
  expect_area(AREA_INDEX);
  EXPECT_EQ(asked_keys, std::vector<u32>{0xFE});
  make(*by_code[0x22], 9);  // fixed keys whatever a1 holds
  EXPECT_EQ(asked_keys, std::vector<u32>{75});
  make(*by_code[0x26], 9);
  EXPECT_EQ(asked_keys, std::vector<u32>{76});
  make(*by_code[0x20], 9);
  EXPECT_EQ(asked_keys, std::vector<u32>{76});
}

// Walks each factory through its failure points. With a full heap there is nothing to free; after
// a null placement or a null constructor result the block must be freed. The serial still being 7
// at the end shows that no failed attempt used up a number.
TEST_F(ClassFactoryTest, FailuresGiveTheBlockBackBeforeTheSerial) {
  for (const Row& r : ROWS) {
    SCOPED_TRACE(testing::Message() << "class 0x" << std::hex << r.code);
    psp_store_u32(MANAGER + OBJECT_MANAGER_SERIAL, 7);
    heap_full = true;
    make(r);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(freed, 0u);
    heap_full = false;
    placement_null = true;
    make(r);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(freed, BLOCK);
    placement_null = false;
    if (r.constructor != 0) {
      constructor_null = true;
      make(r);
      EXPECT_EQ(reg(R_V0), 0u);
      EXPECT_EQ(freed, BLOCK);
      constructor_null = false;
    }
    EXPECT_EQ(serial(), 7u);
  }
  // Each row clears its block once on the way to the null placement, and the 31 rows with a
  // constructor clear it once more before the null constructor.
  EXPECT_EQ(calls(eb::memset::address), std::size(ROWS) + 31);  // none when the heap is full
}

TEST_F(ClassFactoryTest, SerialsWrapInTheirLow24Bits) {
  // Picked by position, so the assertion stops the test if the table is reordered.
  const Row& class03 = ROWS[2];
  ASSERT_EQ(class03.code, 0x03u);
  psp_store_u32(MANAGER + OBJECT_MANAGER_SERIAL, 0x01FFFFFF);
  make(class03);
  EXPECT_EQ(psp_load_u32(BLOCK + MANAGED_OBJECT_ID), 0x03FFFFFFu);
  // The increment carries into the top byte of the stored serial, but that byte doesn't reach the
  // id. The next object therefore starts again from 0 in its low 24 bits.
  EXPECT_EQ(serial(), 0x02000000u);
  make(ROWS[0]);  // class 0x00: the serial alone
  EXPECT_EQ(psp_load_u32(BLOCK + MANAGED_OBJECT_ID), 0x000000u);
  EXPECT_EQ(serial(), 0x02000001u);
}

}  // namespace
