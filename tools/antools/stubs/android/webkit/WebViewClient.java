package android.webkit;

import android.graphics.Bitmap;

public class WebViewClient {
    public WebViewClient() {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public boolean shouldOverrideUrlLoading(WebView view, String url) {
        throw new RuntimeException("Stub!");
    }

    public void onPageStarted(WebView view, String url, Bitmap favicon) {
        throw new RuntimeException("Stub!");
    }

    public void onPageFinished(WebView view, String url) {
        throw new RuntimeException("Stub!");
    }

    public void onLoadResource(WebView view, String url) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public void onReceivedError(WebView view, int errorCode, String description, String failingUrl) {
        throw new RuntimeException("Stub!");
    }

    public void onScaleChanged(WebView view, float oldScale, float newScale) {
        throw new RuntimeException("Stub!");
    }
}
