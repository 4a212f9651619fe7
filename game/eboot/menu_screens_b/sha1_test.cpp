// The game's SHA-1 against the FIPS 180 test vectors and known digests of messages around the
// block and padding boundaries, in one piece and through the context interface in pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sha1_context.h"

namespace {

namespace ge = game::eboot;

// The 16-byte alignment, together with a length that is a multiple of 64, is what sends
// sha1_digest down its whole-word path; tests that add 1, 3 or 4 to this address force the
// byte-by-byte path instead.
constexpr u32 MESSAGE = 0x08A10000;  // 16-byte aligned
constexpr u32 DIGEST = 0x08A20000;
constexpr u32 CTX = 0x08A30000;
// The same words sha1_ctx_init writes into a context. sha1_digest reads its own from guest memory,
// so the fixture has to store these there first.
constexpr u32 FIPS_INITIAL[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

// Byte i is i * 7 + 3 modulo 256, so pattern(3) is 3, 10, 17. As 7 is odd, values repeat only
// after 256 bytes, and a skipped, doubled or swapped byte in a shorter message changes the input.
// The digests listed in vectors() depend on this formula.
std::vector<u8> pattern(u32 n) {
  std::vector<u8> out(n);
  for (u32 i = 0; i < n; ++i) out[i] = static_cast<u8>(i * 7 + 3);
  return out;
}

// The length comes from the string, so a literal's terminating zero is not part of the message and
// "" gives an empty one.
std::vector<u8> bytes(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

// FIPS 180 SHA-1 on the host: the padded tail of a message whose length in bits is given as two
// words (so that a long message's count can be stated without its bytes), from chaining words h.
std::string reference_finish(u32 h[5], const std::vector<u8>& tail, u32 bits_high, u32 bits_low) {
  // Used with counts 1, 5 and 30; a count of 0 would shift by 32, which is undefined for a 32-bit
  // value.
  auto rotl = [](u32 x, u32 n) { return (x << n) | (x >> (32 - n)); };
  auto compress = [&](const u8* block) {
    u32 w[80];
    for (u32 i = 0; i < 16; ++i) {
      w[i] = (u32{block[4 * i]} << 24) | (u32{block[4 * i + 1]} << 16) | (u32{block[4 * i + 2]} << 8) | block[4 * i + 3];
    }
    // Expands all 80 schedule words up front, where sha1_compress keeps a rolling window of
    // sixteen, so the two computations do not share that step.
    for (u32 i = 16; i < 80; ++i) w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    u32 a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (u32 i = 0; i < 80; ++i) {
      // The third case is the plain majority form; sha1_compress uses the equal (b & (c | d)) | (c
      // & d).
      const u32 f = i < 20 ? (b & c) | (~b & d) : i < 40 ? b ^ c ^ d : i < 60 ? (b & c) | (b & d) | (c & d) : b ^ c ^ d;
      const u32 k = i < 20 ? 0x5A827999 : i < 40 ? 0x6ED9EBA1 : i < 60 ? 0x8F1BBCDC : 0xCA62C1D6;
      const u32 next = rotl(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = rotl(b, 30);
      b = a;
      a = next;
    }
    // h is the caller's array, advanced in place, so each call needs a fresh copy of the starting
    // words.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  };
  std::vector<u8> padded = tail;
  // The 0x80 byte goes in before the zeros are counted. A 55-byte tail then stands at 56 and needs
  // no zeros, giving one block; a 56-byte tail stands at 57 and is filled to 120, giving two.
  padded.push_back(0x80);
  while (padded.size() % 64 != 56) padded.push_back(0);
  // High word first and each word from its top byte down, which fills the last eight bytes of the
  // final block and makes the size a multiple of 64.
  for (u32 word : {bits_high, bits_low}) {
    for (int shift = 24; shift >= 0; shift -= 8) padded.push_back(static_cast<u8>(word >> shift));
  }
  for (std::size_t at = 0; at < padded.size(); at += 64) compress(padded.data() + at);
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (u32 i = 0; i < 5; ++i) {
    for (int shift = 28; shift >= 0; shift -= 4) out += digits[(h[i] >> shift) & 15];
  }
  return out;
}

class Sha1Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Without this sha1_digest would start from whatever guest memory holds at
    // SHA1_DIGEST_INITIAL. The context functions do not read it.
    set_initial(FIPS_INITIAL);
  }

  // The array reference makes the compiler insist on exactly five words.
  static void set_initial(const u32 (&words)[5]) {
    for (u32 i = 0; i < 5; ++i) psp_store_u32(SHA1_DIGEST_INITIAL + 4 * i, words[i]);
  }
  static void put(u32 address, const std::vector<u8>& data) {
    for (size_t i = 0; i < data.size(); ++i) psp_store_u8(address + static_cast<u32>(i), data[i]);
  }
  static std::string hex(u32 address, u32 n = 20) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (u32 i = 0; i < n; ++i) {
      const u32 b = psp_load_u8(address + i);
      out += digits[b >> 4];
      out += digits[b & 15];
    }
    return out;
  }

  // Writes the message to guest memory before the call, so the address may have any alignment; an
  // empty message writes nothing and passes length 0.
  std::string digest(u32 address, const std::vector<u8>& message, u32 out = DIGEST) {
    put(address, message);
    reg(R_A0) = address;
    reg(R_A1) = static_cast<u32>(message.size());
    reg(R_A2) = out;
    call(ge::sha1_digest::address);
    EXPECT_EQ(reg(R_V0), 0u);
    return hex(out);
  }

  // Returns v0, so that callers can check both success (0) and the error codes; passing 0 as the
  // context reaches the bad-argument branch.
  u32 init(u32 ctx = CTX) {
    reg(R_A0) = ctx;
    call(ge::sha1_ctx_init::address);
    return reg(R_V0);
  }
  u32 update(u32 data, u32 length, u32 ctx = CTX) {
    reg(R_A0) = ctx;
    reg(R_A1) = data;
    reg(R_A2) = length;
    call(ge::sha1_ctx_update::address);
    return reg(R_V0);
  }
  u32 result(u32 out = DIGEST, u32 ctx = CTX) {
    reg(R_A0) = ctx;
    reg(R_A1) = out;
    call(ge::sha1_ctx_result::address);
    return reg(R_V0);
  }

  // The message fed through the context in pieces of the given sizes (the last piece takes the rest).
  std::string pieces(const std::vector<u8>& message, const std::vector<u32>& sizes) {
    // The odd address makes the data unaligned for each update.
    put(MESSAGE + 1, message);
    EXPECT_EQ(init(), 0u);
    u32 at = 0;
    for (u32 size : sizes) {
      // Clamped to what is left, so sizes beyond the end become zero-length updates: "abc" with
      // {1, 63, 64, 7} is fed as 1, 2, 0 and 0 bytes.
      const u32 n = std::min<u32>(size, static_cast<u32>(message.size()) - at);
      EXPECT_EQ(update(MESSAGE + 1 + at, n), 0u);
      at += n;
    }
    // With an empty size list this one call carries the whole message; when the pieces have used
    // it up it is another zero-length update, which must also return 0.
    EXPECT_EQ(update(MESSAGE + 1 + at, static_cast<u32>(message.size()) - at), 0u);
    EXPECT_EQ(result(), 0u);
    return hex(DIGEST);
  }
};

struct Vector {
  std::vector<u8> message;
  const char* digest;
};

// The pattern lengths sit on the padding edges: 55 bytes is the most that fits in one block with
// the 0x80 byte and the length, 56 and 63 need a second block, 64 leaves an empty tail, and 119 is
// 64 + 55.
std::vector<Vector> vectors() {
  return {
      {bytes("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {bytes(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"), "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {bytes("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopq"
             "rstnopqrstu"),
       "a49b2446a02c645bf419f995b67091253a04a259"},
      {pattern(1), "9842926af7ca0a8cca12604f945414f07b01e13d"},
      {pattern(55), "ddf57317ef34bfee3b6df83d359098930eb278bc"},
      {pattern(56), "a0d492bb0fc889d0eca3bc137066ab6f4f74f369"},
      {pattern(63), "c55856749bef509bdfe6bfebfc7bf4e793e82132"},
      {pattern(64), "bede92be29c3874e1b54ddc77988d606fc857a8e"},
      {pattern(65), "b05a80522b053d6dc7e0a517d0e70212c7dad11f"},
      {pattern(119), "504e27376a6e0f0dba8295b85cb25dc4dfa17d23"},
      {pattern(128), "a09133e6730ffe899efb70204cb5646cd5dc24ee"},
      {pattern(135), "cdc7e923d8db0f586dd02a0b105307d1fe6b6223"},
      {pattern(200), "892b673ca3c696ab13ab8aab3cf3abfbc3aaeb3b"},
  };
}

TEST_F(Sha1Test, DigestGivesKnownDigestsAtAnyAlignment) {
  for (const Vector& v : vectors()) {
    SCOPED_TRACE(v.message.size());
    // Lengths 0, 64 and 128 take the whole-word path here. The next two calls hash the same bytes
    // through the byte path, the second from an address that is word-aligned but not 16-byte
    // aligned.
    EXPECT_EQ(digest(MESSAGE, v.message), v.digest);
    EXPECT_EQ(digest(MESSAGE + 3, v.message), v.digest);
    EXPECT_EQ(digest(MESSAGE + 4, v.message), v.digest);
  }
}

TEST_F(Sha1Test, ContextGivesKnownDigestsWholeAndInPieces) {
  for (const Vector& v : vectors()) {
    SCOPED_TRACE(v.message.size());
    EXPECT_EQ(pieces(v.message, {}), v.digest);
    // On a long message, 1 + 63 fills the waiting block exactly, 64 goes straight from the data,
    // and 7 is left waiting.
    EXPECT_EQ(pieces(v.message, {1, 63, 64, 7}), v.digest);
    // Zero-length updates before and between data; then 5 waiting bytes and 70 new ones make 75,
    // so one block is hashed and 11 bytes wait.
    EXPECT_EQ(pieces(v.message, {0, 5, 0, 70, 3}), v.digest);
    EXPECT_EQ(pieces(v.message, {60, 4, 64, 64}), v.digest);
  }
}

TEST_F(Sha1Test, DigestTakesItsInitialWordsFromGameData) {
  // Hashing from other initial words matches the context hashing from the same words.
  const u32 other[5] = {1, 0x80000000, 0xFFFFFFFF, 0x12345678, 0};
  set_initial(other);
  // 0 and 64 use the whole-word path and 100 the byte path, so both are shown to start from the
  // stored words.
  for (u32 n : {0u, 64u, 100u}) {
    SCOPED_TRACE(n);
    const std::string one_shot = digest(MESSAGE, pattern(n));
    ASSERT_EQ(init(), 0u);
    // Has to follow init, which would overwrite these words with the FIPS values.
    for (u32 i = 0; i < 5; ++i) psp_store_u32(CTX + 4 * i, other[i]);
    ASSERT_EQ(update(MESSAGE, n), 0u);
    ASSERT_EQ(result(), 0u);
    EXPECT_EQ(hex(DIGEST), one_shot);
  }
}

TEST_F(Sha1Test, DigestWritesExactlyTwentyBytesAnywhere) {
  for (u32 out : {DIGEST + 1, DIGEST + 2, DIGEST + 3}) {
    // Guard bytes on both sides of the output, so that a store outside the twenty bytes shows up,
    // such as a word store rounded to an aligned address.
    for (u32 a = DIGEST - 8; a < DIGEST + 32; ++a) psp_store_u8(a, 0xA5);
    digest(MESSAGE, bytes("abc"), out);
    EXPECT_EQ(hex(out), "a9993e364706816aba3e25717850c26c9cd0d89d");
    for (u32 a = DIGEST - 8; a < out; ++a) EXPECT_EQ(psp_load_u8(a), 0xA5u) << a;
    for (u32 a = out + 20; a < DIGEST + 32; ++a) EXPECT_EQ(psp_load_u8(a), 0xA5u) << a;
    init();
    put(MESSAGE, bytes("abc"));
    update(MESSAGE, 3);
    // Filled again because the one-shot call has already left the right digest at out; otherwise a
    // result that wrote nothing would pass.
    for (u32 a = DIGEST - 8; a < DIGEST + 32; ++a) psp_store_u8(a, 0xA5);
    result(out);
    EXPECT_EQ(hex(out), "a9993e364706816aba3e25717850c26c9cd0d89d");
    for (u32 a = DIGEST - 8; a < out; ++a) EXPECT_EQ(psp_load_u8(a), 0xA5u) << a;
    for (u32 a = out + 20; a < DIGEST + 32; ++a) EXPECT_EQ(psp_load_u8(a), 0xA5u) << a;
  }
}

TEST_F(Sha1Test, InitOpensTheRecordAndCountsNothing) {
  // A non-zero fill, so the zeros checked below must have been stored by init.
  for (u32 a = CTX; a < CTX + SHA1_CONTEXT_SIZE; a += 4) psp_store_u32(a, 0x5A5A5A5A);
  EXPECT_EQ(init(), 0u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u32(CTX + 4 * i), FIPS_INITIAL[i]);
  EXPECT_EQ(psp_load_u16(CTX + SHA1_CONTEXT_WAITING), 0u);
  EXPECT_EQ(psp_load_u16(CTX + SHA1_CONTEXT_FINALISED), 0u);
  EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_LENGTH_LOW), 0u);
  EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_LENGTH_HIGH), 0u);
  EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_BUFFER), 0x5A5A5A5Au);  // the buffer is not touched
  EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_BUFFER + 60), 0x5A5A5A5Au);
  EXPECT_EQ(init(0), 0x80000103u);
}

