package com.marrowfen.tool;

import java.io.IOException;

/** An entry's deflated stream ended before its packed bytes did. */
final class DataAfterStreamException extends IOException {
    private static final long serialVersionUID = 1L;
}
