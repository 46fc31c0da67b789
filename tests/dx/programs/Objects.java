/** Fields of every type, casts, instanceof, constructors with branching arguments, super calls. */
public class Objects {
    static class Point {
        boolean visible = true;
        byte b;
        char c = 'p';
        short s;
        int x;
        long id;
        float weight;
        double precise;
        Point next;
        static long instances;

        Point(int x) {
            this.x = x;
            id = ++instances;
        }

        Point(boolean flip, int x) {
            this(flip ? -x : x > 10 ? x * 2 : x);
        }

        String describe() {
            return "Point(" + x + ")";
        }

        @Override
        public String toString() {
            return visible + " " + b + " " + c + " " + s + " " + x + " " + id + " " + weight + " " + precise;
        }
    }

    static class Labelled extends Point {
        final String label;

        Labelled(String label, int x) {
            super(label == null ? 0 : label.length() + x);
            this.label = label;
        }

        @Override
        String describe() {
            return "Labelled:" + super.describe() + ":" + label;
        }
    }

    static Object pick(int i) {
        switch (i) {
            case 0: return "string";
            case 1: return 42;
            case 2: return new Labelled("lbl", 1);
            case 3: return new int[] {1};
            default: return null;
        }
    }

    public static void main(String[] args) {
        Point p = new Point(true, 5);
        p.b = (byte) (p.b + 3);
        p.c++;
        p.s -= 7;
        p.id += 1L << 33;
        p.weight += 0.75f;
        p.precise = p.weight * 2.0;
        p.visible = !p.visible;
        p.next = new Point(false, 20);
        long saved = p.next.id++;
        System.out.println(p + " | " + p.next + " | " + saved + " " + Point.instances);
        Point q = new Labelled(args.length > 0 ? args[0] : "none", p.x);
        System.out.println(q.describe() + " " + ((Labelled) q).label);
        for (int i = 0; i < 5; i++) {
            Object o = pick(i);
            String kind = o instanceof String ? "String " + ((String) o).length()
                    : o instanceof Integer ? "Integer " + ((Integer) o + 1)
                    : o instanceof Point ? "Point " + ((Point) o).describe()
                    : o instanceof int[] ? "ints " + ((int[]) o)[0]
                    : "null";
            System.out.println(kind);
        }
        try {
            Object o = pick(0);
            Point wrong = (Point) o;
            System.out.println(wrong);
        } catch (ClassCastException e) {
            System.out.println("class cast");
        }
        Point missing = null;
        try {
            System.out.println(missing.x);
        } catch (NullPointerException e) {
            System.out.println("null pointer");
        }
        Integer boxed = 127;
        Long boxedLong = 5L;
        Double boxedDouble = 2.0;
        Character boxedChar = 'z';
        int unboxed = boxed + boxedLong.intValue();
        System.out.println(unboxed + " " + boxedDouble * 2 + " " + boxedChar + " " + (boxed == Integer.valueOf(127)));
    }
}