TEST_F(Sha1Test, UpdateCountsTheLengthAndKeepsTheRest) {
  init();
  put(MESSAGE, pattern(100));
  // Set after init, which clears the count. 0xFFFFFFF0 + 100 is 0x100000054, hence 0x54 in the low
  // word and a carry of 1.
  psp_store_u32(CTX + SHA1_CONTEXT_LENGTH_LOW, 0xFFFFFFF0);
  EXPECT_EQ(update(MESSAGE, 100), 0u);
  EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_LENGTH_LOW), 0x54u);  // carried into the high word
  EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_LENGTH_HIGH), 1u);
  // 100 - 64 = 36. The waiting count is a field of its own and does not follow from the altered
  // length.
  EXPECT_EQ(psp_load_u16(CTX + SHA1_CONTEXT_WAITING), 36u);
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(psp_load_u8(CTX + SHA1_CONTEXT_BUFFER + i), psp_load_u8(MESSAGE + 64 + i));
}

TEST_F(Sha1Test, ResultWritesByteCountsOf2To29AndMoreAsTheirFullBitLength) {
  // A context that has counted a long message already: its last bytes, then the padding with the
  // count times 8 across both length words (the low word's top three bits go into the high word).
  struct Case {
    u32 high, low, tail;     // the byte count before the tail, and the tail's length
    u32 bits_high, bits_low;  // the bit length the padding must carry
  };
  const Case cases[] = {
      {0, 0x1FFFFFFC, 3, 0x00000000, 0xFFFFFFF8},   // 2^29 - 1 bytes: still in the low word
      {0, 0x1FFFFFFC, 4, 0x00000001, 0x00000000},   // exactly 2^29 bytes
      {0, 0x3FFFFFFF, 1, 0x00000002, 0x00000000},   // 2^30
      {0, 0xDFFFFFF0, 0x30, 0x00000007, 0x00000100},  // every top bit of the low word
      {0, 0xFFFFFFFD, 5, 0x00000008, 0x00000010},   // the low word wraps into the high word
      {1, 0x20000000, 60, 0x00000009, 0x000001E0},  // high word and low top bits together, two padding blocks
      {0x1FFFFFFF, 0xE0000000, 0, 0xFFFFFFFF, 0x00000000},  // the largest count the bits can hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.high << ":" << c.low << "+" << c.tail);
    const std::vector<u8> tail = pattern(c.tail);
    put(MESSAGE, tail);
    ASSERT_EQ(init(), 0u);
    // The count is planted between init, which would zero it, and update, which adds the tail to
    // it. No tail reaches 64 bytes, so no block is hashed before result and the reference can
    // start from the FIPS words.
    psp_store_u32(CTX + SHA1_CONTEXT_LENGTH_HIGH, c.high);
    psp_store_u32(CTX + SHA1_CONTEXT_LENGTH_LOW, c.low);
    ASSERT_EQ(update(MESSAGE, c.tail), 0u);
    ASSERT_EQ(result(), 0u);
    u32 h[5] = {FIPS_INITIAL[0], FIPS_INITIAL[1], FIPS_INITIAL[2], FIPS_INITIAL[3], FIPS_INITIAL[4]};
    EXPECT_EQ(hex(DIGEST), reference_finish(h, tail, c.bits_high, c.bits_low));
  }
}

