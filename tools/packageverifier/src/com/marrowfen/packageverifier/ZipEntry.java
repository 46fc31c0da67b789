package com.marrowfen.packageverifier;

/** One entry as the central directory names it, with where its data lies. */
final class ZipEntry {
    static final int STORED = 0;
    static final int DEFLATED = 8;

    final String name;
    final int method;
    final long crc;
    final long compressedSize;
    final long size;
    final long headerOffset;
    /** Set once the local header was read: where the data starts, and where the entry's record ends. */
    long dataOffset;
    long end;

    ZipEntry(String name, int method, long crc, long compressedSize, long size, long headerOffset) {
        this.name = name;
        this.method = method;
        this.crc = crc;
        this.compressedSize = compressedSize;
        this.size = size;
        this.headerOffset = headerOffset;
    }

    boolean isDirectory() {
        return name.endsWith("/");
    }
}
