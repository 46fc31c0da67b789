// dx-releases: 17
// dx-classpath: /usr/share/java/commons-io.jar
import java.io.ByteArrayInputStream;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.apache.commons.io.FileUtils;
import org.apache.commons.io.FilenameUtils;
import org.apache.commons.io.IOUtils;
import org.apache.commons.io.file.PathUtils;
import org.apache.commons.io.filefilter.FileFilterUtils;
import org.apache.commons.io.function.IOConsumer;
import org.apache.commons.io.output.ByteArrayOutputStream;

/** Debian's commons-io converted with the program: streams, file names and its lambda-using file walking. */
public class CommonsIo {
    public static void main(String[] args) throws Exception {
        System.out.println(FilenameUtils.getExtension("book.epub") + " " + FilenameUtils.getBaseName("/a/b/book.epub")
                + " " + FilenameUtils.normalize("/a/./b/../c.txt", true) + " " + FilenameUtils.wildcardMatch("x.epub", "*.epub"));
        List<String> lines = IOUtils.readLines(new ByteArrayInputStream("one\ntwo\nthree".getBytes(StandardCharsets.UTF_8)),
                StandardCharsets.UTF_8);
        System.out.println(lines);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        IOUtils.copy(new ByteArrayInputStream(new byte[3000]), out);
        System.out.println("copied " + out.size());
        Path folder = Files.createTempDirectory("dx-commons-io");
        try {
            File book = folder.resolve("book.txt").toFile();
            FileUtils.writeStringToFile(book, "chapter\nend\n", StandardCharsets.UTF_8);
            Files.createDirectories(folder.resolve("sub"));
            FileUtils.writeStringToFile(folder.resolve("sub/notes.md").toFile(), "notes", StandardCharsets.UTF_8);
            System.out.println(FileUtils.readLines(book, StandardCharsets.UTF_8) + " " + FileUtils.sizeOf(book));
            System.out.println("files " + FileUtils.listFiles(folder.toFile(), FileFilterUtils.suffixFileFilter(".md"),
                    FileFilterUtils.trueFileFilter()).size());
            System.out.println("counted " + PathUtils.countDirectory(folder).getFileCounter().get());
            StringBuilder seen = new StringBuilder();
            IOConsumer<String> consumer = seen::append;
            consumer.andThen(s -> seen.append('!')).accept("io");
            System.out.println(seen);
        } finally {
            PathUtils.deleteDirectory(folder);
        }
        System.out.println("deleted " + !Files.exists(folder));
    }
}
