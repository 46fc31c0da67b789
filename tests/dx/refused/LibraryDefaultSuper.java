import java.util.Iterator;

/** Calls a library interface's default method through super: Android runs that only from API 24 on. */
public class LibraryDefaultSuper implements Iterator<String> {
    public boolean hasNext() {
        return false;
    }

    public String next() {
        return null;
    }

    @Override
    public void remove() {
        Iterator.super.remove();
    }
}
