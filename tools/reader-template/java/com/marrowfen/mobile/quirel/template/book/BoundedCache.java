package com.marrowfen.mobile.quirel.template.book;

import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * Keeps the values used last, bounded by their total size (characters, bytes) rather than their
 * number, so that a few big values cost no more than many small ones. Thread-safe.
 */
public final class BoundedCache<K, V> {
    /** The size of a value, in the cache's unit. */
    public interface Measure<V> {
        long sizeOf(V value);
    }

    private final long maxSize;
    private final Measure<V> measure;
    private long held;
    private final LinkedHashMap<K, V> values = new LinkedHashMap<K, V>(16, 0.75f, true);

    public BoundedCache(long maxSize, Measure<V> measure) {
        this.maxSize = maxSize;
        this.measure = measure;
    }

    public synchronized V get(K key) {
        return values.get(key);
    }

    /** Keeps a value, dropping the least recently used ones beyond the bound (never the newest). */
    public synchronized void put(K key, V value) {
        V replaced = values.put(key, value);
        held += measure.sizeOf(value) - (replaced == null ? 0 : measure.sizeOf(replaced));
        Iterator<Map.Entry<K, V>> eldest = values.entrySet().iterator();
        while (held > maxSize && values.size() > 1) {
            held -= measure.sizeOf(eldest.next().getValue());
            eldest.remove();
        }
    }

    public synchronized long size() {
        return held;
    }

    public synchronized int count() {
        return values.size();
    }
}
