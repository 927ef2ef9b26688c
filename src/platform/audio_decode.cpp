// Ogg Vorbis in memory: checked and decoded whole to 16-bit PCM, or kept as
// its pages and decoded while it plays.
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

// The length of the whole Ogg page with a good checksum at `at`, or 0.
size_t PageAt(const uint8_t* data, size_t size, size_t at) {
    if (size - at < 27 || std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0) return 0;
    const size_t segments = data[at + 26];
    if (size - at < 27 + segments) return 0;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += data[at + 27 + i];
    const size_t pageSize = 27 + segments + body;
    if (size - at < pageSize) return 0;
    const auto& crc = CrcTable();
    uint32_t r = 0;
    for (size_t i = 0; i < pageSize; ++i) {
        // The checksum field (bytes 22..25) counts as zero.
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : data[at + i];
        r = (r << 8) ^ crc[((r >> 24) ^ byte) & 0xFF];
    }
    const uint32_t stored = uint32_t(data[at + 22]) | uint32_t(data[at + 23]) << 8 |
                            uint32_t(data[at + 24]) << 16 | uint32_t(data[at + 25]) << 24;
    return r == stored ? pageSize : 0;
}

// Where the run of whole pages from the start of the file ends, or 0 for a
// damaged file. Bytes after the last page are no damage as long as no whole
// page follows among them: a tag (ID3 and the like), padding, or a last page
// cut short. A whole page after a damaged one is damage in the middle, which
// vorbisfile would skip over and play on; such a file is refused. The last
// page need not carry the end-of-stream flag.
size_t WholePagesEnd(const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at < size) {
        const size_t page = PageAt(data, size, at);
        if (page == 0) break;
        at += page;
    }
    if (at == 0) return 0;
    for (size_t p = at + 1; p + 27 <= size; ++p)
        if (data[p] == 'O' && PageAt(data, size, p) != 0) return 0;
    return at;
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

// An open vorbisfile decoder over whole pages in memory. It holds the
// address of its MemoryFile, so it stays where it was made.
struct Decoder {
    MemoryFile file{nullptr, 0, 0};
    OggVorbis_File vf{};
    bool open = false;
    bool failed = false;  // a read met damaged data
    int channels = 0;     // ours: 1 or 2
    int rate = 0;
    int left = 0, right = 0;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (open) ov_clear(&vf);
    }

    bool Open(const uint8_t* data, size_t size) {
        file = MemoryFile{data, size, 0};
        const ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
        if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) < 0) return false;
        open = true;
        // Every link of a chained file must have the first one's format.
        const vorbis_info* first = ov_info(&vf, 0);
        if (first == nullptr || first->channels < 1 || first->rate < kMinRate || first->rate > kMaxRate)
            return false;
        for (long link = 1; link < ov_streams(&vf); ++link) {
            const vorbis_info* vi = ov_info(&vf, int(link));
            if (vi == nullptr || vi->channels != first->channels || vi->rate != first->rate) return false;
        }
        channels = first->channels == 1 ? 1 : 2;
        rate = int(first->rate);
        StereoPick(first->channels, left, right);
        return true;
    }

    // Decodes up to n frames into out; fewer only at the end of the data or
    // where it is damaged (then `failed` is set).
    long Read(int16_t* out, long n) {
        long got = 0;
        while (got < n && !failed) {
            float** pcm = nullptr;
            int link = 0;
            const long r = ov_read_float(&vf, &pcm, int(std::min<long>(n - got, 4096)), &link);
            if (r == 0) break;
            if (r < 0) {
                failed = true;  // a hole or a bad link
                break;
            }
            int16_t* o = out + size_t(got) * channels;
            if (channels == 1) {
                for (long i = 0; i < r; ++i) o[i] = ToPcm16(pcm[0][i]);
            } else {
                const float* l = pcm[left];
                const float* rt = pcm[right];
                for (long i = 0; i < r; ++i) {
                    o[2 * i] = ToPcm16(l[i]);
                    o[2 * i + 1] = ToPcm16(rt[i]);
                }
            }
            got += r;
        }
        return got;
    }

    bool Rewind() {
        failed = false;
        return ov_pcm_seek(&vf, 0) == 0;
    }
};

// Decoded sounds above this size are kept as their file and decoded while
// they play (the tunes); the short effects are decoded whole.
constexpr size_t kStreamAboveBytes = size_t{1} << 20;
// A stream decodes ahead into a window of this many frames, and gives the
// mixer at most kStreamRun of them at once.
constexpr long kStreamWindow = 8192;
constexpr long kStreamRun = 4096;

}  // namespace

struct OggStream {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    Decoder dec;
    std::vector<int16_t> window;  // frames first .. first + count - 1
    uint64_t first = 0;
    long count = 0;
    uint64_t end = 0;  // frames in the sound, lowered where decoding ends early
    int channels = 0;
    int16_t head[2] = {0, 0};  // frame 0, for the interpolation across a loop's seam
};

