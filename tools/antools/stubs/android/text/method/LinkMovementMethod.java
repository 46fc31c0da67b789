package android.text.method;

public class LinkMovementMethod implements MovementMethod {
    public LinkMovementMethod() {
        throw new RuntimeException("Stub!");
    }

    public static MovementMethod getInstance() {
        throw new RuntimeException("Stub!");
    }
}
