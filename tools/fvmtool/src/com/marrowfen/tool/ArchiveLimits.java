package com.marrowfen.tool;

/**
 * Bounds that stop an archive from filling the disk: books come from anywhere, so a zip bomb
 * must end in a clear failure instead of an exhausted disk. Tests lower them with system
 * properties; the build never sets them. A book is also held to what is left of the whole
 * build's allowance, which the desktop program passes in FOLVANE_UNPACK_BUDGET.
 */
final class ArchiveLimits {
    final long maxTotalBytes;
    final int maxEntries;
    /** Highest allowed ratio of unpacked to packed size for an entry larger than ratioFloorBytes. */
    final long maxRatio;
    final long ratioFloorBytes;
    /** Bytes left of the build's allowance; Long.MAX_VALUE when the build sets none. */
    final long buildBudget;

    private ArchiveLimits(long maxTotalBytes, int maxEntries, long maxRatio, long ratioFloorBytes, long buildBudget) {
        this.maxTotalBytes = maxTotalBytes;
        this.maxEntries = maxEntries;
        this.maxRatio = maxRatio;
        this.ratioFloorBytes = ratioFloorBytes;
        this.buildBudget = buildBudget;
    }

    /** The limits of an archive of this system's own, which no build allowance covers. */
    static ArchiveLimits fromSystemProperties() {
        return new ArchiveLimits(
                Long.getLong("fvmtool.maxTotalBytes", 2L << 30),
                Integer.getInteger("fvmtool.maxEntries", 20000),
                Long.getLong("fvmtool.maxRatio", 100),
                Long.getLong("fvmtool.ratioFloorBytes", 1L << 20),
                Long.MAX_VALUE);
    }

    /** The limits of a book: those above, and the build's allowance when the environment sets one. */
    static ArchiveLimits forBook() throws UnpackFailure {
        ArchiveLimits limits = fromSystemProperties();
        String budget = System.getenv("FOLVANE_UNPACK_BUDGET");
        if (budget == null) {
            return limits;
        }
        if (!budget.matches("[0-9]{1,18}")) {
            throw new UnpackFailure(Message.BAD_BUDGET, budget);
        }
        return new ArchiveLimits(limits.maxTotalBytes, limits.maxEntries, limits.maxRatio, limits.ratioFloorBytes, Long.parseLong(budget));
    }

    /** These limits with only `left` bytes of the build's allowance left. */
    ArchiveLimits withBudgetLeft(long left) {
        return new ArchiveLimits(maxTotalBytes, maxEntries, maxRatio, ratioFloorBytes, Math.max(0, left));
    }

    /** Whether an entry that packed to packedSize may grow to unpackedSize. */
    boolean ratioAllows(long unpackedSize, long packedSize) {
        return unpackedSize <= ratioFloorBytes || unpackedSize / Math.max(packedSize, 1) <= maxRatio;
    }

    /** Refuses an entry that takes the total over a bound or expands suspiciously far. */
    void checkSize(String entryName, long size, long packedSize, long total) throws UnpackFailure {
        if (total > maxTotalBytes || total > buildBudget) {
            if (buildBudget < maxTotalBytes) {
                throw new UnpackFailure(Message.OVER_BUDGET, entryName, buildBudget);
            }
            throw new UnpackFailure(Message.OVER_TOTAL, entryName, maxTotalBytes);
        }
        if (!ratioAllows(size, packedSize)) {
            throw new UnpackFailure(Message.EXPANDS_TOO_FAR, entryName, maxRatio);
        }
    }
}
