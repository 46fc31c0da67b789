/** Table and lookup switches, string and enum switches. */
public class Switches {
    enum Colour { RED, GREEN, BLUE }

    static String dense(int i) {
        switch (i) {
            case -1: return "minus one";
            case 0: return "zero";
            case 1: return "one";
            case 2:
            case 3: return "two or three";
            case 5: return "five";
            default: return "other " + i;
        }
    }

    static int sparse(int i) {
        switch (i) {
            case -1000000: return 1;
            case 7: return 2;
            case 1 << 20: return 3;
            case Integer.MAX_VALUE: return 4;
            default: return 0;
        }
    }

    static int strings(String s) {
        switch (s) {
            case "apple": return 1;
            case "banana": return 2;
            case "Aa": return 3;
            case "BB": return 4;
            default: return -1;
        }
    }

    static String colours(Colour c) {
        switch (c) {
            case RED: return "warm";
            case BLUE: return "cold";
            default: return "neutral";
        }
    }

    static int onlyDefault(int i) {
        switch (i) {
            default: return i * 2;
        }
    }

    static int fallThrough(int i) {
        int r = 0;
        switch (i) {
            case 1: r += 1;
            case 2: r += 10;
            case 3: r += 100; break;
            case 4: r += 1000;
        }
        return r;
    }

    public static void main(String[] args) {
        for (int i = -2; i <= 6; i++) {
            System.out.println(i + ": " + dense(i) + " " + fallThrough(i) + " " + onlyDefault(i));
        }
        int[] keys = {-1000000, 7, 1 << 20, Integer.MAX_VALUE, 8, Integer.MIN_VALUE};
        for (int k : keys) {
            System.out.println(k + " -> " + sparse(k));
        }
        for (String s : new String[] {"apple", "banana", "Aa", "BB", "cherry"}) {
            System.out.println(s + " = " + strings(s));
        }
        for (Colour c : Colour.values()) {
            System.out.println(c + " " + c.ordinal() + " " + colours(c) + " " + Colour.valueOf(c.name()));
        }
    }
}
