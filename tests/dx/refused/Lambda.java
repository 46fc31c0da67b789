/** Uses a lambda, which compiles to invokedynamic: the converter must refuse it. */
public class Lambda {
    public static void main(String[] args) {
        Runnable r = () -> System.out.println("lambda");
        r.run();
    }
}
