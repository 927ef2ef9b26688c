// Makes the checksums of a damaged Ogg or PNG file good again, so that the
// damage reaches the decoder behind the checksum test instead of being
// refused by it. Only whole pages or chunks are touched.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

// Every whole Ogg page from the start (CRC-32, polynomial 0x04C11DB7, MSB
// first, over the page with its checksum field as zero).
inline void ResealOgg(std::vector<uint8_t>& b) {
    size_t at = 0;
    while (b.size() - at >= 27 && std::memcmp(&b[at], "OggS", 4) == 0) {
        size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        size_t page = 27 + segments + body;
        if (b.size() - at < page) return;
        std::fill(&b[at + 22], &b[at + 26], 0);
        uint32_t r = 0;
        for (size_t i = 0; i < page; ++i) {
            r ^= uint32_t(b[at + i]) << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        }
        for (int k = 0; k < 4; ++k) b[at + 22 + k] = uint8_t(r >> (8 * k));
        at += page;
    }
}

// Every whole PNG chunk after the 8-byte signature (zlib's CRC-32 over the
// chunk's type and data, stored big-endian).
inline void ResealPng(std::vector<uint8_t>& b) {
    size_t at = 8;
    while (b.size() >= at + 12) {
        uint32_t len =
            uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
        if (len > b.size() - at - 12) return;
        uLong crc = crc32(0, &b[at + 4], uInt(len + 4));
        for (int k = 0; k < 4; ++k) b[at + 8 + len + k] = uint8_t(crc >> (24 - 8 * k));
        at += 12 + len;
    }
}

}  // namespace testsupport
