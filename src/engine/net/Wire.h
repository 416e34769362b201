#pragma once
// The lockstep's messages as bytes: a kind, then fixed little-endian fields; texts carry their
// length in one byte. Reading checks every length, so a short or long message is an error, not a
// read past the end.
#include <cstdint>
#include <string>

#include "engine/net/Transport.h"

namespace engine::net {

enum class MessageKind : uint8_t { Hello = 1, Refuse = 2, Input = 3, Check = 4, Ping = 5, Pong = 6, InputRun = 7 };

class WireWriter {
 public:
  explicit WireWriter(MessageKind kind) { bytes_.push_back(static_cast<uint8_t>(kind)); }
  WireWriter& U8(uint8_t v);
  WireWriter& U16(uint16_t v);
  WireWriter& U32(uint32_t v);
  WireWriter& U64(uint64_t v);
  WireWriter& Text(const std::string& v);      // at most 255 bytes
  WireWriter& LongText(const std::string& v);  // at most 65535 bytes
  WireWriter& Raw(const uint8_t* data, size_t size);
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

class WireReader {
 public:
  explicit WireReader(const Bytes& bytes) : bytes_(bytes) {}
  // The kind byte; false for an empty message.
  bool Kind(MessageKind& out);
  bool U8(uint8_t& v);
  bool U16(uint16_t& v);
  bool U32(uint32_t& v);
  bool U64(uint64_t& v);
  bool Text(std::string& v);
  bool LongText(std::string& v);
  bool Raw(size_t size, const uint8_t*& out);
  // Everything read and nothing left over.
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  bool Take(size_t n, uint64_t& v);
  const Bytes& bytes_;
  size_t at_ = 0;
};

}  // namespace engine::net
