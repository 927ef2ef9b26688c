/*
 * Moves planar float audio to and from Ogg Vorbis files. Writing streams the encoder's output into
 * a temporary file that takes the final name only once it is complete; reading gathers decoded
 * blocks until the stream ends.
 */
#include "oggwrite.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <filesystem>

namespace soundgen {

bool WriteOggVorbis(const std::string& path, const Planar& channels, float quality,
                    const std::string& title) {
    std::vector<toolkit::VorbisTag> tags;
    if (!title.empty()) tags.push_back({"TITLE", title});
    tags.push_back({"ARTIST", "Kelmoria"});

    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = toolkit::EncodeOggVorbis(channels, kRate, quality, tags, [f](const uint8_t* data, size_t size) {
        return std::fwrite(data, 1, size, f) == size;
    });
    // fclose comes first in the expression so that the file is closed even after a failed encode.
    // Its result counts because buffered data may fail to reach the disk only at this point.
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
        // A hole is a gap in the data, after which decoding can go on; other negative results end
        // the read.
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
