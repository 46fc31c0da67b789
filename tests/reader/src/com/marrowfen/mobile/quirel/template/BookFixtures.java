package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.book.PackageFiles;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.Charset;
import java.nio.charset.CharsetEncoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * Generated books packed as the desktop build packs them: files below the app's package folder
 * of an APK-like archive, book folders named book1 ... book10, names escaped by the caller.
 */
final class BookFixtures {
    static final String PACKAGE = "com.marrowfen.mobile.quirel.template";
    static final Charset GBK = Charset.forName("GBK");
    private static final String PREFIX = PACKAGE.replace('.', '/') + "/";
    private static final String HANZI = "山中无甲子寒尽不知年清晨推窗雾气从竹林间慢慢散开远处传来几声鸟鸣雨后的小路满是青苔"
            + "他背着书箱走下山去心里想着城里的旧友和那一壶未喝完的茶风吹过江面船家摇橹唱着古老的歌谣";

    /** Writes one file of the package, so that a big book streams in without being held whole. */
    interface Content {
        void writeTo(OutputStream out) throws IOException;
    }

    private final Map<String, Content> files = new LinkedHashMap<>();
    private boolean stored;

    BookFixtures put(String packagePath, byte[] bytes) {
        files.put(packagePath, out -> out.write(bytes));
        return this;
    }

    BookFixtures put(String packagePath, String text) {
        return put(packagePath, text.getBytes(StandardCharsets.UTF_8));
    }

    BookFixtures put(String packagePath, Content content) {
        files.put(packagePath, content);
        return this;
    }

    /** Stores the files uncompressed, as a packer may for some of them. */
    BookFixtures stored() {
        stored = true;
        return this;
    }

    Path writeApk(Path apk) throws IOException {
        try (ZipOutputStream zip = new ZipOutputStream(Files.newOutputStream(apk))) {
            zip.putNextEntry(new ZipEntry("classes.dex"));
            zip.closeEntry();
            for (Map.Entry<String, Content> file : files.entrySet()) {
                ZipEntry entry = new ZipEntry(PREFIX + file.getKey());
                if (stored) {
                    CRC32 crc = new CRC32();
                    long[] size = {0};
                    file.getValue().writeTo(new OutputStream() {
                        @Override
                        public void write(int b) {
                            crc.update(b);
                            size[0]++;
                        }

                        @Override
                        public void write(byte[] b, int off, int len) {
                            crc.update(b, off, len);
                            size[0] += len;
                        }
                    });
                    entry.setMethod(ZipEntry.STORED);
                    entry.setCrc(crc.getValue());
                    entry.setSize(size[0]);
                    entry.setCompressedSize(size[0]);
                }
                zip.putNextEntry(entry);
                file.getValue().writeTo(zip);
                zip.closeEntry();
            }
        }
        return apk;
    }

    /** A package's first book, opened; closing closes the package too. */
    record Opened(PackageFiles files, Book book) implements AutoCloseable {
        @Override
        public void close() throws IOException {
            try {
                book.close();
            } finally {
                files.close();
            }
        }
    }

    /** Opens the first book on the shelf of a package with that config; cache null keeps nothing. */
    static Opened openFirst(Path apk, String config, Path cache) throws IOException {
        PackageFiles files = open(apk);
        try {
            Shelf shelf = new Shelf(files, PackageConfig.parse(config.getBytes(StandardCharsets.UTF_8)));
            return new Opened(files, shelf.open(shelf.entries().get(0), cache == null ? null : cache.toFile()));
        } catch (IOException | RuntimeException e) {
            files.close();
            throw e;
        }
    }

    static PackageFiles open(Path apk) throws IOException {
        return new PackageFiles(apk.toString(), PACKAGE);
    }

    /**
     * A Chinese novel in GBK of about the given size: a heading "第N章 ..." every chapterBytes,
     * then paragraphs. The same arguments always give the same bytes.
     */
    static Content gbkNovel(long bytes, long chapterBytes) {
        return out -> {
            CharsetEncoder encoder = GBK.newEncoder();
            StringBuilder paragraph = new StringBuilder();
            long written = 0;
            long nextChapter = 0;
            int chapter = 0;
            int seed = 7;
            while (written < bytes) {
                paragraph.setLength(0);
                if (written >= nextChapter) {
                    paragraph.append("第").append(++chapter).append("章　风起\n");
                    nextChapter += chapterBytes;
                }
                paragraph.append("\u3000\u3000");
                for (int i = 0; i < 300; i++) {
                    seed = seed * 1103515245 + 12345;
                    paragraph.append(HANZI.charAt((seed >>> 16) % HANZI.length()));
                    if (i % 40 == 39) {
                        paragraph.append('，');
                    }
                }
                paragraph.append("。\n");
                ByteBuffer encoded = encoder.encode(CharBuffer.wrap(paragraph));
                out.write(encoded.array(), 0, encoded.limit());
                written += encoded.limit();
            }
        };
    }

    /** The novel's text as one string, for comparing with what the reader reads (small books only). */
    static String decoded(Content content) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        content.writeTo(bytes);
        return new String(bytes.toByteArray(), GBK);
    }
}
