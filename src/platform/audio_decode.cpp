// Ogg Vorbis decoding: a whole file in memory to 16-bit PCM.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/audio_internal.h"

namespace plat::audio {
namespace {

// The decoded PCM of one sound may not exceed this (a tiny file of silence
// can claim hours of it).
constexpr size_t kMaxSamples = size_t{1} << 27;  // 256 MiB of 16-bit samples
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// Ogg page checksum: CRC-32, polynomial 0x04C11DB7, MSB first, no reflection.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// True when the bytes are nothing but whole Ogg pages with good checksums,
// back to back, and the last one ends its stream. vorbisfile itself plays
// what it can of a cut or damaged file; we want such a file refused.
bool WholeOggPages(const uint8_t* data, size_t size) {
    const auto& crc = CrcTable();
    size_t at = 0;
    bool lastEnds = false;
    while (at < size) {
        if (size - at < 27 || std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0) return false;
        const size_t segments = data[at + 26];
        if (size - at < 27 + segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += data[at + 27 + i];
        const size_t pageSize = 27 + segments + body;
        if (size - at < pageSize) return false;
        uint32_t r = 0;
        for (size_t i = 0; i < pageSize; ++i) {
            // The checksum field (bytes 22..25) counts as zero.
            const uint8_t byte = (i >= 22 && i < 26) ? 0 : data[at + i];
            r = (r << 8) ^ crc[((r >> 24) ^ byte) & 0xFF];
        }
        const uint32_t stored = uint32_t(data[at + 22]) | uint32_t(data[at + 23]) << 8 |
                                uint32_t(data[at + 24]) << 16 | uint32_t(data[at + 25]) << 24;
        if (r != stored) return false;
        lastEnds = (data[at + 5] & 0x04) != 0;
        at += pageSize;
    }
    return size > 0 && lastEnds;
}

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t at;
};

size_t ReadMem(void* dst, size_t size, size_t count, void* src) {
    auto* f = static_cast<MemoryFile*>(src);
    if (size == 0) return 0;
    const size_t n = std::min(count, (f->size - f->at) / size);
    std::memcpy(dst, f->data + f->at, n * size);
    f->at += n * size;
    return n;
}

int SeekMem(void* src, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(src);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = ogg_int64_t(f->at);
    else if (whence == SEEK_END)
        base = ogg_int64_t(f->size);
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(f->size)) return -1;
    f->at = size_t(to);
    return 0;
}

long TellMem(void* src) {
    return long(static_cast<MemoryFile*>(src)->at);
}

// Rounds to the nearest 16-bit value, halves away from zero.
inline int16_t ToPcm16(float x) {
    float v = x * 32768.0f;
    v += v >= 0 ? 0.5f : -0.5f;
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    return int16_t(int(v));
}

// Which decoded channels become our left and right. Vorbis orders a file's
// channels by count: 2 and 4 carry the front pair first, the other layouts
// of 3 or more put the centre between front left and front right.
void StereoPick(int channels, int& left, int& right) {
    left = 0;
    if (channels == 1)
        right = 0;
    else if (channels == 2 || channels == 4)
        right = 1;
    else
        right = 2;
}

}  // namespace

SoundDataRef DecodeOggVorbis(const uint8_t* data, size_t size) {
    if (data == nullptr || !WholeOggPages(data, size)) return nullptr;
    MemoryFile file{data, size, 0};
    const ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) < 0) return nullptr;
    struct Closer {
        OggVorbis_File* vf;
        ~Closer() { ov_clear(vf); }
    } closer{&vf};

    // Every link of a chained file must have the first one's format.
    const vorbis_info* first = ov_info(&vf, 0);
    if (first == nullptr || first->channels < 1 || first->rate < kMinRate || first->rate > kMaxRate)
        return nullptr;
    for (long link = 1; link < ov_streams(&vf); ++link) {
        const vorbis_info* vi = ov_info(&vf, int(link));
        if (vi == nullptr || vi->channels != first->channels || vi->rate != first->rate) return nullptr;
    }

    auto snd = std::make_shared<SoundData>();
    snd->channels = first->channels == 1 ? 1 : 2;
    snd->rate = int(first->rate);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) snd->pcm.reserve(std::min(size_t(total) * snd->channels, kMaxSamples));

    int left = 0, right = 0;
    StereoPick(first->channels, left, right);
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &link);
        if (n == 0) break;
        if (n < 0) return nullptr;  // a hole or a bad link: damaged data
        if (snd->pcm.size() + size_t(n) * snd->channels > kMaxSamples) return nullptr;
        const size_t at = snd->pcm.size();
        snd->pcm.resize(at + size_t(n) * snd->channels);
        int16_t* out = snd->pcm.data() + at;
        if (snd->channels == 1) {
            for (long i = 0; i < n; ++i) out[i] = ToPcm16(pcm[0][i]);
        } else {
            const float* l = pcm[left];
            const float* r = pcm[right];
            for (long i = 0; i < n; ++i) {
                out[2 * i] = ToPcm16(l[i]);
                out[2 * i + 1] = ToPcm16(r[i]);
            }
        }
    }
    snd->frames = long(snd->pcm.size() / snd->channels);
    if (snd->frames == 0) return nullptr;
    return snd;
}

}  // namespace plat::audio
