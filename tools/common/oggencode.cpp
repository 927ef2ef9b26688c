/*
 * Feeds planar samples through libvorbis and packs the resulting packets into Ogg pages, which go
 * to the sink as they come out. The three header packets go first, then the audio in chunks, then
 * a zero-length write that makes the encoder finish. A failing sink clears ok, which ends the
 * loops, and control still reaches the clean-up at the end. The in-memory form runs the same code
 * with a sink that appends to a vector.
 */
#include "oggencode.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace toolkit {
namespace {

constexpr int kSerial = 0x4b656c6d;  // fixed: the bytes must not depend on the run

bool PutPage(const OggSink& sink, const ogg_page& page) {
    return sink(page.header, size_t(page.header_len)) && sink(page.body, size_t(page.body_len));
}

}  // namespace

bool EncodeOggVorbis(const Planar& channels, int rate, float quality, const std::vector<VorbisTag>& tags,
                     const OggSink& sink) {
    if (channels.empty()) return false;
    const int nch = int(channels.size());
    const long frames = long(channels[0].size());
    // Unequal lengths are refused here because the copy below reads the same range from every
    // channel.
    for (const auto& c : channels)
        if (long(c.size()) != frames) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    // On refusal only vi has been set up, so nothing else needs clearing.
    if (vorbis_encode_init_vbr(&vi, nch, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const VorbisTag& t : tags) vorbis_comment_add_tag(&vc, t.name.c_str(), t.value.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    bool ok = true;
    {
        ogg_packet header, headerComm, headerCode;
        vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &headerComm);
        ogg_stream_packetin(&os, &headerCode);
        // Flushing forces the headers out even when they do not fill a page, so audio starts on a
        // fresh one.
        ogg_page page;
        while (ok && ogg_stream_flush(&os, &page) != 0) ok = PutPage(sink, page);
    }

    const long kChunk = 4096;
    long pos = 0;
    bool eos = false;
    while (ok && !eos) {
        if (pos < frames) {
            // 10000 frames go in as 4096, 4096 and 1808; the next pass then writes 0 to mark the
            // end.
            const long n = std::min(kChunk, frames - pos);
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (int c = 0; c < nch; ++c) std::memcpy(buf[c], channels[c].data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (ok && vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                ogg_page page;
                while (ok && !eos && ogg_stream_pageout(&os, &page) != 0) {
                    ok = PutPage(sink, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // An empty input still ends the stream once the encoder has flushed.
        if (ok && pos >= frames && !eos) {
            ogg_page page;
            while (ok && ogg_stream_flush(&os, &page) != 0) {
                ok = PutPage(sink, page);
                if (ogg_page_eos(&page)) eos = true;
            }
        }
    }

    // The info goes last because the encoder state still refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok;
}

std::vector<uint8_t> EncodeOggVorbis(const Planar& channels, int rate, float quality,
                                     const std::vector<VorbisTag>& tags) {
    std::vector<uint8_t> out;
    auto append = [&out](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };
    // Drops pages already collected, so a failure part-way cannot look like a short stream.
    if (!EncodeOggVorbis(channels, rate, quality, tags, append)) out.clear();
    return out;
}

}  // namespace toolkit