TEST_F(Sha1Test, ReferenceFinishMatchesTheKnownDigests) {
  // The host reference above agrees with the published vectors, so the long-count cases rest on it.
  for (const Vector& v : vectors()) {
    // Leaves the messages shorter than a block, at most 63 bytes or 504 bits, so the high length
    // word is 0.
    if (v.message.size() >= 64) continue;
    u32 h[5] = {FIPS_INITIAL[0], FIPS_INITIAL[1], FIPS_INITIAL[2], FIPS_INITIAL[3], FIPS_INITIAL[4]};
    EXPECT_EQ(reference_finish(h, v.message, 0, static_cast<u32>(v.message.size()) * 8), v.digest) << v.message.size();
  }
}

TEST_F(Sha1Test, ContextErrorsChangeNothing) {
  init();
  put(MESSAGE, bytes("abc"));
  update(MESSAGE, 3);
  std::vector<u32> before;
  // Covers the whole 96-byte record as 24 words, buffer and counters included.
  for (u32 a = CTX; a < CTX + SHA1_CONTEXT_SIZE; a += 4) before.push_back(psp_load_u32(a));
  auto unchanged = [&] {
    for (u32 i = 0; i < before.size(); ++i) EXPECT_EQ(psp_load_u32(CTX + 4 * i), before[i]) << i;
  };
  // A zero-length update succeeds and stores back the same length and waiting count of 3.
  EXPECT_EQ(update(MESSAGE, 0), 0u);
  unchanged();
  // A null data address is refused even when the length is 0, as the pointers are checked first.
  EXPECT_EQ(update(0, 0), 0x80000103u);
  EXPECT_EQ(update(MESSAGE, 3, 0), 0x80000103u);
  unchanged();
  // A marker that shows result writes no digest when the context is null.
  psp_store_u32(DIGEST, 0x11111111);
  EXPECT_EQ(result(0), 0x80000103u);
  EXPECT_EQ(result(DIGEST, 0), 0x80000103u);
  unchanged();
  EXPECT_EQ(psp_load_u32(DIGEST), 0x11111111u);
}

