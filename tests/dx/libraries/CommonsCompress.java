// dx-releases: 17
// dx-classpath: /usr/share/java/commons-compress.jar
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import org.apache.commons.compress.archivers.ArchiveEntry;
import org.apache.commons.compress.archivers.tar.TarArchiveEntry;
import org.apache.commons.compress.archivers.tar.TarArchiveInputStream;
import org.apache.commons.compress.archivers.tar.TarArchiveOutputStream;
import org.apache.commons.compress.archivers.zip.ZipArchiveEntry;
import org.apache.commons.compress.archivers.zip.ZipArchiveInputStream;
import org.apache.commons.compress.archivers.zip.ZipArchiveOutputStream;
import org.apache.commons.compress.compressors.gzip.GzipCompressorInputStream;
import org.apache.commons.compress.compressors.gzip.GzipCompressorOutputStream;
import org.apache.commons.compress.utils.IOUtils;

/** Debian's commons-compress converted with the program: zip, tar and gzip written and read back in memory. */
public class CommonsCompress {
    public static void main(String[] args) throws Exception {
        byte[] text = "chapter one\nchapter two\n".getBytes(StandardCharsets.UTF_8);
        ByteArrayOutputStream zipBytes = new ByteArrayOutputStream();
        try (ZipArchiveOutputStream zip = new ZipArchiveOutputStream(zipBytes)) {
            for (String name : new String[] {"a.txt", "dir/b.txt"}) {
                ZipArchiveEntry entry = new ZipArchiveEntry(name);
                zip.putArchiveEntry(entry);
                zip.write(text);
                zip.closeArchiveEntry();
            }
        }
        try (ZipArchiveInputStream zip = new ZipArchiveInputStream(new ByteArrayInputStream(zipBytes.toByteArray()))) {
            for (ArchiveEntry entry = zip.getNextEntry(); entry != null; entry = zip.getNextEntry()) {
                System.out.println("zip " + entry.getName() + " " + IOUtils.toByteArray(zip).length);
            }
        }
        ByteArrayOutputStream tarBytes = new ByteArrayOutputStream();
        try (TarArchiveOutputStream tar = new TarArchiveOutputStream(new GzipCompressorOutputStream(tarBytes))) {
            TarArchiveEntry entry = new TarArchiveEntry("book/page.txt");
            entry.setSize(text.length);
            tar.putArchiveEntry(entry);
            tar.write(text);
            tar.closeArchiveEntry();
        }
        try (TarArchiveInputStream tar = new TarArchiveInputStream(new GzipCompressorInputStream(
                new ByteArrayInputStream(tarBytes.toByteArray())))) {
            TarArchiveEntry entry = tar.getNextTarEntry();
            System.out.println("tar.gz " + entry.getName() + " " + new String(IOUtils.toByteArray(tar), StandardCharsets.UTF_8).trim()
                    .replace('\n', '|'));
        }
    }
}
