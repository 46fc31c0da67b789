package com.marrowfen.apkbuilder;

import java.io.Closeable;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.zip.ZipEntry;

import org.apache.commons.compress.archivers.zip.ParallelScatterZipCreator;
import org.apache.commons.compress.archivers.zip.ResourceAlignmentExtraField;
import org.apache.commons.compress.archivers.zip.ZipArchiveEntry;
import org.apache.commons.compress.archivers.zip.Zip64Mode;
import org.apache.commons.compress.archivers.zip.ZipArchiveOutputStream;
import org.apache.commons.compress.archivers.zip.ZipFile;
import org.apache.commons.compress.parallel.FileBasedScatterGatherBackingStore;
import org.apache.commons.compress.utils.IOUtils;

/**
 * Writes an unsigned package from an archive, single files and folders. Nothing already
 * compressed is compressed again: an archive's entries and the deflated streams of the book files
 * the unpack tool indexed are copied as they are; pictures, sound and the resource table are
 * stored (see PackagingRules), aligned to 4 bytes as zipalign would; only new content is deflated,
 * on every core, into scratch files beside the package that go when it is done (see ScratchFiles
 * for those a killed builder leaves). Two inputs giving
 * one entry name are an error, as with the SDK's builder.
 */
final class PackageAssembler implements Closeable {
    /** Deflate level for new content: level 9 costs several times the time for well under 1 % of size. */
    static final int DEFLATE_LEVEL = 6;
    private static final int ALIGNMENT = 4;
    private static final int COPY_BUFFER = 1 << 16;
    /** A fixed time, so that one input gives one package. */
    private static final long ENTRY_TIME = 1230768000000L;  // 2009-01-01

    private final Path output;
    private final ZipArchiveOutputStream out;
    private final BookSources sources;
    private final ExecutorService threads;
    private final ParallelScatterZipCreator deflating;
    private final Map<String, String> origins = new HashMap<String, String>();
    private final List<Path> scratch = Collections.synchronizedList(new ArrayList<Path>());
    private boolean finished;

    PackageAssembler(Path output, BookSources sources) throws IOException {
        this.output = output.toAbsolutePath();
        this.sources = sources;
        Files.deleteIfExists(this.output);
        this.out = new ZipArchiveOutputStream(this.output.toFile());
        // Android reads no ZIP64 package; without this an entry written before its size is known
        // would carry a ZIP64 field in its local header.
        this.out.setUseZip64(Zip64Mode.Never);
        this.threads = Executors.newFixedThreadPool(Math.max(1, Runtime.getRuntime().availableProcessors()));
        this.deflating = new ParallelScatterZipCreator(threads, () -> {
            Path file = ScratchFiles.create(this.output);
            scratch.add(file);
            return new FileBasedScatterGatherBackingStore(file.toFile());
        }, DEFLATE_LEVEL);
    }

    /** Every entry of the archive but folders and META-INF/, as the archive holds it. */
    void addArchive(Path archive) throws IOException, DuplicateEntryException {
        try (ZipFile zip = new ZipFile(archive.toFile())) {
            for (Enumeration<ZipArchiveEntry> entries = zip.getEntriesInPhysicalOrder(); entries.hasMoreElements();) {
                ZipArchiveEntry entry = entries.nextElement();
                if (entry.isDirectory() || entry.getName().startsWith("META-INF/")) {
                    continue;
                }
                claim(entry.getName(), archive.toString());
                if (entry.getMethod() != ZipEntry.STORED && PackagingRules.isStored(entry.getName())) {
                    try (InputStream data = zip.getInputStream(entry)) {
                        writeStored(entry.getName(), data);
                    }
                    continue;
                }
                ZipArchiveEntry copy = newEntry(entry.getName(), entry.getMethod());
                copy.setCrc(entry.getCrc());
                copy.setSize(entry.getSize());
                copy.setCompressedSize(entry.getCompressedSize());
                try (InputStream raw = zip.getRawInputStream(entry)) {
                    out.addRawArchiveEntry(copy, raw);
                }
            }
        }
    }

    /** A file under the name given, deflated here unless PackagingRules stores it. */
    void addFile(Path file, String name) throws IOException, DuplicateEntryException {
        claim(name, file.toString());
        if (PackagingRules.isStored(name)) {
            try (InputStream data = Files.newInputStream(file)) {
                writeStored(name, data);
            }
            return;
        }
        deflate(name, () -> Files.newInputStream(file));
    }

