#pragma once

#include <algorithm>
#include <cctype>
#include <string>

// The first bytes of pictures of a given size: enough for a probe that reads headers, not a decoder.
namespace picture {

inline std::string BigEndian(unsigned long value, int bytes)
{
    std::string text;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        text += static_cast<char>((value >> shift) & 0xff);
    return text;
}

inline std::string LittleEndian(unsigned long value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>((value >> (8 * i)) & 0xff);
    return text;
}

inline std::string Png(unsigned long width, unsigned long height)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13, 4) + "IHDR" + BigEndian(width, 4) + BigEndian(height, 4) +
           std::string("\x08\x06\x00\x00\x00", 5) + "crc!";
}

inline std::string Gif(unsigned long width, unsigned long height)
{
    return "GIF89a" + LittleEndian(width, 2) + LittleEndian(height, 2) + std::string(3, '\0');
}

// With an APP1 segment before the frame header, as cameras write them.
inline std::string Jpeg(unsigned long width, unsigned long height)
{
    const std::string app1 = "Exif" + std::string(200, '\0');
    return std::string("\xff\xd8", 2) + "\xff\xe1" + BigEndian(app1.size() + 2, 2) + app1 + std::string("\xff\xc0", 2) +
           BigEndian(17, 2) + "\x08" + BigEndian(height, 2) + BigEndian(width, 2) + std::string("\x03\x01\x22\x00", 4);
}

inline std::string WebPLossless(unsigned long width, unsigned long height)
{
    const unsigned long bits = (width - 1) | ((height - 1) << 14);
    return "RIFF" + LittleEndian(100, 4) + "WEBPVP8L" + LittleEndian(50, 4) + "\x2f" + LittleEndian(bits, 4) +
           std::string(8, '\0');
}

// A picture whose kind follows the extension of `name` (png, jpg, jpeg, gif, webp, any letter
// case), then "image " and the name; with any other extension, only that text: no picture.
inline std::string ForName(const std::string& name, unsigned long width = 72, unsigned long height = 72)
{
    std::string extension = name.substr(std::min(name.find_last_of('.'), name.size()));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string header;
    if (extension == ".png")
        header = Png(width, height);
    else if (extension == ".jpg" || extension == ".jpeg")
        header = Jpeg(width, height);
    else if (extension == ".gif")
        header = Gif(width, height);
    else if (extension == ".webp")
        header = WebPLossless(width, height);
    return header + "image " + name;
}

}
