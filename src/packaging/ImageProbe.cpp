/*
 * Identifies a picture and its size from header bytes alone. ProbeImage reads the first 32 bytes,
 * picks a format by signature and hands over to that format's probe; JPEG goes back to the file
 * because its size has no fixed place. Anything unrecognised, cut short or without a size comes
 * out as the default ImageFacts, Kind None.
 */
#include "packaging/ImageProbe.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {
using Bytes = std::vector<unsigned char>;

unsigned BigEndian16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
unsigned LittleEndian16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long LittleEndian24(const unsigned char* p) { return p[0] | (p[1] << 8) | (static_cast<unsigned long>(p[2]) << 16); }
unsigned long BigEndian32(const unsigned char* p)
{
    return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

bool StartsWith(const Bytes& bytes, std::size_t at, const char* text)
{
    const std::size_t length = std::strlen(text);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, text, length) == 0;
}

// Gives fewer bytes than asked for near the end of the file, so callers check the size before
// indexing. An earlier short read leaves the stream failed, and without clear() the seek would
// fail too.
Bytes ReadAt(std::ifstream& in, std::streamoff offset, std::size_t count)
{
    Bytes bytes(count);
    in.clear();
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

ImageFacts Facts(ImageFacts::Kind kind, long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return {};
    return {kind, width, height};
}

ImageFacts ProbePng(const Bytes& head)
{
    // The signature, then the IHDR chunk that every PNG starts with.
    if (head.size() < 24 || !StartsWith(head, 12, "IHDR"))
        return {};
    // The 8-byte signature, 4-byte chunk length and 4-byte type put the width at 16 and the height
    // at 20.
    return Facts(ImageFacts::Kind::Png, BigEndian32(&head[16]), BigEndian32(&head[20]));
}

ImageFacts ProbeGif(const Bytes& head)
{
    if (head.size() < 10)
        return {};
    return Facts(ImageFacts::Kind::Gif, LittleEndian16(&head[6]), LittleEndian16(&head[8]));
}

// Handles the three WebP layouts. "VP8 " keeps each size in the low 14 bits, the upper two being a
// scale. "VP8L" and "VP8X" store each size less one: bytes 7f 02 00 read as 639, so the width is
// 640.
ImageFacts ProbeWebP(const Bytes& head)
{
    if (StartsWith(head, 12, "VP8 ") && head.size() >= 30 && head[23] == 0x9d && head[24] == 0x01 && head[25] == 0x2a)
        return Facts(ImageFacts::Kind::WebP, LittleEndian16(&head[26]) & 0x3fff, LittleEndian16(&head[28]) & 0x3fff);
    if (StartsWith(head, 12, "VP8L") && head.size() >= 25 && head[20] == 0x2f) {
        const unsigned long bits = head[21] | (head[22] << 8) | (head[23] << 16) | (static_cast<unsigned long>(head[24]) << 24);
        return Facts(ImageFacts::Kind::WebP, (bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
    }
    if (StartsWith(head, 12, "VP8X") && head.size() >= 30)
        return Facts(ImageFacts::Kind::WebP, LittleEndian24(&head[24]) + 1, LittleEndian24(&head[27]) + 1);
    return {};
}

// c4, c8 and cc lie inside the range but do not start a frame header, so they carry no size.
bool IsFrameMarker(unsigned char marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the JPEG's segments to the frame header; EXIF thumbnails may put it far from the start.
ImageFacts ProbeJpeg(std::ifstream& in)
{
    // Skips the two-byte start marker. The limit of 1000 rounds, fill bytes included, bounds the
    // reads on a damaged file.
    std::streamoff at = 2;
    for (int segments = 0; segments < 1000; ++segments) {
        Bytes marker = ReadAt(in, at, 9);
        if (marker.size() < 4 || marker[0] != 0xff)
            return {};
        if (marker[1] == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (IsFrameMarker(marker[1])) {
            if (marker.size() < 9)
                return {};
            // After marker, length and a precision byte, the height comes first, at 5, and the
            // width at 7.
            return Facts(ImageFacts::Kind::Jpeg, BigEndian16(&marker[7]), BigEndian16(&marker[5]));
        }
        // The end of the image, or the start of its scan data, before any frame header means no
        // size can be found.
        if (marker[1] == 0xd9 || marker[1] == 0xda)
            return {};
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next at 20.
        at += 2 + BigEndian16(&marker[2]);
    }
    return {};
}
}

std::string ImageFacts::Extension() const
{
    switch (kind) {
    case Kind::Png: return ".png";
    case Kind::Jpeg: return ".jpg";
    case Kind::Gif: return ".gif";
    case Kind::WebP: return ".webp";
    case Kind::None: break;
    }
    return {};
}

ImageFacts ProbeImage(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const Bytes head = ReadAt(in, 0, 32);
    if (StartsWith(head, 0, "\x89PNG\r\n\x1a\n"))
        return ProbePng(head);
    if (StartsWith(head, 0, "GIF87a") || StartsWith(head, 0, "GIF89a"))
        return ProbeGif(head);
    if (StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "WEBP"))
        return ProbeWebP(head);
    if (head.size() >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff)
        return ProbeJpeg(in);
    return {};
}
