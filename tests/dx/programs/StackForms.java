/** Every dup and swap form javac emits: compound assignments and increments used as values. */
public class StackForms {
    long field = 10L;
    int count;
    double ratio = 1.5;
    static long total = 100L;
    static int hits;

    public static void main(String[] args) {
        StackForms s = new StackForms();
        long[] longs = {1L, 2L, 3L};
        double[] doubles = {0.5, 1.5};
        int[] ints = {7, 8};
        int i = 1;
        long a = longs[i]++;
        long b = ++longs[i];
        long c = longs[0] += 40L;
        double d = doubles[i] *= 3;
        double e = doubles[0]++;
        int f = ints[i]--;
        int g = ints[0] <<= 2;
        long h = s.field++;
        long j = s.field += 5;
        double k = s.ratio /= 2;
        int l = s.count++;
        int m = ++s.count;
        long n = total++;
        long o = total -= 7;
        int p = hits++;
        int q = -(hits += 3);
        long[][] grid = {{1L, 2L}, {3L, 4L}};
        long r = grid[1][0] += grid[0][1]++;
        Object[] boxes = {null};
        Object t = boxes[0] = "boxed";
        long u = s.assignLong(9L);
        System.out.println(a + " " + b + " " + c + " " + d + " " + e + " " + f + " " + g + " " + h + " " + j + " " + k
                + " " + l + " " + m + " " + n + " " + o + " " + p + " " + q + " " + r + " " + t + " " + u);
        System.out.println(java.util.Arrays.toString(longs) + java.util.Arrays.toString(doubles)
                + java.util.Arrays.toString(ints) + s.field + " " + s.count + " " + s.ratio + " " + total + " " + hits);
        long ternary = i > 0 ? longs[0] : longs[1];
        double mixed = i > 0 ? ternary : 0.25;
        System.out.println(ternary + " " + mixed + " " + (i > 0 ? "yes" : null) + " " + swapped(3, 4L));
    }

    long assignLong(long value) {
        long copy;
        return copy = field = value;
    }

    static String swapped(int x, long y) {
        return String.valueOf(y) + x;
    }
}