    /**
     * A book file that the unpack tool indexed instead of writing, with the entry it would have
     * had as a file: a deflated stream the package keeps deflated is copied as the book holds it;
     * otherwise its content is stored or deflated as a file's would be.
     */
    private void addIndexed(BookSources.Stream stream, String name, Path path) throws IOException, DuplicateEntryException {
        claim(name, path + " (" + stream.book + ")");
        if (PackagingRules.isStored(name)) {
            try (InputStream data = BookSources.content(stream)) {
                writeStored(name, data);
            }
        } else if (stream.method == ZipEntry.DEFLATED) {
            ZipArchiveEntry entry = newEntry(name, ZipEntry.DEFLATED);
            entry.setCrc(stream.crc);
            entry.setSize(stream.size);
            entry.setCompressedSize(stream.compressedSize);
            try (InputStream raw = BookSources.open(stream)) {
                out.addRawArchiveEntry(entry, raw);
            }
        } else {
            deflate(name, () -> BookSources.content(stream));
        }
    }

    /** Content to open when its turn to be deflated comes. */
    private interface Content {
        InputStream open() throws IOException;
    }

    private void deflate(String name, Content content) {
        deflating.addArchiveEntry(newEntry(name, ZipEntry.DEFLATED), () -> {
            try {
                return content.open();
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        });
    }

    /** The folder's files, and the book files indexed in it, that PackagingRules takes, named by their path below it, in name order. */
    void addFolder(Path folder) throws IOException, DuplicateEntryException {
        addChildren(folder, "");
    }

    private void addChildren(Path folder, String prefix) throws IOException, DuplicateEntryException {
        List<Path> children = new ArrayList<Path>();
        Set<String> present = new HashSet<String>();
        try (DirectoryStream<Path> listing = Files.newDirectoryStream(folder)) {
            for (Path child : listing) {
                children.add(child);
                present.add(child.getFileName().toString());
            }
        }
        // A file written where an indexed one would be replaced it, as it would have replaced it on disk.
        Map<String, BookSources.Stream> indexed = new HashMap<String, BookSources.Stream>(sources.filesIn(folder));
        indexed.keySet().removeAll(present);
        for (String name : indexed.keySet()) {
            children.add(folder.resolve(name));
        }
        Collections.sort(children);
        for (Path child : children) {
            String name = child.getFileName().toString();
            BookSources.Stream stream = indexed.get(name);
            if (stream != null) {
                if (PackagingRules.takesFile(name)) {
                    addIndexed(stream, prefix + name, child);
                }
            } else if (Files.isDirectory(child)) {
                if (PackagingRules.takesFolder(name)) {
                    addChildren(child, prefix + name + "/");
                }
            } else if (PackagingRules.takesFile(name)) {
                addFile(child, prefix + name);
            }
        }
    }

    /** Writes the deflated entries and the central directory. */
    void finish() throws IOException {
        try {
            deflating.writeTo(out);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IOException("interrupted while compressing", e);
        } catch (ExecutionException e) {
            Throwable cause = e.getCause() instanceof UncheckedIOException ? e.getCause().getCause() : e.getCause();
            throw cause instanceof IOException ? (IOException) cause : new IOException(cause);
        }
        out.finish();
        finished = true;
    }

    @Override
    public void close() throws IOException {
        threads.shutdownNow();
        try {
            out.close();
        } finally {
            synchronized (scratch) {
                for (Path file : scratch) {
                    Files.deleteIfExists(file);
                }
            }
            if (!finished) {
                Files.deleteIfExists(output);
            }
        }
    }

    /** An entry stored as it is; the header gets its size and CRC once the data is written. */
    private void writeStored(String name, InputStream data) throws IOException {
        out.putArchiveEntry(newEntry(name, ZipEntry.STORED));
        IOUtils.copy(data, out, COPY_BUFFER);
        out.closeArchiveEntry();
    }

    private void claim(String name, String origin) throws DuplicateEntryException {
        String earlier = origins.putIfAbsent(name, origin);
        if (earlier != null) {
            throw new DuplicateEntryException(name, earlier, origin);
        }
    }

    private static ZipArchiveEntry newEntry(String name, int method) {
        ZipArchiveEntry entry = new ZipArchiveEntry(name);
        entry.setMethod(method);
        entry.setTime(ENTRY_TIME);
        if (method == ZipEntry.STORED) {
            // As an extra field too: the copy that a raw entry is written from keeps only that.
            entry.setAlignment(ALIGNMENT);
            entry.addExtraField(new ResourceAlignmentExtraField(ALIGNMENT));
        }
        return entry;
    }
}
