package com.marrowfen.packagesigner;

import com.android.apksig.ApkSignerEngine;
import com.android.apksig.internal.zip.CentralDirectoryRecord;
import com.android.apksig.internal.zip.LocalFileRecord;
import com.android.apksig.util.DataSource;

import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * Hands the signing engine each entry's uncompressed data for its v1 digest, one entry per core at
 * a time: the digests are most of a big package's signing. The engine itself is not thread-safe,
 * so it is asked for the requests here, in order; each request is then fed and finished by one thread.
 */
final class EntryDigests {
    private EntryDigests() {
    }

    private static final class Pending {
        final CentralDirectoryRecord record;
        final ApkSignerEngine.InspectJarEntryRequest request;

        Pending(CentralDirectoryRecord record, ApkSignerEngine.InspectJarEntryRequest request) {
            this.record = record;
            this.request = request;
        }
    }

    static void feed(ApkSignerEngine engine, DataSource apk, List<CentralDirectoryRecord> records, long centralDirectoryOffset)
            throws Exception {
        List<Pending> pending = new ArrayList<>();
        for (CentralDirectoryRecord record : records) {
            ApkSignerEngine.InspectJarEntryRequest request = engine.outputJarEntry(record.getName());
            if (request != null) {
                pending.add(new Pending(record, request));
            }
        }
        // The largest first, so that no core is left with one big entry at the end.
        pending.sort(Comparator.comparingLong((Pending p) -> p.record.getUncompressedSize()).reversed());
        int cores = Math.max(1, Runtime.getRuntime().availableProcessors());
        ExecutorService threads = Executors.newFixedThreadPool(cores, runnable -> {
            Thread thread = new Thread(runnable, "entry digests");
            thread.setDaemon(true);
            return thread;
        });
        try {
            List<Future<?>> done = new ArrayList<>();
            for (Pending entry : pending) {
                done.add(threads.submit(() -> {
                    LocalFileRecord.outputUncompressedData(apk, entry.record, centralDirectoryOffset, entry.request.getDataSink());
                    entry.request.done();
                    return null;
                }));
            }
            for (Future<?> future : done) {
                try {
                    future.get();
                } catch (ExecutionException e) {
                    throw e.getCause() instanceof Exception ? (Exception) e.getCause() : e;
                }
            }
        } finally {
            threads.shutdownNow();
        }
    }
}
