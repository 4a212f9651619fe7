// Streaming zlib decompression (the RFC 1950 wrapper around deflate data, 15 window bits) in steps
// over the caller's buffers, as the library's own inflate takes them: each step reads what it can
// of the input and writes what it can of the output, and says how far it got. One stream is used
// by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The library's results, which the game's code tests by value.
inline constexpr int INFLATE_OK = 0;
inline constexpr int INFLATE_STREAM_END = 1;
inline constexpr int INFLATE_STREAM_ERROR = -2;
inline constexpr int INFLATE_DATA_ERROR = -3;
inline constexpr int INFLATE_MEM_ERROR = -4;
inline constexpr int INFLATE_BUF_ERROR = -5;

struct inflater;

// A new stream, or nullptr when the library is missing or has no memory.
inflater* inflater_open();
// Decompresses from `in` into `out`; `flush` is the library's flush value. `consumed` and
// `produced` receive the bytes read and written by this step.
int inflater_step(inflater* stream, const std::uint8_t* in, std::size_t in_size, std::uint8_t* out,
                  std::size_t out_size, int flush, std::size_t& consumed, std::size_t& produced);
// Starts the stream over, as a new one, keeping its memory.
int inflater_restart(inflater* stream);
// Ends the stream; nullptr is allowed.
void inflater_close(inflater* stream);

}  // namespace platform
