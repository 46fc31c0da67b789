package android.media;

public final class MediaMetadata {
    public static final String METADATA_KEY_ALBUM = "android.media.metadata.ALBUM";
    public static final String METADATA_KEY_TITLE = "android.media.metadata.TITLE";

    MediaMetadata() {
        throw new RuntimeException("Stub!");
    }

    public static final class Builder {
        public Builder() {
            throw new RuntimeException("Stub!");
        }

        public Builder putString(String key, String value) {
            throw new RuntimeException("Stub!");
        }

        public MediaMetadata build() {
            throw new RuntimeException("Stub!");
        }
    }
}
