/**
 * The program file's public entry: the desktop program extracts it first, with no key, to check
 * that the file can be unpacked at all. It plays no part in the reader app.
 */
final class Chapter {
    static final String TEMPLATE = "Quirel reader template 1";

    private Chapter() {
    }
}
