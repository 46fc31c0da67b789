/** Arrays of every element type, multi-dimensional arrays and compound array assignments. */
public class Arrays {
    static boolean[] flags(int n) {
        boolean[] f = new boolean[n];
        for (int i = 0; i < n; i++) {
            f[i] = i % 3 == 0;
        }
        return f;
    }

    public static void main(String[] args) {
        byte[] bytes = {1, -2, 127};
        char[] chars = {'x', 'y'};
        short[] shorts = {-300, 300};
        int[] ints = new int[4];
        long[] longs = {1L << 40, -7L};
        float[] floats = {1.5f, -2.25f};
        double[] doubles = new double[2];
        String[] strings = {"a", null, "c"};
        boolean[] flags = flags(7);
        bytes[1] += 5;
        chars[0]++;
        shorts[1] *= 3;
        ints[2] = ints[1] = 9;
        longs[0] += longs[1]--;
        floats[1] /= 2;
        doubles[0] = doubles[1] = 2.5;
        long[] more = new long[3];
        int k = 0;
        more[k++] = longs[0] = 17L;
        flags[2] = !flags[2];
        flags[3] &= false;
        System.out.println(java.util.Arrays.toString(bytes) + java.util.Arrays.toString(chars)
                + java.util.Arrays.toString(shorts) + java.util.Arrays.toString(ints)
                + java.util.Arrays.toString(longs) + java.util.Arrays.toString(floats)
                + java.util.Arrays.toString(doubles) + java.util.Arrays.toString(strings)
                + java.util.Arrays.toString(flags) + java.util.Arrays.toString(more) + k);
        int[][] grid = new int[3][4];
        grid[2][3] = 5;
        long[][][] cube = new long[2][3][];
        cube[1][2] = new long[] {8L};
        String[][] names = new String[2][2];
        names[1][0] = "n";
        boolean[][] bits = new boolean[2][2];
        bits[1][1] = true;
        Object[] objects = new Object[] {grid, "s", 3};
        System.out.println(java.util.Arrays.deepToString(grid) + " " + cube[1][2][0] + " " + cube[0][1]
                + " " + java.util.Arrays.deepToString(names) + " " + bits[1][1] + bits[0][1]
                + " " + objects.length + " " + (objects[0] instanceof int[][]) + (objects[1] instanceof Object[]));
        int[] copy = ints.clone();
        copy[0] = 99;
        System.out.println(ints[0] + " " + copy[0] + " " + copy.length + " " + ints.getClass().getName());
        try {
            ints[4] = 1;
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("out of bounds");
        }
        try {
            Object[] store = new Integer[1];
            store[0] = "wrong";
        } catch (ArrayStoreException e) {
            System.out.println("array store");
        }
        try {
            int[] negative = new int[k - 5];
            System.out.println(negative.length);
        } catch (NegativeArraySizeException e) {
            System.out.println("negative size");
        }
    }
}
