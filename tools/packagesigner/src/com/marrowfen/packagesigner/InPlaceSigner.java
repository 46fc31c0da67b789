package com.marrowfen.packagesigner;

import com.android.apksig.ApkSignerEngine;
import com.android.apksig.DefaultApkSignerEngine;
import com.android.apksig.apk.ApkSigningBlockNotFoundException;
import com.android.apksig.apk.ApkUtils;
import com.android.apksig.internal.zip.CentralDirectoryRecord;
import com.android.apksig.internal.zip.EocdRecord;
import com.android.apksig.internal.zip.LocalFileRecord;
import com.android.apksig.internal.zip.ZipUtils;
import com.android.apksig.util.DataSource;
import com.android.apksig.util.DataSources;
import com.android.apksig.util.DataSinks;
import com.android.apksig.util.ReadableDataSink;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.channels.FileChannel;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * Signs an unsigned, aligned package where it lies. The entries stay byte for byte where they are;
 * after them come the v1 signature files, the padding and APK Signing Block with the v2 and v3
 * signatures, and the central directory, as apksigner lays a package out. The engine is apksig's,
 * with the signatures apksigner makes for the same key and minimum SDK level.
 */
final class InPlaceSigner {
    private InPlaceSigner() {
    }

    static void sign(Path apk, SigningKey key, int minSdk) throws Exception {
        DefaultApkSignerEngine.SignerConfig signer =
                new DefaultApkSignerEngine.SignerConfig.Builder(key.alias, key.privateKey, key.certificates).build();
        try (FileChannel channel = FileChannel.open(apk, StandardOpenOption.READ, StandardOpenOption.WRITE);
             DefaultApkSignerEngine engine = new DefaultApkSignerEngine.Builder(Collections.singletonList(signer), minSdk)
                     .setV1SigningEnabled(true).setV2SigningEnabled(true).setV3SigningEnabled(true).build()) {
            DataSource unsigned = DataSources.asDataSource(channel, 0, channel.size());
            ApkUtils.ZipSections zip = ApkUtils.findZipSections(unsigned);
            refuseSigned(unsigned, zip);
            long entriesEnd = zip.getZipCentralDirectoryOffset();
            List<CentralDirectoryRecord> records = ZipUtils.parseZipCentralDirectory(unsigned, zip);
            ByteBuffer centralDirectory = unsigned.getByteBuffer(entriesEnd, (int) zip.getZipCentralDirectorySizeBytes());
            ByteBuffer endRecord = copyOf(zip.getZipEndOfCentralDirectory());

            EntryDigests.feed(engine, unsigned, records, entriesEnd);
            List<CentralDirectoryRecord> added = new ArrayList<>();
            ReadableDataSink signatureFiles = DataSinks.newInMemoryDataSink();
            writeSignatureFiles(engine, records, entriesEnd, signatureFiles, added);
            channel.write(signatureFiles.getByteBuffer(0, (int) signatureFiles.size()), entriesEnd);
            long signedEntriesEnd = entriesEnd + signatureFiles.size();

            ByteBuffer newDirectory = withRecords(centralDirectory, added);
            ByteBuffer newEnd = EocdRecord.createWithModifiedCentralDirectoryInfo(endRecord, records.size() + added.size(),
                    newDirectory.remaining(), signedEntriesEnd);
            SigningBlock block = SigningBlock.of(engine, DataSources.asDataSource(channel, 0, signedEntriesEnd),
                    DataSources.asDataSource(newDirectory.slice()), DataSources.asDataSource(newEnd.slice()));
            long blockStart = signedEntriesEnd + block.padding;
            long directoryStart = blockStart + block.bytes.length;
            ApkUtils.setZipEocdCentralDirectoryOffset(newEnd, directoryStart);

            writeFully(channel, ByteBuffer.allocate(block.padding), signedEntriesEnd);
            writeFully(channel, ByteBuffer.wrap(block.bytes), blockStart);
            writeFully(channel, newDirectory, directoryStart);
            long end = directoryStart + newDirectory.capacity();
            writeFully(channel, newEnd, end);
            channel.truncate(end + newEnd.capacity());
        }
    }

    /** A package signed already would keep signatures of another layout: it is refused, not re-signed. */
    private static void refuseSigned(DataSource apk, ApkUtils.ZipSections zip) throws IOException {
        try {
            ApkUtils.findApkSigningBlock(apk, zip);
        } catch (ApkSigningBlockNotFoundException e) {
            return;
        }
        throw new IOException("the package is signed already");
    }

    /** The v1 signature files as deflated entries after the package's own, dated like its latest entry. */
    private static void writeSignatureFiles(ApkSignerEngine engine, List<CentralDirectoryRecord> records, long start,
                                            ReadableDataSink out, List<CentralDirectoryRecord> added) throws Exception {
        ApkSignerEngine.OutputJarSignatureRequest request = engine.outputJarEntries();
        Set<String> names = new HashSet<>();
        int date = 0;
        int time = 0;
        for (CentralDirectoryRecord record : records) {
            names.add(record.getName());
            if (record.getLastModificationDate() > date
                    || (record.getLastModificationDate() == date && record.getLastModificationTime() > time)) {
                date = record.getLastModificationDate();
                time = record.getLastModificationTime();
            }
        }
        for (ApkSignerEngine.OutputJarSignatureRequest.JarEntry entry : request.getAdditionalJarEntries()) {
            if (names.contains(entry.getName())) {
                throw new IOException("the package holds " + entry.getName() + " already");
            }
            // The engine sees each entry written, its own included.
            ApkSignerEngine.InspectJarEntryRequest inspection = engine.outputJarEntry(entry.getName());
            if (inspection != null) {
                inspection.getDataSink().consume(entry.getData(), 0, entry.getData().length);
                inspection.done();
            }
            ZipUtils.DeflateResult deflated = ZipUtils.deflate(ByteBuffer.wrap(entry.getData()));
            long offset = start + out.size();
            LocalFileRecord.outputRecordWithDeflateCompressedData(entry.getName(), time, date, deflated.output,
                    deflated.inputCrc32, deflated.inputSizeBytes, out);
            added.add(CentralDirectoryRecord.createWithDeflateCompressedData(entry.getName(), time, date, deflated.inputCrc32,
                    deflated.output.length, deflated.inputSizeBytes, offset));
        }
        request.done();
    }

    private static ByteBuffer withRecords(ByteBuffer centralDirectory, List<CentralDirectoryRecord> added) {
        int size = centralDirectory.remaining();
        for (CentralDirectoryRecord record : added) {
            size += record.getSize();
        }
        ByteBuffer result = ByteBuffer.allocate(size).order(ByteOrder.LITTLE_ENDIAN);
        result.put(centralDirectory.slice());
        for (CentralDirectoryRecord record : added) {
            record.copyTo(result);
        }
        result.flip();
        return result;
    }

    private static ByteBuffer copyOf(ByteBuffer buffer) {
        ByteBuffer copy = ByteBuffer.allocate(buffer.remaining()).order(ByteOrder.LITTLE_ENDIAN);
        copy.put(buffer.slice());
        copy.flip();
        return copy;
    }

    private static void writeFully(FileChannel channel, ByteBuffer data, long position) throws IOException {
        ByteBuffer rest = data.duplicate();
        rest.rewind();
        long at = position;
        while (rest.hasRemaining()) {
            at += channel.write(rest, at);
        }
    }
}
