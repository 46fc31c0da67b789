import lib.Util;

/** Uses a class from a multi-release modular jar: the converted program must run the jar's base version. */
public class JarUser {
    public static void main(String[] args) {
        System.out.println(Util.version() + " " + Util.twice(21));
    }
}
