// dx-releases: 8 11 17
/** String concatenation of every operand type: Java 9 and later compile it to invokedynamic. */
public class StringConcat {
    static String describe(Object o) {
        return "object(" + o + ")";
    }

    public static void main(String[] args) {
        boolean z = true;
        byte b = -3;
        short s = 300;
        char c = 'q';
        int i = 123456;
        long l = -9876543210L;
        float f = 1.25f;
        double d = Math.PI;
        String text = "text";
        String none = null;
        Object object = new StringBuilder("builder");
        char[] chars = {'a', 'b'};
        int[] ints = {1};
        System.out.println(z + " " + b + " " + s + " " + c + " " + i + " " + l + " " + f + " " + d);
        System.out.println("null string: " + none + ", null object: " + (Object) null);
        System.out.println("object " + object + " and chars as an object: " + (chars.toString().startsWith("[C@")));
        String withChars = "" + chars;
        System.out.println("char[] appended as an object: " + withChars.startsWith("[C@") + " " + (ints + "").startsWith("[I@"));
        System.out.println(1 + 2 + "three" + 4 + 5);
        System.out.println('a' + 'b' + "c" + 'd');
        System.out.println("tags \u0001 and \u0002 stay text: " + i + "\u0001" + "\u0002");
        String grown = "";
        for (int n = 0; n < 5; n++) {
            grown += n + ",";
        }
        System.out.println(grown);
        grown += 'x';
        grown += 2.5;
        System.out.println(grown);
        System.out.println(describe("inner " + text) + text.length() + "" + z);
        StringBuilder order = new StringBuilder();
        Object first = new Object() {
            @Override
            public String toString() {
                order.append("first ");
                return "1";
            }
        };
        Object second = new Object() {
            @Override
            public String toString() {
                order.append("second ");
                return "2";
            }
        };
        System.out.println(first + "-" + second + " " + order);
        String many = "" + i + i + i + i + i + i + i + i + i + i + l + l + l + l + l + d + d + d + d + d + f + f + c
                + c + c + b + b + s + s + z + z + text + text + object;
        System.out.println(many);
        long big = i;
        System.out.println("wide operands " + big + d + big);
    }
}
