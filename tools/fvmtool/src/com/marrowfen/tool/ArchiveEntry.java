package com.marrowfen.tool;

/** One entry of a ZIP archive: its decoded name and where and how its data is stored. */
record ArchiveEntry(String name, int method, long crc, long compressedSize, long size, long dataOffset) {
    boolean isFolder() {
        return name.endsWith("/");
    }
}
