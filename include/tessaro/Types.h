// The scalar types that every binary contract is written in.
#pragma once

#include <cstddef>
#include <cstdint>

/// Marks what a shared library offers to the outside: the library's exports and a plug-in's entry points.
#define TESSARO_API __attribute__((visibility("default")))

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i32 = std::int32_t;
using i64 = std::int64_t;
using f32 = float;
using f64 = double;

static_assert(sizeof(void*) == 8, "the record layouts assume 64-bit pointers");
