/*
 * Walks the RIFF chunks after the 12-byte header, reading the format chunk into a WaveData and
 * then copying the data chunk's bytes as whole frames. The first data chunk ends the walk and must
 * follow a format chunk; other chunks are skipped by their declared size.
 */
#include "platform/wave_file.h"

#include <cstring>

namespace {

// These reads check no bounds: callers ensure four bytes (two for Le16) exist from at.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

// The sample kind of a format chunk, or nothing when it is not one we can play.
std::optional<WaveSampleKind> KindOf(std::span<const uint8_t> fmt) {
  // Sixteen bytes hold the fields read here: format at 0, channels at 2, rate at 4, bits per
  // sample at 14; the extensible form needs 40 to reach its sub-format at 24.
  if (fmt.size() < 16) return std::nullopt;
  uint16_t format = Le16(fmt, 0);
  const uint16_t bits = Le16(fmt, 14);
  if (format == FormatExtensible) {
    if (fmt.size() < 40) return std::nullopt;
    format = Le16(fmt, 24);   // first two bytes of the sub-format identifier
  }
  // Only 8, 16 and 32-bit PCM and 32-bit float are accepted; 24-bit PCM, for instance, gives
  // nothing.
  if (format == FormatPcm) {
    if (bits == 8) return WaveSampleKind::UInt8;
    if (bits == 16) return WaveSampleKind::Int16;
    if (bits == 32) return WaveSampleKind::Int32;
  }
  if (format == FormatFloat && bits == 32) return WaveSampleKind::Float32;
  return std::nullopt;
}

}  // namespace

int WaveData::BytesPerFrame() const {
  // Frame size is sample bytes times channels: 16-bit stereo gives 4, 8-bit mono 1.
  const int bytes = Kind == WaveSampleKind::UInt8 ? 1 : Kind == WaveSampleKind::Int16 ? 2 : 4;
  return bytes * Channels;
}

std::optional<WaveData> DecodeWave(std::span<const uint8_t> file) {
  if (file.size() < 12 || !Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) return std::nullopt;
  std::optional<WaveData> wave;
  // A full 8-byte chunk header is needed to go on; a file ending before any data chunk gives
  // nothing.
  for (size_t at = 12; at + 8 <= file.size();) {
    const size_t size = Le32(file, at + 4);
    const size_t body = at + 8;
    const size_t available = file.size() - body;
    if (Tag(file, at, "fmt ")) {
      // A format chunk must fit entirely, whereas a data chunk is only cut.
      if (size > available) return std::nullopt;
      const auto fmt = file.subspan(body, size);
      const auto kind = KindOf(fmt);
      if (!kind) return std::nullopt;
      wave.emplace();
      wave->Kind = *kind;
      wave->Channels = Le16(fmt, 2);
      // The top bit is masked so the rate stays a non-negative int before the range check.
      wave->SampleRate = int(Le32(fmt, 4) & 0x7FFFFFFF);
      if (wave->Channels < 1 || wave->Channels > 8 || wave->SampleRate < 1000 ||
          wave->SampleRate > 384000)
        return std::nullopt;
    } else if (Tag(file, at, "data")) {
      if (!wave) return std::nullopt;   // the format must come first
      size_t bytes = size < available ? size : available;
      // A trailing partial frame is dropped: 1001 bytes of 16-bit stereo keep 1000.
      bytes -= bytes % size_t(wave->BytesPerFrame());
      wave->Samples.assign(file.begin() + body, file.begin() + body + bytes);
      return wave;
    }
    if (size > available) return std::nullopt;
    // A chunk of odd size 5 is followed by a pad byte, so the next header starts 14 bytes after
    // this one's.
    at = body + size + (size & 1);   // chunks are padded to an even length
  }
  return std::nullopt;
}
