package android.webkit;

public abstract class WebSettings {
    public static final int LOAD_DEFAULT = -1;
    public static final int LOAD_CACHE_ELSE_NETWORK = 1;
    public static final int LOAD_NO_CACHE = 2;
    public static final int LOAD_CACHE_ONLY = 3;

    public enum LayoutAlgorithm {
        NORMAL, @Deprecated SINGLE_COLUMN, @Deprecated NARROW_COLUMNS, TEXT_AUTOSIZING
    }

    public abstract void setJavaScriptEnabled(boolean flag);

    public abstract boolean getJavaScriptEnabled();

    public abstract void setBuiltInZoomControls(boolean enabled);

    public abstract void setSupportZoom(boolean support);

    public abstract void setDisplayZoomControls(boolean enabled);

    public abstract void setUseWideViewPort(boolean use);

    public abstract void setLoadWithOverviewMode(boolean overview);

    public abstract void setLayoutAlgorithm(LayoutAlgorithm l);

    public abstract void setTextZoom(int textZoom);

    public abstract int getTextZoom();

    public abstract void setDefaultFontSize(int size);

    public abstract void setDefaultTextEncodingName(String encoding);

    public abstract void setAllowFileAccess(boolean allow);

    public abstract void setCacheMode(int mode);

    public abstract void setDomStorageEnabled(boolean flag);

    public WebSettings() {
        throw new RuntimeException("Stub!");
    }
}
