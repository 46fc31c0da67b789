// dx-releases: 8 17
// dx-classpath: /usr/share/java/xz.jar
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import org.tukaani.xz.LZMA2Options;
import org.tukaani.xz.XZInputStream;
import org.tukaani.xz.XZOutputStream;

/** Debian's XZ for Java, a modular jar (module-info.class is skipped), compressing and reading back. */
public class Xz {
    public static void main(String[] args) throws Exception {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 200; i++) {
            text.append("line ").append(i % 7).append('\n');
        }
        byte[] original = text.toString().getBytes(StandardCharsets.UTF_8);
        ByteArrayOutputStream packed = new ByteArrayOutputStream();
        try (XZOutputStream out = new XZOutputStream(packed, new LZMA2Options(3))) {
            out.write(original);
        }
        ByteArrayOutputStream unpacked = new ByteArrayOutputStream();
        try (XZInputStream in = new XZInputStream(new ByteArrayInputStream(packed.toByteArray()))) {
            byte[] buffer = new byte[512];
            for (int n; (n = in.read(buffer)) > 0; ) {
                unpacked.write(buffer, 0, n);
            }
        }
        System.out.println(original.length + " bytes, packed smaller: " + (packed.size() < original.length)
                + ", same after unpacking: " + java.util.Arrays.equals(original, unpacked.toByteArray()));
    }
}
