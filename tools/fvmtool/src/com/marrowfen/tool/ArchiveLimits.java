package com.marrowfen.tool;

/**
 * Bounds that stop an archive from filling the disk: books come from anywhere, so a zip bomb
 * must end in a clear failure instead of an exhausted disk. Tests lower them with system
 * properties; the build never sets them.
 */
final class ArchiveLimits {
    final long maxTotalBytes;
    final int maxEntries;
    /** Highest allowed ratio of unpacked to packed size for an entry larger than ratioFloorBytes. */
    final long maxRatio;
    final long ratioFloorBytes;

    private ArchiveLimits(long maxTotalBytes, int maxEntries, long maxRatio, long ratioFloorBytes) {
        this.maxTotalBytes = maxTotalBytes;
        this.maxEntries = maxEntries;
        this.maxRatio = maxRatio;
        this.ratioFloorBytes = ratioFloorBytes;
    }

    static ArchiveLimits fromSystemProperties() {
        return new ArchiveLimits(
                Long.getLong("fvmtool.maxTotalBytes", 1L << 30),
                Integer.getInteger("fvmtool.maxEntries", 20000),
                Long.getLong("fvmtool.maxRatio", 100),
                Long.getLong("fvmtool.ratioFloorBytes", 1L << 20));
    }

    /** Whether an entry that packed to packedSize may grow to unpackedSize. */
    boolean ratioAllows(long unpackedSize, long packedSize) {
        return unpackedSize <= ratioFloorBytes || unpackedSize / Math.max(packedSize, 1) <= maxRatio;
    }
}