TEST_F(Sha1Test, FinalisedContextRefusesUpdatesAndRepeatsItsDigest) {
  init();
  put(MESSAGE, bytes("abc"));
  update(MESSAGE, 3);
  EXPECT_EQ(result(), 0u);
  EXPECT_EQ(psp_load_u16(CTX + SHA1_CONTEXT_FINALISED), 1u);
  // Finishing byte-swaps the chaining words in place, so the record itself then holds the digest
  // in byte order.
  EXPECT_EQ(hex(CTX), "a9993e364706816aba3e25717850c26c9cd0d89d");  // the record's first 20 bytes
  for (u32 i = 0; i < 64; i += 4) EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_BUFFER + i), 0u) << i;
  const u32 length = psp_load_u32(CTX + SHA1_CONTEXT_LENGTH_LOW);
  EXPECT_EQ(update(MESSAGE, 3), 0x80000021u);
  // The finalised check comes before the length is added, so a refused update leaves the count
  // alone.
  EXPECT_EQ(psp_load_u32(CTX + SHA1_CONTEXT_LENGTH_LOW), length);
  // Written to a new place, so the first digest cannot satisfy the check. The padding is skipped
  // and the stored digest copied again.
  EXPECT_EQ(result(DIGEST + 40), 0u);
  EXPECT_EQ(hex(DIGEST + 40), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(init(), 0u);  // opens it again
  // No update since init, so this is the digest of the empty message.
  EXPECT_EQ(result(), 0u);
  EXPECT_EQ(hex(DIGEST), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(Sha1Test, BlockTransformAdvancesTheChainingWords) {
  // One block of the padded empty message from the FIPS values gives the empty message's digest.
  psp_store_u32(MESSAGE, 0x80000000);
  for (u32 i = 0; i < 5; ++i) psp_store_u32(CTX + 4 * i, FIPS_INITIAL[i]);
  // The block is passed as native words, with no byte swap: sha1_ctx_update and sha1_ctx_result
  // swap before they call this function. The other fifteen words must read as zero, being the
  // padding and a bit length of 0.
  reg(R_A0) = MESSAGE;
  reg(R_A1) = CTX;
  call(ge::sha1_block_transform::address);
  // The empty message's digest da39a3ee... cut into five native words, since the transform leaves
  // the chaining values unswapped.
  const u32 expected[5] = {0xda39a3ee, 0x5e6b4b0d, 0x3255bfef, 0x95601890, 0xafd80709};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u32(CTX + 4 * i), expected[i]) << i;
}

}  // namespace
