// Big-endian reading and writing for the binary palette formats, and the
// UTF-16 names they hold. A reader never reads past its bytes: a read that
// would says so and leaves the reader failed, so a truncated file is found
// once, at the end, rather than at every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint16_t U16();
  std::uint32_t U32();
  float F32();
  std::string_view Take(std::size_t count);  // empty and failed when fewer are left
  void Skip(std::size_t count) { Take(count); }

  bool Failed() const { return failed_; }
  std::size_t Left() const { return bytes_.size() - at_; }
  std::size_t Position() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

void PutU16(std::string& out, std::uint16_t value);
void PutU32(std::string& out, std::uint32_t value);
void PutF32(std::string& out, float value);

// UTF-8 to UTF-16BE code units, two bytes each, without a terminating NUL;
// the text is taken as valid UTF-8 (names are cleaned before they get here).
std::string Utf16BeOf(std::string_view utf8);
// A code point (a scalar value) appended as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t code);
// UTF-16BE to UTF-8. None for an odd byte count or an unpaired surrogate.
std::optional<std::string> Utf8OfUtf16Be(std::string_view bytes);

}  // namespace quorvel
