#include "oggwrite.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace soundgen {
namespace {

constexpr int kSerial = 0x4b656c6d;  // fixed: the bytes must not depend on the run

bool WritePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == size_t(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const Planar& channels, float quality,
                    const std::string& title) {
    if (channels.empty()) return false;
    const int nch = int(channels.size());
    const long frames = long(channels[0].size());
    for (const auto& c : channels)
        if (long(c.size()) != frames) return false;

    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, nch, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        std::remove(tmp.c_str());
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (!title.empty()) vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "Kelmoria");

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
        ogg_page page;
        while (ogg_stream_flush(&os, &page) != 0) ok = ok && WritePage(f, page);
    }

    const long kChunk = 4096;
    long pos = 0;
    bool eos = false;
    while (!eos) {
        if (pos < frames) {
            const long n = std::min(kChunk, frames - pos);
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (int c = 0; c < nch; ++c) std::memcpy(buf[c], channels[c].data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                ogg_page page;
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    ok = ok && WritePage(f, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // An empty input still ends the stream once the encoder has flushed.
        if (pos >= frames && !eos) {
            ogg_page page;
            while (ogg_stream_flush(&os, &page) != 0) {
                ok = ok && WritePage(f, page);
                if (ogg_page_eos(&page)) eos = true;
            }
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool ReadOggVorbis(const std::string& path, Planar& channels, int& rate) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    vorbis_info* vi = ov_info(&vf, -1);
    if (!vi || vi->channels < 1) {
        ov_clear(&vf);
        return false;
    }
    rate = int(vi->rate);
    channels.assign(vi->channels, {});
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == OV_HOLE) continue;
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        for (int c = 0; c < int(channels.size()); ++c)
            channels[c].insert(channels[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace soundgen