SoundDataRef LoadOgg(std::vector<uint8_t> bytes, OggKeep keep) {
    const size_t end = WholePagesEnd(bytes.data(), bytes.size());
    if (end == 0) return nullptr;
    bytes.resize(end);
    Decoder dec;
    if (!dec.Open(bytes.data(), bytes.size())) return nullptr;
    auto snd = std::make_shared<SoundData>();
    snd->channels = dec.channels;
    snd->rate = dec.rate;
    const ogg_int64_t total = ov_pcm_total(&dec.vf, -1);
    const bool stream = keep == OggKeep::Stream || (keep == OggKeep::Auto && total > 0 &&
                                                    size_t(total) * dec.channels * 2 > kStreamAboveBytes);
    if (stream) {
        // Something must decode; the rest plays as far as it decodes.
        std::vector<int16_t> probe(size_t(1024) * dec.channels);
        if (total <= 0 || dec.Read(probe.data(), 1024) <= 0) return nullptr;
        snd->frames = long(total);
        snd->ogg = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
        return snd;
    }
    if (total > 0) snd->pcm.reserve(std::min(size_t(total) * snd->channels, kMaxSamples));
    // Without the end-of-stream flag vorbisfile gives the last block whole,
    // past the length the pages state; the sound ends where they say, as a
    // streamed one does.
    const size_t limit = total > 0 ? std::min(size_t(total) * snd->channels, kMaxSamples) : kMaxSamples;
    for (;;) {
        const size_t at = snd->pcm.size();
        const long want = long(std::min<size_t>(4096, (limit - at) / snd->channels));
        if (want == 0) {
            if (total > 0 && at == limit && size_t(total) * snd->channels <= kMaxSamples) break;
            return nullptr;
        }
        snd->pcm.resize(at + size_t(want) * snd->channels);
        const long n = dec.Read(snd->pcm.data() + at, want);
        snd->pcm.resize(at + size_t(n) * snd->channels);
        if (dec.failed) return nullptr;  // damaged data
        if (n == 0) break;
    }
    snd->pcm.shrink_to_fit();
    snd->frames = long(snd->pcm.size() / snd->channels);
    if (snd->frames == 0) return nullptr;
    return snd;
}

SoundDataRef DecodeOggVorbis(const uint8_t* data, size_t size) {
    if (data == nullptr) return nullptr;
    return LoadOgg(std::vector<uint8_t>(data, data + size), OggKeep::Decode);
}

std::shared_ptr<OggStream> OpenStream(const SoundData& snd) {
    if (!snd.ogg) return nullptr;
    auto st = std::make_shared<OggStream>();
    st->bytes = snd.ogg;
    if (!st->dec.Open(st->bytes->data(), st->bytes->size())) return nullptr;
    st->channels = st->dec.channels;
    st->end = uint64_t(snd.frames);
    st->window.resize(size_t(kStreamWindow) * st->channels);
    // The first run is decoded here, on the game thread.
    st->count = st->dec.Read(st->window.data(), kStreamRun);
    if (st->count <= 0) st->end = 0;
    if (st->count > 0) {
        st->head[0] = st->window[0];
        st->head[1] = st->window[size_t(st->channels - 1)];
    }
    return st;
}

const int16_t* StreamFrames(OggStream& st, uint64_t at, long want, long& got) {
    got = 0;
    const int ch = st.channels;
    if (at >= st.end) return nullptr;
    if (at < st.first) {
        // Back to the start (a loop): decode from frame 0 again.
        st.first = 0;
        st.count = 0;
        if (!st.dec.Rewind()) {
            st.end = 0;
            return nullptr;
        }
    }
    if (at > st.first) {
        const long drop = long(std::min<uint64_t>(at - st.first, uint64_t(st.count)));
        std::memmove(st.window.data(), st.window.data() + size_t(drop) * ch,
                     sizeof(int16_t) * size_t(st.count - drop) * ch);
        st.first += uint64_t(drop);
        st.count -= drop;
        while (at > st.first) {  // frames passed over unread
            const long n =
                st.dec.Read(st.window.data(), long(std::min<uint64_t>(at - st.first, kStreamWindow)));
            if (n <= 0) {
                st.end = st.first;
                return nullptr;
            }
            st.first += uint64_t(n);
        }
    }
    want = std::min(want, kStreamRun);
    while (st.count < want && !st.dec.failed) {
        const long n = st.dec.Read(st.window.data() + size_t(st.count) * ch, kStreamWindow - st.count);
        if (n <= 0) break;
        st.count += n;
    }
    if (st.count < want) st.end = std::min(st.end, st.first + uint64_t(st.count));  // the data ends here
    got = long(std::min<uint64_t>(uint64_t(std::min<long>(want, st.count)), st.end - st.first));
    return got > 0 ? st.window.data() : nullptr;
}

const int16_t* StreamHead(const OggStream& st) {
    return st.head;
}

uint64_t StreamEnd(const OggStream& st) {
    return st.end;
}

}  // namespace plat::audio
