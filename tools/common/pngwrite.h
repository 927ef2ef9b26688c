// PNG writing for the content tools: 8-bit RGB with no time stamp, so the same
// pixels always give the same bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace toolkit {

// Fills one row of 3 * width bytes (R, G, B per pixel) for row y.
using RowFiller = std::function<void(int y, uint8_t* row)>;

// Writes a width x height RGB PNG through a temporary file renamed over
// `path`. False on failure, and then no file is left behind.
bool WriteRgbPng(const std::string& path, int width, int height, const RowFiller& fill);

}  // namespace toolkit
