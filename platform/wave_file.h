// A RIFF wave file decoded into its sample format and raw interleaved sample bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum class WaveSampleKind { UInt8, Int16, Int32, Float32 };

struct WaveData {
  int SampleRate = 0;
  int Channels = 0;
  WaveSampleKind Kind = WaveSampleKind::Int16;
  std::vector<uint8_t> Samples;   // whole frames only, little-endian as in the file

  int BytesPerFrame() const;
};

// Decodes uncompressed PCM (8, 16 or 32 bits) and 32-bit float wave files, plain or in the
// extensible form. Anything else, or a file whose chunks do not fit, gives nothing.
// A data chunk that claims more bytes than the file holds is cut to what is there.
std::optional<WaveData> DecodeWave(std::span<const uint8_t> file);
