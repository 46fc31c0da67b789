/** String building, constants and string methods. */
public class Strings {
    static final String GREETING = "Hello";
    static final String JOINED = GREETING + ", " + "world";

    public static void main(String[] args) {
        String name = "Dalvik";
        int n = 3;
        long big = 1L << 35;
        char c = '!';
        double d = 0.5;
        Object nothing = null;
        String s = GREETING + " " + name + n + big + c + d + nothing + true;
        System.out.println(s);
        System.out.println(JOINED + " " + JOINED.length() + " " + s.indexOf('D') + " " + s.substring(6, 12));
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < 5; i++) {
            sb.append(i).append(',');
        }
        sb.setLength(sb.length() - 1);
        System.out.println(sb.reverse());
        String unicode = "\u00e9\u4e2d\ud83d\ude00";
        System.out.println(unicode.length() + " " + unicode.codePointCount(0, unicode.length()) + " "
                + (int) unicode.charAt(1) + " " + "".isEmpty() + " " + "a,b,,c".split(",").length);
        System.out.println(String.format("%05d|%.3f|%s", 42, Math.PI, "x") + " " + String.valueOf(new char[] {'o', 'k'}));
        System.out.println("interned " + (("Hel" + "lo") == GREETING) + " " + "abc".compareTo("abd") + " " + "x".hashCode());
    }
}
