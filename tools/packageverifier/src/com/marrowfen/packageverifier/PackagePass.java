package com.marrowfen.packageverifier;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.security.DigestException;
import java.security.MessageDigest;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * The one pass over the package's bytes, on every core: the 1 MiB chunk digests of the v2 and v3
 * content digest (entries, central directory, end record pointing at the signing block), and each
 * entry's data against the digest the v1 manifest gives it. Both read the same mapped pages, the
 * biggest pieces of work first, so that no core is left alone with one big entry at the end.
 */
final class PackagePass {
    private static final int CHUNKS_PER_TASK = 8;
    private static final int DIGEST = 32;

    private interface Work {
        void run() throws Refused;
    }

    private static final class Task {
        final long cost;
        final Work work;

        Task(long cost, Work work) {
            this.cost = cost;
            this.work = work;
        }
    }

    private PackagePass() {
    }

    /** Checks every signed entry's digest and returns the CHUNKED_SHA256 content digest. */
    static byte[] run(PackageBytes bytes, ZipLayout zip, SigningBlock block, JarSignature v1) throws Refused {
        ByteBuffer endRecord = ByteBuffer.allocate(zip.endRecord.capacity()).order(ByteOrder.LITTLE_ENDIAN);
        endRecord.put(zip.endRecord.duplicate().clear()).putInt(16, (int) block.start).flip();
        long[][] sections = {{0, block.start}, {zip.directoryOffset, zip.endRecordOffset}};
        int chunks = 1;
        for (long[] section : sections) {
            chunks += chunkCount(section[1] - section[0]);
        }
        byte[] chunkDigests = new byte[chunks * DIGEST];

        List<Task> tasks = new ArrayList<>();
        int index = 0;
        for (long[] section : sections) {
            int count = chunkCount(section[1] - section[0]);
            for (int first = 0; first < count; first += CHUNKS_PER_TASK) {
                long start = section[0] + (long) first * PackageBytes.CHUNK;
                long end = Math.min(section[1], start + (long) CHUNKS_PER_TASK * PackageBytes.CHUNK);
                int at = index + first;
                tasks.add(new Task(end - start, () -> digestChunks(bytes, start, end, chunkDigests, at)));
            }
            index += count;
        }
        int last = index;
        tasks.add(new Task(0, () -> digestChunk(endRecord, chunkDigests, last)));
        for (String name : v1.entryDigests.keySet()) {
            ZipEntry entry = zip.entries.get(name);
            tasks.add(new Task(entry.compressedSize + entry.size, () -> Refused.unless(
                    v1.signs(name, EntryContent.sha256(bytes, entry)), name + " is not the data the v1 signature signed")));
        }
        runAll(tasks);

        MessageDigest top = EntryContent.sha256();
        top.update(ByteBuffer.allocate(5).order(ByteOrder.LITTLE_ENDIAN).put((byte) 0x5a).putInt(chunks).flip());
        top.update(chunkDigests);
        return top.digest();
    }

    private static int chunkCount(long length) {
        return (int) ((length + PackageBytes.CHUNK - 1) / PackageBytes.CHUNK);
    }

    private static void digestChunks(PackageBytes bytes, long start, long end, byte[] digests, int firstIndex) throws Refused {
        int index = firstIndex;
        for (long at = start; at < end; at += PackageBytes.CHUNK) {
            int length = (int) Math.min(PackageBytes.CHUNK, end - at);
            MessageDigest digest = chunkDigest(length);
            // A chunk of the central directory may straddle two mappings.
            bytes.feed(at, length, digest::update);
            finish(digest, digests, index++);
        }
    }

    private static void digestChunk(ByteBuffer chunk, byte[] digests, int index) {
        MessageDigest digest = chunkDigest(chunk.remaining());
        digest.update(chunk);
        finish(digest, digests, index);
    }

    /** A chunk's digest is SHA-256 of 0xa5, its length as 32 bits and its bytes. */
    private static MessageDigest chunkDigest(int length) {
        MessageDigest digest = EntryContent.sha256();
        digest.update(ByteBuffer.allocate(5).order(ByteOrder.LITTLE_ENDIAN).put((byte) 0xa5).putInt(length).flip());
        return digest;
    }

    private static void finish(MessageDigest digest, byte[] digests, int index) {
        try {
            digest.digest(digests, index * DIGEST, DIGEST);
        } catch (DigestException e) {
            throw new IllegalStateException("a SHA-256 digest fits 32 bytes", e);
        }
    }

    private static void runAll(List<Task> tasks) throws Refused {
        tasks.sort(Comparator.comparingLong((Task t) -> t.cost).reversed());
        int cores = Math.max(1, Runtime.getRuntime().availableProcessors());
        ExecutorService threads = Executors.newFixedThreadPool(cores, runnable -> {
            Thread thread = new Thread(runnable, "package pass");
            thread.setDaemon(true);
            return thread;
        });
        try {
            List<Future<?>> done = new ArrayList<>();
            for (Task task : tasks) {
                done.add(threads.submit(() -> {
                    task.work.run();
                    return null;
                }));
            }
            for (Future<?> future : done) {
                future.get();
            }
        } catch (ExecutionException e) {
            if (e.getCause() instanceof Refused) {
                throw (Refused) e.getCause();
            }
            throw new IllegalStateException(e.getCause());
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new Refused("the check was interrupted", e);
        } finally {
            threads.shutdownNow();
        }
    }
}
