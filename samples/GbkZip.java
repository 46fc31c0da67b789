import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * Zips the files of a folder with their names written in GBK and without the archive's UTF-8
 * flag, as Chinese Windows tools do: java GbkZip.java FOLDER ARCHIVE
 */
public final class GbkZip {
    public static void main(String[] args) throws IOException {
        Path folder = Paths.get(args[0]);
        List<Path> files = new ArrayList<>();
        try (Stream<Path> list = Files.list(folder)) {
            list.filter(Files::isRegularFile).forEach(files::add);
        }
        Collections.sort(files);
        try (OutputStream out = Files.newOutputStream(Paths.get(args[1]));
             ZipOutputStream zip = new ZipOutputStream(out, Charset.forName("GBK"))) {
            for (Path file : files) {
                zip.putNextEntry(new ZipEntry(file.getFileName().toString()));
                Files.copy(file, zip);
                zip.closeEntry();
            }
        }
    }
}
