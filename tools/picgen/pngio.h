// PNG files for the picture tools: written as 8-bit RGB with no time stamp,
// so the same pixels always give the same bytes.
#pragma once
#include <string>

#include "canvas.h"

namespace picgen {

// Writes the image as RGB; throws on failure.
void WritePng(const std::string& path, const Img& img);
// Reads any PNG; pixels with alpha below 128 become kClear. False on failure.
bool ReadPng(const std::string& path, Img& img);

}  // namespace picgen
