// The contact resolver over hand-made contact records: the push of one contact, the per-axis
// merge, the limit, the edge-contact filters and the resolved order.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 QUERY = 0x08C00000, POS = 0x08C00100, FLAG = 0x08C00200, ACC = 0x08C00300,
              PUSH = 0x08C00400;

struct Vf {
  f32 x, y, z, w;
};

class ContactResolveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    for (u32 k = 0; k < 8; ++k) psp_store_u8(0x09CD37F0 + k, 0xFF);
  }
  static void put(u32 at, Vf v) {
    psp_store_float(at, v.x);
    psp_store_float(at + 4, v.y);
    psp_store_float(at + 8, v.z);
    psp_store_float(at + 12, v.w);
  }
  static Vf get(u32 at) {
    return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
  }
  // Appends a contact: kind 0 face, 1 edge; the contact point, normal and sphere centre.
  void add(u32 kind, Vf point, Vf normal, Vf centre = {0, 0, 0, 0}, u32 side = 0,
           std::vector<Vf> vertices = {{100, 0, 0, 1}, {101, 0, 0, 1}, {100, 1, 0, 1}}) {
    const u32 c = COLLISION_MAP + 656 + 160 * n;
    for (u32 v = 0; v < 3; ++v) put(c + 16 + 16 * v, vertices[v]);
    put(c + 64, normal);
    put(c + 96, centre);
    put(c + 112, point);
    put(c + 128, point);
    psp_store_u8(c + 144, side);
    psp_store_u8(c + 145, kind);
    ++n;
    psp_store_u8(COLLISION_MAP + 552, n);
  }
  void query(f32 r, f32 move = 0.0f, u32 mode = 0) {
    put(QUERY, {0, 0, 0, 0});
    psp_store_float(QUERY + 32, r);
    psp_store_float(QUERY + 36, move);
    psp_store_u16(QUERY + 40, mode);
  }
  u32 resolve() {
    put(POS, {0, 0, 0, 9});
    psp_store_u8(FLAG, 0);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = QUERY;
    reg(R_A2) = POS;
    reg(R_A3) = FLAG;
    call(gs::collision_contacts_resolve::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  std::vector<u32> order() const {
    std::vector<u32> o;
    for (u32 i = 0; i < psp_load_u8(COLLISION_MAP + 553); ++i) o.push_back(psp_load_u8(COLLISION_MAP + 640 + i));
    return o;
  }
  u32 n = 0;
};

TEST_F(ContactResolveTest, OneContact) {
  query(3.0f);
  EXPECT_EQ(resolve(), 0u);  // no contact: nothing
  EXPECT_EQ(get(POS).x, 0.0f);
  add(0, {2, 0, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 0}, 1);  // T = (-1, 0, 0): the push is -1 along x
  EXPECT_EQ(resolve(), 1u);
  EXPECT_NEAR(get(POS).x, -1.0f, 1e-5f);
  EXPECT_EQ(get(POS).w, 9.0f);
  EXPECT_EQ(psp_load_u8(FLAG), 1u);  // side flags exactly 1
  EXPECT_EQ(order(), std::vector<u32>{0});
  // Limited to 1.8 times the move.
  psp_store_u8(COLLISION_MAP + 553, 0);
  put(COLLISION_MAP + 656 + 112, {1, 0, 0, 0});  // the push is now -2
  query(3.0f, 1.0f);
  resolve();
  EXPECT_NEAR(get(POS).x, -1.8f, 1e-5f);
}

TEST_F(ContactResolveTest, FacesMergePerAxis) {
  struct Case {
    f32 a, b, want;  // two pushes along x, r = 0.5
  };
  const Case cases[] = {{0.3f, -0.3f, 0.0f}, {0.8f, -0.3f, 0.4f}, {0.2f, 0.3f, 0.3f}, {-0.2f, -0.45f, -0.45f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
    n = 0;
    psp_store_u8(COLLISION_MAP + 553, 0);
    query(0.5f);
    // A face push along x is T - E = P + N r - E with E = 0: P = push - N r.
    const f32 na = c.a > 0 ? 1.0f : -1.0f, nb = c.b > 0 ? 1.0f : -1.0f;
    add(0, {c.a - na * 0.5f, 0, 0, 0}, {na, 0, 0, 0});
    add(0, {c.b - nb * 0.5f, 0, 0, 0}, {nb, 0, 0, 0});
    EXPECT_EQ(resolve(), 2u);
    EXPECT_NEAR(get(POS).x, c.want, 1e-5f);
    EXPECT_EQ(order(), (std::vector<u32>{0, 1}));
    EXPECT_EQ(psp_load_u8(FLAG), 0u);
  }
}

TEST_F(ContactResolveTest, EdgeFilters) {
  query(0.5f);
  // An edge contact coplanar with a face contact: dropped.
  add(0, {-0.2f, 0, 0, 0}, {1, 0, 0, 0});                        // pushes +0.3
  add(1, {-0.1f, 0, 0, 0}, {1, 0, 0.0005f, 0}, {0.2f, 0, 0, 0});  // would push again
  resolve();
  EXPECT_EQ(order(), std::vector<u32>{0});
  EXPECT_NEAR(get(POS).x, 0.3f, 1e-5f);
  // Two edge contacts at one point: only the first pushes.
  n = 0;
  psp_store_u8(COLLISION_MAP + 553, 0);
  add(1, {0, 0, -1, 0}, {0, 0, 1, 0}, {0, 0, -0.8f, 0});
  add(1, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, -0.8f, 0});
  resolve();
  EXPECT_EQ(order(), std::vector<u32>{0});
}

TEST_F(ContactResolveTest, AZeroEdgePushIsLeftOut) {
  query(0.5f);
  add(0, {-0.2f, 0, 0, 0}, {1, 0, 0, 0});               // pushes +0.3
  add(1, {0, 0.5f, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0});   // T = P + D r = E: a push of length 0
  resolve();
  EXPECT_EQ(order(), std::vector<u32>{0});
  EXPECT_NEAR(get(POS).x, 0.3f, 1e-5f);
}

TEST_F(ContactResolveTest, ContactPushModes) {
  // Face, horizontal mode, a sloped normal: the push keeps the centre's height.
  n = 0;
  add(0, {0, 0, 0, 0}, {-0.6f, 0.8f, 0, 0}, {1, 0.5f, 0, 0});
  query(2.0f, 0.0f, 1);
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = QUERY;
  reg(R_A2) = PUSH;
  reg(R_A3) = 0;
  reg(R_T0) = FLAG;
  put(PUSH, {9, 9, 9, 9});
  call(gs::collision_contact_push::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_NEAR(get(PUSH).x, -3.0f, 1e-5f);  // T = (-2, 0.5, 0) - E
  EXPECT_EQ(get(PUSH).y, 0.0f);
  EXPECT_EQ(get(PUSH).w, 9.0f);
  // A level normal still pushes up in horizontal mode.
  put(COLLISION_MAP + 656 + 64, {0, 1, 0, 0});
  call(gs::collision_contact_push::address);
  EXPECT_NEAR(get(PUSH).y, 1.5f, 1e-5f);
  // |N.z| exactly 0.001 already counts as sloped: the push is horizontal.
  put(COLLISION_MAP + 656 + 64, {0, 1, 0.001f, 0});
  put(PUSH, {9, 9, 9, 9});
  call(gs::collision_contact_push::address);
  EXPECT_EQ(get(PUSH).y, 0.0f);
  // An edge pushes the centre out along the line from the contact point: all of it in the
  // normal mode, only its horizontal part (at the centre's height) in the horizontal mode.
  for (u32 mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    n = 0;
    add(1, {0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0});
    query(2.0f, 0.0f, mode);
    put(PUSH, {9, 9, 9, 9});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = QUERY;
    reg(R_A2) = PUSH;
    reg(R_A3) = 0;
    reg(R_T0) = FLAG;
    call(gs::collision_contact_push::address);
    EXPECT_EQ(reg(R_V0), 1u);
    const f32 along = mode == 0 ? 2.0f / std::sqrt(2.0f) - 1.0f : 1.0f;  // (2/sqrt 2, 2/sqrt 2) - (1, 1)
    EXPECT_NEAR(get(PUSH).x, along, 1e-5f);
    EXPECT_NEAR(get(PUSH).y, mode == 0 ? along : 0.0f, 1e-5f);
    EXPECT_EQ(get(PUSH).z, 0.0f);
  }
  // An edge push of length 0 is no push.
  n = 0;
  add(1, {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 2, 0, 0});
  query(2.0f);
  put(PUSH, {9, 9, 9, 9});
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = QUERY;
  reg(R_A2) = PUSH;
  reg(R_A3) = 0;
  reg(R_T0) = FLAG;
  call(gs::collision_contact_push::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(get(PUSH).x, 9.0f);
}

TEST_F(ContactResolveTest, Accumulator) {
  for (u32 k = 0; k < 64; k += 4) psp_store_float(ACC + k, 0.0f);
  auto push = [this](f32 x) {
    put(PUSH, {x, 0, 0, 0});
    reg(R_A1) = PUSH;
    reg(R_A2) = ACC;
    guest_regs.f[12] = 0.5f;
    call(gs::collision_push_accumulate::address);
  };
  push(0.3f);
  push(0.2f);
  EXPECT_EQ(psp_load_float(ACC), 0.3f);
  push(0.8f);
  EXPECT_EQ(psp_load_float(ACC), 0.5f);
  EXPECT_NEAR(psp_load_float(ACC + 32), 0.3f, 1e-6f);
  push(-0.7f);
  EXPECT_EQ(psp_load_float(ACC + 16), -0.5f);
  EXPECT_NEAR(psp_load_float(ACC + 48), -0.2f, 1e-6f);
  push(-0.6f);  // less than the extreme seen: nothing
  EXPECT_NEAR(psp_load_float(ACC + 48), -0.2f, 1e-6f);
  put(PUSH, {0, 0.25f, -0.75f, 0});  // every axis on its own
  call(gs::collision_push_accumulate::address);
  EXPECT_EQ(psp_load_float(ACC + 4), 0.25f);
  EXPECT_EQ(psp_load_float(ACC + 16 + 8), -0.5f);
  EXPECT_EQ(psp_load_float(ACC + 48 + 8), -0.25f);
}

}  // namespace
