/*
 * Turns message fields into bytes and back. The writer appends to one buffer and returns itself
 * for chaining, with the wider integers built from the narrower ones, low part first. The reader
 * moves a position through the message and returns false when too few bytes remain, so callers
 * must read fields in the order they were written.
 */
#include "engine/net/Wire.h"

namespace engine::net {

WireWriter& WireWriter::U8(uint8_t v) {
  bytes_.push_back(v);
  return *this;
}
// Low byte first: 0x1234 goes out as 34 12.
WireWriter& WireWriter::U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
WireWriter& WireWriter::U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
WireWriter& WireWriter::U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
WireWriter& WireWriter::Text(const std::string& v) {
  // A longer text is cut to what the length byte can state, not refused.
  const size_t n = v.size() < 255 ? v.size() : 255;
  U8(static_cast<uint8_t>(n));
  return Raw(reinterpret_cast<const uint8_t*>(v.data()), n);
}
WireWriter& WireWriter::LongText(const std::string& v) {
  const size_t n = v.size() < 65535 ? v.size() : 65535;
  U16(static_cast<uint16_t>(n));
  return Raw(reinterpret_cast<const uint8_t*>(v.data()), n);
}
WireWriter& WireWriter::Raw(const uint8_t* data, size_t size) {
  bytes_.insert(bytes_.end(), data, data + size);
  return *this;
}

bool WireReader::Take(size_t n, uint64_t& v) {
  // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + n might overflow.
  if (bytes_.size() - at_ < n) return false;
  v = 0;
  // Widened before shifting, since the eighth byte moves by 56 bits. Bytes 34 12 give 0x34 |
  // 0x1200 = 0x1234.
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
  at_ += n;
  return true;
}

bool WireReader::Kind(MessageKind& out) {
  uint8_t k = 0;
  if (!U8(k)) return false;
  // Any byte value is accepted here; the caller must handle unknown kinds.
  out = static_cast<MessageKind>(k);
  return true;
}
bool WireReader::U8(uint8_t& v) {
  uint64_t x;
  if (!Take(1, x)) return false;
  v = static_cast<uint8_t>(x);
  return true;
}
bool WireReader::U16(uint16_t& v) {
  uint64_t x;
  if (!Take(2, x)) return false;
  v = static_cast<uint16_t>(x);
  return true;
}
bool WireReader::U32(uint32_t& v) {
  uint64_t x;
  if (!Take(4, x)) return false;
  v = static_cast<uint32_t>(x);
  return true;
}
bool WireReader::U64(uint64_t& v) { return Take(8, v); }
bool WireReader::Text(std::string& v) {
  uint8_t n = 0;
  const uint8_t* data = nullptr;
  if (!U8(n) || !Raw(n, data)) return false;
  v.assign(reinterpret_cast<const char*>(data), n);
  return true;
}
bool WireReader::LongText(std::string& v) {
  uint16_t n = 0;
  const uint8_t* data = nullptr;
  if (!U16(n) || !Raw(n, data)) return false;
  v.assign(reinterpret_cast<const char*>(data), n);
  return true;
}
// Hands out a pointer into the message itself, valid only while those bytes live unchanged;
// callers copy what they keep.
bool WireReader::Raw(size_t size, const uint8_t*& out) {
  if (bytes_.size() - at_ < size) return false;
  out = bytes_.data() + at_;
  at_ += size;
  return true;
}

}  // namespace engine::net
