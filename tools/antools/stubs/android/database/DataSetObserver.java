package android.database;

public abstract class DataSetObserver {
    public DataSetObserver() {
        throw new RuntimeException("Stub!");
    }

    public void onChanged() {
        throw new RuntimeException("Stub!");
    }

    public void onInvalidated() {
        throw new RuntimeException("Stub!");
    }
}
