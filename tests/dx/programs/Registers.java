/** Methods with many locals, many (wide) arguments and deep expression stacks. */
public class Registers {
    static long manyArguments(int a, long b, double c, float d, char e, short f, byte g, boolean h,
                              String i, long j, double k, int l, Object m, long n) {
        return a + b + (long) c + (long) d + e + f + g + (h ? 1 : 0) + i.length() + j + (long) k + l
                + (m == null ? 0 : 1) + n;
    }

    long instanceMany(long a, long b, long c, long d, long e, long f, long g, long h, long i, long j) {
        return a - b + c - d + e - f + g - h + i - j;
    }

    static int deepStack(int x) {
        return x + (x * (x - (x + (x * (x - (x + (x * (x - (x + (x * 2)))))))))) + manyAdd(x, x + 1, x + 2, x + 3, x + 4, x + 5);
    }

    static int manyAdd(int a, int b, int c, int d, int e, int f) {
        return a + b + c + d + e + f;
    }

    static long manyLocals(int seed) {
        long v0 = seed, v1 = v0 + 1, v2 = v1 * 3, v3 = v2 - 4, v4 = v3 ^ 5, v5 = v4 + v0, v6 = v5 * 2, v7 = v6 + v1;
        long v8 = v7 - v2, v9 = v8 + v3, v10 = v9 * v4, v11 = v10 + v5, v12 = v11 - v6, v13 = v12 + v7;
        double d0 = v13 / 3.0, d1 = d0 * 1.5, d2 = d1 - v0, d3 = d2 + d1, d4 = d3 * d0, d5 = d4 / 7, d6 = d5 + d2;
        double d7 = d6 - d3, d8 = d7 * 2, d9 = d8 + d4, d10 = d9 - d5, d11 = d10 + d6, d12 = d11 * d7;
        int i0 = (int) v13, i1 = i0 + 1, i2 = i1 * 2, i3 = i2 - i0, i4 = i3 + i1, i5 = i4 * i2, i6 = i5 - i3;
        int i7 = i6 + i4, i8 = i7 * 3, i9 = i8 - i5, i10 = i9 + i6, i11 = i10 ^ i7, i12 = i11 + i8, i13 = i12 - i9;
        float f0 = i13 / 2f, f1 = f0 * 3, f2 = f1 - f0, f3 = f2 + 1, f4 = f3 * f1, f5 = f4 - f2, f6 = f5 + f3;
        float f7 = f6 * 2, f8 = f7 - f4, f9 = f8 + f5, f10 = f9 - f6, f11 = f10 * f7, f12 = f11 + f8;
        String s0 = "s" + i0, s1 = s0 + i1, s2 = s1 + i2, s3 = s2 + i3, s4 = s3 + i4, s5 = s4 + i5, s6 = s5 + i6;
        String s7 = s6 + i7, s8 = s7 + i8, s9 = s8 + i9, s10 = s9 + i10, s11 = s10 + i11, s12 = s11 + i12;
        long total = v0 + v1 + v2 + v3 + v4 + v5 + v6 + v7 + v8 + v9 + v10 + v11 + v12 + v13;
        total += (long) (d0 + d1 + d2 + d3 + d4 + d5 + d6 + d7 + d8 + d9 + d10 + d11 + d12);
        total += i0 + i1 + i2 + i3 + i4 + i5 + i6 + i7 + i8 + i9 + i10 + i11 + i12 + i13;
        total += (long) (f0 + f1 + f2 + f3 + f4 + f5 + f6 + f7 + f8 + f9 + f10 + f11 + f12);
        total += s12.length() + s0.length() + s1.length() + s2.length() + s3.length() + s4.length() + s5.length()
                + s6.length() + s7.length() + s8.length() + s9.length() + s10.length() + s11.length();
        for (int loop = 0; loop < 3; loop++) {
            total += manyArguments(i0, v1, d2, f3, (char) i4, (short) i5, (byte) i6, loop == 1, s7, v8, d9, i10,
                    loop == 2 ? null : s11, v12);
        }
        return total;
    }

    public static void main(String[] args) {
        System.out.println(manyArguments(1, 2L, 3.5, 4.5f, 'e', (short) 6, (byte) 7, true, "nine", 10L, 11.0, 12,
                null, 14L));
        System.out.println(new Registers().instanceMany(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
        System.out.println(deepStack(3) + " " + deepStack(-11));
        System.out.println(manyLocals(5) + " " + manyLocals(-123));
    }
}
