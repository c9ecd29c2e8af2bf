// Wave decoding, and the real player on whatever audio the machine has (often none).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/play_sound.h"
#include "platform/wave_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low 16 bits of v, least significant byte first, the order the wave header's fields
// are read in; any higher bits are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Low half and then high half, so 0x00112233 is written as the bytes 33 22 11 00.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so tag must hold at least four.
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

// Describes the wave MakeWave builds. The defaults give 441 mono 16-bit samples, which is 882
// bytes of data.
struct WaveShape {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint16_t extensibleFormat = 0;    // when set, written in the extensible form
  uint32_t samples = 441;           // bytes of sample data = samples * channels * bits / 8
  bool extraChunkBeforeData = false;
  int64_t dataSizeSlack = 0;        // added to the data chunk's size field
};

// Builds the format chunk and the samples first, so that their sizes are known when the chunk
// headers are written. The RIFF size is filled in last, once the whole length is known.
Bytes MakeWave(const WaveShape& s) {
  Bytes fmt;
  Put16(fmt, s.extensibleFormat ? 0xFFFE : s.format);
  Put16(fmt, s.channels);
  Put32(fmt, s.rate);
  // Byte rate and block align. For 8-bit stereo at 22050 these are 44100 bytes per second and 2
  // bytes per frame.
  Put32(fmt, s.rate * s.channels * s.bits / 8);
  Put16(fmt, uint16_t(s.channels * s.bits / 8));
  Put16(fmt, s.bits);
  if (s.extensibleFormat) {
    // Twenty-two more bytes follow: the valid bits, a zero channel mask, extensibleFormat, and
    // then the fixed bytes after it.
    Put16(fmt, 22);
    Put16(fmt, s.bits);
    Put32(fmt, 0);
    Put16(fmt, s.extensibleFormat);
    const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                              0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), rest, rest + 14);
  }
  Bytes data;
  const uint32_t bytesPerSample = s.bits / 8;
  // Each channel's sample is half of a full-scale sine, cast to int32 and written as its low
  // bytePerSample bytes, least significant first.
  for (uint32_t i = 0; i < s.samples * s.channels; ++i) {
    const double v = 0.5 * std::sin(i * 0.2);
    const auto q = uint32_t(int32_t(v * (bytesPerSample == 1 ? 127 : 32767)));
    for (uint32_t k = 0; k < bytesPerSample; ++k) data.push_back(uint8_t(q >> (8 * k)));
  }
  Bytes w;
  PutTag(w, "RIFF");
  Put32(w, 0);   // patched below
  PutTag(w, "WAVE");
  PutTag(w, "fmt ");
  Put32(w, uint32_t(fmt.size()));
  w.insert(w.end(), fmt.begin(), fmt.end());
  if (s.extraChunkBeforeData) {
    PutTag(w, "LIST");
    Put32(w, 3);   // odd: one pad byte follows
    w.insert(w.end(), {'a', 'b', 'c', 0});
  }
  PutTag(w, "data");
  // A positive slack declares more data than the file holds. This checks that the decoder cuts the
  // declared size to what is there.
  Put32(w, uint32_t(int64_t(data.size()) + s.dataSizeSlack));
  w.insert(w.end(), data.begin(), data.end());
  // The RIFF size counts everything after the tag and the size field themselves.
  const uint32_t riff = uint32_t(w.size() - 8);
  std::memcpy(w.data() + 4, &riff, 4);
  return w;
}

TEST(WaveFile, DecodesPlayableFormatsAndRefusesTheRest) {
  struct Case {
    const char* what;
    WaveShape shape;
    bool ok;
    WaveSampleKind kind;
    size_t sampleBytes;
  };
  // Sample bytes are samples × channels × bits / 8. For example, extensible float is 441 × 1 × 4 =
  // 1764.
  const Case cases[] = {
      {"16-bit mono", {}, true, WaveSampleKind::Int16, 882},
      {"8-bit stereo", {.channels = 2, .bits = 8}, true, WaveSampleKind::UInt8, 882},
      {"extensible float", {.bits = 32, .extensibleFormat = 3}, true, WaveSampleKind::Float32, 1764},
      {"a chunk with padding before the data", {.extraChunkBeforeData = true}, true,
       WaveSampleKind::Int16, 882},
      {"data size beyond the end is cut to whole frames", {.dataSizeSlack = 1000}, true,
       WaveSampleKind::Int16, 882},
      {"odd data size drops the partial frame", {.dataSizeSlack = -1}, true, WaveSampleKind::Int16,
       880},
      {"compressed (ADPCM)", {.format = 2, .bits = 4}, false, {}, 0},
      {"24-bit", {.bits = 24}, false, {}, 0},
      {"no channels", {.channels = 0}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes w = MakeWave(c.shape);
    // A negative slack also cuts that many bytes off the end, so the declared size matches the
    // file. With -1, 881 bytes are left, and the decoder keeps only 880 bytes of whole frames.
    if (c.shape.dataSizeSlack < 0) w.resize(w.size() + size_t(c.shape.dataSizeSlack));
    const auto wave = DecodeWave(w);
    ASSERT_EQ(wave.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(wave->Kind, c.kind);
    EXPECT_EQ(wave->Channels, c.shape.channels);
    EXPECT_EQ(wave->SampleRate, int(c.shape.rate));
    EXPECT_EQ(wave->Samples.size(), c.sampleBytes);
  }
}

TEST(WaveFile, DamagedFilesGiveNothing) {
  const Bytes good = MakeWave({});
  EXPECT_FALSE(DecodeWave(Bytes{}));
  // The format chunk's body starts at byte 20 and ends at byte 36, so a cut at 30 falls inside it.
  EXPECT_FALSE(DecodeWave(Bytes(good.begin(), good.begin() + 30)));   // inside the format chunk
  Bytes notWave = good;
  // Byte 8 is the form type, right after the RIFF tag and its size.
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  EXPECT_FALSE(DecodeWave(notWave));
  Bytes hugeChunk = good;
  // The format chunk's size field starts at byte 16, after 12 bytes of RIFF header and its own
  // 4-byte tag.
  std::memset(hugeChunk.data() + 16, 0xFF, 4);   // the format chunk's size
  EXPECT_FALSE(DecodeWave(hugeChunk));
}

// Without an audio device nothing is heard, but every request is handled and nothing hangs.
TEST(ThreadedWavePlayer, PlaysFilesWithoutErrorAndShutsDownCleanly) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/";
  // 2205 samples at 22050 per second is a tenth of a second of sound.
  const Bytes wave = MakeWave({.samples = 2205});
  std::ofstream(folder + "beep.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
  std::ofstream(folder + "junk.wav") << "not a wave file";

  ThreadedWavePlayer player;
  player.Preload(folder + "beep.wav");
  for (const char* name : {"beep.wav", "beep.wav", "missing.wav", "junk.wav", "beep.wav"})
    player.PlaySoundFile(folder + name);
  player.Sync();
  // All five requests count as handled, but at most three can start: one file is missing and one
  // is not a wave.
  EXPECT_EQ(player.Handled(), 5);
  EXPECT_LE(player.Started(), 3);
  player.PlaySoundFile(folder + "beep.wav");   // still playing when the player goes
}

}  // namespace
