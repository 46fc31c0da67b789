#pragma once

#include <string>

// What a file's first bytes say it is, read without decoding the picture. Image fields name any
// file a page or a project puts there; only pictures that a phone can decode may reach the package.
struct ImageFacts {
    enum class Kind { None, Png, Jpeg, Gif, WebP };
    Kind kind = Kind::None;
    long long width = 0;
    long long height = 0;

    // ".png", ".jpg", ".gif" or ".webp"; empty for no picture.
    std::string Extension() const;
};

// Above this a phone's decoder runs out of memory (a 40-megapixel ARGB picture takes 160 MB).
inline constexpr long long kMostImagePixels = 40'000'000;

// Kind None when the file cannot be read or is not a PNG, JPEG, GIF or WebP picture with a size.
ImageFacts ProbeImage(const std::string& path);
