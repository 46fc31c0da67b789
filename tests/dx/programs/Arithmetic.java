/** Integer, long, float and double arithmetic, conversions and comparisons. */
public class Arithmetic {
    static int ints(int a, int b) {
        return a + b * 3 - (a / b) + (a % b) ^ (a << 3) | (b >> 1) & (a >>> 2);
    }

    static long longs(long a, long b, int shift) {
        long r = a * b + a / b - a % b;
        r ^= (a << shift) | (b >> shift) & (a >>> shift);
        return -r;
    }

    static float floats(float a, float b) {
        return a * b + a / b - a % b + (-a);
    }

    static double doubles(double a, double b) {
        return a * b + a / b - a % b + (-b);
    }

    static String conversions(int i, long l, float f, double d) {
        return (long) i + " " + (float) i + " " + (double) i + " " + (int) l + " " + (float) l + " "
                + (double) l + " " + (int) f + " " + (long) f + " " + (double) f + " " + (int) d + " "
                + (long) d + " " + (float) d + " " + (byte) i + " " + (char) (i & 0x7f) + " " + (short) i;
    }

    static String compares(long a, long b, float f, double d) {
        StringBuilder s = new StringBuilder();
        s.append(a < b).append(a == b).append(a > b);
        s.append(f < 1.5f).append(f > 1.5f).append(f == 1.5f);
        s.append(d <= 2.5).append(d >= 2.5);
        float nan = Float.NaN;
        double dnan = Double.NaN;
        s.append(nan < f).append(nan > f).append(dnan < d).append(dnan > d).append(dnan != dnan);
        return s.toString();
    }

    public static void main(String[] args) {
        System.out.println(ints(1234567, 89));
        System.out.println(ints(-7, 3));
        System.out.println(longs(123456789012345L, 987654L, 7));
        System.out.println(longs(Long.MIN_VALUE, -1L, 63));
        System.out.println(floats(3.25f, -1.5f));
        System.out.println(doubles(1e300, 3.0e-5));
        System.out.println(conversions(300000, 1L << 40, 1e20f, -3.99e10));
        System.out.println(conversions(-129, -5L, Float.NaN, Double.POSITIVE_INFINITY));
        System.out.println(compares(5L, 7L, 1.5f, 2.5));
        System.out.println(compares(Long.MAX_VALUE, Long.MIN_VALUE, -0.0f, Double.MAX_VALUE));
        int x = 10;
        x += 100;
        x -= 300;
        x += 40000;
        x++;
        System.out.println(x + " " + Integer.MIN_VALUE / -1 + " " + Long.MIN_VALUE % -1L);
        try {
            System.out.println(x / (x - x));
        } catch (ArithmeticException e) {
            System.out.println("int divide: " + e.getMessage());
        }
        try {
            System.out.println(5L % (long) (x - x));
        } catch (ArithmeticException e) {
            System.out.println("long remainder: " + e.getMessage());
        }
        char c = 'A';
        c += 2;
        byte b = (byte) 200;
        short s = (short) 70000;
        boolean t = x > 3, u = x < 3;
        System.out.println(c + " " + b + " " + s + " " + (t & u) + (t | u) + (t ^ u) + (!t));
        System.out.println(0.1f + 0.2f + " " + (0.1 + 0.2) + " " + 1.0f / 3 + " " + 7.0 % 2.5 + " " + -0.0);
    }
}
