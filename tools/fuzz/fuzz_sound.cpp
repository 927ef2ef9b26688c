// An Ogg Vorbis file decoded from memory, then mixed for a few frames. Seed
// the corpus with files prefixed by one odd byte to fuzz behind the checksums.
#include <vector>

#include "../../tests/support/reseal.h"
#include "harness.h"
#include "platform/audio.h"
#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    // An input whose first byte is odd has its page checksums made good,
    // so that the damage reaches the Vorbis decoder.
    std::vector<uint8_t> bytes(data, data + size);
    if (size > 0 && (data[0] & 1)) {
        bytes.erase(bytes.begin());
        testsupport::ResealOgg(bytes);
    }
    plat::SoundRef snd = plat::LoadSoundMemory(bytes.data(), bytes.size());
    if (!snd) return 0;
    plat::ChannelRef ch = plat::PlaySound(snd);
    std::vector<int16_t> out(735 * 2);
    for (int i = 0; i < 3; ++i) {
        plat::internal::AudioCommit();
        plat::internal::AudioMix(out.data(), 735);
    }
    plat::StopChannel(ch);
    plat::internal::AudioCommit();
    plat::internal::AudioMix(out.data(), 1);
    return 0;
}
