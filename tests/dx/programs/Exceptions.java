/** try, catch, finally, nesting, rethrowing, custom exceptions and monitors. */
public class Exceptions {
    static class AppException extends Exception {
        final int code;

        AppException(String message, int code) {
            super(message);
            this.code = code;
        }
    }

    private static final Object LOCK = new Object();
    private static int counter;

    static int finallyReturn(int i) {
        try {
            if (i > 2) {
                throw new IllegalStateException("big " + i);
            }
            return i * 10;
        } catch (IllegalStateException e) {
            return -1;
        } finally {
            counter++;
        }
    }

    static void thrower(int kind) throws AppException {
        switch (kind) {
            case 0: throw new AppException("app", 42);
            case 1: throw new ArrayIndexOutOfBoundsException("index");
            case 2: Object o = "text"; Integer bad = (Integer) o; System.out.println(bad);
            case 3: int[] a = null; System.out.println(a[0]);
            default: break;
        }
    }

    static String classify(int kind) {
        try {
            try {
                thrower(kind);
                return "no exception";
            } catch (AppException e) {
                return "app " + e.getMessage() + " " + e.code;
            } finally {
                counter += 100;
            }
        } catch (ArrayIndexOutOfBoundsException | ClassCastException e) {
            return "multi " + e.getClass().getSimpleName();
        } catch (RuntimeException e) {
            return "runtime " + e.getClass().getName();
        }
    }

    static synchronized int lockedMethod(int value) {
        if (value < 0) {
            throw new IllegalArgumentException("negative");
        }
        return value + 1;
    }

    static int lockedBlock(int n) {
        int total = 0;
        synchronized (LOCK) {
            for (int i = 0; i < n; i++) {
                total += i;
            }
            if (n == 3) {
                throw new UnsupportedOperationException("three");
            }
        }
        return total;
    }

    static String nestedFinally() {
        StringBuilder log = new StringBuilder();
        for (int i = 0; i < 3; i++) {
            try {
                try {
                    if (i == 1) {
                        continue;
                    }
                    if (i == 2) {
                        break;
                    }
                    log.append("body").append(i);
                } finally {
                    log.append("[inner").append(i).append(']');
                }
            } finally {
                log.append("[outer").append(i).append(']');
            }
        }
        return log.toString();
    }

    public static void main(String[] args) {
        for (int i = 0; i < 5; i++) {
            System.out.println(finallyReturn(i) + " " + classify(i));
        }
        System.out.println("counter " + counter);
        System.out.println(lockedMethod(4));
        try {
            lockedMethod(-4);
        } catch (IllegalArgumentException e) {
            System.out.println("caught " + e.getMessage());
        }
        System.out.println(lockedBlock(5));
        try {
            lockedBlock(3);
        } catch (UnsupportedOperationException e) {
            System.out.println("caught " + e.getMessage());
        }
        System.out.println(nestedFinally());
        try {
            throw new Error("plain error");
        } catch (Throwable t) {
            System.out.println(t);
        }
    }
}
